/*
 * Moves weapons and ships between the player and a station's inventory, and puts into words what
 * lies there. The menu loop hands each choice to one of the flows; installing and boarding both
 * collect matching inventory positions, let the player pick one by list number, and then work on
 * that position. Checks and refusals come before the transfer, so a refused or cancelled request
 * to install a weapon or take one off leaves the ship's mounts as they were. Installing arms the
 * ship first and then frees the unit in storage, while taking off stores the weapon first and then
 * empties the mount.
 */
#include "station/StoredEquipment.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"
#include "model/StoredCondition.h"
#include "model/World.h"
#include "station/Boarding.h"
#include "station/InstallRule.h"
#include "station/Purchase.h"
#include "station/StationCatalog.h"
#include "station/StationText.h"
#include "station/Storage.h"

namespace vk {
namespace {

// How a weapon kind is named to the player, by catalog TypeCode 1..5.
constexpr std::array<std::string_view, 5> kKindNames = {"laser", "missile", "bomb", "railgun", "heavy weapon"};

// Relies on kindCode giving 1 to 5, because the array is indexed without a range check: code 4
// reads index 3, "railgun".
std::string_view kindName(WeaponType type) { return kKindNames[static_cast<std::size_t>(kindCode(type) - 1)]; }

// The positions of the slots holding things of this Type, in slot order.
std::vector<std::size_t> slotsOfType(const Station& station, std::string_view type) {
    // Positions are collected rather than the slots themselves, since the later steps
    // (releaseOneUnit, boarding) need to know which slot to change.
    std::vector<std::size_t> slots;
    for (std::size_t k = 0; k < station.inventory.size(); ++k) {
        const StationInventoryItem& slot = station.inventory[k];
        // An IID of 0 marks a free slot, so it is skipped whatever its Type says.
        if (slot.IID != 0 && slot.Type == type) slots.push_back(k);
    }
    return slots;
}

// Lists the slots under `question` with "0) Cancel" first and reads a
// choice: the slot position, or nullopt for 0 or a number not listed (the
// latter with message 5).
std::optional<std::size_t> chooseSlot(Game& game, const Station& station, const std::vector<std::size_t>& slots,
                                      const char* question) {
    std::ostream& o = out(game);
    o << question << "\n";
    o << "0) Cancel\n";
    // The numbers shown count the list, not the inventory: with matches at positions 2 and 5,
    // typing 2 returns position 5.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        o << i + 1 << ") " << describeStored(game, station.inventory[slots[i]]) << "\n";
    }
    o << ">";
    const int number = game.console.readChoice();
    o << "\n";
    if (number == 0) return std::nullopt;
    // 0 has already returned, so a number that passes is 1 to slots.size() and number - 1 is a
    // valid index. With an empty list only 0 avoids message 5; the callers turn that case away
    // beforehand.
    if (number < 0 || static_cast<std::size_t>(number) > slots.size()) {
        sayInvalidChoice(game);
        return std::nullopt;
    }
    return slots[static_cast<std::size_t>(number - 1)];
}

// Units of catalog ship `shipId` stored at the station, counted in 64 bits:
// a save may hold slots of any size.
std::int64_t storedShipUnits(const Station& station, int shipId) {
    std::int64_t units = 0;
    for (const StationInventoryItem& slot : station.inventory) {
        if (slot.IID == shipId && slot.Type == kCategoryShip) units += slot.Number_Of_Items;
    }
    return units;
}

}  // namespace

// The slot's Type picks the catalog to search, and anything that is neither weapon nor ship is
// looked up as an item. An id the catalog does not have still gets a text, "Unknown ... " with its
// number, so the slot remains visible in lists.
std::string describeStored(Game& game, const StationInventoryItem& slot) {
    std::string text;
    if (slot.Type == kCategoryWeapon) {
        std::optional<WeaponRow> row = weaponRow(game, slot.IID);
        std::optional<WeaponType> type = row ? weaponTypeOf(row->TypeCode) : std::nullopt;
        text = row ? row->Name : "Unknown weapon " + std::to_string(slot.IID);
        // A weapon whose TypeCode matches no kind is shown by its bare name, without the
        // parentheses.
        if (row && type) text += " (" + std::string(kindName(*type)) + ", requires " + row->ShipClassReq + ")";
    } else if (slot.Type == kCategoryShip) {
        std::optional<ShipRow> row = shipRow(game, slot.IID);
        // A hull stored below full strength says how far: "(Destroyer, hull 60%)".
        const std::string condition = row ? conditionText(slot.condition, *row) : std::string{};
        text = row ? row->Name + " (" + row->Class + (condition.empty() ? "" : ", " + condition) + ")"
                   : "Unknown ship " + std::to_string(slot.IID);
    } else {
        std::optional<ItemRow> row = itemRow(game, slot.IID);
        text = row ? row->Name : "Unknown item " + std::to_string(slot.IID);
    }
    // The count appears only above one: a slot of 3 units ends in " x3", a single unit has no
    // suffix.
    if (slot.Number_Of_Items > 1) text += " x" + std::to_string(slot.Number_Of_Items);
    return text;
}

// The flows' results are ignored on purpose of the loop: a refused installation returns to this
// menu just as a successful one does.
void storageMenu(Game& game, Station& station) {
    std::ostream& o = out(game);
    while (true) {
        o << "Station storage at " << station.Name << ":\n";
        o << "1) Install a stored weapon\n";
        o << "2) Board a stored ship\n";
        o << "3) List what is stored here\n";
        o << "4) Back to station menu\n";
        if (game.rules.takeOffWeapons) o << "5) Take an installed weapon off into storage\n";
        o << ">";
        const int choice = game.console.readChoice();
        o << "\n";
        switch (choice) {
            case 1:
                installStoredWeapon(game, station);
                break;
            case 2:
                boardStoredShip(game, station);
                break;
            case 3:
                listStoredThings(game, station);
                break;
            case 0:
            case 4:
                return;
            case 5:
                if (!game.rules.takeOffWeapons) {
                    sayInvalidChoice(game);
                    return;
                }
                takeOffWeapon(game, station);
                break;
            default:
                sayInvalidChoice(game);
                return;
        }
    }
}

// Three conditions must hold before anything changes: the catalog knows the weapon and its kind,
// the ship's class may carry it, and a mount of that kind is free. Each failure says why and
// leaves the slot untouched.
bool installStoredWeapon(Game& game, Station& station) {
    std::ostream& o = out(game);
    const std::vector<std::size_t> slots = slotsOfType(station, kCategoryWeapon);
    if (slots.empty()) {
        o << "No weapons are stored at this station.\n";
        return false;
    }
    const std::optional<std::size_t> k =
        chooseSlot(game, station, slots, "Which stored weapon do you want to install?");
    if (!k) return false;
    const std::int32_t id = station.inventory[*k].IID;
    std::optional<WeaponRow> row = weaponRow(game, id);
    std::optional<WeaponType> type = row ? weaponTypeOf(row->TypeCode) : std::nullopt;
    Player& player = game.player;
    if (!row || !type) {
        o << "This weapon cannot be installed; it stays in storage.\n";
        return false;
    }
    // The install rule of the emporium decides by the required class.
    if (!weaponFitsClass(row->ShipClassReq, player.Class)) {
        o << "A " << player.Class << " cannot mount " << row->Name << "; it stays in storage.\n";
        return false;
    }
    // The mount found here is only tested for existence; installWeapon receives the player, the id
    // and the kind's word, not this mount.
    if (firstFreeMount(player, *type) == nullptr) {
        o << "Your ship has no free " << kindName(*type) << " mount for " << row->Name
          << "; it stays in storage.\n";
        return false;
    }
    installWeapon(player, stationDatabase(game), id, weaponTypeWordOf(*type));
    // One unit leaves, not the whole slot: a slot of 3 keeps 2.
    releaseOneUnit(station, *k);
    o << row->Name << " has been installed on your ship.\n";
    return true;
}

namespace {

// A spread must not fire an empty mount: the mount leaves every spread
// that names it.
void dropFromSpreads(Ship& ship, const Hardpoint& mount) {
    // The entry is built from the mount's own ID and Weap_Type, not from the weapon it carries, so
    // it still matches after the weapon has been cleared. Repeated mentions go too, and a spread
    // that loses its last entry stays in the list, empty.
    const SpreadEntry entry{mount.ID, mount.Weap_Type};
    for (WeaponSpread& spread : ship.spreads)
        spread.erase(std::remove(spread.begin(), spread.end(), entry), spread.end());
}

}  // namespace

bool takeOffWeapon(Game& game, Station& station) {
    std::ostream& o = out(game);
    Player& player = game.player;
    struct Armed {
        WeaponType type;
        std::size_t index;
    };
    // The index is the place among all mounts of that type, empty ones included. If laser mounts 1
    // and 3 are armed, they are choices 1 and 2 but are still labelled mount 1 and mount 3.
    std::vector<Armed> armed;
    for (WeaponType type : kAllWeaponTypes) {
        const std::vector<Hardpoint>& mounts = player.mountsOf(type);
        for (std::size_t i = 0; i < mounts.size(); ++i)
            if (mounts[i].isArmed()) armed.push_back({type, i});
    }
    if (armed.empty()) {
        o << "No weapons are installed on your ship.\n";
        return false;
    }
    o << "Which installed weapon do you want to take off?\n";
    o << "0) Cancel\n";
    for (std::size_t i = 0; i < armed.size(); ++i) {
        const Hardpoint& mount = player.mountsOf(armed[i].type)[armed[i].index];
        o << i + 1 << ") " << mount.weapon.Name << " (" << kindName(armed[i].type) << " mount "
          << armed[i].index + 1 << ")\n";
    }
    o << ">";
    const int number = game.console.readChoice();
    o << "\n";
    if (number == 0) return false;
    if (number < 0 || static_cast<std::size_t>(number) > armed.size()) {
        sayInvalidChoice(game);
        return false;
    }
    const Armed chosen = armed[static_cast<std::size_t>(number - 1)];
    Hardpoint& mount = player.mountsOf(chosen.type)[chosen.index];
    // Copied because the mount's weapon is overwritten before the last message prints the name.
    const std::string name = mount.weapon.Name;
    // Storing comes before the mount is touched, so when there is no room the weapon is still on
    // the ship and nothing has to be undone.
    if (storeWithRoom(game, station, mount.weapon.ID, kCategoryWeapon) != StoreResult::Stored) {
        o << "There is no room at this station for " << name << "; it stays on your ship.\n";
        return false;
    }
    // The mount itself stays, holding a default Weapon. The used count drops with it, so that it
    // keeps matching the number of armed mounts.
    mount.weapon = Weapon{};
    --player.usedCountOf(chosen.type);
    dropFromSpreads(player, mount);
    o << name << " has been taken off your ship and stored at " << station.Name << ".\n";
    return true;
}

bool boardStoredShip(Game& game, Station& station) {
    std::ostream& o = out(game);
    const std::vector<std::size_t> slots = slotsOfType(station, kCategoryShip);
    if (slots.empty()) {
        o << "No ships are stored at this station.\n";
        return false;
    }
    const std::optional<std::size_t> k = chooseSlot(game, station, slots, "Which stored ship do you want to board?");
    if (!k) return false;
    const int shipId = station.inventory[*k].IID;
    // Name and id of the current hull are taken now, because after boarding game.player describes
    // the new ship.
    const std::string oldName = game.player.Name;
    const int oldId = shipIdByName(game, oldName);
    // Whether the old hull was stored is found by comparing unit counts. Leaving hull 2 for hull 6
    // with no hull 2 in storage gives 0 before and 1 after. Swapping one hull 6 for another gives
    // 1 before and 1 after, and the 1 added below for the boarded unit makes it 2.
    const std::int64_t oldUnitsBefore = storedShipUnits(station, oldId);
    if (!boardWithEquipmentChoice(game, station, shipId, *k)) return false;

    // The boarded ship's unit left storage; what is more is the old hull.
    const std::int64_t oldUnitsAfter = storedShipUnits(station, oldId) + (oldId == shipId ? 1 : 0);
    o << "You are now aboard the " << game.player.Name;
    // Without a positive id for the old hull the counts say nothing about it, so only the new ship
    // is named.
    if (oldId > 0 && oldUnitsAfter > oldUnitsBefore) o << "; the " << oldName << " is stored at this station";
    o << ".\n";
    return true;
}

// Entries are numbered by occupied slots, so the last number is also the count of compartments in
// use; a slot with several units counts once. The heading waits for the first occupied slot, and
// the totals are printed even when nothing is stored.
void listStoredThings(Game& game, Station& station) {
    std::ostream& o = out(game);
    int inUse = 0;
    for (const StationInventoryItem& slot : station.inventory) {
        if (slot.IID == 0) continue;
        if (inUse == 0) o << "Stored at " << station.Name << ":\n";
        ++inUse;
        o << inUse << ") " << slot.Type << ": " << describeStored(game, slot) << "\n";
    }
    if (inUse == 0) o << "Nothing is stored at this station.\n";
    o << "Compartments in use: " << inUse << " of " << station.inventory.size()
      << ".  Cargo space used: " << usedStorageSpace(station) << " of " << station.Max_Player_Storage_Space
      << " cm³.\n\n";
}

}  // namespace vk
