/*
 * Keeps the player's things in a station's compartments and sells the room they need. A thing
 * needs both enough free space and a free compartment; storeWithRoom checks the space first,
 * offers whichever is lacking and then checks again from the start. The dialogs take the payment
 * and return what was bought, while their callers add it to the station. When the player declines,
 * storeAtStation refunds the purchase that could not be stored.
 */
#include "station/Storage.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "game/Amounts.h"
#include "model/Adjust.h"
#include "model/Saturating.h"
#include "model/World.h"
#include "game/Game.h"
#include "station/StationCatalog.h"
#include "station/StationText.h"

namespace vk {
namespace {

constexpr const char* kThanks = "Thank you for your purchase.  Have a nice day.";

// Where the rules confirm actions, what a storage purchase bought and paid.
void sayBought(Game& game, const std::string& what, long long price) {
    // The price can be 0, when compartments are bought with none owned and the first ones are not
    // priced; the line then says "nothing".
    if (!game.rules.confirmActions) return;
    out(game) << "You bought " << what << " for " << (price > 0 ? groupedNumber(price) + " Xarn" : "nothing")
              << ".\n";
}

void refusePrice(Game& game, long long price) {
    out(game) << "We are sorry, you do not have the required " << price
              << " Xarn required to complete your purchase.  Please enter in a lower number of units to "
                 "purchase.\n\n";
}

// Price of the space still needed: 100 Xarn for every started 500 cm³.
long long neededSpaceCost(float needed) {
    // Written as a negated comparison so that a NaN amount also costs nothing. A need of 1200
    // gives 2.4 units, rounded up to 3, which is 300 Xarn.
    if (!(needed > 0.0f)) return 0;
    // A storage limit far below what is stored (from a save) asks for a vast
    // amount; the price then holds at the largest number.
    const auto units = saturatingCast<long long>(std::ceil(static_cast<double>(needed) / kSpaceUnitSize));
    return saturatingMul<long long>(units, kSpaceUnitPriceXarn);
}

StationInventoryItem* firstFreeSlot(Station& station) {
    for (StationInventoryItem& slot : station.inventory) {
        // An IID of 0 marks a compartment as free, so a stored thing must have another ID.
        if (slot.IID == 0) return &slot;
    }
    return nullptr;
}

// Overwrites the whole entry with a single unit and does no checking. Only the slot changes, so
// both callers run usedStorageSpace on the station afterwards.
void fill(StationInventoryItem& slot, std::int32_t id, std::string_view type, const StoredCondition& condition) {
    slot.IID = id;
    slot.Number_Of_Items = 1;
    slot.Size = storedSize(type);
    slot.Type = std::string(type);
    slot.condition = condition;
}

}  // namespace

// Leaves the loop only by storing the thing or when the player declines a purchase. Used space is
// measured anew on each pass because a purchase may not be enough: the player can buy less space
// than needed, or compartments instead of space, and is then asked again.
StoreResult storeWithRoom(Game& game, Station& station, std::int32_t id, std::string_view type,
                          const StoredCondition& condition) {
    const float size = storedSize(type);
    while (true) {
        const float used = usedStorageSpace(station);
        // The thing must fit into the space that is left, not merely find
        // some space still unused.
        if (used + size <= station.Max_Player_Storage_Space) {
            // The slot is searched for again on every pass, so no pointer into the inventory is
            // held while addFreeSlots enlarges it.
            if (StationInventoryItem* slot = firstFreeSlot(station)) {
                fill(*slot, id, type, condition);
                usedStorageSpace(station);
                return StoreResult::Stored;
            }
            printMessage(game, 16);
            int bought = slotDialog(game, static_cast<int>(station.inventory.size()));
            if (bought > 0) {
                // slotDialog has already taken the payment; the compartments exist only once they
                // are added here.
                addFreeSlots(station, bought);
                printMessage(game, 17);
                continue;
            }
            return StoreResult::NoSlot;
        }
        printMessage(game, 20);
        // Only the missing part is asked for: with 900 used, a size of 300 and a limit of 1000,
        // that is 200.
        if (spacePurchase(game, station, used + size - station.Max_Player_Storage_Space)) {
            printMessage(game, 17);
            continue;
        }
        return StoreResult::NoSpace;
    }
}

// Returns true when the thing is stored and false when it was refunded, so a caller must not treat
// the purchase as kept after false.
bool storeAtStation(Game& game, Station& station, const Purchase& purchase) {
    switch (storeWithRoom(game, station, purchase.id, purchase.category)) {
        case StoreResult::Stored:
            if (game.rules.confirmActions) {
                out(game) << wrapped("The " + catalogName(game, purchase.category, purchase.id) + " is stored at " +
                                     station.Name + " Station.")
                          << "\n";
            }
            return true;
        case StoreResult::NoSlot:
            printMessage(game, 18);
            break;
        case StoreResult::NoSpace:
            printMessage(game, 19);
            break;
    }
    // Both failures arrive here. Space bought during the attempt stays with the station, since
    // only the purchase itself is given back.
    refund(game.player, purchase);
    // Where the rules confirm actions, one line says what came back.
    if (game.rules.confirmActions) {
        out(game) << wrapped("The " + catalogName(game, purchase.category, purchase.id) +
                             " was not kept; you got back " + priceText(purchase.charged) + ".")
                  << "\n";
    }
    return false;
}

// Replaces whatever the compartment holds, without checking that it is free or that the space
// suffices; that is up to the caller. An index past the end changes nothing.
void putInSlot(Station& station, std::size_t k, std::int32_t id, std::string_view type,
               const StoredCondition& condition) {
    if (k >= station.inventory.size()) return;
    fill(station.inventory[k], id, type, condition);
    usedStorageSpace(station);
}

// A count of 3 becomes 2, while the last unit resets the entry. The compartment is not erased, so
// the player still owns it and the indexes of the others do not shift.
void releaseOneUnit(Station& station, std::size_t k) {
    if (k >= station.inventory.size()) return;
    StationInventoryItem& slot = station.inventory[k];
    if (slot.Number_Of_Items > 1) {
        --slot.Number_Of_Items;
    } else {
        slot = StationInventoryItem{};
    }
    usedStorageSpace(station);
}

// Returns the number of compartments paid for, or 0 when none were bought. The station's inventory
// is not touched here.
int slotDialog(Game& game, int slotsNow) {
    std::ostream& o = out(game);
    if (slotsNow >= kMaxStorageSlots) {
        // Nothing could be bought: the dialog would only refuse every number.
        o << "This station cannot give you more than " << kMaxStorageSlots << " inventory units.\n";
        return 0;
    }
    while (true) {
        o << "You currently have " << slotsNow
          << " inventory units.  Each additional unit will cost 150 Xarn times your current number of units "
             "(up to a max of 50).\n";
        // With no compartment owned the price would be nothing; the first
        // ones cost what a single one costs.
        const bool pricedFirst = game.rules.firstCompartmentPriced && slotsNow == 0;
        if (pricedFirst) o << "With no compartment here yet, each costs 150 Xarn.\n";
        o << "How many compartments do you want to buy?\n";
        o << ">";
        int wanted = game.console.readChoice();
        o << "\n";
        if (wanted == 0) return 0;  // no compartments: the dialog is left
        if (wanted < 0) {           // no negative purchases, no words: ask again
            sayInvalidChoice(game);
            continue;
        }
        // The sum is made in long long, so a huge entry is refused instead of overflowing.
        if (static_cast<long long>(slotsNow) + wanted > kMaxStorageSlots) {
            o << "You entered " << wanted
              << ".  This takes you above the maximum of cargohold units per individual.  Please choose a lower "
                 "number of units to purchase.\n\n";
            continue;
        }
        // The price grows with the compartments already owned: 2 more with 4 owned cost 2 * 4 *
        // 150 = 1200 Xarn. With none owned, 3 cost 450 where the first ones are priced and 0
        // otherwise.
        long long price = static_cast<long long>(wanted) * (pricedFirst ? 1 : slotsNow) * kSlotPriceXarn;
        if (game.player.Xarn < price) {
            refusePrice(game, price);
            continue;
        }
        o << kThanks << "\n\n";
        game.player.adjustXarn(static_cast<std::int32_t>(price), Op::Sub);
        sayBought(game, std::to_string(wanted) + (wanted == 1 ? " compartment" : " compartments"), price);
        return wanted;
    }
}

// Returns the units paid for, 0 when the player leaves, or one of two special results:
// kWantsMoreSlots and kDeclinedSpace. The needed amount is only shown, so fewer units than that
// can be bought.
int spaceDialog(Game& game, float used, float maximum, float needed, int slots) {
    std::ostream& o = out(game);
    while (true) {
        o << "You currently have " << used << " of " << maximum
          << " cargohold space used.  You require at least " << needed
          << " cm³ more cargo space to store your current purchase.\n";
        o << "Cargohold space is sold in 500 cm³ increments at 100 Xarn per increment.  Rent for cargohold "
             "space, however, is calculated by 1000 cm³ increments at 250 Xarn per 1000 cm³ of cargohold "
             "space used (rounded to highest thousand) up to a max of 10,000 mc³ per cargohold compartment.\n";
        o << "To learn more about the terms of use of our cargo services please enter '3' into the menu "
             "prompt below.\n\n";
        o << "The total cost for the required space will be " << neededSpaceCost(needed) << "\n";
        o << "How many units of 500 mc³ cargospace do you want to buy?\n";
        o << ">";
        int units = game.console.readChoice();
        o << "\n";
        if (units == 0) return 0;  // no space: the dialog is left
        if (units < 0) {           // no negative purchases, no words: the dialog again
            sayInvalidChoice(game);
            continue;
        }
        const double capacity = static_cast<double>(slots) * kSpacePerSlot;
        // The limit after the purchase must stay within what the compartments can hold: with 2 of
        // them and a limit of 19000, 3 units would make 20500, above 20000. Working in double
        // keeps a large entry from overflowing.
        if (static_cast<double>(units) * kSpaceUnitSize + maximum > capacity) {
            o << "We are sorry, you have selected too much space.  We only have the capacity to store 10,000 "
                 "mc³ per cargohold compartment.  This means you have a total maximum storage space of "
              << static_cast<float>(capacity) << ".\n";
            while (true) {
                o << "Do you want to buy more cargohold compartments?\n";
                o << "1) Yes\n";
                o << "2) No\n";
                o << ">";
                int answer = game.console.readChoice();
                o << "\n";
                if (answer == 1) return kWantsMoreSlots;
                if (answer == 2 || answer == 0) {
                    o << "You do not have enough space to store the item.  Returning you to the 'store item' "
                         "menu.\n";
                    return kDeclinedSpace;
                }
                // Repeats only the question about compartments, not the whole dialog.
                sayInvalidChoice(game);
            }
        }
        long long price = static_cast<long long>(units) * kSpaceUnitPriceXarn;
        if (game.player.Xarn < price) {
            refusePrice(game, price);
            continue;
        }
        o << kThanks << "\n\n";
        // The price passed the test against the player's Xarn above, so the balance cannot go
        // below zero.
        game.player.adjustXarn(static_cast<std::int32_t>(price), Op::Sub);
        sayBought(game, groupedNumber(static_cast<long long>(units) * static_cast<long long>(kSpaceUnitSize)) +
                            " cm³ of cargo space",
                  price);
        return units;
    }
}

// True means that something was bought, not that the space now suffices; storeWithRoom measures
// again to find out.
bool spacePurchase(Game& game, Station& station, float needed) {
    const int slots = static_cast<int>(station.inventory.size());
    int answer = spaceDialog(game, usedStorageSpace(station), station.Max_Player_Storage_Space, needed, slots);
    // Tested before the sign of the answer, because this result is a signal and not a number of
    // units. The branch adds compartments and leaves buying the space to the next pass.
    if (answer == kWantsMoreSlots) {
        int bought = slotDialog(game, slots);
        if (bought <= 0) return false;
        addFreeSlots(station, bought);
        printMessage(game, 18);
        return true;
    }
    if (answer > 0) {
        // Units are turned into space here: 4 units raise the limit by 2000.
        adjustMaxPlayerStorageSpace(station, static_cast<float>(answer) * kSpaceUnitSize, Op::Add);
        return true;
    }
    // Leaving the dialog and declining more compartments both end here, with the station
    // unchanged.
    return false;
}

}  // namespace vk
