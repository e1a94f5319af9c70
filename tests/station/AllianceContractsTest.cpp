// The Alliance contracts ("Main" and "EA") of the shipped content: their
// finish conditions, the progress that play makes on them, and their
// evaluation at a field office, which pays them under the career rules only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDatabase.h"
#include "model/MissionRules.h"
#include "shell/MainLoop.h"
#include "station/MissionOffices.h"
#include "station/Storage.h"
#include "support/TestGame.h"

namespace vk {
namespace {

// Fills a fresh Mission from the catalog without the player taking it, so a contract's conditions
// can be checked apart from any progress. The caller compares the name as well, which shows that
// the id loaded the contract the table means.
Mission fromCatalog(Game& game, int id) {
    Mission mission;
    missionFromCatalog(mission, game.data.missionData, id);
    return mission;
}

// Takes a contract the way play does, through acceptMission. A failed ASSERT leaves only this
// helper, not the test that called it, so a test that indexes Missions afterwards does well to
// check the size first.
void take(Game& game, int id) {
    ASSERT_TRUE(acceptMission(game.player, game.data.missionData, game.data.messages, game.console.out(), id));
}

TEST(AllianceContracts, ShippedContractsHaveTheirFinishConditions) {
    test::TestGame t;
    struct Case {
        int id;
        const char* name;
        std::int32_t goal;
        bool countsWins;
    };
    // Three groups: duties that count won encounters up to a goal, errands with a goal of 1 that
    // wins do not move, and missions with a goal of 0, which have no such finish condition.
    const Case cases[] = {
        {4, "Picket Duty", 3, true},           {10, "Sluikan Border Patrol", 6, true},
        {18, "Operation Cinder Wall", 9, true}, {25, "Break the Juslorth Blockade", 10, true},
        {5, "Dispatch to Ironcairn", 1, false}, {12, "Juslorth Listening Post", 1, false},
        {21, "Strike at Zurakh", 1, false},     {27, "The Last Stand at Varnis", 1, false},
        {3, "Fuel for the Fleet", 0, false},    {2, "Clearing the Lanes", 0, false},
        {7, "Medical Convoy", 0, false},
    };
    for (const Case& c : cases) {
        const Mission m = fromCatalog(*t.game, c.id);
        EXPECT_EQ(m.Name, c.name);
        EXPECT_EQ(contractGoal(m), c.goal) << c.name;
        EXPECT_EQ(countsWonEncounters(m), c.countsWins) << c.name;
    }
    // An errand without a known system is a fleet duty; a short duty still
    // needs one win.
    Mission errand;
    errand.Type = "EA";
    errand.Locale_System = "No Information";
    // 40 gives a goal of 8, one win for five of Duration. At that rate the 3 of the short duty
    // below would come to less than one, so it shows the lower limit of 1.
    errand.Duration = 40;
    EXPECT_EQ(contractGoal(errand), 8);
    Mission shortDuty;
    shortDuty.Type = "Main";
    shortDuty.Duration = 3;
    EXPECT_EQ(contractGoal(shortDuty), 1);
}

TEST(AllianceContracts, WonEncountersAndArrivalsMoveOnlyTheirOwnContracts) {
    test::TestGame t;
    Game& game = *t.game;
    // The order here fixes the indexes used below: m[0] is the duty, m[1] the errand, m[2] the
    // bounty.
    for (int id : {4, 5, 2}) take(game, id);  // Picket Duty, Dispatch to Ironcairn, a bounty
    std::vector<Mission>& m = game.player.Missions;
    ASSERT_EQ(m.size(), 3u);
    // One win more than the goal of 3: progress runs 1, 2, 3, 3, so the fourth win shows the cap.
    for (int won = 1; won <= 4; ++won) {
        countWonEncounter(game.player);
        EXPECT_EQ(m[0].Progress, std::min(won, 3)) << "a duty counts up to its goal";
    }
    EXPECT_EQ(m[1].Progress, 0);
    EXPECT_EQ(m[2].Progress, 0);

    // An arrival in another system must leave the errand alone.
    noteArrival(game.player, "Karsk");
    EXPECT_EQ(m[1].Progress, 0);
    // noteArrival is given a system, not a station, so the station's name is cut first: "Ironcairn
    // Delta" becomes "Ironcairn".
    noteArrival(game.player, systemOfStation("Ironcairn Delta"));
    EXPECT_EQ(m[1].Progress, 1);
    EXPECT_EQ(m[0].Progress, 3);
    EXPECT_EQ(m[2].Progress, 0);
}

TEST(AllianceContracts, TheSystemOfAStationIsItsNameWithoutTheLastWord) {
    // Only the last word goes, so "Sable Nine Epsilon" keeps two. A name of one word stays whole,
    // and so does " Beta", where cutting at the space would leave nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Ironcairn Alpha", "Ironcairn"}, {"Sable Nine Epsilon", "Sable Nine"}, {"Farpoint", "Farpoint"},
        {"", ""}, {" Beta", " Beta"}};
    for (const auto& [station, system] : cases) EXPECT_EQ(systemOfStation(station), system) << station;
}

// Arriving without an interception: at a station, its system counts before
// the visit; at a planet, the planet's name before the battle.
TEST(AllianceContracts, TheMainLoopNotesArrivalsBeforeTheVisitAndThePlanetBattle) {
    for (bool planetTrip : {false, true}) {
        // New Game, one trip, Quit.
        test::TestGame t(std::string("1\n") + (planetTrip ? "1\n" : "2\n") + "7\n");
        // -1 tells a visit or battle that never ran apart from one that ran before the arrival was
        // noted, which would leave 0.
        std::int32_t progressOnArrival = -1;
        // Starts from the real steps and replaces those that would ask for input or depend on
        // chance, so the three scripted lines are enough for the menu.
        MainLoopSteps steps = standardSteps();
        steps.newGame = [](Game& g) { take(g, 5); };  // Dispatch to Ironcairn
        steps.loadPlanetNames = [](Game&) {};
        // The station's name has to be cut to reach the system, while the planet's name is the
        // system itself; both trips must finish the same errand.
        steps.generatePlanets = [](Game& g) {
            Station station;
            station.Name = "Ironcairn Gamma";
            g.state.stations.push_back(station);
            Planet planet;
            planet.ID = 1;
            planet.Name = "Ironcairn";
            g.state.planets.push_back(planet);
        };
        // The two choosers count differently: 0 picks the only station, while 1 picks the only
        // planet.
        steps.chooseStation = [](Game&) { return 0; };
        steps.choosePlanet = [](Game& g) {
            g.state.nearbyPlanets = g.state.planets;
            return 1;
        };
        steps.encounterCheck = [](Game&, int) { return false; };
        // Progress is read inside the step, not after runGame returns; a check at the end could
        // not tell whether the arrival was noted before or after the visit.
        steps.visitStation = [&](Game& g, Station&) { progressOnArrival = g.player.Missions.at(0).Progress; };
        steps.planetBattle = [&](Game& g, Planet&) {
            progressOnArrival = g.player.Missions.at(0).Progress;
            return BattleResult::Won;
        };
        EXPECT_EQ(runGame(*t.game, steps), 0);
        EXPECT_EQ(progressOnArrival, 1) << (planetTrip ? "planet" : "station");
    }
}

// A field office visit with scripted answers, under either set of rules. The constructor body runs
// after t and station are built, so game() can be used there, and the rules are in place before
// any test calls the office.
struct OfficeGame {
    explicit OfficeGame(const std::string& input, bool career) : t(input) {
        game().rules = career ? Rules::careerRules() : Rules::written();
        game().player.captainName = "Jorun";
        game().player.CEXPLvl = 1;
        // Chosen so that the duty test crosses it (4400 + 300 = 4700) and the errand test, which
        // ends at 350, does not.
        game().player.CEXPTNL = 4599;
        station.Name = "Farpoint";
        // This is only the upper limit. A station starts here with no free compartment;
        // addFreeSlots or a purchase has to provide one.
        station.Max_Player_Storage_Slots = 10;
        station.Max_Player_Storage_Space = 1000.0f;
    }
    Game& game() { return *t.game; }
    std::string out() const { return t.transcript(); }
    test::TestGame t;
    Station station;
};

TEST(AllianceContracts, AFinishedDutyPaysWhatItsOfferShowsUnderCareerRules) {
    for (bool career : {true, false}) {
        OfficeGame o("2\n1\n", career);
        Game& game = o.game();
        // Leaves the contract taken next at index 0.
        game.player.Missions.clear();
        take(game, 4);  // Picket Duty: 300 Xarn, 100 Rubies, 80 Diamonds, 200 Draconic, 300 EXP
        // Sets the goal of 3 directly instead of winning three encounters.
        game.player.Missions[0].Progress = 3;
        game.player.CEXP = 4400;
        fieldOffice(game, &o.station);
        const Player& p = game.player;
        if (career) {
            EXPECT_EQ(p.Xarn, 300);
            EXPECT_EQ(p.Rubies, 100);
            EXPECT_EQ(p.Diamonds, 80);
            EXPECT_EQ(p.Draconic, 200);
            EXPECT_EQ(p.CEXP, 4700);
            EXPECT_TRUE(p.Missions.empty());
            ASSERT_EQ(p.InactiveMissions.size(), 1u);
            // A paid contract moves from Missions to InactiveMissions, so it cannot be reported a
            // second time.
            EXPECT_EQ(p.InactiveMissions[0].Mission_State, kMissionCompleted);
            const std::string t = o.out();
            const std::size_t fulfilled = t.find("Picket Duty: contract fulfilled.");
            const std::size_t table = t.find("Combat EXP: 4400 -> 4700(+300)\n");
            const std::size_t promoted = t.find("Jorun has been promoted to Private First Class.\n");
            ASSERT_NE(fulfilled, std::string::npos) << t;
            EXPECT_LT(fulfilled, table);
            EXPECT_LT(table, promoted);
            // find returns npos, the largest value, for a missing text, so the comparison above
            // would pass without a promotion; this check rules that out.
            EXPECT_NE(promoted, std::string::npos) << t;
        } else {
            // The written evaluation of a duty changes nothing.
            EXPECT_EQ(p.Xarn, 0);
            EXPECT_EQ(p.CEXP, 4400);
            ASSERT_EQ(p.Missions.size(), 1u);
            EXPECT_EQ(p.Missions[0].Mission_State, kMissionInProgress);
            EXPECT_EQ(o.out().find("contract fulfilled"), std::string::npos);
        }
    }
}

TEST(AllianceContracts, AnErrandDoneStoresItsGearAtTheStation) {
    OfficeGame o("2\n1\n", true);
    Game& game = o.game();
    // With one compartment free the gear is stored without a question, so the script needs no
    // third answer.
    addFreeSlots(o.station, 1);
    game.player.Missions.clear();
    take(game, 5);  // Dispatch to Ironcairn: gear W7, 75mm Coil Laser Cannon
    noteArrival(game.player, "Ironcairn");
    fieldOffice(game, &o.station);
    EXPECT_TRUE(game.player.Missions.empty());
    EXPECT_EQ(game.player.Xarn, 400);
    EXPECT_EQ(game.player.Lithium, 50);
    EXPECT_EQ(game.player.CEXP, 350);
    ASSERT_EQ(o.station.inventory.size(), 1u);
    // The reward code W7 ends up as two fields, the number 7 and the type "Weapon".
    EXPECT_EQ(o.station.inventory[0].IID, 7);
    EXPECT_EQ(o.station.inventory[0].Type, "Weapon");
    // The gear is stored first; then the office says it pays, and pays.
    const std::string t = o.out();
    const std::size_t stored = t.find("75mm Coil Laser Cannon has been stored at Farpoint.\n");
    const std::size_t pays = t.find("The Earth Alliance pays as promised.\n");
    ASSERT_NE(stored, std::string::npos) << t;
    ASSERT_NE(pays, std::string::npos) << t;
    EXPECT_LT(stored, pays) << t;
    EXPECT_LT(pays, t.find("Reward Name:")) << t;
}

// A station without a free compartment offers one; when the player buys
// none, the contract is not paid yet and stays to be reported again.
TEST(AllianceContracts, WithoutRoomForTheGearNothingIsPaidYet) {
    // The third answer, 0, declines to buy a compartment.
    OfficeGame o("2\n1\n0\n", true);
    Game& game = o.game();
    game.player.Missions.clear();
    take(game, 5);
    noteArrival(game.player, "Ironcairn");
    fieldOffice(game, &o.station);
    ASSERT_EQ(game.player.Missions.size(), 1u);
    // The arrival stays counted, so reporting again needs no second trip.
    EXPECT_EQ(game.player.Missions[0].Progress, 1);
    EXPECT_EQ(game.player.Xarn, 0);
    EXPECT_EQ(game.player.CEXP, 0);
    EXPECT_TRUE(o.station.inventory.empty());
    EXPECT_NE(o.out().find("How many compartments do you want to buy?"), std::string::npos) << o.out();
    // Nothing is paid, and nothing says it is.
    EXPECT_EQ(o.out().find("pays as promised"), std::string::npos) << o.out();
    // This line speaks of the work being done, not of payment, so it appears even though the
    // reward is held back.
    EXPECT_NE(o.out().find("Dispatch to Ironcairn: contract fulfilled."), std::string::npos) << o.out();
    // Broken at a space to fit 80 columns.
    EXPECT_NE(o.out().find("There is no room for the 75mm Coil Laser Cannon at Farpoint. Make room and\n"
                           "report the contract again.\n"),
              std::string::npos)
        << o.out();
}

TEST(AllianceContracts, AnUnfinishedContractSaysHowFarItHasCome) {
    struct Case {
        int id;
        std::int32_t progress;
        const char* line;
    };
    const Case cases[] = {
        {4, 1, "Picket Duty: 1 of 3 won encounters since the contract was taken.\n"},
        {10, 0, "Sluikan Border Patrol: 0 of 6 won encounters since the contract was taken.\n"},
        {5, 0, "Dispatch to Ironcairn: not done yet. Reach the Ironcairn system first: dock at\n"
               "one of its stations or land on its planet.\n"},
    };
    for (const Case& c : cases) {
        OfficeGame o("2\n1\n", true);
        Game& game = o.game();
        game.player.Missions.clear();
        game.player.CEXPLvl = 5;
        take(game, c.id);
        game.player.Missions[0].Progress = c.progress;
        fieldOffice(game, &o.station);
        const std::string t = o.out();
        // Guards the subtraction below: with a shorter transcript the unsigned difference would
        // wrap and substr would throw.
        ASSERT_GE(t.size(), std::string(c.line).size());
        // Compares the end of the transcript, not just any part of it, so the progress line must
        // be the last thing the office prints.
        EXPECT_EQ(t.substr(t.size() - std::string(c.line).size()), c.line);
        EXPECT_EQ(game.player.Missions.size(), 1u);
        EXPECT_EQ(game.player.Xarn, 0);
        EXPECT_TRUE(o.station.inventory.empty());
    }
}

}  // namespace
}  // namespace vk
