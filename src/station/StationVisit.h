#pragma once
// A visit to a station: its services menu until the player departs.
namespace vk {

struct Game;
struct Station;

// Runs the visit; returns when the player departs. Every service works on the
// visited station in place.
void visitStation(Game& game, Station& station);

// The services menu: returns the number as read (any number).
int stationMenu(Game& game, const Station& station);

// The ship class menu shown before the emporium: 1..9 (9 goes back).
int shipClassMenu(Game& game);

}  // namespace vk
