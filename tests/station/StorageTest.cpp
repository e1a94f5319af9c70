/*
 * Runs the station's storage code on scripted answers and checks three things after each run: the
 * printed dialog, the player's resources and the station's slots and space. Storing needs room in
 * cm³ and a free slot, and the room is settled first; what is short is offered for sale, and
 * declining the offer hands a purchase's price back. The dialogs work on plain numbers and return
 * how much was bought, while the storing functions apply that to the station. The later tests
 * cover taking units out again and the sums behind the used space.
 */
#include <gtest/gtest.h>

#include "station/StationHarness.h"
#include "station/Storage.h"

namespace vk {
namespace {

using test::StationHarness;

// The charged list is what a refund pays back, so the empty default leaves the player's resources
// alone even when storing fails.
Purchase weaponPurchase(int id, PriceList charged = {}) { return Purchase{"Weapon", id, charged}; }

// Fills slots with ids 40, 41 and so on, starting at 40 again on each call. It leaves the
// station's used-space field untouched, so a test that expects a used figure relies on the storage
// code adding up the slots itself.
void fillSlots(Station& station, int n, const char* type = "Weapon") {
    for (int i = 0; i < n; ++i) {
        StationInventoryItem slot;
        slot.IID = 40 + i;
        slot.Number_Of_Items = 1;
        slot.Size = storedSize(type);
        slot.Type = type;
        station.inventory.push_back(slot);
    }
}

TEST(StorageTest, FirstPurchaseAtANewStationBuysFreeSlotsAndLandsInSlotZero) {
    // Three slots at a station with none cost 3 x 0 x 150 = 0 Xarn, which is why the 25 Xarn below
    // stay whole.
    StationHarness h("3\n");
    Station station = StationHarness::freshStation();
    h.game.player.Xarn = 25;
    EXPECT_TRUE(storeAtStation(h.game, station, weaponPurchase(7)));

    EXPECT_EQ(h.transcript(),
              h.line(16) +
                  "You currently have 0 inventory units.  Each additional unit will cost 150 Xarn times your "
                  "current number of units (up to a max of 50).\n"
                  "How many compartments do you want to buy?\n"
                  ">\n"
                  "Thank you for your purchase.  Have a nice day.\n\n" +
                  h.line(17));
    EXPECT_EQ(h.game.player.Xarn, 25);
    ASSERT_EQ(station.inventory.size(), 3u);
    EXPECT_EQ(station.inventory[0].IID, 7);
    EXPECT_EQ(station.inventory[0].Number_Of_Items, 1);
    EXPECT_EQ(station.inventory[0].Type, "Weapon");
    EXPECT_FLOAT_EQ(station.inventory[0].Size, 100.0f);
    // The two slots left over are free ones, marked by id 0 and type "none".
    EXPECT_EQ(station.inventory[1].IID, 0);
    EXPECT_EQ(station.inventory[2].Type, "none");
    EXPECT_FLOAT_EQ(station.Current_Used_Player_Storage_Space, 100.0f);
}

TEST(StorageTest, MoreSlotsCostByTheSlotsAlreadyOwnedAndTheLimitIsFifty) {
    // 41 on top of the 10 owned makes 51, one above the limit, so it is refused without charge and
    // the question comes again.
    StationHarness h("41\n3\n");
    Station station = StationHarness::freshStation();
    // Ten items take 10 x 10 = 100 cm³, so the weapon has room and the slots are all that is
    // missing.
    fillSlots(station, 10, "Item");
    h.game.player.Xarn = 5000;
    EXPECT_TRUE(storeAtStation(h.game, station, weaponPurchase(3)));

    EXPECT_EQ(h.count("You entered 41.  This takes you above the maximum of cargohold units per individual.  "
                      "Please choose a lower number of units to purchase.\n\n"),
              1);
    EXPECT_EQ(h.count("How many compartments do you want to buy?\n"), 2);
    EXPECT_EQ(h.game.player.Xarn, 500);  // 3 x 10 x 150
    ASSERT_EQ(station.inventory.size(), 13u);
    // Bought slots are added behind the old ones, so the first free one is index 10.
    EXPECT_EQ(station.inventory[10].IID, 3);
}

TEST(StorageTest, SlotDialogRefusesWhatThePlayerCannotPayAndNegativeEntries) {
    StationHarness h("-3\nabc\n2\n1\n");
    h.game.player.Xarn = 2000;
    // The last answer is affordable: 1 x 10 x 150 = 1500 of the 2000 Xarn, which leaves 500.
    EXPECT_EQ(slotDialog(h.game, 10), 1);
    // -3 would have paid the player 4500 Xarn; it is answered with message 5
    // like a non-number and asked again, and 2 slots (3000 Xarn) are more
    // than the player has.
    EXPECT_EQ(h.count("How many compartments do you want to buy?\n"), 4);
    // Joining the prompt to message 5 proves that the refusal directly follows the entry, once for
    // -3 and once for "abc".
    EXPECT_EQ(h.count(">\n" + h.line(5)), 2);
    EXPECT_EQ(h.count("We are sorry, you do not have the required 3000 Xarn required to complete your purchase.  "
                      "Please enter in a lower number of units to purchase.\n\n"),
              1);
    EXPECT_EQ(h.game.player.Xarn, 500);
}

TEST(StorageTest, SlotDialogIsLeftWithZeroAtAnyNumberOfSlots) {
    // Zero buys nothing and leaves at once, also at a station that already
    // holds more slots than the limit (as an older game could leave it).
    for (int slots : {0, 10, 49, 50, 51, 60}) {
        // Below 50 slots the -1 is refused and the 0 then leaves. From 50 on the dialog returns
        // before it reads, so both answers stay unread.
        StationHarness h("-1\n0\n");
        h.game.player.Xarn = 1000;
        EXPECT_EQ(slotDialog(h.game, slots), 0) << slots;
        EXPECT_EQ(h.game.player.Xarn, 1000) << slots;
        EXPECT_EQ(h.count("Thank you for your purchase."), 0) << slots;
        EXPECT_EQ(h.count("above the maximum"), 0) << slots;
    }
}

TEST(StorageTest, AStationWithAllFiftySlotsSellsNoMoreWithoutAsking) {
    // 51 is tried as well as 50, so a check for exactly the limit would not pass.
    for (int slots : {50, 51}) {
        StationHarness h("");  // nothing to read: the dialog must not ask
        h.game.player.Xarn = 100000;
        EXPECT_EQ(slotDialog(h.game, slots), 0) << slots;
        // The whole transcript is compared, which rules out a question or a prompt beside this
        // sentence.
        EXPECT_EQ(h.transcript(), "This station cannot give you more than 50 inventory units.\n") << slots;
        EXPECT_EQ(h.game.player.Xarn, 100000);
    }
}

TEST(StorageTest, SpaceDialogIsLeftWithZeroAndRefusesNegativeEntries) {
    struct Case {
        const char* input;
        int slots;
        // The number of 500 cm³ units bought, 0 when the dialog is left, or kDeclinedSpace when
        // the offer of more compartments is turned down.
        int result;
        int invalid;  // message 5 printed
    };
    const Case cases[] = {
        {"0\n", 3, 0, 0},
        {"-4\nxyz\n0\n", 3, 0, 2},
        // With no slot the station can hold no space at all: 0 still leaves.
        {"0\n", 0, 0, 0},
        // Too much space; the question about compartments takes 0 as no.
        {"40\n0\n", 2, kDeclinedSpace, 0},
        {"40\n-1\n2\n", 2, kDeclinedSpace, 1},
        {"2\n", 3, 2, 0},
    };
    for (const Case& c : cases) {
        StationHarness h(c.input);
        h.game.player.Xarn = 1000;
        // The hold is full at 1000 of 1000 cm³ and 100 more are needed, so one unit would do.
        EXPECT_EQ(spaceDialog(h.game, 1000.0f, 1000.0f, 100.0f, c.slots), c.result) << c.input;
        EXPECT_EQ(h.count(h.line(5)), c.invalid) << c.input;
        // A positive result counts as units paid at 100 Xarn each. This sum works for
        // kDeclinedSpace only because that value is not positive.
        EXPECT_EQ(h.game.player.Xarn, c.result > 0 ? 1000 - c.result * 100 : 1000) << c.input;
        EXPECT_EQ(h.count("Thank you for your purchase."), c.result > 0 ? 1 : 0) << c.input;
    }
}

// Where the rules confirm actions, a storage purchase says what it bought and
// what it cost, after the station's thanks; the written rules only thank.
TEST(StorageTest, CompartmentsAndSpaceBoughtSayWhatTheyCostWhereTheRulesConfirmActions) {
    for (bool confirm : {false, true}) {
        // A new harness for each setting, so that neither the Xarn nor the transcript of the first
        // round reaches the second.
        StationHarness h("2\n1\n3\n");
        h.game.rules.confirmActions = confirm;
        h.game.player.Xarn = 6000;
        EXPECT_EQ(slotDialog(h.game, 10), 2);   // 2 x 10 x 150
        // The dialog gets a slot count and no station, so the test itself passes 12 after the
        // first two were bought. The price per slot rises with it from 1500 to 1800.
        EXPECT_EQ(slotDialog(h.game, 12), 1);   // 1 x 12 x 150
        EXPECT_EQ(spaceDialog(h.game, 1000.0f, 1000.0f, 100.0f, 20), 3);  // 3 x 100
        EXPECT_EQ(h.game.player.Xarn, 6000 - 3000 - 1800 - 300);
        const std::string thanks = "Thank you for your purchase.  Have a nice day.\n\n";
        // The lines also pin the wording: singular for one compartment, a comma in thousands, and
        // space in cm³, where 3 units make 1,500.
        for (const char* line : {"You bought 2 compartments for 3,000 Xarn.\n",
                                 "You bought 1 compartment for 1,800 Xarn.\n",
                                 "You bought 1,500 cm³ of cargo space for 300 Xarn.\n"}) {
            EXPECT_EQ(h.count(thanks + line), confirm ? 1 : 0) << line;
        }
        // Counting the bare opening words catches a confirmation with any other wording.
        EXPECT_EQ(h.count("You bought"), confirm ? 3 : 0);
    }
}

TEST(StorageTest, DecliningSlotsAtAFullStationRefundsTheStoredPurchase) {
    StationHarness h("");
    Station station = StationHarness::freshStation();
    // Fifty weapons take 5000 cm³. Under the usual 1000 the space dialog would come first and find
    // no answer to read, so the limit is raised to reach the slot check.
    station.Max_Player_Storage_Space = 100000.0f;
    fillSlots(station, 50);
    h.game.player.Xarn = 7;
    EXPECT_FALSE(storeAtStation(h.game, station, weaponPurchase(3, {500, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(h.transcript(),
              h.line(16) + "This station cannot give you more than 50 inventory units.\n" + h.line(18));
    // The 7 Xarn already held plus the 500 charged.
    EXPECT_EQ(h.game.player.Xarn, 507);
    EXPECT_EQ(station.inventory.size(), 50u);
}

TEST(StorageTest, DecliningSlotsRefundsExactlyWhatWasCharged) {
    StationHarness h("0\n");
    Station station = StationHarness::freshStation();
    h.game.player.Xarn = 10;
    h.game.player.Nuclear_Waste = 1;
    // The eight amounts differ, so a refund that mixed up two resources would show. They run in
    // the order checked below, and Platinum is not among them.
    EXPECT_FALSE(storeAtStation(h.game, station, weaponPurchase(3, {1250, 62, 50, 37, 25, 12, 6, 3})));
    EXPECT_EQ(h.count(h.line(18)), 1);
    EXPECT_TRUE(station.inventory.empty());
    const Player& p = h.game.player;
    // Refunds add to what the player holds: 10 + 1250 Xarn here, and 1 + 3 Nuclear_Waste below.
    EXPECT_EQ(p.Xarn, 1260);
    EXPECT_EQ(p.Rubies, 62);
    EXPECT_EQ(p.Diamonds, 50);
    EXPECT_EQ(p.Draconic, 37);
    EXPECT_EQ(p.Lithium, 25);
    EXPECT_EQ(p.Uranium, 12);
    EXPECT_EQ(p.Plutonium, 6);
    EXPECT_EQ(p.Platinum, 0);
    EXPECT_EQ(p.Nuclear_Waste, 4);
}

TEST(StorageTest, AFullHoldSellsSpaceByTheStartedUnitThenStores) {
    // Ten weapons fill the 1000 cm³; one slot is still free.
    StationHarness h("-2\n2\n");
    Station station = StationHarness::freshStation();
    fillSlots(station, 10);
    // A default slot counts as free, which keeps the slot dialog out of this test.
    station.inventory.push_back(StationInventoryItem{});
    h.game.player.Xarn = 300;
    EXPECT_TRUE(storeAtStation(h.game, station, weaponPurchase(9)));

    // Kept as one string because a refused entry prints the entire dialog again, not just the
    // question.
    const std::string dialog =
        "You currently have 1000.00 of 1000.00 cargohold space used.  You require at least 100.00 cm³ more "
        "cargo space to store your current purchase.\n"
        "Cargohold space is sold in 500 cm³ increments at 100 Xarn per increment.  Rent for cargohold space, "
        "however, is calculated by 1000 cm³ increments at 250 Xarn per 1000 cm³ of cargohold space used (rounded "
        "to highest thousand) up to a max of 10,000 mc³ per cargohold compartment.\n"
        "To learn more about the terms of use of our cargo services please enter '3' into the menu prompt "
        "below.\n\n"
        "The total cost for the required space will be 100\n"
        "How many units of 500 mc³ cargospace do you want to buy?\n"
        ">\n";
    EXPECT_EQ(h.transcript(),
              h.line(20) + dialog + h.line(5) + dialog + "Thank you for your purchase.  Have a nice day.\n\n" + h.line(17));
    // Two units are bought although one would do: 300 - 2 x 100 Xarn, and the limit grows by 2 x
    // 500 cm³.
    EXPECT_EQ(h.game.player.Xarn, 100);
    EXPECT_FLOAT_EQ(station.Max_Player_Storage_Space, 2000.0f);
    EXPECT_EQ(station.inventory[10].IID, 9);
    EXPECT_FLOAT_EQ(station.Current_Used_Player_Storage_Space, 1100.0f);
}

TEST(StorageTest, TheCostOfAVastSpaceHoldsAtTheLargestNumber) {
    struct Case {
        float needed;
        const char* cost;
    };
    // Each started 500 cm³ costs 100 Xarn, so 500 is still one unit and 501 is two. The last need
    // is far beyond a 64-bit count, and its cost stays at the largest signed value instead of
    // wrapping.
    const Case cases[] = {{100.0f, "100"}, {500.0f, "100"}, {501.0f, "200"}, {3e38f, "9223372036854775807"}};
    for (const Case& c : cases) {
        StationHarness h("0\n");
        EXPECT_EQ(spaceDialog(h.game, 1000.0f, 1000.0f, c.needed, 3), 0);
        EXPECT_NE(h.transcript().find("The total cost for the required space will be " + std::string(c.cost) + "\n"),
                  std::string::npos)
            << h.transcript();
    }
}

TEST(StorageTest, APurchaseMustFitTheSpaceLeft) {
    // 950 of 1000 used: a 100 cm³ weapon needs 50 more, an item of 10 fits.
    StationHarness h("0\n");
    Station station = StationHarness::freshStation();
    fillSlots(station, 9);
    fillSlots(station, 5, "Item");
    station.inventory.push_back(StationInventoryItem{});
    EXPECT_TRUE(storeAtStation(h.game, station, Purchase{"Item", 2, {}}));
    // With a free slot and enough room, storing prints nothing at all.
    EXPECT_EQ(h.transcript(), "");
    // The item took the previous free slot. A new one makes space the one thing the weapon lacks.
    station.inventory.push_back(StationInventoryItem{});
    EXPECT_FALSE(storeAtStation(h.game, station, weaponPurchase(4)));
    // The item raised the used space to 960, so the weapon would reach 1060 of 1000.
    EXPECT_NE(h.transcript().find("You require at least 60.00 cm³ more"), std::string::npos);
    EXPECT_EQ(h.count(h.line(19)), 1);
    EXPECT_EQ(station.inventory.back().IID, 0);
}

TEST(StorageTest, TooMuchSpaceAsksAboutCompartmentsUntilAnswered) {
    // Two slots hold at most 20000 cm³; 40 units on top of 1000 is too much.
    StationHarness h("40\n3\n2\n");
    Station station = StationHarness::freshStation();
    fillSlots(station, 2, "Ship");
    h.game.player.Xarn = 100000;
    h.game.player.Rubies = 5;
    EXPECT_FALSE(storeAtStation(h.game, station, Purchase{"Ship", 6, {6000, 60, 0, 0, 0, 0, 0, 0}}));

    const std::string question = "Do you want to buy more cargohold compartments?\n1) Yes\n2) No\n>\n";
    EXPECT_NE(h.transcript().find("We are sorry, you have selected too much space.  We only have the capacity to "
                                  "store 10,000 mc³ per cargohold compartment.  This means you have a total "
                                  "maximum storage space of 20000.00.\n" +
                                  question + h.line(5) + question +
                                  "You do not have enough space to store the item.  Returning you to the 'store "
                                  "item' menu.\n" +
                                  h.line(19)),
              std::string::npos)
        << h.transcript();
    EXPECT_EQ(h.count(h.line(11)), 0);
    // Nothing was bought, so the refund is the only change: 6000 Xarn here and 60 Rubies below.
    EXPECT_EQ(h.game.player.Xarn, 106000);
    EXPECT_EQ(h.game.player.Rubies, 65);
    EXPECT_EQ(station.inventory.size(), 2u);
}

TEST(StorageTest, WantingMoreCompartmentsBuysSlotsThenSpace) {
    // 2 slots full of ships (1800 of 1000 cm³ after a load); the player asks for
    // compartments, buys one, then buys the space, and the ship is stored.
    StationHarness h("40\n1\n1\n4\n");
    Station station = StationHarness::freshStation();
    fillSlots(station, 2, "Ship");
    h.game.player.Xarn = 1000;
    EXPECT_TRUE(storeAtStation(h.game, station, Purchase{"Ship", 6, {}}));
    EXPECT_EQ(h.game.player.Xarn, 1000 - 300 - 400);  // one slot at 2 x 150, then 4 units
    ASSERT_EQ(station.inventory.size(), 3u);
    EXPECT_EQ(station.inventory[2].IID, 6);
    EXPECT_EQ(station.inventory[2].Type, "Ship");
    // Three ships need 2700 cm³, 1700 above the limit, which takes 4 started units: 1000 + 4 x
    // 500.
    EXPECT_FLOAT_EQ(station.Max_Player_Storage_Space, 3000.0f);
    // After the slots: message 18 from the space purchase, 17 from storing.
    EXPECT_NE(h.transcript().find(h.line(18) + h.line(17) + h.line(20)), std::string::npos);
}

TEST(StorageTest, TakingOneUnit) {
    Station station = StationHarness::freshStation();
    fillSlots(station, 3, "Item");
    station.inventory[1].Number_Of_Items = 2;
    takeOneUnit(station, 1);
    ASSERT_EQ(station.inventory.size(), 3u);
    EXPECT_EQ(station.inventory[1].Number_Of_Items, 1);
    // This removes the last unit, and the slot goes with it: 42 moves up from index 2 to index 1.
    takeOneUnit(station, 1);
    ASSERT_EQ(station.inventory.size(), 2u);
    EXPECT_EQ(station.inventory[0].IID, 40);
    EXPECT_EQ(station.inventory[1].IID, 42);
    // Two items of 10 cm³ remain; the field is brought up to date as part of taking the unit.
    EXPECT_FLOAT_EQ(station.Current_Used_Player_Storage_Space, 20.0f);
    // Indexes outside the inventory change nothing, whether past the end or negative.
    takeOneUnit(station, 5);
    takeOneUnit(station, -1);
    EXPECT_EQ(station.inventory.size(), 2u);
}

TEST(StorageTest, SpaceAdjusterAndSizes) {
    Station station = StationHarness::freshStation();
    // A fresh station starts at 1000 cm³, so the three steps give 1500, 1300 and then 900
    // outright.
    adjustMaxPlayerStorageSpace(station, 500, Op::Add);
    EXPECT_FLOAT_EQ(station.Max_Player_Storage_Space, 1500.0f);
    adjustMaxPlayerStorageSpace(station, 200, Op::Sub);
    EXPECT_FLOAT_EQ(station.Max_Player_Storage_Space, 1300.0f);
    adjustMaxPlayerStorageSpace(station, 900, Op::Set);
    EXPECT_FLOAT_EQ(station.Max_Player_Storage_Space, 900.0f);

    EXPECT_FLOAT_EQ(storedSize("Weapon"), 100.0f);
    EXPECT_FLOAT_EQ(storedSize("Item"), 10.0f);
    EXPECT_FLOAT_EQ(storedSize("Ship"), 900.0f);
    EXPECT_FLOAT_EQ(storedSize("none"), 0.0f);

    addFreeSlots(station, 3);
    station.inventory[0].Size = 10.75f;
    station.inventory[1].Size = 0.5f;
    // Each slot is cut to whole cm³ before adding: 10 + 0. Cutting the sum of 11.25 instead would
    // give 11.
    EXPECT_FLOAT_EQ(usedStorageSpace(station), 10.0f);
    // A slot as a loaded save restores it: IID, units and Type, no size.
    station.inventory[2].IID = 6;
    station.inventory[2].Number_Of_Items = 1;
    station.inventory[2].Type = "Ship";
    // A slot without a size is counted by its type, so the ship adds 900 to the 10 from before.
    EXPECT_FLOAT_EQ(usedStorageSpace(station), 910.0f);
}

TEST(StorageTest, StoringTheShipsOwnEquipmentObeysTheSameLimits) {
    struct Case {
        const char* input;
        int freeSlots;
        // Tells the caller why nothing was stored. No price is passed to storeWithRoom, so it has
        // nothing to give back.
        StoreResult result;
        int slotsAfter;
    };
    const Case cases[] = {
        {"", 1, StoreResult::Stored, 1},      // a free slot and room: no dialog
        {"2\n", 0, StoreResult::Stored, 2},   // free slots are bought first
        {"0\n", 0, StoreResult::NoSlot, 0},   // none bought: nothing stored, nothing refunded
    };
    for (const Case& c : cases) {
        StationHarness h(c.input);
        Station station = StationHarness::freshStation();
        addFreeSlots(station, c.freeSlots);
        EXPECT_EQ(storeWithRoom(h.game, station, 31, "Weapon"), c.result) << c.input;
        ASSERT_EQ(station.inventory.size(), static_cast<std::size_t>(c.slotsAfter)) << c.input;
        if (c.result == StoreResult::Stored) {
            EXPECT_EQ(station.inventory[0].IID, 31);
            EXPECT_FLOAT_EQ(station.Current_Used_Player_Storage_Space, 100.0f);
        }
        // Messages 18 and 19 accompany the refund of a failed purchase, so neither may appear
        // here.
        EXPECT_EQ(h.count(h.line(18)) + h.count(h.line(19)), 0) << c.input;
    }
    // A hull does not fit into the 1000 cm³ beside two weapons: the space
    // dialog is offered like for a purchase, and declining it stores nothing.
    StationHarness h("0\n");
    Station station = StationHarness::freshStation();
    fillSlots(station, 2);
    addFreeSlots(station, 1);
    // Two weapons and the hull come to 200 + 900 = 1100 cm³, which is 100 too many.
    EXPECT_EQ(storeWithRoom(h.game, station, 4, "Ship"), StoreResult::NoSpace);
    EXPECT_NE(h.transcript().find(h.line(20) + "You currently have 200.00 of 1000.00 cargohold space used.  "
                                              "You require at least 100.00 cm³ more"),
              std::string::npos)
        << h.transcript();
    EXPECT_EQ(station.inventory[2].IID, 0);
    // The field shows the two weapons even though storing failed, so the used space is worked out
    // before the dialog's outcome is known.
    EXPECT_FLOAT_EQ(station.Current_Used_Player_Storage_Space, 200.0f);
}

TEST(StorageTest, ReleasingAUnitKeepsTheCompartment) {
    Station station = StationHarness::freshStation();
    fillSlots(station, 3);
    station.inventory[2].Number_Of_Items = 2;
    // Unlike takeOneUnit, this empties the slot in place when its last unit goes, so the indexes
    // of the other slots stay valid.
    releaseOneUnit(station, 0);
    ASSERT_EQ(station.inventory.size(), 3u);
    EXPECT_EQ(station.inventory[0].IID, 0);
    EXPECT_EQ(station.inventory[0].Number_Of_Items, 0);
    EXPECT_EQ(station.inventory[0].Type, "none");
    EXPECT_FLOAT_EQ(station.inventory[0].Size, 0.0f);
    // With two units in the slot only the number drops; id and type stay.
    releaseOneUnit(station, 2);
    EXPECT_EQ(station.inventory[2].IID, 42);
    EXPECT_EQ(station.inventory[2].Number_Of_Items, 1);
    EXPECT_FLOAT_EQ(station.Current_Used_Player_Storage_Space, 200.0f);
    // Index 3 is the first one past the end and is ignored.
    releaseOneUnit(station, 3);
    EXPECT_EQ(station.inventory.size(), 3u);
    EXPECT_FLOAT_EQ(station.Current_Used_Player_Storage_Space, 200.0f);
}

}  // namespace
}  // namespace vk
