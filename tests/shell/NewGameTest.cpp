#include <gtest/gtest.h>

#include "shell/NewGame.h"
#include "shell/ShellTestSupport.h"

namespace vk {
namespace {

using testing::countOf;
using testing::ShellHarness;

// The prompts differ in their last character: the laser menu ends in "> ", the other three in ">".
// The full transcript comparison depends on this, so the strings must not be made uniform.
const char* const kShipMenu =
    "Choose your ship:\n1) Arcon\n2) Osprey\n3) Rifter\n4) Incurses\n5) Morgul\n>";
const char* const kLaserMenu =
    "Choose your laser:\n1) Low-Tech Phaser Array\n2) Ion-Particle Blaster\n"
    "3) 50mm Suspended Coil Laser Cannon\n4) 50mm Omega Cannon Prototype\n"
    "5) 50mm High-Output Ion Blaster\n6) Lightron Blaster\n> ";
const char* const kMissileMenu =
    "Choose your missile:\n31) Calamity Lite Standard\n32) Ravager Lite\n33) Cruise Missile\n"
    "34) Warhawk Advanced Lite\n35) Bloodhawk Lite\n36) Serpent Lite\n>";
const char* const kBombMenu =
    "Choose your bomb:\n102) Destructor\n103) Neopryte\n104) Lite Gettysburg\n"
    "105) Nako Advanced\n>";

// Under the career rules each choice shows its figures from the catalog: a
// ship's points, mounts and initiative in a table, a weapon's damage, range
// and damage type. (The fixture holds only some of the rows.) The choices
// and what they build stay the same.
TEST(NewGameTest, CareerChoicesShowTheirFigures) {
    ShellHarness h("Zed\n2\n3\n33\n104\n");
    h.game->rules = Rules::careerRules();
    newGame(*h.game);
    const std::string text = h.transcript();
    const char* const lines[] = {
        ("Choose your ship:\n"
         "             Shields Armor  Hull Lasers Missiles Bombs Railguns Heavy Init\n"
         "1) Arcon          80    40   150      1        1     1        0     0    5\n"
         "2) Osprey        100    50   200      2        1     1        0     0    7\n"),
        // (One element of two lines: the heading with the first row under it.)
        ("Choose your laser:\n"
         "1) Low-Tech Phaser Array             4-9 dmg, best at 20-30 km, Energy\n"),
        "3) 50mm Suspended Coil Laser Cannon  6-12 dmg, best at 25-35 km, Kinetic\n",
        "31) Calamity Lite Standard           20-30 dmg, up to 900 km, Explosive\n",
        "102) Destructor                      50-80 dmg, planets only, Explosive\n",
    };
    for (const char* part : lines) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    for (const std::string& line : {std::string("1) Arcon"), std::string("3) 50mm")}) {
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos);
        EXPECT_LE(text.find('\n', at) - at, 80u) << line;
    }
    EXPECT_EQ(h.game->player.Name, "Osprey");
    EXPECT_EQ(h.game->player.laserBanks[0].weapon.ID, 3);
    EXPECT_EQ(h.game->player.bombHolds[0].weapon.ID, 104);
}

// Where the rules arm every starting mount, each laser, missile and bomb
// mount of the chosen ship takes the chosen weapon of its kind, and one line
// after the last choice says what the ship carries; the written rules arm
// the first mount of each kind and say nothing.
TEST(NewGameTest, TheStartingShipIsArmedAtEveryMountWhereTheRulesSaySo) {
    for (const bool everyMount : {false, true}) {
        ShellHarness h("Zed\n2\n3\n33\n104\n");
        h.game->rules.armEveryStartingMount = everyMount;
        newGame(*h.game);
        const Player& p = h.game->player;
        ASSERT_EQ(p.Name, "Osprey") << everyMount;
        ASSERT_EQ(p.laserBanks.size(), 2u);
        EXPECT_EQ(p.laserBanks[0].weapon.ID, 3);
        if (everyMount) {
            EXPECT_EQ(p.laserBanks[1].weapon.ID, 3);
        } else {
            EXPECT_TRUE(p.laserBanks[1].isEmpty());
        }
        EXPECT_EQ(p.ULB, everyMount ? 2 : 1);
        ASSERT_EQ(p.missileTurrets.size(), 1u);
        EXPECT_EQ(p.missileTurrets[0].weapon.ID, 33);
        EXPECT_EQ(p.UMT, 1);
        EXPECT_EQ(p.bombHolds[0].weapon.ID, 104);
        EXPECT_EQ(p.UBH, 1);
        const std::string line =
            "Your Osprey leaves the yard with every mount armed: 2 x 50mm Suspended Coil\n"
            "Laser Cannon, 1 x Cruise Missile, 1 x Lite Gettysburg.\n";
        const std::string text = h.transcript();
        EXPECT_EQ(countOf(text, "leaves the yard"), everyMount ? 1 : 0) << text;
        if (everyMount) {
            // After the bomb menu, before anything else is shown.
            EXPECT_NE(text.find("\n<CLS>\n" + line), std::string::npos) << text;
            EXPECT_EQ(text.substr(text.size() - line.size()), line);
        }
    }
}

// Under the career rules "1x" at the ship choice is no choice: message 5,
// and the menu asks again. The rule follows the game's rules as they are
// now, as after a load of a career game.
TEST(NewGameTest, ACareerChoiceWithLettersAfterTheNumberIsAskedAgain) {
    ShellHarness h("Zed\n1x\n2\n3\n33\n104\n");
    h.game->rules = Rules::careerRules();
    newGame(*h.game);
    const std::string text = h.transcript();
    EXPECT_EQ(h.game->player.Name, "Osprey");
    EXPECT_EQ(h.game->player.laserBanks[0].weapon.ID, 3);
    EXPECT_EQ(h.game->player.missileTurrets[0].weapon.ID, 33);
    EXPECT_EQ(h.game->player.bombHolds[0].weapon.ID, 104);
    EXPECT_EQ(countOf(text, "Invalid option."), 1) << text;
    const std::size_t refused = text.find("Invalid option.\n");
    ASSERT_NE(refused, std::string::npos);
    EXPECT_LT(refused, text.find("Choose your laser:")) << text;
}

TEST(NewGameTest, TheConsoleReadsNumbersWholeOnlyWhileTheGameRulesSaySo) {
    ShellHarness h("3x\n3x\n3x\n");
    EXPECT_EQ(h.console.readInt(), 3);  // the written rules: the digits, "x" left
    EXPECT_EQ(h.console.readInt(), std::nullopt);
    h.game->rules = Rules::careerRules();
    EXPECT_EQ(h.console.readInt(), std::nullopt);
    h.game->rules.wholeNumberEntries = false;
    EXPECT_EQ(h.console.readInt(), 3);
}

// The starting choices arm lasers, missiles and bombs only. A hull with a
// railgun mount or a heavy weapons bay leaves with it empty, and the line
// says so instead of claiming every mount.
TEST(NewGameTest, TheArmedLineNamesTheMountsTheChoicesLeaveEmpty) {
    struct Case {
        const char* ship;
        const char* line;
    };
    const Case cases[] = {
        {"3",
         "Your Rifter leaves the yard with every laser, missile and bomb mount armed: 2 x\n"
         "50mm Suspended Coil Laser Cannon, 1 x Cruise Missile, 1 x Lite Gettysburg. Its\n"
         "railgun mount is empty until you buy a weapon for it.\n"},
        {"5",
         "Your Morgul leaves the yard with every laser, missile and bomb mount armed: 2 x\n"
         "50mm Suspended Coil Laser Cannon, 2 x Cruise Missile, 1 x Lite Gettysburg. Its\n"
         "heavy weapons bay is empty until you buy a weapon for it.\n"},
    };
    for (const Case& c : cases) {
        ShellHarness h(std::string("Zed\n") + c.ship + "\n3\n33\n104\n");
        // Two more hulls: Name, Description, Class, S, A, H, WHP, LB, MT, RM,
        // HWB, BH, MInit, TLevel, cargo, prices.
        vk::testing::runSql(h.folder.file("vkDatabase.sqlite"),
               "Insert Into Ship_Data Values"
               " (3, 'Rifter', '', 'Frigate', 35, 85, 120, 5, 2, 1, 1, 0, 1, 11, 1, 0,0,0,0,0,0, 0,0,0,0,0,0,0,0),"
               " (5, 'Morgul', '', 'Frigate', 45, 95, 135, 6, 2, 2, 0, 1, 1, 9, 1, 0,0,0,0,0,0, 0,0,0,0,0,0,0,0);");
        h.game->rules.armEveryStartingMount = true;
        newGame(*h.game);
        const std::string text = h.transcript();
        EXPECT_EQ(countOf(text, "leaves the yard"), 1) << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
}

TEST(NewGameTest, ScriptedNewGameBuildsTheStartingCaptain) {
    ShellHarness h("Zed\n2\n3\n33\n104\n");
    newGame(*h.game);
    const Player& p = h.game->player;

    // After each valid menu answer comes a line end and then a clear, with no message in between;
    // an extra "Invalid option." anywhere would break this comparison.
    const std::string expected = std::string("Please enter your name: \n> \n\n") + kShipMenu +
                                 "\n<CLS>\n" + kLaserMenu + "\n<CLS>\n" + kMissileMenu +
                                 "\n<CLS>\n" + kBombMenu + "\n<CLS>\n";
    EXPECT_EQ(h.transcript(), expected);

    EXPECT_EQ(p.captainName, "Zed");
    EXPECT_EQ(p.captainRank, "Private");
    EXPECT_EQ(p.affiliation, "Earth Alliance");

    // Ship 2 with its mounts, and one weapon of each kind in the first mount.
    EXPECT_EQ(p.Name, "Osprey");
    EXPECT_EQ(p.Class, "Frigate");
    EXPECT_FLOAT_EQ(p.SPoints, 100.0f);
    EXPECT_FLOAT_EQ(p.MHPoints, 200.0f);
    // The ship brings two laser banks but only one laser is chosen, so the second bank must exist
    // and stay empty.
    ASSERT_EQ(p.laserBanks.size(), 2u);
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 3);
    EXPECT_EQ(p.laserBanks[0].weapon.Name, "50mm Suspended Coil Laser Cannon");
    EXPECT_TRUE(p.laserBanks[1].isEmpty());
    ASSERT_EQ(p.missileTurrets.size(), 1u);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 33);
    ASSERT_EQ(p.bombHolds.size(), 1u);
    EXPECT_EQ(p.bombHolds[0].weapon.ID, 104);
    // Each of these is 1, in line with the single filled mount of its kind, even though there are
    // two laser banks.
    EXPECT_EQ(p.ULB, 1);
    EXPECT_EQ(p.UMT, 1);
    EXPECT_EQ(p.UBH, 1);
    EXPECT_EQ(p.Max_Weapon_Spreads, 9);

    // Starting resources, Platinum untouched.
    EXPECT_EQ(p.Xarn, 200);
    EXPECT_EQ(p.Rubies, 120);
    EXPECT_EQ(p.Diamonds, 100);
    EXPECT_EQ(p.Draconic, 200);
    EXPECT_EQ(p.Lithium, 160);
    EXPECT_EQ(p.Platinum, 0);
    EXPECT_EQ(p.Uranium, 40);
    EXPECT_EQ(p.Plutonium, 25);
    EXPECT_EQ(p.Nuclear_Waste, 10);

    EXPECT_EQ(p.CEXPLvl, 1);
    EXPECT_EQ(p.CEXP, 0);
    EXPECT_EQ(p.CEXPTNL, 4599);

    ASSERT_EQ(p.Missions.size(), 1u);
    EXPECT_EQ(p.Missions[0].ID, 3);
    EXPECT_EQ(p.Missions[0].Name, "First Patrol");
    EXPECT_EQ(p.Missions[0].Mission_State, 0);
    EXPECT_TRUE(p.InactiveMissions.empty());

    ASSERT_EQ(p.Relations.size(), 3u);
    EXPECT_EQ(p.Relations[0].Relation_Name, "Earth Alliance");
    EXPECT_EQ(p.Relations[0].Relation_Affinity, 80);
    EXPECT_EQ(p.Relations[1].Relation_Name, "Juslorth Empire");
    EXPECT_EQ(p.Relations[1].Relation_Affinity, -100);
    EXPECT_EQ(p.Relations[2].Relation_Name, "Sluikan Imperium");
    EXPECT_EQ(p.Relations[2].Relation_Affinity, -85);
    EXPECT_TRUE(p.Wingmen.empty());
}

TEST(NewGameTest, InvalidNumbersFallBackToEachMenusFirstEntry) {
    struct Case {
        const char* input;
    };
    // Just outside each menu's range, and entries that are no number at all.
    const Case cases[] = {
        {"Zed\n0\n7\n30\n101\n"},
        {"Zed\n6\n0\n37\n106\n"},
        {"Zed\nx\n-1\n5\n31\n"},
    };
    for (const Case& c : cases) {
        ShellHarness h(c.input);
        newGame(*h.game);
        const Player& p = h.game->player;
        const std::string t = h.transcript();
        EXPECT_EQ(p.Name, "Arcon") << c.input;
        ASSERT_EQ(p.laserBanks.size(), 1u) << c.input;
        EXPECT_EQ(p.laserBanks[0].weapon.ID, 1) << c.input;
        EXPECT_EQ(p.missileTurrets[0].weapon.ID, 31) << c.input;
        EXPECT_EQ(p.bombHolds[0].weapon.ID, 102) << c.input;
        // Four messages for four bad answers: each menu reports once and takes its first entry
        // without asking again, so the next line still belongs to the next menu.
        EXPECT_EQ(countOf(t, "Invalid option.\n<CLS>\n"), 4) << c.input;
    }
}

// Under the career rules a choice the menu does not offer is asked again
// (message 5 each time) instead of handing the player the first entry, and
// the content's word for plain damage is shown as "plain".
TEST(NewGameTest, CareerChoicesAskAgainAfterAnEntryTheMenuDoesNotOffer) {
    ShellHarness h("Zed\n0\nx\n2\n7\n3\n1\n33\n101\n106\n104\n");
    h.game->rules = Rules::careerRules();
    newGame(*h.game);
    const std::string t = h.transcript();
    const Player& p = h.game->player;
    EXPECT_EQ(p.Name, "Osprey");
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 3);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 33);
    EXPECT_EQ(p.bombHolds[0].weapon.ID, 104);
    // 0, x and 7 at the ships, 1 at the missiles (they are numbered from
    // 31), 101 and 106 at the bombs.
    EXPECT_EQ(countOf(t, "Invalid option.\n"), 6) << t;
    // Each refusal is followed by the same prompt, not by the next menu.
    EXPECT_EQ(countOf(t, "Choose your ship:"), 1);
    EXPECT_EQ(countOf(t, "Invalid option.\n>"), 6) << t;
    EXPECT_NE(t.find("33) Cruise Missile                   25-35 dmg, up to 1000 km, plain\n"), std::string::npos)
        << t;
}

TEST(NewGameTest, OnlyTheFirstWordOfTheNameIsKeptAndTheRestFeedsTheShipMenu) {
    // "Zed Rho" leaves "Rho" for the ship menu: no number, so message 5 and
    // ship 1; the following lines answer the weapon menus.
    ShellHarness h("Zed Rho\n3\n33\n104\n");
    newGame(*h.game);
    const Player& p = h.game->player;
    EXPECT_EQ(p.captainName, "Zed");
    EXPECT_EQ(p.Name, "Arcon");
    EXPECT_EQ(p.laserBanks[0].weapon.ID, 3);
    EXPECT_EQ(p.missileTurrets[0].weapon.ID, 33);
    EXPECT_EQ(p.bombHolds[0].weapon.ID, 104);
    // A single message shows that only the ship menu was upset by the leftover word and that the
    // later answers stayed in step.
    EXPECT_EQ(countOf(h.transcript(), "Invalid option.\n"), 1);
}

TEST(NewGameTest, TheNameIsTakenWithoutControlCharactersAndAtMostFortyCharacters) {
    const std::string forty = "Abcdefghijklmnopqrstuvwxyzabcdefghijklmn";
    struct Case {
        std::string typed;
        std::string name;
    };
    // Only the control characters go; the printable rest of an escape sequence stays, as in "[2J".
    // The literal before "Ann" is split because \x01 would otherwise take the A as another hex
    // digit. In the letter case, 3 characters plus 45 make 48, and the cut keeps 3 + 37 = 40,
    // which is 41 bytes. A word made only of control characters gives an empty name and is not
    // asked for again.
    const Case cases[] = {
        {"Zed\x1b[2J\x1b]0;owned\x07", "Zed[2J]0;owned"},
        {"\x7f\x01" "Ann\x02", "Ann"},
        {forty + "XYZ", forty},
        // Forty characters, not forty bytes: each "\xc3\xab" is one letter.
        {std::string(45, 'e').replace(0, 0, "Zo\xc3\xab"), "Zo\xc3\xab" + std::string(37, 'e')},
        {"\x1b\x1b", ""},
    };
    for (const Case& c : cases) {
        ShellHarness h(c.typed + "\n2\n3\n33\n104\n");
        newGame(*h.game);
        EXPECT_EQ(h.game->player.captainName, c.name) << c.typed;
        // The rest of the entries still answer their menus.
        EXPECT_EQ(h.game->player.Name, "Osprey") << c.typed;
        EXPECT_EQ(h.game->player.bombHolds[0].weapon.ID, 104) << c.typed;
    }
}

}  // namespace
}  // namespace vk
