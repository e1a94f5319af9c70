#pragma once
// What the player keeps in a station's storage, taken back at that station:
// a stored weapon installed on a free mount that fits, an installed weapon
// taken off into storage, a stored ship boarded (the current hull is stored
// in its place), and a list of what is stored.
// Clones stay in storage for the clone check. Reached from the repair docks.
#include <string>

namespace vk {

struct Game;
struct Station;
struct StationInventoryItem;

// The storage menu: install, board, list, back, and where the rules allow
// it, take a weapon off. Repeats until the player goes back (4 or 0); any
// other number or a word prints message 5 and goes back too.
void storageMenu(Game& game, Station& station);

// Lists the stored weapons and installs the one chosen when its required
// class admits the player's ship and a mount of its kind is free; its slot
// then becomes a free compartment. True when a weapon was installed.
bool installStoredWeapon(Game& game, Station& station);

// Lists the stored ships and boards the one chosen, with the same equipment
// question as a bought ship. True when the player boarded.
bool boardStoredShip(Game& game, Station& station);

// Lists the weapons installed on the player's ship and stores the one
// chosen at the station (offering compartments or space where there is no
// room); its mount is empty then and leaves every spread that named it.
// True when a weapon was taken off.
bool takeOffWeapon(Game& game, Station& station);

// Every stored thing with what it is, then the compartments and the space.
void listStoredThings(Game& game, Station& station);

// "Weapon 3 (laser, requires Frigate)", "Hull 6 (Destroyer)", "Basic Clone":
// the name of a stored thing and what it is; a ship stored below full
// strength with its condition, "Hull 6 (Destroyer, shields 0%, hull 60%)".
std::string describeStored(Game& game, const StationInventoryItem& slot);

}  // namespace vk
