#include "battle/Fleet.h"

#include <gtest/gtest.h>

#include "battle/CombatFixture.h"

namespace vk::combat_test {
namespace {

class FleetTest : public CombatFixture {
protected:
    FleetTest() {
        // A roll that lands on a wrong row shows up as a wrong name, such as "Race5" where "Race4"
        // is expected. The stems start at 42 because a stem roll of 0 stands for ID 42.
        for (int id = 1; id <= 7; ++id) addText("Race_Data", id, "Race" + std::to_string(id));
        for (int id = 1; id <= 9; ++id) addText("Rank_Data", id, "Rank" + std::to_string(id));
        for (int id = 42; id <= 47; ++id) addText("Name_DB", id, "Stem" + std::to_string(id));
        // The three weapon kinds occupy separate ID blocks, 1 to 30, 32 to 101 and 103 to 125. IDs
        // 31 and 102 get no row here, and the prefix in the name reveals a draw from the wrong
        // block.
        for (int id = 1; id <= 30; ++id) addWeaponRow(id, "Laser" + std::to_string(id), 1);
        for (int id = 32; id <= 101; ++id) addWeaponRow(id, "Missile" + std::to_string(id), 2);
        for (int id = 103; id <= 125; ++id) addWeaponRow(id, "Bomb" + std::to_string(id), 3);
    }

    // The four draws of a one-word captain name built from stem 42 + stem.
    static std::vector<int> oneWordName(int stem) { return {0, 0, stem, 0}; }

    // Joins groups of draws in the order given, so a test can write one group per ship or per
    // weapon kind and still queue one flat list.
    static std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    static std::vector<std::string> names(const std::vector<Hardpoint>& mounts) {
        std::vector<std::string> out;
        for (const Hardpoint& m : mounts) out.push_back(m.weapon.Name);
        return out;
    }
};

TEST_F(FleetTest, APrivateMeetsALoneShipRolledInOrder) {
    addShipType({.id = 3, .name = "Raider", .lb = 2, .mt = 0, .rm = 1, .hwb = 1, .bh = 1});
    game->player.captainRank = "Private";
    game->state.extraEnemies.resize(2);  // left from an earlier battle
    rolls(concat({
        {3, 2},             // race 4, ship type 3; no rank roll for a Private
        oneWordName(2),     // "Stem44"
        {1, 4, 0},          // 2 lasers: IDs 5 and 1
        {0, 1},             // 1 bomb: ID 104 (no missile mount: no missile roll)
    }));
    generateFleet(*game, 0);
    const Ship& lead = game->state.leadEnemy;
    EXPECT_EQ(drawn(), 11u);
    EXPECT_TRUE(game->state.extraEnemies.empty());
    EXPECT_EQ(lead.captainRace, "Race4");
    EXPECT_EQ(lead.captainRank, "Rank1");
    EXPECT_EQ(lead.captainName, "Stem44");
    EXPECT_EQ(lead.Name, "Raider");
    EXPECT_EQ(names(lead.laserBanks), (std::vector<std::string>{"Laser5", "Laser1"}));
    EXPECT_EQ(lead.ULB, 2);
    EXPECT_EQ(names(lead.bombHolds), (std::vector<std::string>{"Bomb104"}));
    EXPECT_EQ(lead.UBH, 1);
    // Railgun and heavy mounts stay empty on enemies.
    EXPECT_EQ(names(lead.railgunMounts), (std::vector<std::string>{"No Weapon Installed"}));
    EXPECT_EQ(names(lead.heavyBays), (std::vector<std::string>{"No Weapon Installed"}));
    EXPECT_EQ(lead.URM + lead.UHWB, 0);
    EXPECT_EQ(lead.affiliation, "Visar Collectorate");  // the faction of race 4
    EXPECT_TRUE(lead.battleState.empty());
}

// Where the rules keep the names in a fight apart, an enemy captain whose
// drawn name a wingman already bears draws again; after eight draws in vain
// a number sets it apart. The written rules keep the first draw.
TEST_F(FleetTest, AnEnemyCaptainDrawsANameNoWingmanBearsWhereTheRulesSaySo) {
    addShipType({.id = 3, .name = "Raider", .lb = 1, .mt = 0, .bh = 0});
    struct Case {
        bool distinct;
        int draws;  // names drawn, each "Stem44" but the last (if `free`)
        bool free;
        const char* expected;
    };
    const Case cases[] = {
        {false, 1, false, "Stem44"},
        {true, 2, true, "Stem45"},
        {true, 9, false, "Stem44 2"},
    };
    for (const Case& c : cases) {
        game->rules.distinctCaptainNames = c.distinct;
        game->player.captainRank = "Private";
        game->player.captainName = "Vale";
        game->player.Wingmen.assign(1, Player{});
        game->player.Wingmen[0].captainName = "Stem44";
        std::vector<std::vector<int>> parts = {{3, 2}};
        for (int d = 0; d < c.draws; ++d) parts.push_back(oneWordName(c.free && d == c.draws - 1 ? 3 : 2));
        parts.push_back({0, 0});  // the laser
        std::vector<int> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        rolls(all);
        generateFleet(*game, 0);
        EXPECT_EQ(game->state.leadEnemy.captainName, c.expected) << c.draws;
        EXPECT_EQ(drawn(), all.size()) << c.draws;
    }
}

TEST_F(FleetTest, AnAdmiralsShipTypeRangeDependsOnFlyingATitan) {
    addShipType({.id = 8, .name = "Eight"});
    addShipType({.id = 43, .name = "FortyThree", .shipClass = "Titan"});
    struct Case {
        const char* playerClass;
        const char* expectedType;
    };
    for (const Case& c : {Case{"Titan", "FortyThree"}, Case{"Mothership", "Eight"}}) {
        game->player.captainRank = "Admiral";
        game->player.Class = c.playerClass;
        rolls(concat({{0, 42, 8}, oneWordName(0)}));  // type: 42 % 43 + 1 or 42 % 35 + 1
        generateFleet(*game, 0);
        EXPECT_EQ(game->state.leadEnemy.Name, c.expectedType) << c.playerClass;
        EXPECT_EQ(game->state.leadEnemy.captainRank, "Rank9");
        EXPECT_EQ(drawn(), 7u);  // no mounts: no armament roll
    }
}

TEST_F(FleetTest, ExtraShipsAreGeneratedAfterTheLeadShip) {
    for (int id = 1; id <= 10; ++id) addShipType({.id = id, .name = "Type" + std::to_string(id)});
    game->player.captainRank = "Sub-Lieutenant";
    rolls(concat({{0, 0, 0}, oneWordName(0),    // lead: type 1, rank 1
                  {1, 1, 1}, oneWordName(1),    // type 2, rank 2
                  {2, 2, 2}, oneWordName(2),    // type 3, rank 3
                  {3, 9, 5}, oneWordName(3)}));  // type 10, rank 3 (5 % 3 + 1)
    generateFleet(*game, 3);
    ASSERT_EQ(game->state.extraEnemies.size(), 3u);
    EXPECT_EQ(drawn(), 28u);
    const auto& extras = game->state.extraEnemies;
    EXPECT_EQ(game->state.leadEnemy.captainRank, "Rank1");
    EXPECT_EQ(game->state.leadEnemy.captainName, "Stem42");
    EXPECT_EQ(extras[0].captainRank, "Rank2");
    EXPECT_EQ(extras[0].Name, "Type2");
    EXPECT_EQ(extras[0].captainRace, "Race2");
    EXPECT_EQ(extras[1].captainRank, "Rank3");
    EXPECT_EQ(extras[2].Name, "Type10");
    EXPECT_EQ(extras[2].captainRank, "Rank3");
    EXPECT_EQ(extras[2].captainName, "Stem45");
}

TEST_F(FleetTest, TheLeadEnemyStartsEveryBattleFromAFreshRecord) {
    addShipType({.id = 1, .name = "Small", .lb = 1});
    addShipType({.id = 2, .name = "Big", .lb = 3, .mt = 2});
    game->player.captainRank = "Private";
    rolls(concat({{0, 1}, oneWordName(0), {2, 0, 1, 0, 0, 0},  // lead: Big, 3 lasers, 1 missile
                  {0, 0}, oneWordName(0), {0, 0}}));          // extra: Small, 1 laser
    generateFleet(*game, 1);
    Ship& first = game->state.leadEnemy;
    EXPECT_EQ(first.laserBanks.size(), 3u);
    EXPECT_EQ(first.ULB, 3);
    EXPECT_EQ(first.UMT, 1);
    // What the first battle left on the lead ship.
    first.disabled = first.disabledAux = true;
    first.downtime = 4;
    first.HPoints = -10;
    first.battleState = "In Battle";
    first.selectedSpread = 9;
    first.spreads[9] = {{0, "laser"}};
    first.activeEffects.push_back(DamageEffect{5, 2, "Napalm", "Armor"});

    rolls(concat({{0, 0}, oneWordName(0), {0, 0}}));  // Small, 1 laser
    generateFleet(*game, 0);
    const Ship& lead = game->state.leadEnemy;
    EXPECT_TRUE(game->state.extraEnemies.empty());
    EXPECT_EQ(lead.Name, "Small");
    EXPECT_EQ(lead.laserBanks.size(), 1u);
    EXPECT_TRUE(lead.missileTurrets.empty());
    EXPECT_EQ(lead.ULB, 1);
    EXPECT_EQ(lead.UMT, 0);
    EXPECT_FALSE(lead.disabled);
    EXPECT_FALSE(lead.disabledAux);
    EXPECT_EQ(lead.downtime, 0);
    EXPECT_EQ(lead.HPoints, 200.0f);
    EXPECT_TRUE(lead.activeEffects.empty());
    EXPECT_TRUE(lead.spreads[9].empty());
    EXPECT_TRUE(lead.battleState.empty());
}

TEST_F(FleetTest, ARankOutsideTheTableGeneratesNothing) {
    game->player.captainRank = "Grand Admiral";
    game->state.leadEnemy.captainName = "Old";
    game->state.extraEnemies.resize(1);
    rolls({0});
    generateFleet(*game, 2);
    EXPECT_EQ(drawn(), 0u);
    // Nothing of the last battle's fleet is left to meet.
    EXPECT_EQ(game->state.leadEnemy.captainName, "");
    EXPECT_TRUE(game->state.extraEnemies.empty());
}

TEST_F(FleetTest, ArmEnemyDrawsEachKindOverItsRange) {
    Ship record;
    addEmptyMount(record, WeaponType::Laser);
    addEmptyMount(record, WeaponType::Missile);
    addEmptyMount(record, WeaponType::Missile);
    addEmptyMount(record, WeaponType::Rail);
    // Counting the mounts of the record, not the in-use counts.
    rolls({0, 26,  // 1 laser: 26 % 27 + 1 = 27
           1, 55, 0,  // 2 missiles: 55 % 56 + 32 = 87, then 32
           0});
    // The pairs are inclusive ID ranges, so {32, 87} holds 56 weapons and a roll of 55 reaches its
    // top. For each kind the first draw sets how many mounts are armed and the following ones pick
    // the weapons. The sixth queued number stays unused because the record has no bomb mount and
    // rail mounts are not rolled for.
    armEnemy(*game, record, {1, 27}, {32, 87}, {103, 113});
    EXPECT_EQ(names(record.laserBanks), (std::vector<std::string>{"Laser27"}));
    EXPECT_EQ(names(record.missileTurrets), (std::vector<std::string>{"Missile87", "Missile32"}));
    EXPECT_EQ(drawn(), 5u);  // no bomb mount, and no rail roll
    EXPECT_EQ(record.URM, 0);
}

}  // namespace
}  // namespace vk::combat_test
