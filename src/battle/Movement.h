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

// Where a move of `km` in a direction of the move menu (1 up, 2 forward,
// 3 backward, 4 left, 5 right, 6 down; z, y and x) takes a position; any
// other direction stays. A coordinate stops at the edge of its range.
Position movedPosition(const Position& from, std::int32_t direction, std::int32_t km);

// What the move menu's directions are measured against: the moving ship and
// its target (the target's number as the target question gives it). No
// ships: the plain menu.
struct MoveView {
    const Ship* mover = nullptr;
    const Ship* target = nullptr;
    int targetNumber = 1;
};

// The direction menu; returns 1..7 (an invalid entry prints message 5 and
// gives 7, "Return to Battle", or, where the rules ask again, brings the
// menu back). With a view, each direction says what moving
// all the kilometers left that way does to the distance to the target and
// to the number of weapons within their best range, both ways.
std::int32_t moveMenu(Game& game, std::int32_t kilometersLeft);
std::int32_t moveMenu(Game& game, std::int32_t kilometersLeft, const MoveView& view);

// The player's interactive move: up to MInit km, one direction at a time.
// The menu shows the effect of each direction where the rules show it.
// True when the ship moved at all.
bool playerMove(Game& game, Ship& player, const Ship& target, int targetNumber = 1);

// Who a computer-controlled ship moves in relation to. Both modes follow
// the same rule; they differ only in which ship the caller passes.
enum class MoveMode { Enemy, WingmanShip };

// One automatic step of one km toward or away from `other`, by distance band.
// Takes five rolls (stored in moveRolls), and an axis roll when it steps.
void aiMove(Game& game, Ship& mover, const Ship& other, MoveMode mode);

}  // namespace vk
