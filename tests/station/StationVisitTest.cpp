/*
 * Drives whole station visits and the clone facility from scripted input and checks the printed
 * text and the state left behind. A visit reads one station menu number after another until 8
 * departs, and each service returns to that menu, so the number of welcome texts tells how many
 * times control came back. Each input string must therefore answer the prompts of the nested menus
 * in exact order. The later tests call the clone menu and the revival directly, without a visit
 * around them.
 */
#include <gtest/gtest.h>

#include "station/CloneFacility.h"
#include "station/StationHarness.h"
#include "station/StationVisit.h"

namespace vk {
namespace {

using test::StationHarness;

const char* const kMenu =
    "1) Repair Docks\n2) Station Emporium\n3) Bar\n4) Bounty Office\n5) Earth Alliance Field Office\n"
    "6) E-Med Facility\n7) Casino\n8) Depart\n\n>\n\n";

// The game holds two stations, and the visited one is at index 1. Arden at index 0 is there to
// show up any change that lands on the wrong station.
struct VisitSetup {
    explicit VisitSetup(std::string input, std::vector<int> rolls = {0}) : h(std::move(input), std::move(rolls)) {
        h.giveShip(1);
        // The relation entry names the affiliation that freshStation uses by default.
        h.game.player.Relations.push_back({"Visar Collectorate", 10});
        Station first = StationHarness::freshStation();
        first.Name = "Arden";
        Station second = StationHarness::freshStation();
        second.ID = 1;
        h.game.state.stations = {first, second};
    }
    void visit() { visitStation(h.game, h.game.state.stations[1]); }
    std::string welcome() { return "Welcome to Tessaly Station.\n" + h.line(1) + kMenu; }
    std::string departure() {
        return h.game.data.messages.text(14) + "Tessaly.  " + h.game.data.messages.text(15) + "\n";
    }
    StationHarness h;
};

TEST(StationVisitTest, DepartingPrintsTheDepartureLine) {
    VisitSetup s("8\n");
    s.visit();
    EXPECT_EQ(s.h.transcript(), s.welcome() + s.departure());
    EXPECT_FALSE(s.h.game.state.departed);
    EXPECT_EQ(s.h.game.state.stationChoice, 8);
}

TEST(StationVisitTest, BarAndCasinoPrintTheirMessageAndTheMenuComesBack) {
    VisitSetup s("3\n7\n8\n");
    s.visit();
    EXPECT_EQ(s.h.transcript(), s.welcome() + s.h.line(2001) + s.welcome() + s.h.line(2001) + s.welcome() +
                                    s.departure());
}

TEST(StationVisitTest, AnyOtherNumberOpensTheRepairDocksWithoutMessageFive) {
    // 1 is the menu's own number for the docks; the other entries, among them the non-number x,
    // end up there too. The 5 then leaves the docks and 8 departs, which gives two welcomes, one
    // on arrival and one after the docks.
    for (const char* number : {"0", "9", "1", "-4", "x"}) {
        VisitSetup s(std::string(number) + "\n5\n8\n");
        s.visit();
        EXPECT_EQ(s.h.count(s.h.line(2009)), 1) << number;
        EXPECT_EQ(s.h.count(s.h.line(5)), 0) << number;
        EXPECT_EQ(s.h.count("Welcome to Tessaly Station.\n"), 2);
    }
}

TEST(StationVisitTest, FourAndFiveOpenTheMissionOfficesAndTheMenuComesBack) {
    // 3 leaves each office.
    VisitSetup s("4\n3\n5\n3\n8\n");
    s.visit();
    EXPECT_EQ(s.h.count("Welcome to the Bounty Procurement offices aboard this station."), 1);
    EXPECT_EQ(s.h.count("Welcome to the Earth Alliance Field offices aboard this station."), 1);
    // One welcome on arrival and one after each of the two offices.
    EXPECT_EQ(s.h.count("Welcome to Tessaly Station.\n"), 3);
    EXPECT_EQ(s.h.game.state.stationChoice, 8);
}

TEST(StationVisitTest, ShipClassMenuFiltersTheShipsAndNineGoesBack) {
    // 2 -> class 3 (cruisers) -> ships list -> back -> back to the station menu.
    VisitSetup s("2\n3\n2\n17\n4\n2\n9\n8\n");
    s.visit();
    const std::string t = s.h.transcript();
    // Ships are numbered by catalog id rather than from 1, so class 3 runs from 11 to 16 and the
    // return entry takes the next number, 17.
    EXPECT_NE(t.find("11) Hull 11\n12) Hull 12\n13) Hull 13\n14) Hull 14\n15) Hull 15\n16) Hull 16\n"
                     "17) Return to weapons menu\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("10) Hull 10"), std::string::npos);
    // Printed once after the class is chosen and once more when 17 leaves the ship list; 4 then
    // goes back to the station.
    EXPECT_EQ(s.h.count("1) Weapons\n2) Ships\n3) Modules\n4) Back to station menu\n>"), 2);
    // The second trip into the emporium is left with 9 at the class menu, and that 9 stays
    // recorded as the class.
    EXPECT_EQ(s.h.game.state.emporiumClass, 9);
    EXPECT_EQ(s.h.count("Welcome to Tessaly Station.\n"), 3);
}

TEST(StationVisitTest, AnInvalidClassCountsAsFrigatesAndModulesShowTheMenuAgain) {
    VisitSetup s("2\n10\n3\n2\n6\n5\n8\n");
    s.visit();
    const std::string t = s.h.transcript();
    EXPECT_NE(t.find("9) Back to station menu\n>\n" + s.h.line(5)), std::string::npos) << t;
    EXPECT_EQ(s.h.game.state.emporiumClass, 1);
    EXPECT_NE(t.find("5) Hull 5\n6) Return to weapons menu\n"), std::string::npos);
    // Shown after the class entry, after modules (3) and after leaving the ship list (6). The 5
    // that follows is not on this menu and ends it without a fourth printing.
    EXPECT_EQ(s.h.count("1) Weapons\n"), 3);
}

TEST(StationVisitTest, WhatIsStoredDuringTheVisitStaysWithThatStation) {
    // Bar, then the E-Med Facility: a kind-1 clone, bought and stored in a
    // free slot bought for 0; then depart.
    VisitSetup s("3\n6\n1\n1\n2\n8\n");
    s.h.game.player.Xarn = 500;
    s.h.game.player.Rubies = 20;
    s.visit();
    const Station& visited = s.h.game.state.stations[1];
    // The 2 in the input buys two compartments, which cost 2 x 0 x 150 = 0 at a station that has
    // none, so the 500 Xarn need to cover only the clone. The clone takes the first compartment
    // and the second stays empty.
    ASSERT_EQ(visited.inventory.size(), 2u);
    EXPECT_EQ(visited.inventory[0].IID, 1);
    EXPECT_EQ(visited.inventory[0].Type, "Item");
    EXPECT_TRUE(s.h.game.state.stations[0].inventory.empty());
    EXPECT_EQ(s.h.game.state.stations[0].Name, "Arden");
    EXPECT_EQ(s.h.game.player.Xarn, 0);  // 400 + 25 % tax
    EXPECT_EQ(s.h.game.player.Rubies, 0);
}

TEST(CloneFacilityTest, MenuTextsAndChoices) {
    StationHarness h("4\n");
    EXPECT_EQ(cloneFacilityMenu(h.game), 0);
    const std::string t = h.transcript();
    // rfind with start position 0 can match only at the very beginning, so this checks a prefix.
    EXPECT_EQ(t.rfind("Welcome to the Clone procurement facility on this station.  Please note", 0), 0u);
    EXPECT_NE(t.find("personally responsibile for all damages a clone may incure"), std::string::npos);
    EXPECT_NE(t.find("crimes comitted by your clone.\n\n\nPlease also be aware that the Talirath requires a 25% Xarn "
                     "tax"),
              std::string::npos);
    EXPECT_NE(t.find("for your item(s).\n\n\n" + h.line(1) +
                     "1) Basic Clone\n2) Improved Clone\n3) Perfect Clone\n4) Return to station menu\n> \n\n"),
              std::string::npos);
    // 4 and 5 both return 0, but only the invalid 5 is answered with message 5.
    EXPECT_EQ(h.count(h.line(5)), 0);

    for (int kind = 1; kind <= 3; ++kind) {
        StationHarness k(std::to_string(kind) + "\n");
        EXPECT_EQ(cloneFacilityMenu(k.game), kind);
    }
    StationHarness bad("5\n");
    EXPECT_EQ(cloneFacilityMenu(bad.game), 0);
    EXPECT_EQ(bad.count(bad.line(5)), 1);
}

TEST(CloneFacilityTest, RevivalRestoresTheShipAndSaysWhereThePlayerWakes) {
    StationHarness h;
    h.giveShip(3);
    Player& p = h.game.player;
    p.SPoints = 0;
    p.APoints = -4;
    p.HPoints = -12.5f;
    p.disabled = true;
    p.disabledAux = true;
    p.downtime = 3;
    p.activeEffects.push_back(DamageEffect{2.0f, 3, "Napalm", "Hull"});
    p.laserBanks[0].weapon.empDisabled = true;
    // No station in the list has this name, so the wake-up text must come from the player's own
    // record. The list must also stay at one station, which shows that none was founded.
    p.cloneStationName = "Kepler Reach";
    h.game.state.stations.push_back(StationHarness::freshStation());

    cloneRevival(h.game);
    EXPECT_FLOAT_EQ(p.SPoints, p.MSPoints);
    EXPECT_FLOAT_EQ(p.APoints, p.MAPoints);
    EXPECT_FLOAT_EQ(p.HPoints, p.MHPoints);
    // Guards against the equality above holding merely because both values are zero.
    EXPECT_GT(p.HPoints, 0.0f);
    EXPECT_FALSE(p.disabled);
    EXPECT_FALSE(p.disabledAux);
    EXPECT_EQ(p.downtime, 0);
    EXPECT_TRUE(p.activeEffects.empty());
    EXPECT_FALSE(p.laserBanks[0].weapon.empDisabled);
    EXPECT_EQ(h.game.state.stations.size(), 1u);
    EXPECT_NE(h.transcript().find("Kepler Reach Station"), std::string::npos);
    EXPECT_EQ(h.terminal.pauses(), 1);
}

}  // namespace
}  // namespace vk
