// The two mission offices on a copy of the content database whose
// Mission_Data is replaced by a small table of known offers.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/MissionRules.h"
#include "station/MissionOffices.h"
#include "support/TestGame.h"

namespace vk {
namespace {

// Runs one or more SQL statements against the database file and turns a failure into an exception,
// so a broken fixture stops the test rather than letting it go on with the wrong offers. The
// connection is closed on every path before the throw, so no handle stays open when the game reads
// the same file.
void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // sqlite3_open hands back a handle even when it fails, and that handle has to be closed
        // too.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message belongs to SQLite and is gone after sqlite3_free, so it is copied first. On
    // success the pointer is null, and a std::string must not be built from null.
    const std::string text = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("SQL failed: " + text);
}

// ID, Name, Description, CBE_Lvl_Req, Ship_Class_Req, Item_Req, Duration,
// Difficulty, Locale_Sector, Locale_System, Target_Name, Target_Ship_Class,
// Bounty, nine rewards (Xarn ... Nuclear Waste), CEXP, Item_Reward, Type.
constexpr const char* kOffers =
    "DELETE FROM Mission_Data;"
    "INSERT INTO Mission_Data VALUES"
    " (1, 'Lane Raiders', 'Sink a raider', 0, 'Frigate', 'Null', 10, 'Easy', 'Outer Lanes', 'Null',"
    "  'Null', 'Frigate', 450, 0, 0, 0, 0, 0, 0, 0, 0, 0, 150, '0', 'Bounty'),"
    " (2, 'Picket Duty', 'Hold the line', 2, 'Destroyer', 'Sensor Suite', 15, 'Moderate',"
    "  'Alliance Frontier', 'Karsk', 'Korvash', 'Cruiser', 0, 300, 100, 80, 200, 5, 6, 7, 8, 9, 300,"
    "  'W7', 'Main'),"
    " (3, 'Destroyer Contract', 'Sink a destroyer', 3, 'Destroyer', 'Null', 30, 'Hard', 'Null',"
    "  'Null', 'Null', 'Destroyer', 2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1200, '0', 'Bounty'),"
    " (4, 'Sealed Orders', 'Carry orders', 1, 'Frigate', 'Null', 10, 'Easy', 'Alliance Core',"
    "  'Ironcairn', 'Null', 'Null', 0, 400, 150, 100, 250, 50, 0, 0, 0, 0, 350, 'S2', 'EA'),"
    " (5, 'Ore Run', 'Deliver rubies', 0, 'Frigate', 'Null', 20, 'Easy', 'Null', 'Null', 'Null',"
    "  'Null', 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 200, '0', 'Mining'),"
    " (6, 'Korvash Hunt', 'Find Korvash', 2, 'Frigate', 'Null', 20, 'Moderate', 'Outer Lanes',"
    "  'Null', 'Korvash', 'Frigate', 900, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400, '0', 'Bounty'),"
    " (7, 'Gem Run', 'Deliver diamonds', 0, 'Frigate', 'Null', 20, 'Easy', 'Null', 'Null', 'Null',"
    "  'Null', 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 200, '0', 'Mining'),"
    " (8, 'Survey Sweep', 'Chart the belt', 4, 'Frigate', 'Null', 40, 'Hard', 'Rendmarch Belt',"
    "  'Null', 'Null', 'Null', 0, 800, 0, 0, 0, 0, 0, 0, 0, 0, 600, '0', 'EA');";

// The tests compare this text character for character, so its spelling, double spaces and line
// ends are all part of the expectation. It ends in the bare prompt ">" because typed input does
// not appear in the transcript: whatever the office prints next follows directly on that same
// line.
const std::string kBountyOpening =
    "Welcome to the Bounty Procurement offices aboard this station.  Here you can undertake missions "
    "from any number of entities who will reward you for your valued assisstance in helping them with "
    "their needs.\n"
    "Please note that the mission provider is not responbible for any damages or injuries your ship or "
    "crew may sustain during the court of a mission and that under law you have no rights to seek "
    "recompense for such events.\n"
    "Please choose from the following options:\n\n"
    "1) Undertake a new bounty\n2) Request bounty evaluation\n3) Leave the bounty office\n>";

// The Field office's counterpart of the bounty greeting, matched just as exactly. Both menus keep
// the same order (1 undertakes, 2 evaluates, 3 leaves), which lets the scripted inputs work in
// either office.
const std::string kFieldOpening =
    "Welcome to the Earth Alliance Field offices aboard this station.  Here you can undertake missions "
    "for the Earth Alliance.\n"
    "Please note that if your ship should be destroyed while undertaking a mission for the Earth "
    "Alliance it cannot be replaced due to the current nature of the EA economy due to the attempted "
    "coup.  You will, however, be compensated for some of the loss.\n"
    "Please choose from the following options:\n\n"
    "1) Undertake a new mission\n2) Request mission evaluation\n3) Leave the Earth Alliance Field office\n>";

// Printed before the rows are counted, so it appears even when the table is empty, damaged or
// absent.
const std::string kListHeader =
    "Here are the currently available missions.  Please choose one from the list:\n";
const std::string kCountError = "An error has occured.  Check the log and notify the developer's.\n";

// One scripted office visit: the input lines are fixed at construction, the known offers replace
// the table, and the captain stands at level 2. That level admits offers 1, 2, 4, 5, 6 and 7 and
// shuts out 3 (level 3) and 8 (level 4). The references from game() hold only as long as this
// object lives.
struct Office {
    // Without content the scratch folder holds no database at all.
    explicit Office(const std::string& input, bool withContent = true) : t(input, {0}, withContent) {
        // Skipped without content: SQLite would create an empty file at the path, the DELETE would
        // find no table, and execSql would throw.
        if (withContent) execSql(t.game->data.files.gameData, kOffers);
        game().player.CEXPLvl = 2;
    }
    Game& game() { return *t.game; }
    // A catalog message as the offices print it, with its line end, so that expected endings can
    // be put together from message numbers.
    std::string msg(int n) { return game().data.messages.text(n) + "\n"; }
    std::string out() const { return t.transcript(); }
    test::TestGame t;
};

// Lets tables of cases pick the office by value. Anything other than Bounty goes to the Field
// office.
void visit(Game& game, MissionOffice office) {
    if (office == MissionOffice::Bounty) {
        bountyOffice(game);
    } else {
        fieldOffice(game);
    }
}

// The input opens the list and cancels it with 0. Type and level filter together: the bounty
// office shows 1 and 6 but not 3, whose level is too high, and the Field office shows the Main
// offer 2 and the EA offer 4 but not 8. The Mining offers 5 and 7 appear in neither list. Offers
// keep their table IDs as list numbers, hence the jump from 1 to 6.
TEST(MissionOffices, EachOfficeListsItsTypesUpToTheCaptainsLevel) {
    struct Case {
        MissionOffice office;
        std::string opening;
        std::string listing;
    };
    const std::vector<Case> cases = {
        {MissionOffice::Bounty, kBountyOpening, "0) Cancel\n1) Lane Raiders\n6) Korvash Hunt\n>"},
        {MissionOffice::Field, kFieldOpening, "0) Cancel\n2) Picket Duty\n4) Sealed Orders\n>"},
    };
    for (const Case& c : cases) {
        Office o("1\n0\n");
        visit(o.game(), c.office);
        // The whole transcript is compared, so an extra line anywhere fails the test.
        EXPECT_EQ(o.out(), c.opening + kListHeader + c.listing);
        EXPECT_TRUE(o.game().player.Missions.empty());
        EXPECT_EQ(o.game().state.chosenMission, 0);
    }
}

// Three offers cover the translations on the screen: the word Null becomes "No Information", a
// gear value of 0 becomes "No Reward", and the codes W7 and S2 become the name of a weapon and of
// a ship.
TEST(MissionOffices, InformationScreenShowsEveryFieldWithNullWordsAndDecodedGear) {
    Office o("y\n");
    ASSERT_TRUE(missionInformation(o.game(), 1));
    EXPECT_EQ(o.out(),
              "Lane Raiders's Mission Information:\n"
              "Description: Sink a raider\n"
              "Type: Bounty\n"
              "Duration: 10\n"
              "Difficulty: Easy\n"
              "Location: Outer Lanes, No Information\n"
              "CBE Level Requirement: 0\n"
              "Ship Class Requirement: Frigate\n"
              "Weapon/Module Requirement: No Information\n"
              "Target Name: No Information\n"
              "Target Ship Class: Frigate\n"
              "\n\nRewards: \n"
              "Bounty: 450\nXarn: 0\nRubies: 0\nDiamonds: 0\nDraconic: 0\nLithium: 0\nPlatinum: 0\n"
              "Uranium: 0\nPlutonium: 0\nNuclear Waste: 0\nEXP: 150\nGear: No Reward\n"
              "\n\nAre you sure you want to undertake this mission?\n(Y/y)es|(N/n)o\n>");

    // Every reward column in its own line, and gear naming a weapon or a ship.
    Office w("Y\n");
    // Offer 2 has a different amount in each column from Xarn to Nuclear Waste, and the expected
    // block spans those lines in order, so two swapped columns would show up.
    ASSERT_TRUE(missionInformation(w.game(), 2));
    const std::string screen = w.out();
    for (const char* line :
         {"Location: Alliance Frontier, Karsk\n", "Weapon/Module Requirement: Sensor Suite\n",
          "Target Name: Korvash\nTarget Ship Class: Cruiser\n",
          "Xarn: 300\nRubies: 100\nDiamonds: 80\nDraconic: 200\nLithium: 5\nPlatinum: 6\nUranium: 7\n"
          "Plutonium: 8\nNuclear Waste: 9\nEXP: 300\nGear: 75mm Coil Laser Cannon\n"}) {
        EXPECT_NE(screen.find(line), std::string::npos) << line;
    }
    Office s("y\n");
    ASSERT_TRUE(missionInformation(s.game(), 4));
    EXPECT_NE(s.out().find("Gear: Osprey\n"), std::string::npos);
}

// Follows offer 6 from the list through the information screen and the confirmation into the
// player's missions.
TEST(MissionOffices, ConfirmedOfferIsTakenOn) {
    Office o("1\n6\ny\n");
    bountyOffice(o.game());
    ASSERT_EQ(o.game().player.Missions.size(), 1u);
    const Mission& m = o.game().player.Missions[0];
    EXPECT_EQ(m.ID, 6);
    EXPECT_EQ(m.Name, "Korvash Hunt");
    EXPECT_EQ(m.Type, "Bounty");
    EXPECT_EQ(m.Bounty, 900);
    // The stored mission carries the translated word, not the Null of the table, so code that
    // reads a mission later must expect "No Information".
    EXPECT_EQ(m.Locale_System, "No Information");
    EXPECT_EQ(m.Mission_State, kMissionInProgress);
    // The choice and the confirmation stay in the game state after the visit ends; they are not
    // reset on leaving.
    EXPECT_EQ(o.game().state.chosenMission, 6);
    EXPECT_TRUE(o.game().state.missionConfirmed);
    EXPECT_NE(o.out().find("Korvash Hunt's Mission Information:\n"), std::string::npos);
}

// The kind in brackets is the offer's type, except that EA is written out as Earth Alliance.
TEST(MissionOffices, TakingAMissionOnSaysWhichAndWhatKind) {
    struct Case {
        MissionOffice office;
        const char* input;
        const char* line;
    };
    const Case cases[] = {
        {MissionOffice::Bounty, "1\n6\ny\n", "Mission taken: Korvash Hunt (Bounty).\n"},
        {MissionOffice::Field, "1\n2\nY\n", "Mission taken: Picket Duty (Main).\n"},
        {MissionOffice::Field, "1\n4\ny\n", "Mission taken: Sealed Orders (Earth Alliance).\n"},
    };
    for (const Case& c : cases) {
        Office o(c.input);
        visit(o.game(), c.office);
        ASSERT_EQ(o.game().player.Missions.size(), 1u) << c.input;
        // Starting the expected ending at the confirmation prompt proves two things at once: the
        // line comes straight after the answer, and nothing is printed after it.
        const std::string tail = std::string("(Y/y)es|(N/n)o\n>") + c.line;
        // Guards the subtraction below. With a shorter transcript the unsigned difference would
        // wrap around and substr would throw instead of reporting a plain failure.
        ASSERT_GE(o.out().size(), tail.size());
        EXPECT_EQ(o.out().substr(o.out().size() - tail.size()), tail) << c.input;
    }
}

TEST(MissionOffices, EvaluatingAMissionNoOfficeCanCompleteSaysSo) {
    // A Main and an EA contract, evaluated in either office: each stays in
    // progress and the office says that it cannot be completed here.
    for (MissionOffice office : {MissionOffice::Field, MissionOffice::Bounty}) {
        for (const int choice : {1, 2}) {
            // The second number is a position in the captain's own mission list, not an offer ID:
            // 1 is Picket Duty (ID 2) and 2 is Sealed Orders (ID 4), in the order they are
            // accepted below.
            Office o("2\n" + std::to_string(choice) + "\n");
            Game& game = o.game();
            for (int id : {2, 4}) {
                ASSERT_TRUE(acceptMission(game.player, game.data.missionData, game.data.messages,
                                          game.console.out(), id));
            }
            // Drops anything printed while the missions were accepted, leaving only the visit
            // itself in the transcript.
            o.t.terminal.clearTranscript();
            visit(game, office);
            const std::string name = choice == 1 ? "Picket Duty" : "Sealed Orders";
            const std::string tail =
                ") Sealed Orders\n>" + name + " cannot be completed at a mission office; it stays in progress.\n";
            ASSERT_GE(o.out().size(), tail.size());
            EXPECT_EQ(o.out().substr(o.out().size() - tail.size()), tail) << name;
            ASSERT_EQ(game.player.Missions.size(), 2u);
            EXPECT_EQ(game.player.Missions[static_cast<std::size_t>(choice - 1)].Mission_State, kMissionInProgress);
            EXPECT_TRUE(game.player.InactiveMissions.empty());
        }
    }
}

// Only y and Y accept. Everything else declines without asking again, including the number 1,
// which would be valid in the menus before it.
TEST(MissionOffices, AnyAnswerButYesDeclinesWithMessage29) {
    for (const char* answer : {"n\n", "N\n", "x\n", "1\n"}) {
        Office o(std::string("1\n1\n") + answer);
        bountyOffice(o.game());
        EXPECT_TRUE(o.game().player.Missions.empty()) << answer;
        EXPECT_FALSE(o.game().state.missionConfirmed);
        const std::string tail = "(Y/y)es|(N/n)o\n>" + o.msg(29);
        ASSERT_GE(o.out().size(), tail.size());
        EXPECT_EQ(o.out().substr(o.out().size() - tail.size()), tail) << answer;
    }
}

// An entry is held against the offers actually listed, not against the table: 2, 3 and 5 all exist
// there and are still refused. The refusal ends the visit, with no information screen and no
// second prompt.
TEST(MissionOffices, NumberThatWasNotListedIsRefusedWithMessage5) {
    // Another office's offer, one above the captain's level, a row that does
    // not exist, a negative number and a word.
    for (const char* entry : {"2", "3", "5", "99", "-1", "abc"}) {
        Office o(std::string("1\n") + entry + "\n");
        bountyOffice(o.game());
        EXPECT_TRUE(o.game().player.Missions.empty()) << entry;
        EXPECT_EQ(o.out().find("Mission Information"), std::string::npos) << entry;
        const std::string tail = "6) Korvash Hunt\n>" + o.msg(5);
        ASSERT_GE(o.out().size(), tail.size());
        EXPECT_EQ(o.out().substr(o.out().size() - tail.size()), tail) << entry;
    }
}

// The clash is found only after the offer has been shown and confirmed, which is why message 21
// follows the yes/no prompt.
TEST(MissionOffices, OfferOfTheSameNameAsAMissionInProgressPrintsMessage21) {
    Office o("1\n1\ny\n");
    Game& game = o.game();
    ASSERT_TRUE(acceptMission(game.player, game.data.missionData, game.data.messages, game.console.out(), 1));
    // A state other than the one a new mission starts with, so the check below would notice if the
    // existing mission were replaced or reset.
    game.player.Missions[0].Mission_State = kMissionPartiallyCompleted;
    bountyOffice(game);
    ASSERT_EQ(game.player.Missions.size(), 1u);
    EXPECT_EQ(game.player.Missions[0].Mission_State, kMissionPartiallyCompleted);
    const std::string tail = "(Y/y)es|(N/n)o\n>" + o.msg(21);
    EXPECT_EQ(o.out().substr(o.out().size() - tail.size()), tail);
}

// An invalid menu entry is not asked for again: after message 5 the office goes on as if 1 had
// been chosen. The second input line, 0, therefore answers the list and cancels it.
TEST(MissionOffices, InvalidMenuNumberPrintsMessage5AndShowsTheList) {
    for (const char* entry : {"4", "0", "x"}) {
        Office o(std::string(entry) + "\n0\n");
        fieldOffice(o.game());
        EXPECT_EQ(o.out(), kFieldOpening + o.msg(5) + kListHeader +
                               "0) Cancel\n2) Picket Duty\n4) Sealed Orders\n>")
            << entry;
    }
}

// Leaving ends the visit after the greeting alone, and the menu number entered stays in
// stationChoice.
TEST(MissionOffices, LeavingPrintsOnlyTheMenu) {
    Office o("3\n");
    bountyOffice(o.game());
    EXPECT_EQ(o.out(), kBountyOpening);
    EXPECT_EQ(o.game().state.stationChoice, 3);
}

TEST(MissionOffices, ListStopsAtTheRowCountOfTheTable) {
    // Seven rows are left, so IDs 1 to 7 are looked up and row 8, which a
    // level-4 captain qualifies for, is never offered.
    Office o("0\n");
    // Raises the level above the fixture's 2, so that offer 8 passes the level check and only the
    // row count can keep it out.
    o.game().player.CEXPLvl = 4;
    execSql(o.game().data.files.gameData, "DELETE FROM Mission_Data WHERE ID = 5;");
    // A starting value that is no valid answer, so the 0 expected below must have been written by
    // the cancel.
    std::int32_t chosen = -1;
    EXPECT_TRUE(missionList(o.game(), MissionOffice::Field, chosen));
    EXPECT_EQ(chosen, 0);
    const std::string out = o.out();
    EXPECT_EQ(out.find(kListHeader + "0) Cancel\n2) Picket Duty\n4) Sealed Orders\n"), 0u);
    EXPECT_EQ(out.find("Survey Sweep"), std::string::npos);
    // Only the start and the end of the output are checked, because the lookup of the deleted ID 5
    // finds no row and may leave its own mark between the last offer and the prompt.
    EXPECT_EQ(out.substr(out.size() - 2), "\n>");
}

// Offers whose IDs are not 1 to the row count fail alike at every lookup:
// the log gets the first failure and one entry with the count of the offers
// like it, and the screen a mark line for each of the two, not one per offer.
TEST(MissionOffices, OffersThatCannotBeReadAreLoggedOnceWithTheirCount) {
    Office o("0\n");
    // Keeps offer 1 and adds 300 copies of it with IDs 1001 to 1300. That makes 301 rows, so IDs 1
    // to 301 are looked up and 300 of them fail: the first is logged by itself and the other 299
    // are counted in the second entry.
    execSql(o.game().data.files.gameData,
            "DELETE FROM Mission_Data WHERE ID > 1;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
            " INSERT INTO Mission_Data SELECT 1000 + i, 'Far ' || i, Description, CBE_Lvl_Req, Ship_Class_Req,"
            " Item_Req, Duration, Difficulty, Locale_Sector, Locale_System, Target_Name, Target_Ship_Class, Bounty,"
            " Xarn_Reward, Ruby_Reward, Diamond_Reward, Draconic_Reward, Lithium_Reward, Platinum_Reward,"
            " Uranium_Reward, Plutonium_Reward, Nuclear_Waste_Reward, CEXP_Reward, Item_Reward, Type"
            " FROM Mission_Data, n WHERE Mission_Data.ID = 1;");
    std::int32_t chosen = -1;
    EXPECT_TRUE(missionList(o.game(), MissionOffice::Bounty, chosen));
    const std::string out = o.out();
    EXPECT_NE(out.find(kListHeader + "0) Cancel\n1) Lane Raiders\n"), std::string::npos) << out;
    std::ifstream file(o.game().data.files.log);
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::size_t entries = 0;
    for (std::size_t at = log.find("Bug Name:"); at != std::string::npos; at = log.find("Bug Name:", at + 1)) ++entries;
    EXPECT_EQ(entries, 2u) << log;
    EXPECT_NE(log.find("No row queried ... and 299 more offers like it"), std::string::npos) << log;
    std::size_t marks = 0;
    // The search resumes one character on, not past the match, because neighbouring mark lines
    // share a line end: in "\n1\n1\n" the second mark begins with the newline that closes the
    // first. The offer line "1) Lane Raiders" does not match, since a bracket follows its number.
    for (std::size_t at = out.find("\n1\n"); at != std::string::npos; at = out.find("\n1\n", at + 1)) ++marks;
    EXPECT_LE(marks, 2u) << out;
}

// With no rows there is nothing to choose: the function returns false, leaves the caller's
// variable at 7 and reads no input, so the script can be empty.
TEST(MissionOffices, EmptyOfferTableEndsTheListWithoutAPrompt) {
    Office o("");
    execSql(o.game().data.files.gameData, "DELETE FROM Mission_Data;");
    std::int32_t chosen = 7;
    EXPECT_FALSE(missionList(o.game(), MissionOffice::Field, chosen));
    EXPECT_EQ(chosen, 7);
    EXPECT_EQ(o.out(), kListHeader);
}

// Overwrites the first b-tree page of Mission_Data: the schema still reads,
// so the count prepares, but counting the rows fails.
void breakMissionTable(const std::string& path) {
    // The ASSERT macros leave only this helper when they fail, not the calling test, which would
    // then go on with an undamaged table.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size())"
                                 " FROM sqlite_master WHERE name = 'Mission_Data'",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const long root = sqlite3_column_int(st, 0);
    const long pageSize = sqlite3_column_int(st, 1);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Page 1 holds the file header and the schema; overwriting it would break more than this one
    // table.
    ASSERT_GT(root, 1);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers its pages from 1, so page n starts at (n - 1) * pageSize: with pages of 4096
    // bytes, page 5 starts at byte 16384.
    file.seekp((root - 1) * pageSize);
    const std::string garbage(static_cast<std::size_t>(pageSize), '\xA5');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

// The header is already on the screen when the count fails, so it stays there and the error line
// ends the visit without a list or a prompt.
TEST(MissionOffices, FailedCountPrintsTheErrorLineAndLogsIt) {
    Office o("1\n");
    breakMissionTable(o.game().data.files.gameData);
    bountyOffice(o.game());
    // The data layer notes each log entry on the console; nothing is listed.
    const std::string out = o.out();
    EXPECT_EQ(out.find(kBountyOpening + kListHeader), 0u);
    EXPECT_EQ(out.substr(out.size() - kCountError.size()), kCountError);
    EXPECT_EQ(out.find("0) Cancel"), std::string::npos);
    // A failed count must also close the office's connection.
    EXPECT_FALSE(o.game().data.missionOfficeDb.isOpen());
    std::ifstream log(o.game().data.files.log);
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SQL Code"), std::string::npos);
}

// A database that cannot be opened ends the same way as a count that fails: false is returned and
// the same error line is printed, with no prompt.
TEST(MissionOffices, MissingDatabaseCountsAsAFailedCount) {
    Office o("", false);
    std::int32_t chosen = 0;
    EXPECT_FALSE(missionList(o.game(), MissionOffice::Field, chosen));
    // One log entry (the failed open), noted on the console by the data layer.
    EXPECT_EQ(o.out(), kListHeader + "0\n" + kCountError);
}

// With no missions the chooser prints no prompt either, so the single input line is used up by the
// office menu.
TEST(MissionOffices, ChooserWithNoMissionsSaysSo) {
    Office o("2\n");
    bountyOffice(o.game());
    EXPECT_EQ(o.out(), kBountyOpening +
                           "Please choose one of the following missions to evaluate:\n"
                           "You have not undertaken any missions yet.\n");
}

// Entries are positions in the mission list: 1 and 2 pick a mission, 0 cancels silently, and 3
// (one past the end) and -1 are refused with message 5.
TEST(MissionOffices, ChooserEvaluatesTheMissionChosen) {
    struct Case {
        std::string entry;
        std::vector<std::string> stillInProgress;
        std::string closed;
        bool invalid;
    };
    const std::vector<Case> cases = {
        {"1", {"Gem Run"}, "Ore Run", false},
        {"2", {"Ore Run"}, "Gem Run", false},
        {"0", {"Ore Run", "Gem Run"}, "", false},
        {"3", {"Ore Run", "Gem Run"}, "", true},
        {"-1", {"Ore Run", "Gem Run"}, "", true},
    };
    for (const Case& c : cases) {
        Office o("2\n" + c.entry + "\n");
        Game& game = o.game();
        for (int id : {5, 7}) {
            ASSERT_TRUE(
                acceptMission(game.player, game.data.missionData, game.data.messages, game.console.out(), id));
        }
        // Enough for both deliveries at once (10 rubies for Ore Run, 5 diamonds for Gem Run), so
        // only the number entered decides which mission is closed.
        game.player.Rubies = 10;
        game.player.Diamonds = 5;
        o.t.terminal.clearTranscript();
        fieldOffice(game);

        EXPECT_NE(o.out().find("Please choose one of the following missions to evaluate:\n"
                               "0) Cancel\n1) Ore Run\n2) Gem Run\n>"),
                  std::string::npos);
        std::vector<std::string> names;
        for (const Mission& m : game.player.Missions) names.push_back(m.Name);
        EXPECT_EQ(names, c.stillInProgress) << c.entry;
        if (c.closed.empty()) {
            EXPECT_TRUE(game.player.InactiveMissions.empty()) << c.entry;
            EXPECT_EQ(game.player.Xarn, 0);
        } else {
            ASSERT_EQ(game.player.InactiveMissions.size(), 1u);
            EXPECT_EQ(game.player.InactiveMissions[0].Name, c.closed);
            EXPECT_EQ(game.player.InactiveMissions[0].Mission_State, kMissionCompleted);
            EXPECT_NE(o.out().find(o.msg(2013)), std::string::npos);
        }
        // True when the transcript ends in message 5. The length is tested first so that the
        // subtraction cannot wrap around.
        const bool printed5 = o.out().size() >= o.msg(5).size() &&
                              o.out().substr(o.out().size() - o.msg(5).size()) == o.msg(5);
        EXPECT_EQ(printed5, c.invalid) << c.entry;
    }
}

// One script serves two visits: the first takes on offer 1 with "1, 1, y", the second evaluates it
// with "2, 1". The bounty has not been earned, so message 2016 is printed, nothing is paid, and
// chosenMission is back at 0 although the first visit had set it.
TEST(MissionOffices, BountyEvaluationKeepsTheMissionInProgress) {
    Office o("1\n1\ny\n2\n1\n");
    Game& game = o.game();
    bountyOffice(game);
    bountyOffice(game);
    ASSERT_EQ(game.player.Missions.size(), 1u);
    EXPECT_EQ(game.player.Missions[0].Mission_State, kMissionInProgress);
    EXPECT_EQ(game.player.Xarn, 0);
    EXPECT_EQ(game.state.chosenMission, 0);
    const std::string tail = "1) Lane Raiders\n>" + o.msg(2016);
    EXPECT_EQ(o.out().substr(o.out().size() - tail.size()), tail);
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// A mission read back from a save may carry an ID that names no catalog row
// (0 or below). Its evaluation must not use whatever offer the office looked
// at last: here the offer shown just before is a bounty worth 900.
TEST(MissionOffices, EvaluationOfAMissionWithoutACatalogIdUsesNoEarlierOffer) {
    for (const std::int32_t id : {0, -4}) {
        // The first three lines look at offer 6 and decline it, the last two evaluate the only
        // mission held. Both visits share one game, so anything remembered from offer 6 would
        // still be there for the second.
        Office o("1\n6\nn\n2\n1\n");
        Game& game = o.game();
        // Built by hand, because acceptMission takes a catalog ID and these missions have none.
        Mission lost;
        lost.ID = id;
        lost.Name = "Lost Orders";
        lost.Type = "Bounty";
        lost.Mission_State = kMissionPartiallyCompleted;  // its target is down
        game.player.Missions.push_back(lost);

        bountyOffice(game);  // looks at offer 6 and declines it
        bountyOffice(game);  // evaluates "Lost Orders"

        // Since the mission's state already counts its target as down, a payment here could only
        // come from the offer viewed before.
        EXPECT_EQ(game.player.Xarn, 0) << id;
        ASSERT_EQ(game.player.Missions.size(), 1u) << id;
        EXPECT_EQ(game.player.Missions[0].Name, "Lost Orders") << id;
        EXPECT_TRUE(game.player.InactiveMissions.empty()) << id;
        const std::string tail = "Lost Orders cannot be completed at a mission office; it stays in progress.\n";
        EXPECT_EQ(o.out().substr(o.out().size() - tail.size()), tail) << id;
    }
}

}  // namespace
}  // namespace vk
