#include "station/Boarding.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/Amounts.h"
#include "game/Game.h"
#include "model/StoredCondition.h"
#include "model/World.h"
#include "station/Emporium.h"
#include "station/InstallRule.h"
#include "station/Purchase.h"
#include "station/StationCatalog.h"
#include "station/StationText.h"
#include "station/Storage.h"

namespace vk {
namespace {

// One thing the boarding puts into storage; the old hull with its points.
struct Kept {
    std::int32_t id = 0;
    std::string_view type;
    std::string name;
    StoredCondition condition{};
};

// The captain, the cargo and the spread limit go with the player to the new
// hull; everything else is the new hull's own.
void carryOver(const Ship& old, Ship& fresh) {
    fresh.Max_Weapon_Spreads = old.Max_Weapon_Spreads;
    fresh.captainName = old.captainName;
    fresh.captainRace = old.captainRace;
    fresh.captainRank = old.captainRank;
    fresh.captainNote = old.captainNote;
    fresh.affiliation = old.affiliation;
    fresh.battleState = old.battleState;
    fresh.Xarn = old.Xarn;
    fresh.Rubies = old.Rubies;
    fresh.Diamonds = old.Diamonds;
    fresh.Draconic = old.Draconic;
    fresh.Lithium = old.Lithium;
    fresh.Uranium = old.Uranium;
    fresh.Plutonium = old.Plutonium;
    fresh.Platinum = old.Platinum;
    fresh.Nuclear_Waste = old.Nuclear_Waste;
    fresh.expValue = old.expValue;
}

// Moves the weapons that stay onto the fresh hull and returns the others, in
// the order lasers, missiles, bombs, railguns, heavy weapons, each list from
// its first mount to its last. Empty mounts carry nothing.
// `moves` is asked about each weapon that could move (its class fits and a
// mount of its kind is free); one it turns down is stored.
std::vector<Kept> moveWeapons(const Ship& old, Ship& fresh, bool transfer,
                              const std::function<bool(const Weapon&)>& moves) {
    std::vector<Kept> kept;
    for (WeaponType type : kAllWeaponTypes) {
        for (const Hardpoint& mount : old.mountsOf(type)) {
            if (mount.isEmpty()) continue;
            Hardpoint* target = transfer && weaponFitsClass(mount.weapon.ShipClassReq, fresh.Class)
                                    ? firstFreeMount(fresh, type)
                                    : nullptr;
            if (target != nullptr && moves && !moves(mount.weapon)) target = nullptr;
            if (target == nullptr) {
                kept.push_back({mount.weapon.ID, kCategoryWeapon, mount.weapon.Name});
                continue;
            }
            target->weapon = mount.weapon;
            target->weapon.empDisabled = false;
            target->weapon.empTurns = 0;
            ++fresh.usedCountOf(type);
        }
    }
    return kept;
}

// Asked when something finds no room: true to leave it behind, false to
// cancel the boarding. 0 cancels; any other number or a word is refused with
// message 5 and asked again.
bool leaveItBehind(Game& game) {
    std::ostream& o = out(game);
    while (true) {
        o << "1) Leave it behind\n";
        o << "2) Cancel the boarding\n";
        o << ">";
        const int answer = game.console.readChoice();
        o << "\n";
        if (answer == 1) return true;
        if (answer == 2 || answer == 0) return false;
        sayInvalidChoice(game);
    }
}

// Gives the station back the stored things it held before the boarding. The
// slots bought since stay, free.
void restoreStorage(Station& station, const std::vector<StationInventoryItem>& before) {
    for (std::size_t k = 0; k < station.inventory.size(); ++k) {
        station.inventory[k] = k < before.size() ? before[k] : StationInventoryItem{};
    }
    usedStorageSpace(station);
}

// Where the rules confirm actions: one line for the boarding and what the
// station keeps of the old ship.
void announceBoarding(Game& game, const Station& station, const std::string& ship, const std::string& oldHull,
                      int weaponsKept) {
    std::string line = "You are now aboard the " + ship + ".";
    std::vector<std::string> kept;
    if (!oldHull.empty()) kept.push_back("Your old " + oldHull);
    if (weaponsKept > 0) kept.push_back(std::to_string(weaponsKept) + (weaponsKept == 1 ? " weapon" : " weapons"));
    if (!kept.empty()) {
        const bool several = kept.size() == 2 || weaponsKept > 1;
        line += "  " + (kept.size() == 2 ? kept[0] + " and " + kept[1] : kept[0]) + (several ? " are" : " is") +
                " kept at " + station.Name + " Station.";
    }
    out(game) << wrapped(line) << "\n";
}

}  // namespace

Hardpoint* firstFreeMount(Ship& ship, WeaponType type) {
    for (Hardpoint& mount : ship.mountsOf(type)) {
        if (mount.isEmpty()) return &mount;
    }
    return nullptr;
}

int shipIdByName(Game& game, const std::string& name) {
    for (int id = kShipIds.first; id <= kShipIds.last; ++id) {
        std::optional<ShipRow> row = shipRow(game, id);
        if (row && row->Name == name) return id;
    }
    return 0;
}

void boardBoughtShip(Game& game, Station& station, const Purchase& purchase) {
    if (boardWithEquipmentChoice(game, station, purchase.id)) return;
    refund(game.player, purchase);
    out(game) << "The ship's price has been refunded.\n";
}

bool boardWithEquipmentChoice(Game& game, Station& station, int shipId, std::optional<std::size_t> storedSlot) {
    const int equipment =
        askTwoOptions(game, "1) Transfer equipment to new ship (non-class compliant equipment will be stored)",
                      "2) Store all equipment", true);
    return boardShip(game, station, shipId, equipment == 1, storedSlot);
}

bool boardShip(Game& game, Station& station, int shipId, bool transfer, std::optional<std::size_t> storedSlot) {
    Player& player = game.player;
    if (!shipRow(game, shipId)) return false;
    const std::vector<StationInventoryItem> before = station.inventory;

    Ship fresh;
    buildShip(fresh, stationDatabase(game), shipId);
    // Where the rules let the captain choose, each weapon that could move is
    // asked about; the others go into storage.
    std::function<bool(const Weapon&)> moves;
    if (game.rules.chooseTransferredWeapons) {
        moves = [&game, &fresh](const Weapon& weapon) {
            out(game) << wrapped("Move the " + weapon.Name + " to the " + fresh.Name + "? (y/n) ");
            const char answer = game.console.readChar();
            out(game) << "\n";
            return answer == 'y' || answer == 'Y';
        };
    }
    std::vector<Kept> kept = moveWeapons(player, fresh, transfer, moves);
    const int oldId = shipIdByName(game, player.Name);
    // The old hull is stored as the player leaves it: shields, armor and
    // hull points below its type's maxima stay as they are.
    const std::optional<ShipRow> oldType = oldId > 0 ? shipRow(game, oldId) : std::nullopt;
    const Kept oldHull{oldId, kCategoryShip, player.Name,
                       oldType ? storedConditionOf(player, *oldType) : StoredCondition{}};

    bool hullKept = false;
    int weaponsKept = 0;
    if (storedSlot) {
        // The stored ship leaves its slot in the condition it was stored in,
        // and the old hull takes its place.
        if (*storedSlot < station.inventory.size())
            restoreStoredCondition(fresh, station.inventory[*storedSlot].condition);
        releaseOneUnit(station, *storedSlot);
        if (oldId > 0 && *storedSlot < station.inventory.size() && station.inventory[*storedSlot].IID == 0) {
            putInSlot(station, *storedSlot, oldId, kCategoryShip, oldHull.condition);
        } else if (oldId > 0) {
            kept.insert(kept.begin(), oldHull);
        }
    } else if (oldId > 0) {
        kept.push_back(oldHull);
    }

    for (const Kept& thing : kept) {
        if (storeWithRoom(game, station, thing.id, thing.type, thing.condition) == StoreResult::Stored) {
            if (thing.type == kCategoryShip) hullKept = true;
            else ++weaponsKept;
            continue;
        }
        out(game) << "There is no room at this station for " << thing.name << ".\n";
        if (!leaveItBehind(game)) {
            restoreStorage(station, before);
            out(game) << "The boarding is cancelled.\n";
            return false;
        }
        out(game) << thing.name << " is left behind.\n";
    }
    // The cargo is taken now: the dialogs may have spent Xarn on room.
    carryOver(player, fresh);
    static_cast<Ship&>(player) = fresh;
    // Boarding a stored ship says so in the storage menu's own words.
    if (game.rules.confirmActions && !storedSlot) {
        announceBoarding(game, station, player.Name, hullKept ? oldHull.name : std::string{}, weaponsKept);
    }
    return true;
}

}  // namespace vk
