/*
 * Checks the static catalog lookups of the data layer against a small SQLite file that the fixture
 * builds for itself. A test names an ID and a table to `load`, which fills that table's cache in
 * one GameDatabase instance, and then compares what the accessors read from the cache. The
 * instances inside GameData hold their own caches but share one connection, so several tests also
 * check that it is closed again and that the log stays untouched. Name generation runs on scripted
 * random draws, so each expected name can be worked out by hand. The last test reads a copy of the
 * built content database instead.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "data/DataTestSupport.h"
#include "data/GameData.h"
#include "platform/Random.h"

namespace vk {
namespace {

using testing::countOf;
using testing::readFile;
using testing::runSql;
using testing::TempFolder;

// A small static database of our own in a scratch folder, and the data
// layer pointed at it.
class CatalogTest : public ::testing::Test {
protected:
    // gtest calls this after the fixture's members exist, so `data` is constructed before the
    // database has any tables. The schema has to come first, because the inserts need its tables.
    void SetUp() override {
        runSql(dbPath(), testing::staticSchemaSql());
        // An insert without a column list must supply a value for each column, 29 of them for
        // Ship_Data. The short form with ID and c1 leaves the remaining columns unset, which gives
        // the tests rows with missing values.
        runSql(dbPath(),
               "Insert Into Ship_Data Values (1, 'Arcon', 'A light hull.', 'Frigate', 100.5, 50.25, 200, 3, 1, 1,"
               " 0, 0, 1, 5, 1, 10, 11, 12, 13, 14, 15, 900, 21, 22, 23, 24, 25, 26, 27);"
               "Insert Into Ship_Data (ID, c1) Values (2, 'Osprey');"
               "Insert Into Weapon_Data Values (15, 'Ion Lance', 'Burns.', 3.9, 8.2, 0.5, 1, 10, 40, 60, 2,"
               " 'Frigate', 50, 1, 2, 3, 4, 5, 6, 7, 1, 'piercing1');"
               "Insert Into Msg_Data Values (1, 'Welcome aboard.'), (5, 'That is not a choice.');"
               "Insert Into Rank_Data Values (1, 'Ensign'), (2, 'Lieutenant');"
               "Insert Into Race_Data Values (3, 'Juslorth');"
               "Insert Into Dispo_Data Values (2, 'Neutral');"
               "Insert Into Def_Data Values (4, 'Flak Nest', 'unused', 'Null', 70, 2, 350.5, 10.9, 20.2, 3,"
               " 0, 0, 0, 0, 0, 0, 0, 0, 0, 45);"
               "Insert Into Def_Data (ID, c1, c3) Values (5, 'Rail Tower', 'piercing2');"
               "Insert Into Def_Data (ID, c1, c3) Values (6, 'Odd Tower', 'null');"
               "Insert Into Module_Data Values (2, 'Aegis Ring', 'unused', 4, 6, 800.5, 12.5,"
               " 0, 0, 0, 0, 0, 0, 0, 0, 0);"
               "Insert Into Item_Data Values (1, 'Basic Clone', 'Keeps half.', 'clone', 99, 500, 1, 2, 3, 4,"
               " 5, 6, 7);");
    }

    // Must be the same file that `folder.files()` names to the data layer, otherwise the inserted
    // rows would not be the ones that the lookups read.
    std::string dbPath() const { return folder.file("vkDatabase.sqlite"); }
    std::string logText() const { return readFile(folder.file("VK_Log.txt")); }

    // Mission row: the texts that the substitution tests vary.
    void addMission(int id, const std::string& itemReq, const std::string& locale, const std::string& target,
                    const std::string& itemReward) {
        // `locale` fills both the sector and the system column, and `target` both the target's
        // name and its ship class. The rewards count upwards from 1 to 9 between 100 and 250, so a
        // column read one place off shows up as a wrong number. The texts are pasted between
        // single quotes, so an argument must not contain one.
        runSql(dbPath(), "Insert Into Mission_Data Values (" + std::to_string(id) +
                             ", 'Ore Run', 'Bring ore.', 2, 'Frigate', '" + itemReq + "', 30, 'Easy', '" + locale +
                             "', '" + locale + "', '" + target + "', '" + target +
                             "', 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 250, '" + itemReward + "', 'Mining');");
    }

    // The order of these three matters: `data` is built from the console and the folder, so they
    // must be declared before it. Destruction runs the other way, so the data layer is gone before
    // the folder is.
    TempFolder folder;
    std::ostringstream console;
    GameData data{console, folder.files()};
};

TEST_F(CatalogTest, AShipLookupReadsEveryColumnIncludingTheCargoAndThePrice) {
    GameDatabase& db = data.shipData;
    db.load(1, "Ship_Data", "select from");
    ASSERT_EQ(db.ships.size(), 1u);
    const ShipRow ship = db.ship();
    EXPECT_EQ(db.shipName(), "Arcon");
    EXPECT_EQ(db.shipDescription(), "A light hull.");
    EXPECT_EQ(db.shipClass(), "Frigate");
    EXPECT_FLOAT_EQ(ship.SPoints, 100.5f);
    EXPECT_FLOAT_EQ(ship.APoints, 50.25f);
    EXPECT_FLOAT_EQ(ship.HPoints, 200.0f);
    EXPECT_EQ(ship.WHP, 3);
    EXPECT_EQ(ship.LB, 1);
    EXPECT_EQ(ship.MT, 1);
    EXPECT_EQ(ship.RM, 0);
    EXPECT_EQ(ship.HWB, 0);
    EXPECT_EQ(ship.BH, 1);
    EXPECT_EQ(ship.MInit, 5);
    EXPECT_EQ(ship.TLevel, 1);
    // The cargo and cost columns follow each other in the row. Their different values prove where
    // one array ends and the next begins: 15 is the last cargo entry and 900 the first cost.
    EXPECT_EQ(ship.Cargo, (std::array<int, 6>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(ship.Cost, (std::array<int, 8>{900, 21, 22, 23, 24, 25, 26, 27}));
    // `load` has closed the shared connection by the time it returns, and the row is served from
    // the cache.
    EXPECT_FALSE(data.sharedDb.isOpen());
    EXPECT_FALSE(db.failed);

    // The next lookup replaces the row.
    db.load(2, "Ship_Data", "select from");
    ASSERT_EQ(db.ships.size(), 1u);
    EXPECT_EQ(db.shipName(), "Osprey");
    // Row 2 was inserted without costs. The missing value reads as 0, and the 900 of the ship
    // loaded before does not linger.
    EXPECT_EQ(db.ship().Cost[0], 0);

    // ID 0 selects the whole table; only its first row is kept.
    db.load(0, "Ship_Data", "select from");
    ASSERT_EQ(db.ships.size(), 1u);
    EXPECT_EQ(db.shipName(), "Arcon");
}

TEST_F(CatalogTest, AWeaponLookupReadsItsIdCostsAndWords) {
    GameDatabase& db = data.weaponData;
    db.load(15, "Weapon_Data", "select from");
    const WeaponRow weapon = db.weapon();
    EXPECT_EQ(weapon.ID, 15);
    EXPECT_EQ(db.weaponName(), "Ion Lance");
    EXPECT_FLOAT_EQ(weapon.MinDamage, 3.9f);
    EXPECT_FLOAT_EQ(weapon.MaxDamage, 8.2f);
    EXPECT_FLOAT_EQ(weapon.Weight, 0.5f);
    EXPECT_EQ(weapon.MinRange, 1);
    EXPECT_EQ(weapon.MinOptRange, 10);
    EXPECT_EQ(weapon.MaxOptRange, 40);
    EXPECT_EQ(weapon.MaxRange, 60);
    EXPECT_EQ(weapon.TLevel, 2);
    EXPECT_EQ(db.weaponShipClassReq(), "Frigate");
    // The eight costs sit between the required ship class and the type code, which is why the row
    // ends in 7, 1, 'piercing1'.
    EXPECT_EQ(weapon.Cost, (std::array<int, 8>{50, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(db.weaponDamageType(), "piercing1");
    EXPECT_EQ(db.weaponTypeWord(), "laser");
    // `weaponTypeWord` also leaves the code it translated in `weaponTypeCode`, so this check has
    // to follow the call above.
    EXPECT_EQ(db.weaponTypeCode, 1);
}

TEST_F(CatalogTest, WeaponTypeWordsForEveryCode) {
    // Codes 1 to 5 have a word. The values just outside that range, 0 and 6, and a negative one
    // must give an empty text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""}, {1, "laser"}, {2, "missile"}, {3, "bomb"}, {4, "rail"}, {5, "heavy"}, {6, ""}, {-1, ""}};
    GameDatabase& db = data.weaponData;
    for (const auto& [code, word] : cases) {
        // The cache is filled by hand with a single default row, so the translation is tested
        // without a database lookup.
        db.weapons.assign(1, WeaponRow{});
        db.weapons[0].TypeCode = code;
        EXPECT_EQ(db.weaponTypeWord(), word) << code;
        EXPECT_EQ(db.weaponTypeCode, code);
    }
}

// One instance serves lookups in six tables in a row, to show that their caches do not disturb
// each other.
TEST_F(CatalogTest, DefenseModuleItemAndTextTablesAreRead) {
    GameDatabase& db = data.defenseData;
    db.load(4, "Def_Data", "select from");
    const DefenseRow defense = db.defense();
    EXPECT_EQ(db.defenseName(), "Flak Nest");
    EXPECT_EQ(defense.Code, 70);
    EXPECT_EQ(defense.Param5, 2);
    EXPECT_FLOAT_EQ(defense.Integrity, 350.5f);
    EXPECT_FLOAT_EQ(defense.MinDamage, 10.9f);
    EXPECT_FLOAT_EQ(defense.MaxDamage, 20.2f);
    EXPECT_EQ(defense.Param9, 3);
    // The experience value is the last column, behind a run of zeros, so reading it from a
    // neighbouring column would give 0 instead of 45.
    EXPECT_EQ(defense.ExpValue, 45);

    db.load(2, "Module_Data", "select from");
    const ModuleRow module = db.module();
    EXPECT_EQ(db.moduleName(), "Aegis Ring");
    EXPECT_EQ(module.Param3, 4);
    EXPECT_EQ(module.Param4, 6);
    EXPECT_FLOAT_EQ(module.Strength, 800.5f);
    EXPECT_FLOAT_EQ(module.Regeneration, 12.5f);

    db.load(1, "Item_Data", "select from");
    EXPECT_EQ(db.item().ID, 1);
    EXPECT_EQ(db.itemName(), "Basic Clone");
    EXPECT_EQ(db.itemDescription(), "Keeps half.");
    // The 99 stored just before the costs is not one of them; the array starts at 500.
    EXPECT_EQ(db.item().Cost, (std::array<int, 8>{500, 1, 2, 3, 4, 5, 6, 7}));

    db.load(2, "Rank_Data", "select from");
    EXPECT_EQ(db.rankName(), "Lieutenant");
    db.load(3, "Race_Data", "select from");
    EXPECT_EQ(db.raceName(), "Juslorth");
    db.load(2, "Dispo_Data", "select from");
    EXPECT_EQ(db.dispositionName(), "Neutral");
    // Each lookup touched only its own cache.
    EXPECT_EQ(db.defenseName(), "Flak Nest");
    // No lookup above came back without a row, so nothing was logged and the log file was never
    // created.
    EXPECT_FALSE(std::filesystem::exists(folder.file("VK_Log.txt")));
}

TEST_F(CatalogTest, TheMissionCacheHoldsTheRowFollowedByAnEmptyRecord) {
    addMission(3, "Null", "Null", "Null", "0");
    GameDatabase& db = data.missionData;
    db.load(3, "Mission_Data", "select from");
    // Besides the row that was found, the cache gets an empty record at its end. The accessors
    // read the first entry, which is the real row here.
    ASSERT_EQ(db.missions.size(), 2u);
    EXPECT_EQ(db.missions[0].ID, 3);
    EXPECT_EQ(db.missionName(), "Ore Run");
    EXPECT_EQ(db.missions[1].Name, "");
    const MissionRow m = db.mission();
    EXPECT_EQ(m.CBE_Lvl_Req, 2);
    EXPECT_EQ(m.Duration, 30);
    EXPECT_EQ(db.missionBounty(), 100);
    EXPECT_EQ(m.Xarn_Reward, 1);
    EXPECT_EQ(db.missionRubyReward(), 2);
    EXPECT_EQ(db.missionDiamondReward(), 3);
    EXPECT_EQ(db.missionDraconicReward(), 4);
    EXPECT_EQ(db.missionLithiumReward(), 5);
    EXPECT_EQ(db.missionPlatinumReward(), 6);
    EXPECT_EQ(db.missionUraniumReward(), 7);
    EXPECT_EQ(db.missionPlutoniumReward(), 8);
    EXPECT_EQ(m.Nuclear_Waste_Reward, 9);
    EXPECT_EQ(m.CEXP_Reward, 250);
    EXPECT_EQ(db.missionType(), "Mining");

    // A mission that does not exist leaves only the empty record.
    db.load(40, "Mission_Data", "select from");
    // With no row found, the trailing empty record becomes the first entry, so the accessors give
    // an empty name and a bounty of 0. The lookup also logs code 8.
    ASSERT_EQ(db.missions.size(), 1u);
    EXPECT_EQ(db.missionName(), "");
    EXPECT_EQ(db.missionBounty(), 0);
    EXPECT_NE(logText().find("Bug Name: SQL Code 8"), std::string::npos);
}

TEST_F(CatalogTest, OnlyTheExactWordNullIsReplaced) {
    struct Case {
        std::string stored;
        std::string information;  // what the mission accessors return
        std::string damage;       // what defenseDamageType returns
    };
    // The comparison is case sensitive and covers the whole text, so even one trailing blank keeps
    // the stored word as it is. The replacement differs by accessor: the mission texts become "No
    // Information", the damage type "No Damage Type".
    const std::vector<Case> cases = {
        {"Null", "No Information", "No Damage Type"},
        {"null", "null", "null"},
        {"NULL", "NULL", "NULL"},
        {"Null ", "Null ", "Null "},
        {"Kessar", "Kessar", "Kessar"},
        {"", "", ""},
    };
    // The cases use IDs 10 to 15, which keeps them clear of the Def_Data rows 4 to 6 that SetUp
    // inserted.
    int id = 10;
    for (const Case& c : cases) {
        addMission(id, c.stored, c.stored, c.stored, "0");
        runSql(dbPath(), "Insert Into Def_Data (ID, c1, c3) Values (" + std::to_string(id) + ", 'D', '" +
                             c.stored + "');");
        GameDatabase& db = data.missionData;
        db.load(id, "Mission_Data", "select from");
        EXPECT_EQ(db.missionItemReq(), c.information) << c.stored;
        EXPECT_EQ(db.missionLocaleSector(), c.information) << c.stored;
        EXPECT_EQ(db.missionLocaleSystem(), c.information) << c.stored;
        EXPECT_EQ(db.missionTargetName(), c.information) << c.stored;
        EXPECT_EQ(db.missionTargetShipClass(), c.information) << c.stored;
        data.defenseData.load(id, "Def_Data", "select from");
        EXPECT_EQ(data.defenseData.defenseDamageType(), c.damage) << c.stored;
        ++id;
    }
}

TEST_F(CatalogTest, GearRewardDecodesTheRewardText) {
    // The first letter selects the table and the rest is the ID: "S2" looks up ship 2 and gives
    // its name, "Osprey". "S99" comes after the two ships that exist, so a name left over in the
    // ship cache would show up as a wrong answer.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "No Reward"},      // no gear
        {"S2", "Osprey"},        // ship type 2
        {"S1", "Arcon"},         // ship type 1
        {"W15", "Ion Lance"},    // weapon type 15
        {"X7", "7"},             // any other letter: the rest as it stands
        {"Q", ""},               // nothing after the letter
        {"00", "0"},             // not exactly "0": the rest
        {"S99", ""},             // a ship type that does not exist
    };
    int id = 50;
    for (const auto& [reward, expected] : cases) {
        addMission(id, "Null", "Null", "Null", reward);
        GameDatabase& db = data.missionData;
        db.load(id, "Mission_Data", "select from");
        EXPECT_EQ(db.gearReward(), expected) << reward;
        ++id;
    }
    // The number parsed from the last case, "S99", is still stored, although no ship was found for
    // it.
    EXPECT_EQ(data.missionData.parsedId, 99);
    // The decoding looked the ship and weapon up on the mission instance only.
    EXPECT_TRUE(data.shipData.ships.empty());
}

TEST_F(CatalogTest, MessagesComeFromTheCatalogAndAMissingNumberGivesAnEmptyText) {
    EXPECT_EQ(data.messages.text(1), "Welcome aboard.");
    EXPECT_EQ(data.messages.text(5), "That is not a choice.");
    EXPECT_EQ(data.menuData.messages.size(), 2u);  // the message and an empty text

    // A missing number replaces the cache with the empty text alone, so the message read before is
    // not repeated.
    EXPECT_EQ(data.messages.text(2017), "");
    EXPECT_EQ(data.menuData.messages.size(), 1u);
    EXPECT_EQ(data.errorLog.bugName(), "SQL Code 8");
    EXPECT_EQ(console.str(), "0\n");  // the one log entry announced itself
}

TEST_F(CatalogTest, ALookupInAnUnknownTableChangesNoCacheAndLogsNothing) {
    GameDatabase& db = data.menuData;
    // These two lookups fill two caches, which the two unknown names after them must leave as they
    // are.
    db.load(1, "Ship_Data", "select from");
    db.load(1, "Msg_Data", "select from");
    // The lookup matches table names by exact case, although SQLite itself would accept this
    // spelling for Ship_Data.
    db.load(1, "ship_data", "select from");
    db.load(1, "Player_Data", "select from");
    EXPECT_EQ(db.shipName(), "Arcon");
    EXPECT_EQ(db.messageText(), "Welcome aboard.");
    EXPECT_FALSE(data.sharedDb.isOpen());
    EXPECT_FALSE(db.failed);
    EXPECT_FALSE(std::filesystem::exists(folder.file("VK_Log.txt")));
}

TEST_F(CatalogTest, AccessorsOnEmptyCachesGiveEmptyTextsAndZeros) {
    // A fresh instance on the shared connection with no lookup made yet, so the accessors below
    // have no row to read.
    GameDatabase db(data.sharedDb);
    EXPECT_EQ(db.shipName(), "");
    EXPECT_EQ(db.ship().SPoints, 0.0f);
    EXPECT_EQ(db.weaponName(), "");
    EXPECT_EQ(db.weaponTypeWord(), "");
    EXPECT_EQ(db.missionName(), "");
    EXPECT_EQ(db.missionTargetName(), "");
    EXPECT_EQ(db.missionBounty(), 0);
    EXPECT_EQ(db.gearReward(), "");
    EXPECT_EQ(db.defenseDamageType(), "");
    EXPECT_EQ(db.moduleName(), "");
    EXPECT_EQ(db.itemName(), "");
    EXPECT_EQ(db.rankName(), "");
    EXPECT_EQ(db.raceName(), "");
    EXPECT_EQ(db.namePart(), "");
    EXPECT_EQ(db.messageText(), "");
    // A row that does not exist empties the cache.
    db.load(77, "Ship_Data", "select from");
    // Unlike the mission and message caches, the ship cache gets no empty record at its end: a
    // failed lookup leaves it with no entries, and the accessor has to cope with that.
    EXPECT_TRUE(db.ships.empty());
    EXPECT_EQ(db.shipName(), "");
}

TEST_F(CatalogTest, RankNameReadsThePositionIndex) {
    GameDatabase& db = data.enemyData;
    // `rankName` reads the entry of `ranks` at `index`, which starts at 0. An index of 2 is one
    // past the end of these two names and must give an empty text.
    db.ranks = {"Ensign", "Lieutenant"};
    EXPECT_EQ(db.rankName(), "Ensign");
    db.index = 1;
    EXPECT_EQ(db.rankName(), "Lieutenant");
    db.index = 2;
    EXPECT_EQ(db.rankName(), "");
}

TEST_F(CatalogTest, PlanetNamesAreAppendedInRowOrder) {
    std::string sql;
    for (int i = 1; i <= 30; ++i) {
        sql += "Insert Into Planet_Names Values (" + std::to_string(i) + ", 'Planet " + std::to_string(i) + "');";
    }
    runSql(dbPath(), sql);
    // The list starts with one empty entry and the names are appended behind it, so planet 17
    // lands at position 17.
    std::vector<std::string> names = {""};
    // A single cached rank turns `rankName` into a probe for `index`: any position but 0 would
    // give an empty text in the check below.
    data.menuData.ranks = {"Ensign"};
    EXPECT_EQ(data.menuData.loadPlanetNames(names), 30);
    ASSERT_EQ(names.size(), 31u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "Planet 1");
    EXPECT_EQ(names[17], "Planet 17");
    EXPECT_EQ(names[30], "Planet 30");
    EXPECT_EQ(data.menuData.rankName(), "Ensign");  // the loop left `index` at 0
    EXPECT_FALSE(std::filesystem::exists(folder.file("VK_Log.txt")));
    EXPECT_FALSE(data.sharedDb.isOpen());
}

TEST_F(CatalogTest, AnEmptyPlanetNameTableAppendsNothingAndLogsCode8) {
    std::vector<std::string> names = {""};
    // The return value counts the names appended, so an empty table gives 0 and leaves the list as
    // it was. The log gets exactly one entry for it.
    EXPECT_EQ(data.menuData.loadPlanetNames(names), 0);
    EXPECT_EQ(names, std::vector<std::string>{""});
    EXPECT_EQ(countOf(logText(), "Bug Name: SQL Code 8"), 1);
    EXPECT_EQ(data.errorLog.bugDescription(), "No row queried");
}

TEST_F(CatalogTest, ReportProblemPrintsOneLineAndCountsIt) {
    data.reportProblem("loading player data");
    data.reportProblem("saving data");
    // The output is compared character by character, spelling and double spaces included, so a
    // change to the wording has to be made here as well.
    EXPECT_EQ(console.str(),
              "A problem occured while loading player data.  The operation was not carried out due to errors or "
              "no data (note that in certain cases no data is normal).  Check log for more details and "
              "information for bug report submission.\n"
              "A problem occured while saving data.  The operation was not carried out due to errors or no data "
              "(note that in certain cases no data is normal).  Check log for more details and information for "
              "bug report submission.\n");
    EXPECT_EQ(data.saveStore.problemCount, 2);
}

// Name generation on a fragment table of our own.
class NameTest : public CatalogTest {
protected:
    // The base class must run first, because it creates the Name_DB table that these inserts fill.
    void SetUp() override {
        CatalogTest::SetUp();
        // The table has gaps on purpose: an ID without a row, such as 94, has to contribute an
        // empty fragment.
        const std::vector<std::pair<int, std::string>> parts = {
            {1, "Vor"},     {2, "Kal"},    {8, "Zen"},    {42, "Drakan"}, {43, "Keth"},
            {44, "MorRan"}, {47, "Ulth"},  {86, "ix"},    {95, "Ar"}};
        std::string sql;
        for (const auto& [id, text] : parts) {
            sql += "Insert Into Name_DB Values (" + std::to_string(id) + ", '" + text + "');";
        }
        runSql(dbPath(), sql);
    }
};

// Each word takes three draws. The prefix ID is the draw modulo 21 minus 12, where 0 or less means
// no prefix; the stem ID is the draw modulo 6 plus 42; the suffix ID is the draw modulo 51 plus
// 45, where 85 and below means no suffix. A draw of 14 therefore gives prefix 2, "Kal".
TEST_F(NameTest, WordsJoinPrefixLowerCasedStemAndSuffix) {
    struct Case {
        std::vector<int> draws;  // length roll, then prefix, stem, suffix per word
        std::string expected;
    };
    const std::vector<Case> cases = {
        // prefix roll 13 -> ID 1, stem 0 -> 42, suffix 41 -> 86
        {{0, 13, 0, 41}, "Vordrakanix"},
        // prefix roll 12 -> ID 0: no prefix, the stem keeps its case; 40 -> 85: no suffix
        {{0, 12, 2, 40}, "MorRan"},
        // prefix ID 2 lower-cases the whole stem
        {{0, 14, 2, 40}, "Kalmorran"},
        // no prefix but a suffix, appended as stored
        {{0, 0, 5, 50}, "UlthAr"},
        // rolls beyond the modulus wrap: 21 + 20 -> ID 8, 6 + 1 -> 43, 51 + 49 -> 94 (no text: empty)
        {{101, 41, 7, 100}, "Zenketh"},
        // two words
        {{5, 13, 0, 41, 12, 1, 0}, "Vordrakanix Keth"},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(data.nameData.generateName("Humanoid", random), c.expected);
        // The generator must use exactly the scripted draws, four for one word and seven for two,
        // even when a word has no prefix or suffix.
        EXPECT_EQ(random.drawn(), c.draws.size());
    }
    EXPECT_EQ(data.nameData.seed, "Humanoid");
}

TEST_F(NameTest, TheFirstRollDecidesBetweenOneAndTwoWords) {
    // The rolls sit on both sides of each border: 5 to 33, 60 to 79 and 85 to 97 give two words,
    // the ranges around them one.
    const std::vector<std::pair<int, bool>> cases = {
        {0, false}, {4, false},  {5, true},  {33, true},  {34, false}, {59, false}, {60, true},
        {79, true}, {80, false}, {84, false}, {85, true}, {97, true},  {98, false}, {100, false}};
    for (const auto& [roll, twoWords] : cases) {
        // every word: no prefix, stem 43 "Keth", no suffix
        ScriptedRandom random({roll, 0, 1, 0, 0, 1, 0});
        const std::string name = data.nameData.generateName("Humanoid", random);
        EXPECT_EQ(name, twoWords ? "Keth Keth" : "Keth") << roll;
        // The script always offers enough draws for two words, so a single word must leave the
        // last three unused.
        EXPECT_EQ(random.drawn(), twoWords ? 7u : 4u) << roll;
    }
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

TEST(BuiltCatalogTest, TheMenuMessagesReadFromTheBuiltDatabase) {
    testing::TempFolder folder;
    // The copy gets the name that the data layer looks for, and the test works in its own folder
    // rather than beside the built file.
    std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
    std::ostringstream console;
    GameData data(console, folder.files());
    // Only the presence of a text is checked, not its wording, so messages can be reworded without
    // touching this test.
    for (int number : {1, 5, 2017, 2018}) {
        EXPECT_FALSE(data.messages.text(number).empty()) << number;
    }
    EXPECT_EQ(console.str(), "");  // nothing was logged
    EXPECT_FALSE(std::filesystem::exists(folder.file("VK_Log.txt")));
}

}  // namespace
}  // namespace vk
