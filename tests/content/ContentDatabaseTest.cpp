// Checks the built static database against what the game relies on: ID
// ranges, kinds and classes, fixed names, every printed message, the word
// tables, name fragments, planet names and the absence of NULLs. The database
// is opened read-only with the SQLite C API, independent of the game's data
// layer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::optional<std::string>>;

// Owns one read-only connection. Copying is deleted because two owners would close the same handle
// twice. Callers check open() before they run a query, which SetUp below does for every test.
class ContentDb {
public:
    ContentDb() {
        if (sqlite3_open_v2(VK_CONTENT_DB, &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // as well. Setting it to null afterwards lets open() report the failure and keeps the
            // destructor from closing it again; closing a null handle does nothing.
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~ContentDb() { sqlite3_close(db_); }
    ContentDb(const ContentDb&) = delete;
    ContentDb& operator=(const ContentDb&) = delete;

    bool open() const { return db_ != nullptr; }

    // Runs a query and returns every row as texts (nullopt for SQL NULL).
    // A query that fails to prepare fails the current test.
    std::vector<Row> rows(const std::string& sql) const {
        std::vector<Row> out;
        sqlite3_stmt* stmt = nullptr;
        // The length -1 lets SQLite read the text up to its terminating zero. A failure is
        // recorded without ending the test, and the caller gets an empty result.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot prepare: " << sql << ": " << sqlite3_errmsg(db_);
            sqlite3_finalize(stmt);
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The type is asked before the text is read, because reading may convert the
                // value. SQL NULL must be caught here, as it would give a null pointer that cannot
                // be turned into a string.
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                } else {
                    // Numbers arrive as text too, so the tests convert them with stoi, stoll or
                    // stod. The text is copied at once, since SQLite's pointer is valid only until
                    // the next step.
                    row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                }
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return out;
    }

    // First column of the first row as an integer (0 when there is none).
    long long number(const std::string& sql) const {
        auto r = rows(sql);
        // A missing row, SQL NULL and a real 0 all give 0. A query that could not be prepared
        // gives 0 as well, but rows() has then already failed the test, so a check that expects 0
        // does not hide it.
        if (r.empty() || r[0].empty() || !r[0][0]) return 0;
        // stoll throws if the value is not a number, so this is meant for counts and numeric
        // columns only.
        return std::stoll(*r[0][0]);
    }

    // Like number(), but an absent value gives an empty string. A caller cannot tell a missing row
    // from an empty text and must use rows() where that matters.
    std::string text(const std::string& sql) const {
        auto r = rows(sql);
        if (r.empty() || r[0].empty() || !r[0][0]) return {};
        return *r[0][0];
    }

private:
    sqlite3* db_ = nullptr;
};

class ContentTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so no query runs without a connection. Each
    // test gets its own fixture and with it its own connection.
    void SetUp() override { ASSERT_TRUE(db.open()) << "cannot open " << VK_CONTENT_DB; }
    ContentDb db;
};

// The spellings used for ships. They differ from the weapon list below: "Battle Cruiser" has a
// blank here, and there is no Commandship. Lookups are exact, so the two lists cannot stand in for
// each other.
const std::vector<std::string> kShipClasses = {"Frigate",    "Destroyer",  "Cruiser", "Battle Cruiser",
                                               "Battleship", "Mothership", "Titan"};

// The eight words of the weapon install rule, smallest class first.
const std::vector<std::string> kWeaponClasses = {"Frigate",    "Destroyer",   "Cruiser",    "Battlecruiser",
                                                 "Battleship", "Commandship", "Mothership", "Titan"};

// "null" has to stay first. The test of the planetary defenses accepts only indexes above 0, which
// rules out both this lower-case word and unknown words at once.
const std::vector<std::string> kDamageTypes = {"null",    "piercing1", "piercing2", "piercing3", "napalm1",
                                               "napalm2", "napalm3",   "nanite1",   "nanite2",   "nanite3",
                                               "emp1",    "emp2",      "emp3"};

const std::vector<std::string> kMissionTypes = {"Mining", "Transport", "Stock", "Survey", "Bounty", "Main", "EA"};

// Returns the position of the word, or -1 when it is not in the list. For lists ordered by size
// the position also serves as a rank that can be compared.
int indexOf(const std::vector<std::string>& words, const std::string& word) {
    auto it = std::find(words.begin(), words.end(), word);
    return it == words.end() ? -1 : static_cast<int>(it - words.begin());
}

// --- Shape of the tables -----------------------------------------------------

TEST_F(ContentTest, EveryTableHasTheColumnCountTheGameReadsByPosition) {
    // Positional reading means that an added or removed column shifts the ones behind it, so the
    // exact count is checked. A table that does not exist has no columns, gives 0 and fails too.
    const std::map<std::string, int> columns = {
        {"Ship_Data", 29},  {"Weapon_Data", 22}, {"Mission_Data", 25}, {"Msg_Data", 2},
        {"Rank_Data", 2},   {"Race_Data", 2},    {"Dispo_Data", 2},    {"Planet_Names", 2},
        {"Def_Data", 20},   {"Module_Data", 16}, {"Item_Data", 13},    {"Name_DB", 2},
    };
    for (const auto& [table, count] : columns) {
        EXPECT_EQ(db.number("SELECT count(*) FROM pragma_table_info('" + table + "')"), count) << table;
    }
}

TEST_F(ContentTest, EveryColumnHoldsAValueOfItsDeclaredType) {
    // No NULL anywhere, text columns hold text and numeric columns numbers, so
    // no reader meets a NULL text or a text where it expects a number.
    auto tables = db.rows("SELECT name FROM sqlite_master WHERE type = 'table'");
    // The same number of tables as the column map above names. A thirteenth table fails here until
    // both places are updated.
    ASSERT_EQ(tables.size(), 12u);
    for (const auto& t : tables) {
        const std::string table = *t[0];
        for (const auto& col : db.rows("SELECT name, type FROM pragma_table_info('" + table + "')")) {
            const std::string name = *col[0];
            const std::string type = *col[1];
            // SQLite stores a type with each value and not only with the column, so a text can sit
            // in a numeric column. REAL columns may hold integers as well; columns that are
            // neither TEXT nor REAL must hold integers. NULL has the type 'null', which is in none
            // of the lists, so it is counted as wrong.
            std::string allowed = type == "TEXT" ? "('text')" : type == "REAL" ? "('real', 'integer')" : "('integer')";
            EXPECT_EQ(db.number("SELECT count(*) FROM " + table + " WHERE typeof(" + name + ") NOT IN " + allowed),
                      0)
                << table << "." << name << " (" << type << ")";
        }
    }
}

TEST_F(ContentTest, NamesAndDescriptionsAreNeverEmpty) {
    const std::vector<std::string> columns = {
        "Ship_Data.Name",     "Ship_Data.Description",   "Ship_Data.Class",        "Weapon_Data.Name",
        "Weapon_Data.Description", "Mission_Data.Name",  "Mission_Data.Description", "Mission_Data.Difficulty",
        "Mission_Data.Ship_Class_Req", "Msg_Data.Message", "Rank_Data.Rank",       "Race_Data.Race",
        "Dispo_Data.Disposition", "Planet_Names.Name",   "Def_Data.Name",          "Def_Data.Damage_Type",
        "Module_Data.Name",   "Item_Data.Name",          "Item_Data.Description",  "Name_DB.Fragment",
    };
    for (const auto& qualified : columns) {
        const auto dot = qualified.find('.');
        const std::string table = qualified.substr(0, dot);
        const std::string column = qualified.substr(dot + 1);
        // trim makes a text of blanks count as empty. NULL is not counted by this comparison; the
        // test of the column types finds it.
        EXPECT_EQ(db.number("SELECT count(*) FROM " + table + " WHERE trim(" + column + ") = ''"), 0) << qualified;
    }
}

TEST_F(ContentTest, IdRangesRunWithoutGaps) {
    struct Range {
        const char* table;
        int first;
        int last;  // 0: at least `first` rows, any last ID
    };
    // Tables with a fixed last ID are those whose size is pinned here. The others may grow,
    // provided they start at 1 and have no gaps.
    const std::vector<Range> ranges = {
        {"Ship_Data", 1, 43},  {"Weapon_Data", 1, 155}, {"Rank_Data", 1, 9},    {"Race_Data", 1, 7},
        {"Dispo_Data", 1, 3},  {"Def_Data", 1, 18},     {"Module_Data", 1, 18}, {"Item_Data", 1, 0},
        {"Mission_Data", 1, 0}, {"Planet_Names", 1, 0},
    };
    for (const auto& r : ranges) {
        const std::string t = r.table;
        // An empty table yields NULL, which number() turns into 0, and fails the comparison with
        // the first ID.
        const long long lo = db.number("SELECT min(ID) FROM " + t);
        const long long hi = db.number("SELECT max(ID) FROM " + t);
        const long long n = db.number("SELECT count(*) FROM " + t);
        EXPECT_EQ(lo, r.first) << t;
        if (r.last != 0) {
            EXPECT_EQ(hi, r.last) << t;
        }
        // With distinct IDs the count equals the width of the range only if none is missing: 155
        // weapons from 1 to 155 give 155 - 1 + 1 = 155.
        EXPECT_EQ(n, hi - lo + 1) << t << " has gaps";
    }
}

// --- Ships -------------------------------------------------------------------

TEST_F(ContentTest, ShipClassesFollowTheEnemyFleetBands) {
    struct Band {
        int first, last;
        const char* cls;
    };
    // The bands join without a gap and cover the ships 1 to 43. Moving a ship to another ID can
    // therefore change the class expected of it.
    const std::vector<Band> bands = {{1, 5, "Frigate"},      {6, 10, "Destroyer"},   {11, 16, "Cruiser"},
                                     {17, 21, "Battle Cruiser"}, {22, 26, "Battleship"}, {27, 35, "Mothership"},
                                     {36, 43, "Titan"}};
    for (const auto& b : bands) {
        for (int id = b.first; id <= b.last; ++id) {
            // A missing ship gives an empty class and fails like a wrong one.
            EXPECT_EQ(db.text("SELECT Class FROM Ship_Data WHERE ID = " + std::to_string(id)), b.cls) << "ship " << id;
        }
    }
}

TEST_F(ContentTest, StartingShipsCarryTheThreeStartingWeapons) {
    // In ID order, so ship id stands at index id - 1.
    const std::vector<std::string> names = {"Arcon", "Osprey", "Rifter", "Incurses", "Morgul"};
    for (int id = 1; id <= 5; ++id) {
        auto r = db.rows("SELECT Name, LB, MT, BH FROM Ship_Data WHERE ID = " + std::to_string(id));
        // Fatal on purpose: the lines below read row 0, which must exist.
        ASSERT_EQ(r.size(), 1u) << id;
        EXPECT_EQ(*r[0][0], names[id - 1]);
        EXPECT_GE(std::stoi(*r[0][1]), 1) << names[id - 1] << " needs a laser bank";
        EXPECT_GE(std::stoi(*r[0][2]), 1) << names[id - 1] << " needs a missile turret";
        EXPECT_GE(std::stoi(*r[0][3]), 1) << names[id - 1] << " needs a bomb hold";
    }
}

TEST_F(ContentTest, ShipHardpointTotalIsTheSumOfItsMounts) {
    // Selects the ships that break the rule, so an empty result is the success and the first row
    // names a culprit.
    auto bad = db.rows("SELECT ID FROM Ship_Data WHERE WHP <> LB + MT + RM + HWB + BH");
    EXPECT_TRUE(bad.empty()) << "first mismatch at ship " << (bad.empty() ? "" : *bad[0][0]);
}

TEST_F(ContentTest, ShipsRiseInStrengthAndPriceWithTheirId) {
    // Shields, armor and hull are added together, so a single one of them may fall from one ship
    // to the next as long as the sum rises.
    auto r = db.rows("SELECT ID, SPoints + APoints + HPoints, Cost_Xarn FROM Ship_Data ORDER BY ID");
    ASSERT_EQ(r.size(), 43u);
    // Comparing each ship with the one before it is enough to prove the whole order. Equal values
    // fail, as both checks are strict.
    for (size_t i = 1; i < r.size(); ++i) {
        EXPECT_GT(std::stod(*r[i][1]), std::stod(*r[i - 1][1])) << "points of ship " << *r[i][0];
        EXPECT_GT(std::stoll(*r[i][2]), std::stoll(*r[i - 1][2])) << "price of ship " << *r[i][0];
    }
}

TEST_F(ContentTest, EveryShipHasPointsCargoAndAPrice) {
    EXPECT_EQ(db.number("SELECT count(*) FROM Ship_Data WHERE SPoints <= 0 OR APoints <= 0 OR HPoints <= 0"), 0);
    EXPECT_EQ(db.number("SELECT count(*) FROM Ship_Data WHERE Cargo_Xarn <= 0 OR Cargo_Rubies <= 0 OR "
                        "Cargo_Diamonds <= 0 OR Cargo_Draconic <= 0"),
              0);
    // Only the Xarn price must be positive. The other materials may cost nothing but must not be
    // negative.
    EXPECT_EQ(db.number("SELECT count(*) FROM Ship_Data WHERE Cost_Xarn <= 0 OR Cost_Rubies < 0 OR "
                        "Cost_Diamonds < 0 OR Cost_Draconic < 0 OR Cost_Lithium < 0 OR Cost_Uranium < 0 OR "
                        "Cost_Plutonium < 0 OR Cost_Nuclear_Waste < 0"),
              0);
}

// --- Weapons -----------------------------------------------------------------

TEST_F(ContentTest, WeaponKindsOccupyTheirIdRanges) {
    struct Kind {
        int first, last, code;
    };
    // The ranges follow each other and add up to all weapons: 30 + 71 + 24 + 15 + 15 = 155.
    for (const Kind& k : {Kind{1, 30, 1}, Kind{31, 101, 2}, Kind{102, 125, 3}, Kind{126, 140, 4},
                          Kind{141, 155, 5}}) {
        const std::string where =
            " WHERE ID BETWEEN " + std::to_string(k.first) + " AND " + std::to_string(k.last);
        // The count comes first, because the next check looks for wrong codes and would pass on a
        // range without any rows.
        EXPECT_EQ(db.number("SELECT count(*) FROM Weapon_Data" + where), k.last - k.first + 1) << k.code;
        EXPECT_EQ(db.number("SELECT count(*) FROM Weapon_Data" + where + " AND TypeCode <> " +
                            std::to_string(k.code)),
                  0)
            << "kind " << k.code;
    }
}

TEST_F(ContentTest, StartingWeaponsHaveTheirFixedNamesAndFitAFrigate) {
    // Lasers 1 to 6, missiles 31 to 36 and bombs 102 to 105, the first IDs of their kinds. The
    // names are compared letter by letter.
    const std::map<int, std::string> names = {
        {1, "Low-Tech Phaser Array"},       {2, "Ion-Particle Blaster"},
        {3, "50mm Suspended Coil Laser Cannon"}, {4, "50mm Omega Cannon Prototype"},
        {5, "50mm High-Output Ion Blaster"}, {6, "Lightron Blaster"},
        {31, "Calamity Lite Standard"},     {32, "Ravager Lite"},
        {33, "Cruise Missile"},             {34, "Warhawk Advanced Lite"},
        {35, "Bloodhawk Lite"},             {36, "Serpent Lite"},
        {102, "Destructor"},                {103, "Neopryte"},
        {104, "Lite Gettysburg"},           {105, "Nako Advanced"},
    };
    for (const auto& [id, name] : names) {
        auto r = db.rows("SELECT Name, ShipClassReq FROM Weapon_Data WHERE ID = " + std::to_string(id));
        ASSERT_EQ(r.size(), 1u) << id;
        EXPECT_EQ(*r[0][0], name) << id;
        EXPECT_EQ(*r[0][1], "Frigate") << name;
    }
}

TEST_F(ContentTest, WeaponClassRequirementIsAnInstallWordRisingWithTheIdInsideEachKind) {
    auto r = db.rows("SELECT ID, TypeCode, ShipClassReq FROM Weapon_Data ORDER BY ID");
    // The rank is kept for each kind separately, since every kind begins again at the smallest
    // class when its ID range starts.
    std::map<std::string, int> lastRank;  // by TypeCode
    for (const auto& row : r) {
        const int rank = indexOf(kWeaponClasses, *row[2]);
        // Fatal, so that the -1 of an unknown word is never stored as the rank the next weapon is
        // compared with.
        ASSERT_GE(rank, 0) << "weapon " << *row[0] << " requires unknown class " << *row[2];
        auto it = lastRank.find(*row[1]);
        if (it != lastRank.end()) {
            // Equal ranks are allowed: several weapons in a row may require the same class.
            EXPECT_GE(rank, it->second) << "weapon " << *row[0];
        }
        lastRank[*row[1]] = rank;
    }
    // Each kind reaches from frigates to titans.
    for (int code = 1; code <= 5; ++code) {
        const std::string kind = " FROM Weapon_Data WHERE TypeCode = " + std::to_string(code);
        EXPECT_EQ(db.text("SELECT ShipClassReq" + kind + " ORDER BY ID LIMIT 1"), "Frigate") << code;
        EXPECT_EQ(db.text("SELECT ShipClassReq" + kind + " ORDER BY ID DESC LIMIT 1"), "Titan") << code;
    }
}

TEST_F(ContentTest, DamageTypesAreKnownWordsWithPlainDamageTheMostCommon) {
    std::map<std::string, int> count;
    for (const auto& row : db.rows("SELECT ID, DamageType FROM Weapon_Data")) {
        EXPECT_GE(indexOf(kDamageTypes, *row[1]), 0) << "weapon " << *row[0] << ": " << *row[1];
        ++count[*row[1]];
    }
    for (const auto& [word, n] : count) {
        if (word != "null") {
            // Plain damage has to beat each other word on its own, not all of them together. If
            // "null" were absent, the lookup would add it with 0 and the check would fail; adding
            // to a map does not disturb the running loop.
            EXPECT_GT(count["null"], n) << word;
        }
    }
    // The strongest level of each family only appears above the weakest.
    for (const std::string family : {"piercing", "napalm", "nanite", "emp"}) {
        const long long firstWeak =
            db.number("SELECT min(ID) FROM Weapon_Data WHERE DamageType = '" + family + "1'");
        const long long firstStrong =
            db.number("SELECT min(ID) FROM Weapon_Data WHERE DamageType = '" + family + "3'");
        // number() gives 0 when no weapon has the type, so this also proves that the weakest level
        // exists. The next line does the same for the strongest, as 0 can never exceed a positive
        // ID.
        EXPECT_GT(firstWeak, 0) << family;
        EXPECT_GT(firstStrong, firstWeak) << family;
    }
}

TEST_F(ContentTest, WeaponNumbersFitTheBattleRules) {
    // Damage ranges are positive and ordered.
    EXPECT_EQ(db.number("SELECT count(*) FROM Weapon_Data WHERE MinDamage <= 0 OR MaxDamage < MinDamage"), 0);
    // Lasers: an optimum band inside the distances at which battles start (0 to about 173 km).
    EXPECT_EQ(db.number("SELECT count(*) FROM Weapon_Data WHERE TypeCode = 1 AND NOT "
                        "(MinOptRange >= 0 AND MinOptRange < MaxOptRange AND MaxOptRange <= 173)"),
              0);
    // Missiles: a reach that covers most starting distances, within the battle space.
    EXPECT_EQ(db.number("SELECT count(*) FROM Weapon_Data WHERE TypeCode = 2 AND "
                        "(MaxRange < 80 OR MaxRange > 180)"),
              0);
    // Bombs: a weight that grows with the ID, kept small enough that the bomb
    // formula (up to 16450 x Weight) stays inside a 32-bit integer.
    auto bombs = db.rows("SELECT ID, Weight FROM Weapon_Data WHERE TypeCode = 3 ORDER BY ID");
    ASSERT_FALSE(bombs.empty());
    // Starting from 0 makes the first comparison demand a positive weight.
    double last = 0;
    for (const auto& b : bombs) {
        const double w = std::stod(*b[1]);
        EXPECT_GT(w, last) << "bomb " << *b[0];
        // Calculated as a double, so the product itself cannot overflow. The limit is reached at a
        // weight of about 130546, since 2147483647 / 16450 is a little above that.
        EXPECT_LT(16450.0 * w, 2147483647.0) << "bomb " << *b[0];
        last = w;
    }
    // Every weapon is for sale.
    EXPECT_EQ(db.number("SELECT count(*) FROM Weapon_Data WHERE Cost_Xarn <= 0"), 0);
}

// --- Missions ----------------------------------------------------------------

TEST_F(ContentTest, MissionsCoverEveryTypeWithValidCodes) {
    EXPECT_GE(db.number("SELECT count(*) FROM Mission_Data"), 24);
    // Checks that every known type is used. The loop below checks the other direction, that no
    // mission has an unknown type.
    for (const auto& type : kMissionTypes) {
        EXPECT_GE(db.number("SELECT count(*) FROM Mission_Data WHERE Type = '" + type + "'"), 1) << type;
    }
    for (const auto& row : db.rows("SELECT ID, Type, Item_Reward, Target_Ship_Class, CBE_Lvl_Req FROM Mission_Data")) {
        const std::string id = *row[0];
        EXPECT_GE(indexOf(kMissionTypes, *row[1]), 0) << "mission " << id;
        EXPECT_GE(std::stoi(*row[4]), 0) << "mission " << id;
        // Either "0" for no gear, or a letter and an ID: S points into the ship table and W into
        // the weapon table, so "W31" would mean weapon 31.
        const std::string gear = *row[2];
        if (gear != "0") {
            // A letter alone would leave no ID for the query below, and the test for digits would
            // pass on the empty rest.
            ASSERT_GE(gear.size(), 2u) << "mission " << id;
            const std::string table = gear[0] == 'S' ? "Ship_Data" : gear[0] == 'W' ? "Weapon_Data" : "";
            ASSERT_FALSE(table.empty()) << "mission " << id << " gear " << gear;
            // Only digits may follow the letter, because the rest is placed in the SQL text as it
            // stands.
            ASSERT_TRUE(std::all_of(gear.begin() + 1, gear.end(), [](char c) { return std::isdigit(c); }))
                << "mission " << id << " gear " << gear;
            EXPECT_EQ(db.number("SELECT count(*) FROM " + table + " WHERE ID = " + gear.substr(1)), 1)
                << "mission " << id << " gear " << gear;
        }
        // Only bounties need a ship class as their target. It is compared with the ship spelling,
        // so "Battlecruiser" in one word would fail.
        if (*row[1] == "Bounty") {
            EXPECT_GE(indexOf(kShipClasses, *row[3]), 0) << "bounty " << id << " target " << *row[3];
        }
    }
}

TEST_F(ContentTest, AbsentMissionTextsAreSpelledExactlyNull) {
    // Only the exact word "Null" is shown as "No Information"; any other
    // spelling of it would reach the screen as it stands.
    for (const std::string col : {"Item_Req", "Locale_Sector", "Locale_System", "Target_Name", "Target_Ship_Class"}) {
        // lower() finds the word in any mix of capitals, and the second condition takes out the
        // one accepted spelling. What remains is counted as wrong.
        EXPECT_EQ(db.number("SELECT count(*) FROM Mission_Data WHERE lower(" + col + ") = 'null' AND " + col +
                            " <> 'Null'"),
                  0)
            << col;
    }
    // Defenses follow the same spelling as missions, while weapons use the lower-case "null" in
    // their damage type.
    EXPECT_EQ(db.number("SELECT count(*) FROM Def_Data WHERE lower(Damage_Type) = 'null' AND Damage_Type <> 'Null'"),
              0);
}

TEST_F(ContentTest, StartingMissionIsMiningANewCaptainCanComplete) {
    auto r = db.rows("SELECT Type, CBE_Lvl_Req, Platinum_Reward, Ruby_Reward, Diamond_Reward, Draconic_Reward, "
                     "Lithium_Reward, Uranium_Reward, Plutonium_Reward FROM Mission_Data WHERE ID = 3");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(*r[0][0], "Mining");
    EXPECT_LE(std::stoi(*r[0][1]), 1);
    // Frigates never carry platinum, so the first contract must not ask for it.
    EXPECT_EQ(std::stoi(*r[0][2]), 0);
    // It asks for more than a new captain holds (so it takes a few fights),
    // but not for more than a few fights bring in.
    const int start[] = {120, 100, 200, 160, 40, 25};  // Rubies .. Plutonium at the start
    bool beyondStart = false;
    // Column 3 + i of the row matches start[i], so the order of the SELECT list and that of the
    // array must stay the same.
    for (int i = 0; i < 6; ++i) {
        const int wanted = std::stoi(*r[0][3 + i]);
        beyondStart = beyondStart || wanted > start[i];
        // Each amount may exceed the starting stock by at most 300. For the first column that
        // means no more than 120 + 300 = 420.
        EXPECT_LE(wanted, start[i] + 300) << "column " << i;
    }
    // One material above the starting stock is enough; the others may already be covered.
    EXPECT_TRUE(beyondStart);
}

TEST_F(ContentTest, ANewCaptainFindsOffersInBothOffices) {
    // The level limit of 1 is what makes an offer open to a new captain, so offers for higher
    // levels do not count here.
    EXPECT_GE(db.number("SELECT count(*) FROM Mission_Data WHERE Type = 'Bounty' AND CBE_Lvl_Req <= 1"), 2);
    EXPECT_GE(db.number("SELECT count(*) FROM Mission_Data WHERE Type IN ('Main', 'EA') AND CBE_Lvl_Req <= 1"), 2);
    // The early bounties hunt what a new captain meets: frigates.
    EXPECT_EQ(db.number("SELECT count(*) FROM Mission_Data WHERE Type = 'Bounty' AND CBE_Lvl_Req <= 1 "
                        "AND Target_Ship_Class <> 'Frigate'"),
              0);
}

// --- Messages ----------------------------------------------------------------

TEST_F(ContentTest, EveryPrintedMessageExistsAndIsNotEmpty) {
    // The pairs are inclusive, and IDs between them are not checked. A message that the game
    // starts to print has to be added here to be covered.
    const std::vector<std::pair<int, int>> ranges = {
        {1, 1},     {3, 5},     {10, 21},   {26, 27},   {29, 29},   {36, 41},   {1000, 1000}, {2000, 2024},
        {47, 50},   {57, 60},   {67, 70},   {77, 80},   {87, 90},   {97, 100},  {107, 109},   {117, 118},
        {127, 128}, {137, 139}, {147, 148}, {157, 159}, {167, 169}, {177, 178}, {187, 188},   {197, 199},
        {207, 208}, {217, 219}, {227, 229}, {237, 238}, {247, 248}, {257, 259}, {267, 268},   {277, 279},
        {347, 351}, {367, 371}, {397, 401},
    };
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id) {
            // Uses rows() and not text(), so that a missing message and an empty one are reported
            // differently.
            auto r = db.rows("SELECT Message FROM Msg_Data WHERE ID = " + std::to_string(id));
            ASSERT_EQ(r.size(), 1u) << "message " << id << " is missing";
            ASSERT_TRUE(r[0][0].has_value()) << "message " << id;
            EXPECT_FALSE(r[0][0]->empty()) << "message " << id;
        }
    }
}

TEST_F(ContentTest, DepartureMessageLeavesRoomForTheStationName) {
    // The departure line is message 14, the station's name, ".  " and message
    // 15, with nothing in between.
    const std::string before = db.text("SELECT Message FROM Msg_Data WHERE ID = 14");
    // Fatal, because back() must not be called on an empty string. The same holds for front()
    // below.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back(), ' ');
    const std::string after = db.text("SELECT Message FROM Msg_Data WHERE ID = 15");
    ASSERT_FALSE(after.empty());
    // The ".  " before message 15 already brings its blanks, so a leading one would widen the gap.
    EXPECT_NE(after.front(), ' ');
}

TEST_F(ContentTest, GreetingsDifferBetweenFriendlyNeutralAndHostile) {
    // Collects the texts of an ID range into a set, so repeats inside one group are allowed and
    // count once.
    auto texts = [&](int first, int last) {
        std::set<std::string> out;
        for (const auto& r : db.rows("SELECT Message FROM Msg_Data WHERE ID BETWEEN " + std::to_string(first) +
                                     " AND " + std::to_string(last)))
            out.insert(*r[0]);
        return out;
    };
    // The ranges are wider than those of the printed messages: 47 to 60 also takes in 51 to 56, so
    // rows there must not share a text with another group either.
    const std::vector<std::set<std::string>> groups = {texts(47, 60), texts(67, 80), texts(87, 100),
                                                       texts(107, 159), texts(347, 351), texts(367, 371),
                                                       texts(397, 401)};
    std::set<std::string> all;
    size_t total = 0;
    for (const auto& g : groups) {
        total += g.size();
        all.insert(g.begin(), g.end());
    }
    // The merged set is smaller than the sum of the groups as soon as one text occurs in two of
    // them. Two groups of 5 with one text in common give a total of 10 but only 9 different texts.
    EXPECT_EQ(all.size(), total) << "a text is shared between groups";
}

// --- Word tables -------------------------------------------------------------

TEST_F(ContentTest, WordTablesHoldTheWordsTheGameCompares) {
    struct Words {
        const char* table;
        const char* column;
        std::vector<std::string> words;
    };
    // The words stand in ID order, so the first has ID 1. Changing their order here or in the
    // table changes which word an ID means.
    const std::vector<Words> tables = {
        {"Rank_Data", "Rank",
         {"Private", "Private First Class", "Sub-Lieutenant", "Lieutenant", "Lieutenant-Commander", "Commander",
          "Captain", "Commodore", "Admiral"}},
        {"Race_Data", "Race", {"Human", "Sluikan", "Juslorth", "Visar", "Adent", "Prokl", "Groz"}},
        {"Dispo_Data", "Disposition", {"Allied", "Neutral", "Hostile"}},
    };
    for (const auto& t : tables) {
        auto r = db.rows(std::string("SELECT ID, ") + t.column + " FROM " + t.table + " ORDER BY ID");
        // Must hold before the loop, which uses the same index for the rows and the words.
        ASSERT_EQ(r.size(), t.words.size()) << t.table;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(*r[i][0], std::to_string(i + 1)) << t.table;
            EXPECT_EQ(*r[i][1], t.words[i]) << t.table << " " << (i + 1);
        }
    }
}

TEST_F(ContentTest, NameFragmentsSitWhereTheNameGeneratorDrawsThem) {
    struct Group {
        int first, last;
        bool capitalised;
    };
    // The first two groups must start with a capital and the last with a small letter. A fragment
    // moved to another ID range can break this even if its text is fine.
    for (const Group& g : {Group{1, 8, true}, Group{42, 47, true}, Group{86, 95, false}}) {
        for (int id = g.first; id <= g.last; ++id) {
            const std::string f = db.text("SELECT Fragment FROM Name_DB WHERE ID = " + std::to_string(id));
            // Stops before f[0] is read. It also catches a missing ID, which text() returns as an
            // empty string.
            ASSERT_FALSE(f.empty()) << "fragment " << id;
            EXPECT_EQ(f.find(' '), std::string::npos) << "fragment " << id;
            EXPECT_TRUE(std::all_of(f.begin(), f.end(), [](char c) { return std::isalpha(c); })) << f;
            // The cast is needed because isupper is undefined for negative values, which a plain
            // char can have.
            const bool upper = std::isupper(static_cast<unsigned char>(f[0])) != 0;
            EXPECT_EQ(upper, g.capitalised) << "fragment " << id << " " << f;
        }
    }
}

TEST_F(ContentTest, PlanetNamePoolIsLargeAndDistinct) {
    EXPECT_GE(db.number("SELECT count(DISTINCT Name) FROM Planet_Names"), 120);
    // Both counts are equal only when no name occurs twice.
    EXPECT_EQ(db.number("SELECT count(*) FROM Planet_Names"), db.number("SELECT count(DISTINCT Name) FROM Planet_Names"));
    // Station names are a planet name, a blank and a word; the name itself must
    // not carry stray blanks at its ends.
    EXPECT_EQ(db.number("SELECT count(*) FROM Planet_Names WHERE Name <> trim(Name)"), 0);
}

// --- Planetary defenses, shields and items -----------------------------------

TEST_F(ContentTest, DefensesAndShieldsGrowInStrengthWithTheirId) {
    auto defs = db.rows("SELECT ID, Integrity, Min_Damage, Max_Damage, EXP_Value, Damage_Type FROM Def_Data ORDER BY ID");
    ASSERT_EQ(defs.size(), 18u);
    // The loop starts at 0 so that the first defense gets the checks on its own values; the
    // comparisons with a predecessor begin at the second.
    for (size_t i = 0; i < defs.size(); ++i) {
        const auto& d = defs[i];
        EXPECT_GT(std::stod(*d[2]), 0) << "defense " << *d[0];
        EXPECT_LE(std::stod(*d[2]), std::stod(*d[3])) << "defense " << *d[0];
        // An index above 0 means a real damage type. Defenses without one must say "Null" with a
        // capital, because the lower-case word has index 0 and is refused.
        EXPECT_TRUE(*d[5] == "Null" || indexOf(kDamageTypes, *d[5]) > 0) << "defense " << *d[0] << " " << *d[5];
        if (i == 0) continue;
        const auto& p = defs[i - 1];
        EXPECT_GT(std::stod(*d[1]), std::stod(*p[1])) << "integrity of defense " << *d[0];
        EXPECT_GT(std::stod(*d[3]), std::stod(*p[3])) << "damage of defense " << *d[0];
        EXPECT_GT(std::stoi(*d[4]), std::stoi(*p[4])) << "experience of defense " << *d[0];
    }
    auto mods = db.rows("SELECT ID, Strength, Regeneration FROM Module_Data ORDER BY ID");
    ASSERT_EQ(mods.size(), 18u);
    for (size_t i = 1; i < mods.size(); ++i) {
        EXPECT_GT(std::stod(*mods[i][1]), std::stod(*mods[i - 1][1])) << "module " << *mods[i][0];
        // Regeneration may stay equal from one module to the next, while strength must rise each
        // time.
        EXPECT_GE(std::stod(*mods[i][2]), std::stod(*mods[i - 1][2])) << "module " << *mods[i][0];
    }
}

TEST_F(ContentTest, DefenseCodeIsAPrintableCharacter) {
    // The range 33 to 126 is the printable ASCII characters without the blank, which would be
    // invisible on the screen.
    EXPECT_EQ(db.number("SELECT count(*) FROM Def_Data WHERE Code_Char < 33 OR Code_Char > 126"), 0);
}

TEST_F(ContentTest, CloneKindsAreTheFirstThreeItemsAndCostMoreAsTheyKeepMore) {
    auto r = db.rows("SELECT ID, Name, Cost_Xarn FROM Item_Data WHERE ID <= 3 ORDER BY ID");
    ASSERT_EQ(r.size(), 3u);
    // Only the word "Clone" is fixed, so the full names may change.
    for (const auto& row : r) EXPECT_NE(row[1]->find("Clone"), std::string::npos) << *row[1];
    EXPECT_LT(std::stoll(*r[0][2]), std::stoll(*r[1][2]));
    EXPECT_LT(std::stoll(*r[1][2]), std::stoll(*r[2][2]));
    // The descriptions tell how much experience each kind keeps.
    const std::vector<std::string> kept = {"88%", "90%", "93%"};
    // The percentages are searched for in the description text, so a change of the value in the
    // table text must be made here as well. Item id belongs to index id - 1.
    for (int id = 1; id <= 3; ++id) {
        EXPECT_NE(db.text("SELECT Description FROM Item_Data WHERE ID = " + std::to_string(id)).find(kept[id - 1]),
                  std::string::npos)
            << "item " << id;
    }
}

}  // namespace
