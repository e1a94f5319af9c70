// The tactical picture of a career ship battle and the move menu's effects
// say what the damage rules and the movement rules will do: a weapon the
// picture counts in best range does its full damage, one it does not count
// does plain or no damage, and a move does to the distance and the counts
// what its menu line said. The worst case (the largest hull with every
// mount armed, the largest fleet, three wingmen, long names) fits an 80x24
// screen with the status lines and the battle menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/CombatText.h"
#include "battle/Damage.h"
#include "battle/Movement.h"
#include "battle/ShipBattle.h"
#include "battle/Tactics.h"
#include "game/Game.h"
#include "platform/ScriptedTerminal.h"
#include "platform/Terminal.h"

namespace vk {
namespace {

using test::BattleFixture;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A ship of catalog type `shipId` with every mount of each kind armed with
// the given weapon (0: left empty).
void arm(Game& game, Ship& ship, int shipId, int laser, int missile, int rail, int heavy, int bomb = 0) {
    buildShip(ship, game.data.shipData, shipId);
    auto fill = [&](int count, int weapon, const char* kind) {
        for (int i = 0; i < count && weapon > 0; ++i) installWeapon(ship, game.data.weaponData, weapon, kind);
    };
    fill(ship.LB, laser, "laser");
    fill(ship.MT, missile, "missile");
    fill(ship.RM, rail, "rail");
    fill(ship.HWB, heavy, "heavy");
    fill(ship.BH, bomb, "bomb");
    ship.Max_Weapon_Spreads = 9;
    ship.battleState = "In Battle";
}

TEST(RangeFitTest, EachKindByItsRangeRule) {
    Weapon laser;
    laser.MinOptRange = 30;
    laser.MaxOptRange = 70;
    laser.MaxRange = 180;
    Weapon missile;
    missile.MaxRange = 85;
    Weapon other;
    struct Case {
        WeaponType type;
        const Weapon* weapon;
        float distance;
        RangeFit expected;
    };
    const Case cases[] = {
        {WeaponType::Laser, &laser, 29.99f, RangeFit::Reach}, {WeaponType::Laser, &laser, 30.0f, RangeFit::Best},
        {WeaponType::Laser, &laser, 70.0f, RangeFit::Best},   {WeaponType::Laser, &laser, 70.01f, RangeFit::Reach},
        {WeaponType::Laser, &laser, 500.0f, RangeFit::Reach}, {WeaponType::Missile, &missile, 0.0f, RangeFit::Best},
        {WeaponType::Missile, &missile, 84.99f, RangeFit::Best}, {WeaponType::Missile, &missile, 85.0f, RangeFit::Out},
        {WeaponType::Rail, &other, 1000.0f, RangeFit::Best},  {WeaponType::Heavy, &other, 0.0f, RangeFit::Best},
        {WeaponType::Bomb, &other, 0.0f, RangeFit::Out},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rangeFit(c.type, *c.weapon, c.distance), c.expected)
            << kindCode(c.type) << " at " << c.distance;
}

// For every distance from 0 to 190 km (whole and between), each weapon of a
// ship with one of each kind is fired alone: a weapon the picture counts in
// best range does its full damage (a laser double), one it does not count
// does plain damage (a laser) or none (a missile).
TEST(TacticsTest, TheCountsInBestRangeAreWhatTheVolleyDoes) {
    BattleFixture f;  // every roll 0: each weapon rolls its minimum
    Game& game = f.game;
    Ship shooter;
    buildShip(shooter, game.data.shipData, 5);  // Morgul: lasers, missiles, a heavy bay
    installWeapon(shooter, game.data.weaponData, 1, "laser");    // 17-25, best 30-70
    installWeapon(shooter, game.data.weaponData, 31, "missile");  // 25-36, range 85
    installWeapon(shooter, game.data.weaponData, 141, "heavy");   // 34-62, no range rule
    struct Kind {
        const char* word;
        std::size_t index;  // in BestRange
        float full, plain;
    };
    const Kind kinds[] = {{"laser", 0, 34.0f, 17.0f}, {"missile", 1, 25.0f, 0.0f}, {"heavy", 3, 34.0f, 34.0f}};
    int seenBest[3] = {}, seenOther[3] = {};
    for (int d = 0; d <= 190; ++d) {
        for (int off : {0, 1}) {
            Ship target;
            buildShip(target, game.data.shipData, 43);
            target.position = {d, off, 0};
            const float distance = shipDistance(shooter, target);
            const BestRange range = bestRangeAt(shooter, distance);
            for (int k = 0; k < 3; ++k) {
                const Kind& kind = kinds[k];
                ShipFight fight(game);
                fight.fireList = {SpreadEntry{0, kind.word}};
                computeShipVolley(fight, shooter, target);
                const bool best = range.best[kind.index] == 1;
                EXPECT_EQ(range.armed[kind.index], 1);
                EXPECT_EQ(fight.volley.volleyDamage, best ? kind.full : kind.plain) << kind.word << " at " << distance;
                ++(best ? seenBest : seenOther)[k];
            }
        }
    }
    // Both sides of each range rule were met (heavy weapons have only one).
    EXPECT_GT(seenBest[0], 0);
    EXPECT_GT(seenOther[0], 0);
    EXPECT_GT(seenBest[1], 0);
    EXPECT_GT(seenOther[1], 0);
    EXPECT_EQ(seenOther[2], 0);
}

// What a move menu line says: the distance after and the counts in best
// range before and after, both ways.
struct Promise {
    float before = 0, after = 0;
    int yours0 = 0, yours1 = 0, its0 = 0, its1 = 0;
};

Promise promiseOf(const std::string& line) {
    Promise p;
    const std::size_t at = line.find(", ");
    EXPECT_NE(at, std::string::npos) << line;
    const int read = std::sscanf(line.c_str() + at, ", %f -> %f km; yours %d -> %d, its %d -> %d", &p.before,
                                 &p.after, &p.yours0, &p.yours1, &p.its0, &p.its1);
    EXPECT_EQ(read, 6) << line;
    return p;
}

// Each direction of the move menu, then that move made with all the
// kilometers: the distance, the counts and the picture afterwards are what
// the line promised.
TEST(TacticsTest, EachMoveDoesWhatItsMenuLineSays) {
    struct Case {
        Position captain, enemy;
    };
    // The captain's lasers are best at 30-70 km, the enemy's missiles reach
    // 85 km; the Osprey moves 16 km a turn.
    const Case cases[] = {
        {{0, 0, 0}, {0, 78, 0}},   // forward brings the lasers in
        {{0, 0, 0}, {0, 24, 5}},   // too close for the lasers
        {{10, -3, 7}, {-40, 60, 30}},
        {{0, 0, 0}, {90, 0, 0}},   // out of the enemy's missile range
    };
    for (const Case& c : cases) {
        for (int direction = 1; direction <= 6; ++direction) {
            BattleFixture f(std::to_string(direction) + "\n16\n");
            Game& game = f.game;
            game.rules = Rules::careerRules();
            Player& captain = game.player;
            arm(game, captain, 2, 1, 33, 0, 0);  // Osprey: Low-Tech Phaser Array, Cruise Missile
            captain.captainName = "Hero";
            captain.position = c.captain;
            Ship enemy;
            arm(game, enemy, 1, 2, 31, 0, 0);  // Arcon: Ion-Particle Blaster, Calamity Lite Standard
            enemy.captainName = "Dravak";
            enemy.position = c.enemy;
            const float start = shipDistance(captain, enemy);
            EXPECT_TRUE(playerMove(game, captain, enemy, 2));
            const std::vector<std::string> lines = linesOf(f.transcript());
            const std::string heading = "Moving all 16 km: distance to Target 2, weapons in best range (yours, its)";
            ASSERT_NE(std::find(lines.begin(), lines.end(), heading), lines.end()) << f.transcript();
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(std::to_string(direction) + ") ", 0) == 0;
            });
            ASSERT_NE(line, lines.end());
            EXPECT_LE(line->size(), 80u);
            const Promise p = promiseOf(*line);
            EXPECT_EQ(p.before, start) << *line;
            EXPECT_EQ(p.yours0, bestRangeAt(captain, start).bestTotal()) << *line;
            EXPECT_EQ(p.its0, bestRangeAt(enemy, start).bestTotal()) << *line;
            const float now = shipDistance(captain, enemy);
            EXPECT_EQ(p.after, now) << *line;
            EXPECT_NE(line->find(p.after < p.before ? ": closer, " : ": further, "), std::string::npos) << *line;
            EXPECT_EQ(p.yours1, bestRangeAt(captain, now).bestTotal()) << *line;
            EXPECT_EQ(p.its1, bestRangeAt(enemy, now).bestTotal()) << *line;
            // The picture of the next battle menu agrees.
            const std::vector<std::string> picture =
                tacticalPicture(captain, {PictureShip{&enemy, 2, true, false}});
            ASSERT_EQ(picture.size(), 4u);
            EXPECT_NE(picture[1].find(twoDecimals(now) + " km"), std::string::npos) << picture[1];
            const BestRange yours = bestRangeAt(captain, now);
            const BestRange its = bestRangeAt(enemy, now);
            EXPECT_EQ(picture[2], "  your weapons in best range: lasers " + std::to_string(yours.best[0]) +
                                      "/1, missiles " + std::to_string(yours.best[1]) + "/2");
            EXPECT_EQ(picture[3], "  its weapons in best range of you: lasers " + std::to_string(its.best[0]) +
                                      "/2, missiles " + std::to_string(its.best[1]) + "/1");
            EXPECT_EQ(yours.bestTotal(), p.yours1);
        }
    }
}


// The largest hull with every mount armed, against the largest fleet of
// the same hull and with three wingmen of it, every captain with a long
// name, some disabled: every line within 80 columns, two lines per enemy
// (both sides' weapons share one) and one per wingman under one heading,
// every kind of weapon counted. Three enemies take three lines each.
TEST(TacticsTest, TheWorstCasePictureKeepsToEightyColumnsAndTwelveLines) {
    BattleFixture f;
    Game& game = f.game;
    auto titan = [&](const std::string& name, Position at) {
        Player ship;
        arm(game, ship, 43, 30, 93, 140, 155, 124);
        ship.captainName = name;
        ship.position = at;
        return ship;
    };
    const Player captain = titan("Hero", {-50, -50, -50});
    std::vector<Player> enemies, wingmen;
    for (int i = 0; i < 4; ++i)
        enemies.push_back(titan("Vorsk-Agamarrhen the Unrelenting of House " + std::to_string(i), {50, 50, 50 - i}));
    for (int i = 0; i < 3; ++i)
        wingmen.push_back(titan("Ardo-Bexalinth Cato-Vurrenhagen Dravak " + std::to_string(i), {-45, -50, -50 + i}));
    enemies[2].disabled = true;
    enemies[3].SPoints = 1234567.0f;  // a hull from a save with points to spare
    std::vector<PictureShip> ships;
    for (int i = 0; i < 4; ++i) ships.push_back(PictureShip{&enemies[static_cast<std::size_t>(i)], i + 1, i == 1, false});
    for (const Player& w : wingmen) ships.push_back(PictureShip{&w, 0, false, true});
    const std::vector<std::string> lines = tacticalPicture(captain, ships);
    std::string all;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
        all += line + "\n";
    }
    ASSERT_EQ(lines.size(), 12u) << all;
    EXPECT_EQ(lines[0].rfind("Tactical picture", 0), 0u) << all;
    // The letters the heading explains, with all four kinds on both sides.
    EXPECT_NE(lines[0].find("L laser"), std::string::npos) << all;
    for (std::size_t enemy = 0; enemy < 4; ++enemy) {
        const std::string& name = lines[1 + 2 * enemy];
        const std::string& weapons = lines[2 + 2 * enemy];
        EXPECT_NE(name.find(std::to_string(enemy + 1)), std::string::npos) << all;
        EXPECT_NE(name.find(twoDecimals(shipDistance(captain, enemies[enemy])) + " km"), std::string::npos) << all;
        EXPECT_EQ(weapons, "  in best range: your L 0/10 M 0/10 R 4/4 H 4/4; its L 0/10 M 0/10 R 4/4 H 4/4");
    }
    EXPECT_NE(lines[3].find("(aimed)") == std::string::npos ? lines[3].find("T2*") : 0u, std::string::npos) << all;
    EXPECT_NE(lines[5].find("dis"), std::string::npos) << all;
    for (std::size_t w = 0; w < 3; ++w) EXPECT_EQ(lines[9 + w].rfind("W", 0), 0u) << all;

    ships.erase(ships.begin() + 3);  // three enemies, three wingmen
    const std::vector<std::string> split = tacticalPicture(captain, ships);
    ASSERT_EQ(split.size(), 13u);
    for (const std::string& line : split) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(split[2], "  your weapons in best range: L 0/10 M 0/10 R 4/4 H 4/4");
    EXPECT_EQ(split[3], "  its weapons in best range of you: L 0/10 M 0/10 R 4/4 H 4/4");
}

// A frigate against a frigate: the roomy form, in words, each side's
// weapons on a line of their own.
TEST(TacticsTest, ASmallFightReadsInWords) {
    BattleFixture f;
    Game& game = f.game;
    Player captain;
    arm(game, captain, 1, 1, 31, 0, 0);
    captain.captainName = "Hero";
    Ship enemy;
    arm(game, enemy, 3, 2, 31, 126, 0);
    enemy.captainName = "Dravak";
    enemy.position = {0, 47, 0};
    enemy.APoints = 60.5f;
    Player wingman;
    arm(game, wingman, 6, 10, 0, 0, 0);
    wingman.captainName = "Bexa";
    wingman.position = {3, 4, 0};
    const std::vector<std::string> lines =
        tacticalPicture(captain, {PictureShip{&enemy, 1, true, false}, PictureShip{&wingman, 0, false, true}});
    const std::vector<std::string> expected = {
        "Tactical picture. In best range a laser does double damage, a missile hits.",
        "Target 1 (aimed): Dravak, 47.00 km, shields 35, armor 60, hull 120/120",
        "  your weapons in best range: lasers 2/2, missiles 1/1",
        "  its weapons in best range of you: lasers 2/2, missiles 1/1, railguns 1/1",
        "Wingman Bexa: 5.00 km, shields 90, armor 180, hull 260/260",
    };
    EXPECT_EQ(lines, expected);
}

// A whole career battle at 80x24 on a watched screen: an admiral in the
// largest hull, every mount armed, with three wingmen in it, meets a fleet
// of four. The picture, both status lines and the battle menu stand on one
// screen: no wait for a key among them and at most 24 rows.
TEST(TacticsTest, ThePictureTheStatusLinesAndTheMenuShareOneScreen) {
    ScriptedTerminal terminal("y\n2\n", ScreenSize{24, 80});
    Console console(terminal);
    test::QueuedRandom random({test::forRoll(1000)}, 7);  // a fleet of four
    FixedClock clock(0);
    Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "battle-test-log.txt"},
              Rules::careerRules());
    Player& p = game.player;
    arm(game, p, 43, 30, 93, 140, 155, 124);
    p.captainName = "Hero";
    p.captainRank = "Admiral";
    p.CEXPLvl = 70;
    p.CEXPTNL = 1 << 30;
    for (const char* name : {"Ardo-Bexalinth", "Cato-Vurrenhagen", "Dravak-Istelmarr"}) {
        Player w;
        arm(game, w, 43, 30, 93, 140, 155, 124);
        w.captainName = name;
        w.captainRank = "Admiral";
        p.Wingmen.push_back(w);
    }
    EXPECT_THROW(ShipBattle(game), EndOfInput);
    const std::string text = terminal.transcript();
    const std::size_t start = text.rfind("Tactical picture");
    ASSERT_NE(start, std::string::npos) << text;
    const std::size_t end = text.find("6) Retreat\n> ", start);
    ASSERT_NE(end, std::string::npos) << text.substr(start);
    const std::string screen = text.substr(start, end + 12 - start);
    EXPECT_EQ(screen.find(ScriptedTerminal::kMoreMarker), std::string::npos) << screen;
    const std::vector<std::string> lines = linesOf(screen);
    EXPECT_LE(lines.size(), 24u) << screen;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    for (const char* part : {"Target 1", "Target 2", "Target 3", "Target 4", "Wingman Ardo-Bexalinth",
                             "Wingman Cato-Vurrenhagen", "Wingman Dravak-Istelmarr", "Wingmen hull:",
                             "1) Attack Targeted Ship", "2) Change Target", "5) Move the Ship"})
        EXPECT_NE(screen.find(part), std::string::npos) << part << "\n" << screen;
}

// The starting captain, invincible, against one ship: the fight follows the
// captain's orders.
struct OneShipFight : BattleFixture {
    OneShipFight(std::string input, bool career) : BattleFixture(std::move(input)) {
        if (career) game.rules = Rules::careerRules();
        test::startingCaptain(game);
        test::makeInvincible(game.player);
    }
    // The text from the n-th battle menu (0 the first) to the next one.
    std::string menu(std::size_t n) const {
        const std::string text = transcript();
        std::size_t at = 0;
        for (std::size_t i = 0; i <= n; ++i) {
            at = text.find("1) Attack Targeted Ship\n", at + 1);
            if (at == std::string::npos) return "";
        }
        const std::size_t next = text.find("1) Attack Targeted Ship\n", at + 1);
        return text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
};

// Under the career rules the move menu leaves the captain his attack: read
// and left, it can be opened again; after a move the battle menu comes back
// without "5) Move the Ship" (a 5 is refused and the menu asked again), and
// the attack ends the turn.
// Under the written rules leaving the move menu ends the turn, and the enemy
// acts before the next battle menu.
TEST(TacticsTest, AMoveLeavesTheCaptainHisAttackUnderTheCareerRules) {
    {
        OneShipFight f("y\n2\n5\n7\n5\n2\n3\n7\n5\n1\n1\n", true);
        EXPECT_EQ(ShipBattle(f.fight), BattleResult::Won);
        EXPECT_NE(f.menu(1).find(f.message(37)), std::string::npos);  // the move was made
        EXPECT_NE(f.menu(0).find("5) Move the Ship\n"), std::string::npos);
        EXPECT_NE(f.menu(1).find("5) Move the Ship\n"), std::string::npos);
        const std::string afterMove = f.menu(2);
        EXPECT_EQ(afterMove.find("5) Move the Ship\n"), std::string::npos) << afterMove;
        EXPECT_NE(afterMove.find(f.message(5)), std::string::npos) << afterMove;  // the 5 refused
        // The menu is asked again, still without the move, and the 1 attacks.
        const std::string askedAgain = f.menu(3);
        EXPECT_EQ(askedAgain.find("5) Move the Ship\n"), std::string::npos) << askedAgain;
        EXPECT_NE(askedAgain.find("1) Fire all weapons\n"), std::string::npos) << askedAgain;
        EXPECT_NE(askedAgain.find("has destroyed"), std::string::npos) << askedAgain;
        // No enemy turn between the captain's menus of that turn.
        for (std::size_t n : {0u, 1u}) EXPECT_EQ(f.menu(n).find("damage to Hero"), std::string::npos) << f.menu(n);
    }
    {
        OneShipFight f("y\n2\n5\n7\n1\n1\n", false);
        EXPECT_EQ(ShipBattle(f.fight), BattleResult::Won);
        EXPECT_NE(f.menu(0).find("damage to Hero"), std::string::npos) << f.transcript();
        EXPECT_NE(f.menu(1).find("5) Move the Ship\n"), std::string::npos);
        EXPECT_EQ(f.transcript().find("Tactical picture"), std::string::npos);
        EXPECT_EQ(f.transcript().find("Moving all"), std::string::npos);
    }
}

// A ship line gives way step by step: words, then one label with the hull's
// maximum, then without it (short numbers from 10,000 on), then the short
// target mark with the name cut.
TEST(TacticsTest, AShipLineGivesWayStepByStep) {
    struct Case {
        std::string name;
        float shields, armor, hull, maxHull;
        std::string expected;
    };
    const Case cases[] = {
        {"Dravak", 30, 75, 110, 110, "Target 1 (aimed): Dravak, 47.00 km, shields 30, armor 75, hull 110/110"},
        {"Graessenax", 1300, 2000, 2800, 2800,
         "Target 1 (aimed): Graessenax, 47.00 km, S/A/H 1,300/2,000/2,800 of 2,800"},
        {"Veldravakov Ostdravak", 740, 1120, 1500, 1500,
         "Target 1 (aimed): Veldravakov Ostdravak, 47.00 km, S/A/H 740/1,120/1,500"},
        {"Marvynine Dravakul", 13500, 14000, 17500, 17500,
         "Target 1 (aimed): Marvynine Dravakul, 47.00 km, S/A/H 13.5k/14.0k/17.5k"},
        {std::string(70, 'x'), 30, 75, 110, 110, "T1* " + std::string(49, 'x') + ".. 47.00 km S/A/H 30/75/110"},
    };
    BattleFixture f;
    Player captain;
    arm(f.game, captain, 1, 1, 0, 0, 0);
    for (const Case& c : cases) {
        Ship enemy;
        enemy.captainName = c.name;
        enemy.position = {0, 47, 0};
        enemy.SPoints = c.shields;
        enemy.APoints = c.armor;
        enemy.HPoints = c.hull;
        enemy.MHPoints = c.maxHull;
        const std::vector<std::string> lines = tacticalPicture(captain, {PictureShip{&enemy, 1, true, false}});
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.expected);
        EXPECT_LE(lines[1].size(), 80u);
    }
}

}  // namespace
}  // namespace vk
