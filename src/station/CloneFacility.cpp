/*
 * Sells clones at a station and brings the captain back once a clone has been used. The sale is a
 * thin front end: the menu yields a kind from 1 to 3, which becomes an item offer for the shared
 * offerScreen and purchaseStep, so price, payment and storage are handled there. Revival is a
 * separate path that works directly on the player's ship and ends with a pause and a cleared
 * screen.
 */
#include "station/CloneFacility.h"

#include <optional>
#include <ostream>
#include <vector>

#include "model/World.h"
#include "game/Game.h"
#include "station/Emporium.h"
#include "station/StationCatalog.h"
#include "station/StationText.h"

namespace vk {

// The contract text is printed once per visit; only the list under it comes back after a refused
// entry. Where the rules do not ask again, a wrong number counts as going back.
int cloneFacilityMenu(Game& game) {
    std::ostream& o = out(game);
    o << "Welcome to the Clone procurement facility on this station.  Please note that due to interstellar law "
         "set down by the Federation of Intergalactic Empires that the purchase of a clone represents a legally "
         "binding contract.\n";
    o << "This contract holds you, or your kin if a clone dies with no replacement, personally responsibile for "
         "all damages a clone may incure and that the manufacturer of your clone(s) may not be held accountable "
         "for their actions.\n";
    o << "In the event of the death of a clone you hereby agree that any charges including murder, theft, "
         "assault, or espionage will be transfered to your next of kin who will pay the fines or serve the "
         "sentence of any crimes comitted by your clone.\n";
    o << "\n\n";
    o << "Please also be aware that the Talirath requires a 25% Xarn tax on each clone sale to cover the costs "
         "of illegal clone usage.  This tax will be automatically added into the cost report for your item(s).\n";
    o << "\n\n";
    while (true) {
        printMessage(game, 1);
        for (int n = 1; n <= 3; ++n) {
            // A kind without a catalog row keeps its numbered line with an empty name, so the
            // numbers still match the kinds.
            std::optional<ItemRow> row = itemRow(game, n);
            o << n << ") " << (row ? row->Name : std::string{}) << "\n";
        }
        o << "4) Return to station menu\n";
        o << "> ";
        const int number = game.console.readChoice();
        o << "\n\n";
        if (number == 4) return 0;
        if (number >= 1 && number <= 3) return number;
        sayInvalidChoice(game);
        if (!game.rules.reaskInvalidEntry) return 0;
    }
}

// The menu number doubles as the item's catalog ID. offerScreen has to run first because it fills
// in the price that purchaseStep then charges.
void cloneFacility(Game& game, Station& station) {
    const int kind = cloneFacilityMenu(game);
    if (kind < 1 || kind > 3) return;
    Purchase offer;
    offer.category = std::string(kCategoryItem);
    offer.id = kind;
    game.state.purchaseCategory = offer.category;
    game.state.offeredId = kind;
    if (offerScreen(game, station, offer)) purchaseStep(game, station, offer);
}

void cloneRevival(Game& game) {
    Player& player = game.player;
    // The clone check recorded where the clone it used was kept; the captain
    // wakes at that station.
    const std::vector<Station>& stations = game.state.stations;
    // The index is checked against the station list before it is used. When the kind or the index
    // is out of range, the station name the player already carries stays as it is.
    if (player.cloneKind >= 1 && player.cloneKind <= 3 && player.cloneStationIndex >= 0 &&
        static_cast<std::size_t>(player.cloneStationIndex) < stations.size()) {
        player.cloneStationName = stations[static_cast<std::size_t>(player.cloneStationIndex)].Name;
    }
    // A ship given up in a surrender lost its type values; recover them from
    // the catalog so the ship can fly and fire again.
    if (player.Name == kGivenUpShipName) restoreShipType(player, game.data.shipData);
    // Points are copied from the ship's maxima, so the type values must be back in place before
    // these three lines.
    player.SPoints = player.MSPoints;
    player.APoints = player.MAPoints;
    player.HPoints = player.MHPoints;
    player.disabled = false;
    player.disabledAux = false;
    player.downtime = 0;
    player.activeEffects.clear();
    for (WeaponType type : kAllWeaponTypes) {
        for (Hardpoint& mount : player.mountsOf(type)) {
            mount.weapon.empDisabled = false;
            mount.weapon.empTurns = 0;
        }
    }
    std::ostream& o = out(game);
    if (player.cloneStationName.empty()) {
        o << "You awaken in a fresh clone.  Your ship has been recovered and restored.\n";
    } else {
        o << "You awaken in a fresh clone in the E-Med Facility of " << player.cloneStationName
          << " Station.  Your ship has been recovered and restored.\n";
    }
    game.console.pause();
    game.console.clearScreen();
}

}  // namespace vk
