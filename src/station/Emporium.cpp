/*
 * Runs the station market, from the menus through the price offer to the placing of what was
 * bought. A menu picks a catalog ID, offerScreen prices it and, on a yes, writes the price into
 * the Purchase, and purchaseStep takes that price and sends the goods to a mount, a hull or
 * storage. The order matters: charging relies on the price and the resource check made by
 * offerScreen, and the later ship question can only undo the sale by a refund. The menu loops and
 * the current offer are tracked in game.state, while the rules flags decide how lists look,
 * whether actions are confirmed and how wrong entries are treated.
 */
#include "station/Emporium.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "model/Saturating.h"
#include "model/Ship.h"
#include "model/World.h"
#include "game/Amounts.h"
#include "game/Game.h"
#include "station/Boarding.h"
#include "station/InstallRule.h"
#include "station/StationCatalog.h"
#include "station/StationText.h"
#include "station/Storage.h"

namespace vk {
namespace {

// The class words of the ship class menu, as the ship catalog spells them.
constexpr std::array<std::string_view, 8> kShipClassMenuWords = {
    "Frigate", "Destroyer", "Cruiser", "Battle Cruiser", "Battleship", "Command Ship", "Mothership", "Titan"};

// Reads a menu's number. An entry the menu does not offer prints message 5
// and gives the menu's default, or, where the rules ask again on the paths
// that spend, 0: the menu is shown again.
int readMenu(Game& game, int first, int last, int fallback) {
    // Since 0 signals that the menu should be shown again, no caller may offer 0 as a valid entry,
    // and each caller has to cope with getting it back.
    const int number = game.console.readChoice();
    out(game) << "\n";
    if (number >= first && number <= last) return number;
    sayInvalidChoice(game);
    return game.rules.reaskInvalidEntry ? 0 : fallback;
}

// Both ends of the range are included, so a range from 5 to 8 gives four IDs.
std::vector<int> idsOf(IdRange range) {
    std::vector<int> ids;
    for (int id = range.first; id <= range.last; ++id) ids.push_back(id);
    return ids;
}

// The catalog cost decides which lines appear and the station price supplies the numbers, so a
// resource whose price scales down to 0 is still listed. The labels must stay in the index order
// of the price arrays, with Xarn at index 0.
void printPriceLines(std::ostream& o, const std::array<int, kPricedResourceCount>& cost, const PriceList& shown) {
    static constexpr std::array<const char*, kPricedResourceCount> kLabels = {
        "Xarn:\t\t\t",    "Rubies:\t\t",    "Diamonds:\t\t",   "Draconic:\t\t",
        "Lithium:\t\t", "Uranium:\t\t", "Plutonium:\t\t", "Nuclear Waste: "};
    for (int i = 0; i < kPricedResourceCount; ++i) {
        if (cost[i] != 0) o << kLabels[i] << shown[i] << "\n";
    }
}

// The range lines depend on the kind: a bomb shows its weight instead, a missile only the maximum,
// a laser also its optimum band. The cost heading comes last because offerScreen prints the price
// lines right after this.
void showWeapon(std::ostream& o, const WeaponRow& row) {
    // Type codes count from 1, so code 1 reads the first word. A code outside 1 to 5 leaves the
    // word empty, and the weapon is then shown with plain minimum and maximum distances.
    const std::string_view kind =
        (row.TypeCode >= 1 && row.TypeCode <= 5) ? kWeaponTypeWords[row.TypeCode - 1] : std::string_view{};
    o << row.Name << "\n";
    o << "Description:\n";
    o << row.Description << "\n";
    o << "Required Ship Class: " << row.ShipClassReq << "\n";
    o << "Minimum Damage: " << saturatingCast<int>(row.MinDamage) << "\n";
    o << "Maximum Damage: " << saturatingCast<int>(row.MaxDamage) << "\n";
    if (kind == kBombWord) {
        o << "Weight: " << saturatingCast<int>(row.Weight) << "\n";
    } else {
        if (kind != kMissileWord) o << "Minimum Targeting Distance: " << row.MinRange << "\n";
        if (kind == kLaserWord) {
            o << "Minimum Optimum Targeting Distance: " << row.MinOptRange << "\n";
            o << "Maximum Optimum Targeting Distance: " << row.MaxOptRange << "\n";
        }
        o << "Maximum Targeting Distance: " << row.MaxRange << "\n";
    }
    o << "Technology Level: " << row.TLevel << "\n";
    o << "Resource Cost: \n";
}

// Ends with the cost heading, as showWeapon does, so the price lines must follow directly.
void showShip(std::ostream& o, const ShipRow& row) {
    o << row.Name << "\n";
    o << "Description:\n";
    o << row.Description << "\n";
    o << "Ship Class: " << row.Class << "\n";
    o << "Maximum Shield Capacity: " << row.SPoints << "\n";
    o << "Armor Strength: " << row.APoints << "\n";
    o << "Maximum Hull Integrity: " << row.HPoints << "\n";
    o << "Total Hardpoint Locations: " << row.WHP << "\n";
    o << "Laser Hardpoint Locations: " << row.LB << "\n";
    o << "Missile Hardpoint Locations: " << row.MT << "\n";
    o << "Bomb Holds: " << row.BH << "\n";
    o << "Railgun Hardpoint Locations: " << row.RM << "\n";
    o << "Heavy Weapons Bays: " << row.HWB << "\n";
    o << "Movement Initiative: " << row.MInit << "\n";
    o << "Technology Level: " << row.TLevel << "\n";
    o << "Resource Cost: \n";
}

// Unlike the other two screens this one prints no cost heading; the price lines come straight
// after the description.
void showItem(std::ostream& o, const ItemRow& row) {
    o << row.Name << "\n";
    o << "Description:\n";
    o << row.Description << "\n";
}

// The category and ID are written to the game state before the offer is shown, and they stay there
// even when the player declines. Nothing is charged unless offerScreen returns true.
void offerAndBuy(Game& game, Station& station, std::string_view category, int id) {
    Purchase offer;
    offer.category = std::string(category);
    offer.id = id;
    game.state.purchaseCategory = offer.category;
    game.state.offeredId = id;
    if (offerScreen(game, station, offer)) purchaseStep(game, station, offer);
}

// A list row where the rules show prices: the name, then its Xarn price at
// this station, marked when the player cannot pay the whole price (the
// offer screen lists every resource of it). The row's number ("7) " or
// "102) ") comes before it; the name column narrows as the number widens,
// so that the prices line up.
constexpr std::size_t kPricedNameWidth = 34;

std::string pricedName(Game& game, const Station& station, int id, const std::string& name,
                       const std::array<int, kPricedResourceCount>& cost, bool item) {
    const PriceList price = shownPrice(cost, station.Cost_Multiplier, item);
    const std::size_t numberWidth = std::to_string(id).size();
    // ID 7 leaves 34 characters for the name and ID 102 leaves 32; with "7) " and "102) " in
    // front, both names end at column 37. The min keeps the unsigned subtraction from wrapping
    // round for a very wide number.
    const std::size_t width = kPricedNameWidth - std::min(kPricedNameWidth, numberWidth - 1);
    std::string text = name;
    if (text.size() < width) text.append(width - text.size(), ' ');
    const std::string xarn = groupedNumber(price[0]) + " Xarn";
    // Pads the price on the left to 12 characters, so a text of 9 gets 3 spaces. The size is
    // tested first because the subtraction is unsigned; a longer text gets no padding and pushes
    // its row to the right.
    text += " " + std::string(xarn.size() < 12 ? 12 - xarn.size() : 0, ' ') + xarn;
    if (!shortfallText(game.player, price).empty()) text += "  (cannot afford)";
    return text;
}

// Whether the player's ship can mount the weapon: its class is admitted and
// the ship has mounts of the weapon's kind.
bool shipCanMount(const Ship& ship, const WeaponRow& row) {
    // Mounts are counted whether armed or empty, so a ship with all its mounts in use still passes
    // here; installOrStore looks for a free one later. An unknown type code counts as not
    // mountable.
    const std::optional<WeaponType> type = weaponTypeOf(row.TypeCode);
    return type && weaponFitsClass(row.ShipClassReq, ship.Class) && !ship.mountsOf(*type).empty();
}

// A weapon row where the rules show classes: the number and name to a
// common column, the class the weapon needs, its Xarn price at this
// station, and a mark: "(cannot mount)" where the ship cannot carry it
// (that comes first: the offer screen names any shortfall), else "(cannot
// afford)" where the player cannot pay.
constexpr std::size_t kClassedNameEnd = 36;  // number and name
constexpr std::size_t kClassWidth = 13;      // "Battlecruiser"

std::string classedWeaponName(Game& game, const Station& station, int id, const WeaponRow& row) {
    const PriceList price = shownPrice(row.Cost, station.Cost_Multiplier, false);
    const std::size_t numberWidth = std::to_string(id).size() + 2;  // "7) "
    // The number's width includes the two characters after it: ID 7 takes 3 and leaves 33 for the
    // name, ID 102 takes 5 and leaves 31, and both end at column 36.
    const std::size_t width = kClassedNameEnd > numberWidth ? kClassedNameEnd - numberWidth : 0;
    std::string text = row.Name;
    if (text.size() < width) text.append(width - text.size(), ' ');
    std::string needs = row.ShipClassReq;
    if (needs.size() < kClassWidth) needs.append(kClassWidth - needs.size(), ' ');
    const std::string xarn = groupedNumber(price[0]) + " Xarn";
    text += " " + needs + " " + std::string(xarn.size() < 12 ? 12 - xarn.size() : 0, ' ') + xarn;
    if (!shipCanMount(game.player, row)) text += "  (cannot mount)";
    else if (!shortfallText(game.player, price).empty()) text += "  (cannot afford)";
    return text;
}

// The result must have one entry per ID in the same order, because chooseFromList pairs the two
// lists by index. That is why a missing row adds an empty name instead of being skipped. The class
// layout wins when both list rules are on.
std::vector<std::string> weaponNames(Game& game, const Station& station, const std::vector<int>& ids) {
    std::vector<std::string> names;
    for (int id : ids) {
        std::optional<WeaponRow> row = weaponRow(game, id);
        if (!row) names.emplace_back();
        else if (game.rules.weaponClassInLists) names.push_back(classedWeaponName(game, station, id, *row));
        else if (game.rules.detailedLists) names.push_back(pricedName(game, station, id, row->Name, row->Cost, false));
        else names.push_back(row->Name);
    }
    return names;
}

// Where the rules confirm actions: one line for what a purchase cost.
void announcePurchase(Game& game, const Purchase& purchase) {
    if (!game.rules.confirmActions) return;
    out(game) << wrapped("You bought the " + catalogName(game, purchase.category, purchase.id) + " for " +
                         priceText(purchase.charged) + ".")
              << "\n";
}

// The second question before a bought ship is boarded or stored, so that a
// stray key does not buy a ship. A "no" gives the price back. True when the
// purchase goes ahead (always, where the rules do not ask).
bool confirmShipPurchase(Game& game, const Purchase& purchase, bool boarding) {
    // The price has already been taken by purchaseStep when this runs, which is why a refusal has
    // to refund and not merely return.
    if (!game.rules.confirmActions) return true;
    std::ostream& o = out(game);
    const std::string name = catalogName(game, purchase.category, purchase.id);
    o << wrapped((boarding ? "Board the " : "Store the ") + name + (boarding ? "" : " at this station") + " for " +
                 priceText(purchase.charged) + "? (y/n) ");
    // Only y or Y goes ahead; any other key, a stray one included, turns the purchase down.
    const char answer = game.console.readChar();
    o << "\n";
    if (answer == 'y' || answer == 'Y') {
        announcePurchase(game, purchase);
        return true;
    }
    refund(game.player, purchase);
    o << wrapped("You did not buy the " + name + ".") << "\n";
    return false;
}

// What a mount of each kind is called on board.
std::string_view mountWord(WeaponType type) {
    switch (type) {
        case WeaponType::Laser: return "laser bank";
        case WeaponType::Missile: return "missile turret";
        case WeaponType::Bomb: return "bomb hold";
        case WeaponType::Rail: return "railgun mount";
        case WeaponType::Heavy: return "heavy weapons bay";
    }
    // Reached only for a value outside the listed kinds; it gives such a value a neutral word.
    return "mount";
}

}  // namespace

void emporium(Game& game, Station& station, int shipClass) {
    std::ostream& o = out(game);
    // The loop runs on a flag in the game state, not on a local variable, so code called from
    // inside the loop can also close the market by clearing it.
    game.state.emporiumOpen = true;
    while (game.state.emporiumOpen) {
        printMessage(game, 1);
        o << "1) Weapons\n";
        o << "2) Ships\n";
        o << "3) Modules\n";
        o << "4) Back to station menu\n";
        o << ">";
        // Where the rules do not ask again, a wrong entry becomes 1 and opens the weapons menu.
        // Where they do, the 0 matches none of the branches below and the loop simply shows the
        // menu again.
        const int choice = readMenu(game, 1, 5, 1);
        if (choice == 1) {
            weaponsStep(game, station);
        } else if (choice == 2) {
            // The list may hold IDs without a catalog row when no class filter applies, so the
            // loop below adds an empty name for these to keep names and IDs in step.
            std::vector<int> ids = shipListIds(game, shipClass);
            std::vector<std::string> names;
            for (int id : ids) {
                std::optional<ShipRow> row = shipRow(game, id);
                if (!row) names.emplace_back();
                else if (game.rules.detailedLists) names.push_back(pricedName(game, station, id, row->Name, row->Cost, false));
                else names.push_back(row->Name);
            }
            const int id = chooseFromList(game, ids, names);
            // An ID of 0 means the player went back. Either way control returns to the market
            // menu, not to the ship list.
            if (id != 0) offerAndBuy(game, station, kCategoryShip, id);
        } else if (choice >= 4) {
            game.state.emporiumOpen = false;
        }
        // 3) Modules: nothing is sold there yet; the menu is shown again.
    }
}

void weaponsStep(Game& game, Station& station) {
    std::ostream& o = out(game);
    // The lists follow the menu's order, in which heavy weapons come before railguns. Changing the
    // menu lines means changing this array with them: entry 4 reads index 3, the heavy weapons.
    static constexpr std::array<IdRange, 5> kLists = {kLaserIds, kMissileIds, kBombIds, kHeavyIds, kRailgunIds};
    game.state.purchaseCategory = std::string(kCategoryWeapon);
    game.state.weaponsOpen = true;
    while (game.state.weaponsOpen) {
        printMessage(game, 1);
        o << "1) Lasers\n";
        o << "2) Missiles\n";
        o << "3) Bombs\n";
        o << "4) Heavy Weapons\n";
        o << "5) Railguns\n";
        o << "6) Back to market menu\n";
        o << ">";
        const int choice = readMenu(game, 1, 6, 1);
        // This has to come before the lookup below, where a choice of 0 would turn into a huge
        // unsigned index.
        if (choice == 0) continue;
        if (choice == 6) {
            game.state.weaponsOpen = false;
            continue;
        }
        const std::vector<int> ids = idsOf(kLists[static_cast<std::size_t>(choice - 1)]);
        const int id = chooseFromList(game, ids, weaponNames(game, station, ids));
        if (id != 0) offerAndBuy(game, station, kCategoryWeapon, id);
    }
}

// Returns the chosen ID, or 0 for going back, so 0 cannot be used as a catalog ID in a list. The
// names must be at least as many as the IDs. Paging only moves forward; to see an earlier page the
// player leaves and opens the list again.
int chooseFromList(Game& game, const std::vector<int>& ids, const std::vector<std::string>& names) {
    std::ostream& o = out(game);
    std::size_t start = 0;
    while (true) {
        printMessage(game, 1);
        const std::size_t end = std::min(start + kListPageSize, ids.size());
        for (std::size_t i = start; i < end; ++i) o << ids[i] << ") " << names[i] << "\n";
        const bool more = end < ids.size();
        // The extra entries are numbered after the last ID on the page. If that is 10 and more
        // follow, 11 shows the next page and 12 goes back; on a last page ending at 25, 26 goes
        // back. This relies on ascending IDs, or an extra entry could share a number with a listed
        // one. An empty list offers only 1, which goes back.
        const int next = end > start ? ids[end - 1] + 1 : 1;
        int back = next;
        if (more) {
            o << next << ") Next 10 items\n";
            back = next + 1;
        }
        o << back << ") Return to weapons menu\n";
        o << "> ";
        const int number = game.console.readChoice();
        o << "\n\n";
        if (number == back) return 0;
        if (more && number == next) {
            start = end;
            continue;
        }
        // Only IDs on the page being shown are accepted; one from another page is treated as an
        // invalid choice.
        for (std::size_t i = start; i < end; ++i) {
            if (ids[i] == number) return number;
        }
        sayInvalidChoice(game);
        if (game.rules.reaskInvalidEntry) continue;  // the same page again
        // Without the ask-again rule a wrong number selects the first entry of the page, and the
        // caller goes on to its offer screen.
        return end > start ? ids[start] : 0;
    }
}

std::vector<int> shipListIds(Game& game, int shipClass) {
    std::vector<int> ids;
    // A class outside 1 to 8, such as 0, means no filter: the whole ID range is returned without
    // looking up a row. The upper bound has to match the length of kShipClassMenuWords.
    const bool filtered = shipClass >= 1 && shipClass <= 8;
    for (int id = kShipIds.first; id <= kShipIds.last; ++id) {
        if (!filtered) {
            ids.push_back(id);
            continue;
        }
        std::optional<ShipRow> row = shipRow(game, id);
        // Class 3 is compared with the word at index 2, "Cruiser". With the filter on, IDs that
        // have no row drop out of the list.
        if (row && sameShipClass(row->Class, kShipClassMenuWords[static_cast<std::size_t>(shipClass - 1)]))
            ids.push_back(id);
    }
    return ids;
}

// Works out the price for both the lists and the offer, so the two agree. With a multiplier of
// 1.5, a cost of 1000 Xarn becomes 1500, and for an item the tax of 375 makes it 1875. Only Xarn
// is taxed, and the tax is taken on the price after the multiplier.
PriceList shownPrice(const std::array<int, kPricedResourceCount>& cost, float multiplier, bool item) {
    PriceList price{};
    for (int i = 0; i < kPricedResourceCount; ++i) {
        if (cost[i] == 0) continue;
        price[i] = saturatingCast<std::int32_t>(static_cast<float>(cost[i]) * multiplier);
    }
    if (item) {
        const std::int32_t xarn = price[0];
        // The factor 0.25 makes this sum a double, so a large price cannot overflow the integer
        // before the cast limits it.
        price[0] = saturatingCast<std::int32_t>(xarn + xarn * 0.25);
    }
    return price;
}

// Shows the goods and their price, then asks. True means the player can pay and said yes, and only
// then is offer.charged set; no resources are taken here. An unknown category or a missing row
// returns false without a message.
bool offerScreen(Game& game, const Station& station, Purchase& offer) {
    std::ostream& o = out(game);
    std::array<int, kPricedResourceCount> cost{};
    const bool item = offer.category == kCategoryItem;
    if (offer.category == kCategoryWeapon) {
        std::optional<WeaponRow> row = weaponRow(game, offer.id);
        if (!row) return false;
        if (std::optional<WeaponType> type = weaponTypeOf(row->TypeCode)) {
            // Updated only for a known type code; otherwise the kind from an earlier offer stays
            // in the state.
            game.state.offerKind = std::string(weaponTypeWordOf(*type));
        }
        showWeapon(o, *row);
        cost = row->Cost;
    } else if (offer.category == kCategoryShip) {
        std::optional<ShipRow> row = shipRow(game, offer.id);
        if (!row) return false;
        showShip(o, *row);
        cost = row->Cost;
    } else if (item) {
        std::optional<ItemRow> row = itemRow(game, offer.id);
        if (!row) return false;
        showItem(o, *row);
        cost = row->Cost;
    } else {
        return false;
    }
    const PriceList price = shownPrice(cost, station.Cost_Multiplier, item);
    printPriceLines(o, cost, price);

    // Compares the player's holdings with the station price, not the catalog cost. The first
    // resource that falls short ends the offer, while the detailed line names the shortfall for
    // the whole price.
    for (int i = 0; i < kPricedResourceCount; ++i) {
        if (pricedResource(game.player, i) < price[i]) {
            o << "You do not have enough resources to purchase this item.\n";
            if (game.rules.detailedLists)
                o << wrapped("You are short of " + shortfallText(game.player, price) + ".") << "\n";
            return false;
        }
    }
    while (true) {
        o << (item ? "Do you want to purchase this item?\n" : "Do you want to purchase this weapon?\n");
        o << "1) Yes\n";
        o << "2) No\n";
        o << ">";
        const int answer = game.console.readChoice();
        o << "\n\n";
        if (answer == 1) {
            offer.charged = price;
            return true;
        }
        if (answer == 2) return false;
        // Any answer other than 1 or 2 repeats the question under both rules; the rule only picks
        // the message shown. No default applies here, so a wrong key cannot buy anything.
        if (game.rules.reaskInvalidEntry) sayInvalidChoice(game);
        else printMessage(game, 12);
    }
}

// Expects a purchase that offerScreen has just accepted, since the resources are not checked again
// here. The price is taken before any question about where the goods go, so every path from here
// either places them or has to deal with the payment.
void purchaseStep(Game& game, Station& station, const Purchase& purchase) {
    charge(game.player, purchase.charged);
    // A ship's purchase is told once its second question is answered.
    if (purchase.category != kCategoryShip) announcePurchase(game, purchase);
    if (purchase.category == kCategoryWeapon) {
        if (askTwoOptions(game, "1) Install purchase", "2) Store purchase", true) == 1) {
            installOrStore(game, station, purchase);
        } else {
            storeAtStation(game, station, purchase);
        }
    } else if (purchase.category == kCategoryShip) {
        // Only an answer of 2 stores the ship; any other result leads on to boarding. Both ways
        // pass through confirmShipPurchase, and a boarding cancelled later is refunded by
        // boardBoughtShip.
        if (askTwoOptions(game, "1) Assemble and Board Ship", "2) Store Ship", false) == 2) {
            if (confirmShipPurchase(game, purchase, false)) storeAtStation(game, station, purchase);
            return;
        }
        if (confirmShipPurchase(game, purchase, true)) boardBoughtShip(game, station, purchase);
    } else {
        // Items, clones among them, cannot be installed or boarded, so they go to storage without
        // a question.
        storeAtStation(game, station, purchase);
    }
}

// The weapon is already paid for, so each check that fails hands it to storage and returns instead
// of dropping it. The order of the checks also decides which explanation the player reads: the
// ship's class first, then the lack of a free mount.
void installOrStore(Game& game, Station& station, const Purchase& purchase) {
    std::optional<WeaponRow> row = weaponRow(game, purchase.id);
    std::optional<WeaponType> type = row ? weaponTypeOf(row->TypeCode) : std::nullopt;
    if (!row || !type) {
        storeAtStation(game, station, purchase);
        return;
    }
    // The kind is recorded before the class check, so it is set even when the weapon ends up in
    // storage. installWeapon reads it from here.
    game.state.installKind = std::string(weaponTypeWordOf(*type));
    if (!weaponFitsClass(row->ShipClassReq, game.player.Class)) {
        printMessage(game, 12);
        out(game) << "\n";
        printMessage(game, 13);
        storeAtStation(game, station, purchase);
        return;
    }
    if (firstFreeMount(game.player, *type) == nullptr) {
        // Installing into a ship with every mount of this kind armed would
        // lose the weapon; it goes into storage instead.
        out(game) << "Your ship has no free mount for this weapon.  It will be stored at this station.\n";
        storeAtStation(game, station, purchase);
        return;
    }
    // The weapon goes into the first free mount of its kind.
    const std::size_t position =
        static_cast<std::size_t>(firstFreeMount(game.player, *type) - game.player.mountsOf(*type).data()) + 1;
    // The position had to be worked out before this call, because afterwards that mount is no
    // longer empty and firstFreeMount would find another or none. It is the offset in the mount
    // list plus 1: if the first mount is armed and the second free, the offset is 1 and the player
    // reads 2.
    installWeapon(game.player, stationDatabase(game), purchase.id, game.state.installKind);
    if (game.rules.confirmActions) {
        out(game) << wrapped("The " + row->Name + " is installed in " + std::string(mountWord(*type)) + " " +
                             std::to_string(position) + " of " + std::to_string(game.player.mountsOf(*type).size()) +
                             " on your " + game.player.Name + ".")
                  << "\n";
    }
}

}  // namespace vk
