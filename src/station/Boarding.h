#pragma once
// Boarding a ship, bought or taken out of storage: the captain, the cargo and
// the contracts move to the new hull; the weapons that do not move over and
// the old hull are stored at the station within its limits of slots and
// space. What finds no room the player leaves behind, or the boarding is
// cancelled and everything stays as it was.
#include <cstddef>
#include <optional>
#include <string>

#include "model/Ship.h"

namespace vk {

struct Game;
struct Purchase;
struct Station;

// The first empty mount of that kind, or nullptr.
Hardpoint* firstFreeMount(Ship& ship, WeaponType type);

// The catalog ID of the ship type with this name, 0 when there is none.
int shipIdByName(Game& game, const std::string& name);

// Boards a bought ship: the equipment question, then boardShip. A cancelled
// boarding refunds exactly what the purchase charged.
void boardBoughtShip(Game& game, Station& station, const Purchase& purchase);

// Asks "Transfer equipment / Store all equipment" and boards catalog ship
// `shipId` (boardShip). True when the player boarded.
bool boardWithEquipmentChoice(Game& game, Station& station, int shipId,
                              std::optional<std::size_t> storedSlot = std::nullopt);

// Replaces the player's ship with a new ship of catalog type `shipId` at full
// points. With `transfer`, every weapon that fits the new ship moves to its
// next free mount of the same kind. The other weapons and the old hull are
// stored at the station through the slot and space dialogs; for each thing
// that finds no room the player chooses to leave it behind or to cancel.
//
// The old hull is stored with the shields, armor and hull points it has.
// `storedSlot` is the slot of a stored ship being boarded: its unit leaves
// storage with the points it was stored with, and the old hull takes its
// place there (a slot of several units keeps the rest, and the old hull
// gets a slot of its own).
//
// Returns false when the ship does not exist or the player cancelled; the
// player's ship and the station's stored things are then as before, while
// slots and space bought on the way stay bought.
bool boardShip(Game& game, Station& station, int shipId, bool transfer,
               std::optional<std::size_t> storedSlot = std::nullopt);

}  // namespace vk
