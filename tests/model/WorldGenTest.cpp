/*
 * Checks world generation by feeding it known random numbers and comparing the planets and
 * stations that come out. The scripted tests spell out the draws of a planet in the exact order
 * the generator takes them, so an added, dropped or moved draw shifts all later values and fails
 * the test. Seeded runs over many planets check ranges, unique names, the number of database
 * lookups and the error log instead. Planets and stations share the disposition text kept in the
 * game state, which makes the order of generation matter. A last test compares the name pool with
 * plain erasing from a list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/CatalogFixture.h"
#include "model/WorldGen.h"
#include "platform/Random.h"

namespace vk {
namespace {

using testing::CatalogFixture;

// Random numbers that give these EKS ratings.
constexpr int kEks05 = 2974;   // 0.5001
constexpr int kEks095 = 5655;  // 0.9500, between size bands 1 and 2
constexpr int kEks35 = 20850;  // 3.5004
// Falls in size band 6 and in the top column of the count tables, where all 18 structure types can
// be drawn.
constexpr int kEks52 = 30980;  // 5.2001

// The numbers one planet draws, in order.
struct PlanetDraws {
    // position = value % (names left) + 1, so 0 takes the first name after the placeholder
    int name = 0;
    int disposition = 0;  // roll = value % 4 + 1
    int faction = 3;      // roll = value % 7 + 1
    int eks = kEks05;
    int populationRoll = 99;           // M = value % 1000 + 1
    std::vector<int> sizes = {10000};  // band 1: 1.4578, inside the window
    int a = 9, b = 19, c = 5;          // 10, 20, 6
    int defenseRoll = 0;               // roll 1: no defenses
    int shieldRoll = 0;                // roll 1: no shields
    // One number per defense, then one per shield; type = value % (types allowed at this EKS) + 1.
    // The length must match the counts that the two rolls above give, and the default rolls give
    // none.
    std::vector<int> types;

    // Keeps the generator's own order of draws. The sizes vary in number because a rejected size
    // costs one more draw, and everything after them moves along.
    void appendTo(std::vector<int>& out) const {
        out.insert(out.end(), {name, disposition, faction, eks, populationRoll});
        out.insert(out.end(), sizes.begin(), sizes.end());
        out.insert(out.end(), {a, b, c, defenseRoll, shieldRoll});
        out.insert(out.end(), types.begin(), types.end());
    }
};

// Holds a catalog and a game state, both fresh for each test, so the disposition text and the
// planet list never carry over from one test to the next.
class WorldGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 18 is the highest type that can be drawn, so in these tests every draw finds a row. The
        // values depend on i, which lets a test tell from a record which row it was copied from.
        for (int i = 1; i <= 18; ++i) {
            fx.addDefense(i, "Def" + std::to_string(i), 100.0 + i, i == 1 ? "Null" : "napalm1", 10 * i);
            fx.addModule(i, "Mod" + std::to_string(i), 50.0 + i, 1.5);
        }
    }

    // Generates from a pool of the placeholder and `names`, with the draws of
    // each planet in turn; checks that exactly those numbers were used.
    void generate(const std::vector<std::string>& names, const std::vector<PlanetDraws>& draws) {
        // Position 0 is the empty placeholder, which is never drawn and is still there when all
        // names are used up.
        state.planetNames = {""};
        state.planetNames.insert(state.planetNames.end(), names.begin(), names.end());
        std::vector<int> numbers;
        for (const auto& d : draws) d.appendTo(numbers);
        numbers.push_back(-1);  // a sentinel that no draw may take
        ScriptedRandom random(numbers);
        generatePlanets(state, fx.db(), random);
        // One draw too many would take the sentinel and raise the count; one too few would leave a
        // planned number unused. Either way the script and the generator no longer agree.
        EXPECT_EQ(random.drawn(), numbers.size() - 1);
    }

    CatalogFixture fx;
    GameState state;
};

TEST_F(WorldGenTest, FactionRollsForceTheDispositionAndRollFourKeepsIt) {
    PlanetDraws first;
    first.disposition = 2;  // "Hostile"...
    first.faction = 0;      // ...overwritten: Earth Alliance is "Allied"
    PlanetDraws second;
    // The drawn name is gone from the pool, so value 0 now takes "B".
    second.name = 0;
    second.disposition = 3;  // roll 4: keep "Allied"
    second.faction = 4;      // Adent Council, no forced disposition
    PlanetDraws third;
    third.disposition = 1;  // "Neutral"...
    third.faction = 1;      // ...Sluikan Imperium forces "Hostile"
    generate({"A", "B", "C"}, {first, second, third});
    ASSERT_EQ(state.planets.size(), 3u);
    const auto& p = state.planets;
    EXPECT_EQ(p[0].Name, "A");
    EXPECT_EQ(p[0].Affiliation, "Earth Alliance");
    EXPECT_EQ(p[0].Race, "Human");
    EXPECT_EQ(p[0].Disposition, "Allied");
    EXPECT_EQ(p[1].Affiliation, "Adent Council");
    EXPECT_EQ(p[1].Race, "Adent");
    // Kept from the planet before: the first planet's faction stored "Allied", and neither roll 4
    // nor Adent Council replaces it.
    EXPECT_EQ(p[1].Disposition, "Allied");
    EXPECT_EQ(p[2].Affiliation, "Sluikan Imperium");
    EXPECT_EQ(p[2].Race, "Sluikan");
    EXPECT_EQ(p[2].Disposition, "Hostile");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p[static_cast<std::size_t>(i)].ID, i + 1);
    EXPECT_EQ(state.planetNames, std::vector<std::string>{""});

    // A station rolled after them shares the disposition text.
    ScriptedRandom random({3, 5, 0, 0, 0});
    const Station& station = addStation(state, random, "A Beta");
    EXPECT_EQ(station.Affiliation, "Prokl Unity");
    EXPECT_EQ(station.Disposition, "Hostile");
}

TEST_F(WorldGenTest, FirstPlanetWithRollFourHasAnEmptyDisposition) {
    PlanetDraws d;
    // Roll 4 keeps the text stored so far. In a new game that text is empty, and Groz Hermiteag
    // forces no disposition of its own.
    d.disposition = 3;
    d.faction = 6;
    generate({"Solo"}, {d});
    ASSERT_EQ(state.planets.size(), 1u);
    EXPECT_EQ(state.planets[0].Affiliation, "Groz Hermiteag");
    EXPECT_EQ(state.planets[0].Race, "Groz");
    EXPECT_EQ(state.planets[0].Disposition, "");
}

TEST_F(WorldGenTest, NamesAreDrawnFromPositionOneOn) {
    PlanetDraws d;
    d.name = 4;  // 4 % 3 + 1 = position 2
    PlanetDraws rest;
    rest.name = 7;  // 7 % 2 + 1 = position 2 of the shorter pool
    // Value 0 with one name left: 0 % 1 + 1 = position 1, which is "A".
    PlanetDraws last;
    generate({"A", "B", "C"}, {d, rest, last});
    ASSERT_EQ(state.planets.size(), 3u);
    EXPECT_EQ(state.planets[0].Name, "B");
    EXPECT_EQ(state.planets[1].Name, "C");
    EXPECT_EQ(state.planets[2].Name, "A");
}

TEST_F(WorldGenTest, BandOneSizeWindowDependsOnThePopulationRoll) {
    // M = 500 lies within 450..625: a size inside 1.2..1.8 is drawn again.
    PlanetDraws outside;
    outside.populationRoll = 499;
    outside.sizes = {10000, 2000};  // 1.4578 rejected, 1.0916 accepted
    // M = 100: a size outside the window is drawn again.
    PlanetDraws inside;
    inside.populationRoll = 99;
    // 2000 gives 1.0916, below the window, and 30000 gives 2.3733, above it; 10000 gives 1.4578
    // and is taken. Both sides of the window are therefore tried.
    inside.sizes = {2000, 30000, 10000};
    generate({"A", "B"}, {outside, inside});
    ASSERT_EQ(state.planets.size(), 2u);
    const float small = state.planets[0].Planet_Size;
    // This holds the rule itself, while the next check holds the exact size from the second draw.
    EXPECT_TRUE(small < 1.2f || small > 1.8f) << small;
    EXPECT_FLOAT_EQ(small, 2000 / 21844.666f + 1.0f);
    const float mid = state.planets[1].Planet_Size;
    EXPECT_GE(mid, 1.2f);
    EXPECT_LE(mid, 1.8f);
    EXPECT_NEAR(state.planets[0].EKS, 0.5f, 0.001f);
}

TEST_F(WorldGenTest, EksBetweenBandsTakesTheBandBelow) {
    PlanetDraws d;
    d.eks = kEks095;
    d.sizes = {10000};  // band 1's formula: 1.4578, accepted for M = 100
    generate({"Gap"}, {d});
    ASSERT_EQ(state.planets.size(), 1u);
    const Planet& p = state.planets[0];
    EXPECT_GT(p.EKS, 0.9f);
    EXPECT_LT(p.EKS, 1.0f);
    EXPECT_FLOAT_EQ(p.Planet_Size, 10000 / 21844.666f + 1.0f);
    EXPECT_GT(p.Max_Pop, 0);
    EXPECT_EQ(worldgen::sizeBand(0.95f), 1);
    EXPECT_EQ(worldgen::sizeBand(1.95f), 2);
    EXPECT_EQ(worldgen::sizeBand(2.95f), 3);
    EXPECT_EQ(worldgen::sizeBand(3.95f), 4);
    // The top gap differs from the others: 4.9 is still band 5, but 4.95 already belongs to band
    // 6.
    EXPECT_EQ(worldgen::sizeBand(4.9f), 5);
    EXPECT_EQ(worldgen::sizeBand(4.95f), 6);
}

TEST_F(WorldGenTest, PopulationIsComputedFromTheThreeRollsAtFull) {
    PlanetDraws d;  // a = 10, b = 20, c = 6
    generate({"A"}, {d});
    const Planet& p = state.planets[0];
    // With EKS 0.5001 and size 1.4578 this is about 1.17 million. The product is computed in float
    // and the cast drops the fraction, so keep the order of the factors: another order may round
    // differently and miss the exact comparison.
    const float expected = 1600000.0f * p.EKS * p.Planet_Size * 6.0f / 6.0f;
    EXPECT_EQ(p.Max_Pop, static_cast<std::int64_t>(expected));
    EXPECT_EQ(p.Current_Pop, p.Max_Pop);
    EXPECT_GT(p.Max_Pop, 1000000);
}

TEST_F(WorldGenTest, CountsAtRolls99And100AndTypesInRange) {
    PlanetDraws low;  // EKS 0.5: 6 defenses of types 1..3, 2 shields
    low.defenseRoll = 98;
    low.shieldRoll = 99;
    // Three types are allowed, so the six defense values 0 to 5 give 1, 2, 3, 1, 2, 3, and the
    // shield values 2 and 7 give 3 and 2.
    low.types = {0, 1, 2, 3, 4, 5, 2, 7};
    PlanetDraws high;  // EKS 5.2: 8 defenses of types 1..18, 4 shields
    high.eks = kEks52;
    high.sizes = {0, 16383};  // band 6: 8.0 rejected, 9.0 accepted
    high.defenseRoll = 98;
    high.shieldRoll = 99;
    // With 18 types the first four values test the wrap: 0 gives 1, 17 gives 18, 18 gives 1 again
    // and 35 gives 18. The last four are the shields, ending with 12, which gives 13.
    high.types = {0, 17, 18, 35, 5, 6, 7, 8, 9, 10, 11, 12};
    generate({"A", "B"}, {low, high});
    ASSERT_EQ(state.planets.size(), 2u);
    const Planet& a = state.planets[0];
    ASSERT_EQ(a.defenses.size(), 6u);
    ASSERT_EQ(a.shields.size(), 2u);
    const int lowDefenseTypes[] = {1, 2, 3, 1, 2, 3};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(a.defenses[i].ID, lowDefenseTypes[i]);
    EXPECT_EQ(a.shields[0].ID, 3);
    EXPECT_EQ(a.shields[1].ID, 2);
    const Planet& b = state.planets[1];
    EXPECT_FLOAT_EQ(b.Planet_Size, 16383 / 16383.5f + 8.0f);
    ASSERT_EQ(b.defenses.size(), 8u);
    ASSERT_EQ(b.shields.size(), 4u);
    EXPECT_EQ(b.defenses[0].ID, 1);
    EXPECT_EQ(b.defenses[1].ID, 18);
    EXPECT_EQ(b.defenses[2].ID, 1);
    EXPECT_EQ(b.defenses[3].ID, 18);
    EXPECT_EQ(b.shields[3].ID, 13);
}

TEST_F(WorldGenTest, DefenseAndShieldCopyTheirRows) {
    PlanetDraws d;
    d.defenseRoll = 40;  // 1 defense at EKS 0.5
    d.shieldRoll = 70;   // 1 shield
    // Value 0 picks defense row 1 and value 1 picks module row 2, so a mix-up of the two tables or
    // of their order would show in the names.
    d.types = {0, 1};
    generate({"A"}, {d});
    const Planet& p = state.planets[0];
    ASSERT_EQ(p.defenses.size(), 1u);
    ASSERT_EQ(p.shields.size(), 1u);
    const PlanetaryDefense& def = p.defenses[0];
    EXPECT_EQ(def.ID, 1);
    EXPECT_EQ(def.Name, "Def1");
    // Row 1 was stored with 100 + 1; the current and the maximum value both start from that one
    // column.
    EXPECT_FLOAT_EQ(def.Integrity, 101.0f);
    EXPECT_FLOAT_EQ(def.MaxIntegrity, 101.0f);
    // Row 1 holds the word "Null" as its damage type, which is turned into this text when the row
    // is read.
    EXPECT_EQ(def.DamageType, "No Damage Type");
    EXPECT_EQ(def.CodeChar, 68);
    EXPECT_EQ(def.ParamA, 2);
    EXPECT_EQ(def.MinDamage, 3);
    EXPECT_EQ(def.MaxDamage, 9);
    EXPECT_EQ(def.ParamB, 4);
    EXPECT_EQ(def.expValue, 10);
    EXPECT_EQ(def.battleState, "");
    const PlanetaryShield& sh = p.shields[0];
    EXPECT_EQ(sh.ID, 2);
    EXPECT_EQ(sh.Name, "Mod2");
    EXPECT_FLOAT_EQ(sh.Strength, 52.0f);
    EXPECT_FLOAT_EQ(sh.MaxStrength, 52.0f);
    EXPECT_FLOAT_EQ(sh.Regeneration, 1.5f);
    EXPECT_EQ(sh.ParamA, 2);
    EXPECT_EQ(sh.ParamB, 3);
    EXPECT_FALSE(sh.down);
    EXPECT_FALSE(sh.justDown);
}

// Calls the table functions directly with a roll from 1 to 100. The column follows the whole part
// of the EKS, and many cases sit in pairs on either side of a step: at EKS 0.5, roll 35 gives no
// defense, 36 gives one, 60 still one and 61 two.
TEST(WorldGenTables, CountTablesByColumn) {
    struct Case {
        int roll;
        float eks;
        int defenses;
        int shields;
    };
    const Case cases[] = {
        {99, 0.5f, 6, 2},  {99, 3.5f, 7, 3},  {99, 5.2f, 8, 4},  {100, 0.5f, 6, 2},
        {100, 5.2f, 8, 4}, {1, 0.5f, 0, 0},   {35, 0.5f, 0, 0},  {36, 0.5f, 1, 0},
        {60, 0.5f, 1, 0},  {61, 0.5f, 2, 1},  {86, 0.5f, 3, 1},  {87, 0.5f, 3, 2},
        {28, 1.0f, 0, 0},  {29, 1.5f, 1, 0},  {56, 2.0f, 1, 1},  {57, 2.9f, 2, 1},
        {88, 2.5f, 4, 3},  {20, 3.0f, 0, 0},  {21, 3.9f, 1, 0},  {85, 3.5f, 4, 3},
        {18, 4.0f, 0, 0},  {89, 4.99f, 5, 4}, {96, 4.5f, 7, 4},  {12, 5.0f, 0, 0},
        {97, 5.5f, 7, 4},  {98, 5.5f, 8, 4},  {65, 5.2f, 4, 2},  {66, 5.2f, 4, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worldgen::defenseCount(c.roll, c.eks), c.defenses) << c.roll << " " << c.eks;
        EXPECT_EQ(worldgen::shieldCount(c.roll, c.eks), c.shields) << c.roll << " " << c.eks;
    }
    // Three more types for each whole step of EKS: 0.5 gives 3, 3.99 still gives 12, and 4.0 gives
    // 15.
    EXPECT_EQ(worldgen::structureTypes(0.5f), 3);
    EXPECT_EQ(worldgen::structureTypes(1.0f), 6);
    EXPECT_EQ(worldgen::structureTypes(2.0f), 9);
    EXPECT_EQ(worldgen::structureTypes(3.99f), 12);
    EXPECT_EQ(worldgen::structureTypes(4.0f), 15);
    EXPECT_EQ(worldgen::structureTypes(5.2f), 18);
}

TEST(WorldGenTables, EksRangeOfTheRandomNumbers) {
    EXPECT_NEAR(worldgen::eksOf(0), 0.001f, 1e-6f);
    // The largest random number must reach the top of the range, which band 6 and the last table
    // column depend on.
    EXPECT_NEAR(worldgen::eksOf(Random::kMax), 5.5f, 0.0001f);
    EXPECT_NEAR(worldgen::eksOf(kEks35), 3.5f, 0.001f);
}

TEST_F(WorldGenTest, ThirtyNamesGiveThirtyPlanetsEachNameOnce) {
    state.planetNames = {""};
    for (int i = 1; i <= 30; ++i) state.planetNames.push_back("P" + std::to_string(i));
    // A fixed seed keeps the run repeatable. The checks below state limits, not exact values, so
    // they do not depend on which numbers this seed gives.
    LcgRandom random(7);
    generatePlanets(state, fx.db(), random);
    ASSERT_EQ(state.planets.size(), 30u);
    EXPECT_EQ(state.planetNames, std::vector<std::string>{""});
    std::set<std::string> names;
    for (std::size_t i = 0; i < state.planets.size(); ++i) {
        const Planet& p = state.planets[i];
        names.insert(p.Name);
        EXPECT_EQ(p.ID, static_cast<int>(i) + 1);
        EXPECT_EQ(p.Current_Pop, p.Max_Pop);
        EXPECT_GE(p.EKS, 0.001f);
        EXPECT_LE(p.EKS, 5.5001f);
        EXPECT_GE(p.Planet_Size, 1.0f);
        EXPECT_LE(p.Planet_Size, 10.0f);
        EXPECT_FALSE(p.Player_Owned);
        EXPECT_FALSE(p.Is_Destroyed);
        EXPECT_TRUE(p.reserved.empty());
        const int k = worldgen::structureTypes(p.EKS);
        for (const auto& d : p.defenses) {
            // An ID of 0 would mean a structure whose row was not found, which cannot happen here
            // because SetUp stores all 18 types.
            EXPECT_GE(d.ID, 1);
            EXPECT_LE(d.ID, k);
        }
        for (const auto& s : p.shields) {
            EXPECT_GE(s.ID, 1);
            EXPECT_LE(s.ID, k);
        }
    }
    // The set drops duplicates, so 30 entries prove that no name was given twice.
    EXPECT_EQ(names.size(), 30u);
}

TEST(WorldGenEmpty, PlaceholderAloneOrEmptyPoolMakesNoPlanet) {
    CatalogFixture fx;
    GameState state;
    ScriptedRandom random({0});
    state.planetNames = {""};
    generatePlanets(state, fx.db(), random);
    state.planetNames.clear();
    generatePlanets(state, fx.db(), random);
    EXPECT_TRUE(state.planets.empty());
    // Covers both calls: neither the lone placeholder nor an empty list may use up a random
    // number.
    EXPECT_EQ(random.drawn(), 0u);
}

TEST(WorldGenEmpty, MissingDefenseRowLeavesAnEmptyDefense) {
    CatalogFixture fx;  // no Def_Data or Module_Data rows
    GameState state;
    state.planetNames = {"", "Bare"};
    PlanetDraws d;
    d.defenseRoll = 40;
    d.shieldRoll = 70;
    d.types = {0, 0};
    std::vector<int> numbers;
    d.appendTo(numbers);
    ScriptedRandom random(numbers);
    generatePlanets(state, fx.db(), random);
    ASSERT_EQ(state.planets.size(), 1u);
    // The record stays in the list although its row is missing, so the number of structures still
    // follows the roll.
    ASSERT_EQ(state.planets[0].defenses.size(), 1u);
    EXPECT_EQ(state.planets[0].defenses[0].Name, "");
    EXPECT_EQ(state.planets[0].defenses[0].Integrity, 0.0f);
    ASSERT_EQ(state.planets[0].shields.size(), 1u);
    EXPECT_EQ(state.planets[0].shields[0].Strength, 0.0f);
}

// A world reads the row of each structure type once, however many planets
// draw it, and every planet's record is the one a fresh read fills. A type
// without a row is looked up (and fails) at every draw, as before.
TEST(WorldGenLookups, EachTypeIsReadOnceAndTypesWithoutARowAtEveryDraw) {
    CatalogFixture fx;
    for (int i = 1; i <= 18; ++i) {
        // The missing types, 2 for defenses and 3 for modules, lie within the three types allowed
        // at the lowest EKS, so a planet of any EKS can draw them.
        if (i != 2) fx.addDefense(i, "Def" + std::to_string(i), 100.0 + i, i == 1 ? "Null" : "napalm1", 10 * i);
        if (i != 3) fx.addModule(i, "Mod" + std::to_string(i), 50.0 + i, 1.5);
    }
    GameState state;
    state.planetNames = {""};
    for (int i = 1; i <= 400; ++i) state.planetNames.push_back("P" + std::to_string(i));
    LcgRandom random(11);
    DbConnection& connection = fx.db().sharedDb;
    // Taken after the rows are stored, so that only the opens made by the generation are counted.
    const int opensBefore = connection.opens();
    generatePlanets(state, fx.db(), random);
    // Computed before the loop below, whose fresh reads use the same database and must not enter
    // the count.
    const int lookups = connection.opens() - opensBefore;

    std::set<int> defenseTypes;
    std::set<int> moduleTypes;
    int failedDraws = 0;
    int structures = 0;
    for (const Planet& p : state.planets) {
        for (const PlanetaryDefense& d : p.defenses) {
            ++structures;
            // ID 0 marks a draw whose row was not found; the record keeps its empty defaults.
            if (d.ID == 0) {
                ++failedDraws;
                EXPECT_EQ(d.Name, "");
                continue;
            }
            defenseTypes.insert(d.ID);
            PlanetaryDefense fresh;
            ASSERT_TRUE(fillDefense(fresh, fx.db(), d.ID));
            EXPECT_EQ(std::tie(d.Name, d.Integrity, d.MaxIntegrity, d.DamageType, d.CodeChar, d.ParamA, d.MinDamage,
                               d.MaxDamage, d.ParamB, d.expValue, d.battleState),
                      std::tie(fresh.Name, fresh.Integrity, fresh.MaxIntegrity, fresh.DamageType, fresh.CodeChar,
                               fresh.ParamA, fresh.MinDamage, fresh.MaxDamage, fresh.ParamB, fresh.expValue,
                               fresh.battleState))
                << d.ID;
        }
        for (const PlanetaryShield& s : p.shields) {
            ++structures;
            if (s.ID == 0) {
                ++failedDraws;
                EXPECT_EQ(s.Name, "");
                continue;
            }
            moduleTypes.insert(s.ID);
            PlanetaryShield fresh;
            ASSERT_TRUE(fillShield(fresh, fx.db(), s.ID));
            EXPECT_EQ(std::tie(s.Name, s.Strength, s.MaxStrength, s.Regeneration, s.ParamA, s.ParamB, s.down),
                      std::tie(fresh.Name, fresh.Strength, fresh.MaxStrength, fresh.Regeneration, fresh.ParamA,
                               fresh.ParamB, fresh.down))
                << s.ID;
        }
    }
    ASSERT_GT(failedDraws, 0);
    ASSERT_GT(structures, 5 * failedDraws);  // most structures are copies of a row read once
    // One open for each type found, plus one for each failed draw. At most 17 defense types and 17
    // module types have rows, so successful reads add no more than 34 however many structures the
    // world has.
    EXPECT_EQ(lookups, static_cast<int>(defenseTypes.size() + moduleTypes.size()) + failedDraws);
}

// A catalog that lacks the structure rows fails at every draw: the log
// keeps one entry of the cause with the count of the draws like it.
TEST(WorldGenLookups, ARowThatCannotBeReadIsLoggedOnceWithTheCountOfItsDraws) {
    CatalogFixture fx;  // no Def_Data or Module_Data rows
    GameState state;
    state.planetNames = {""};
    for (int i = 1; i <= 200; ++i) state.planetNames.push_back("P" + std::to_string(i));
    LcgRandom random(5);
    const ErrorLog& log = fx.db().sharedDb.errorLog;
    generatePlanets(state, fx.db(), random);
    std::size_t structures = 0;
    // With no rows in the catalog every structure is a failed draw, so this sum is the number of
    // failures.
    for (const Planet& p : state.planets) structures += p.defenses.size() + p.shields.size();
    ASSERT_GT(structures, 100u);
    // The first failure, then the closing entry with the count.
    std::ifstream file(fx.db().sharedDb.files.log);
    std::stringstream text;
    text << file.rdbuf();
    const std::string entries = text.str();
    std::size_t count = 0;
    // Each entry in the log file carries this label once; searching on from at + 1 keeps the same
    // match from being found again.
    for (std::size_t at = entries.find("Bug Name:"); at != std::string::npos; at = entries.find("Bug Name:", at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << entries;
    EXPECT_EQ(log.bugName(), "SQL Code 8");
    // The first failure has its own entry, so the closing one counts the rest: 150 structures
    // would read "149 more draws". Defenses and shields are counted together.
    EXPECT_EQ(log.bugDescription(),
              "No row queried ... and " + std::to_string(structures - 1) + " more draws like it");
}

TEST(AddStationTest, RollsAffiliationLevelsAndPriceMultiplier) {
    GameState state;
    // Set to a text that the first roll replaces; the second station then has to show "Allied",
    // not this one, which proves that the roll was written back to the game state.
    state.gen.disposition = "Neutral";
    // Disposition 1 (Allied), Earth Alliance, TLevel 10, SLevel 20, 1.20.
    ScriptedRandom first({0, 0, 9, 19, 40});
    const Station& a = addStation(state, first, "Mars Alpha");
    EXPECT_EQ(a.ID, 0);
    EXPECT_EQ(a.Name, "Mars Alpha");
    EXPECT_EQ(a.Disposition, "Allied");
    EXPECT_EQ(a.Affiliation, "Earth Alliance");
    EXPECT_EQ(a.TLevel, 10);
    EXPECT_EQ(a.SLevel, 20);
    EXPECT_FLOAT_EQ(a.Cost_Multiplier, 1.2f);
    EXPECT_EQ(first.drawn(), 5u);
    // Disposition 4 keeps "Allied"; Visar; TLevel 1, SLevel 1, 0.80.
    ScriptedRandom second({3, 3, 0, 0, 41});
    const Station& b = addStation(state, second, "Mars Alpha");
    // Station IDs start at 0, unlike planet IDs, which start at 1. A name already in use is
    // accepted and gets its own record.
    EXPECT_EQ(b.ID, 1);
    EXPECT_EQ(b.Name, "Mars Alpha");
    EXPECT_EQ(b.Disposition, "Allied");
    EXPECT_EQ(b.Affiliation, "Visar Collectorate");
    EXPECT_EQ(b.TLevel, 1);
    EXPECT_EQ(b.SLevel, 1);
    // Value 40 gave 1.20 and 41 gives 0.80, so the multiplier wraps round to its low end.
    EXPECT_FLOAT_EQ(b.Cost_Multiplier, 0.8f);
    ASSERT_EQ(state.stations.size(), 2u);
    for (const Station& s : state.stations) {
        EXPECT_TRUE(s.inventory.empty());
        EXPECT_EQ(s.Current_Used_Player_Storage_Space, 0.0f);
        EXPECT_EQ(s.Max_Player_Storage_Space, 1000.0f);
        EXPECT_EQ(s.Max_Player_Storage_Slots, 10);
        EXPECT_EQ(s.Current_Used_Player_Storage_Slots(), 0);
    }
    // Rolls 3 and 2 force "Hostile".
    ScriptedRandom third({1, 2, 0, 0, 0});
    // Disposition value 1 alone would give "Neutral"; the faction roll of 3 overrides it.
    EXPECT_EQ(addStation(state, third, "X").Disposition, "Hostile");
    EXPECT_EQ(state.stations[2].Affiliation, "Juslorth Empire");
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// The pool gives, draw by draw, the names that erasing each drawn name from
// the list gives, for pools of every small length and one large one.
TEST(NamePoolTest, TakesTheNamesThatErasingFromTheListTakes) {
    LcgRandom random(777);
    // The lengths include the placeholder, so 1 is a pool with nothing to take. Several lie at or
    // next to a power of two, such as 7, 8, 9 and 2049.
    for (const int length : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 100, 2049}) {
        std::vector<std::string> names{""};
        for (int i = 1; i < length; ++i) names.push_back("Name " + std::to_string(i));
        // The plain list is the model: erasing from it moves later names down one position, and
        // the pool must number its remaining names the same way.
        std::vector<std::string> erased = names;
        worldgen::NamePool pool(names);
        while (erased.size() >= 2) {
            ASSERT_EQ(pool.size(), static_cast<int>(erased.size())) << length;
            // Starts at 1 because position 0 is the placeholder, which stays to the end and is why
            // the pool finishes with size 1.
            const int position = random.between(1, static_cast<int>(erased.size()) - 1);
            // Copied before the erase, which moves another name into this position.
            const std::string expected = erased[static_cast<std::size_t>(position)];
            erased.erase(erased.begin() + position);
            ASSERT_EQ(pool.take(position), expected) << "pool of " << length << ", position " << position;
        }
        EXPECT_EQ(pool.size(), 1) << length;
    }
}

}  // namespace
}  // namespace vk
