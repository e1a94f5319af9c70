#pragma once
// Positions, distances and movement in a ship battle. Planet battles have no
// positions.
#include <cstdint>

namespace vk {

struct Game;
struct Ship;
struct Position;

// Distance in km between two positions, rounded to hundredths with the
// game's exact float/double steps: (0,0,0)-(3,4,0) is 5.00, (0,0,0)-(1,1,1)
// is 1.73.
float shipDistance(const Position& a, const Position& b);
float shipDistance(const Ship& a, const Ship& b);

// Places the player, every wingman, the lead enemy and every extra enemy in
// two clusters around two rolled anchors.
void placeCombatants(Game& game);

// Prints the player's position, the target's position and their distance.
void showPositions(Game& game, const Ship& target);

// The direction menu; returns 1..7 (an invalid entry prints message 5 and
// gives 7, "Return to Battle").
std::int32_t moveMenu(Game& game, std::int32_t kilometersLeft);

// The player's interactive move: up to MInit km, one direction at a time.
void playerMove(Game& game, Ship& player, const Ship& target);

// Who a computer-controlled ship moves in relation to. Both modes follow
// the same rule; they differ only in which ship the caller passes.
enum class MoveMode { Enemy, WingmanShip };

// One automatic step of one km toward or away from `other`, by distance band.
// Takes five rolls (stored in moveRolls), and an axis roll when it steps.
void aiMove(Game& game, Ship& mover, const Ship& other, MoveMode mode);

}  // namespace vk
