/*
 * Drives informationDatabase with scripted menu choices and compares what the terminal recorded,
 * either whole or by telling fragments. Helpers fill a captain, a ship, weapons and missions with
 * fixed values, and the text constants beside them repeat those values as the screens print them,
 * so the two must be changed together. Each test sets up the player, the stations or the rules
 * first, then runs the screens until the choice 9 leaves them or the input ends. In the transcript
 * a cleared screen reads <CLS> and a pause reads <PAUSE>; a pause uses up no line of the script.
 */
#include <gtest/gtest.h>

#include "shell/InfoScreens.h"
#include "shell/ShellTestSupport.h"

namespace vk {
namespace {

using testing::countOf;
using testing::ShellHarness;

// Expected once for every choice read, since the screens return to the menu after each one. The
// closing ">" is the prompt.
const std::string kMenu =
    "Select one of the following options:\n"
    "1) Basic Player Information\n"
    "2) Basic Player Ship Information\n"
    "3) Detailed Player Information\n"
    "4) Detailed Ship Information\n"
    "5) Relationships\n"
    "6) Active Missions\n"
    "7) Inactive Missions\n"
    "8) Player Assets\n"
    "9) Leave Information Database\n"
    ">\n";
// The end of every complete session: the menu a last time, then the clearing that choice 9 causes.
const std::string kLeave = kMenu + "<CLS>\n";
const std::string kPauseClear = "<PAUSE>\n<CLS>\n";

// The values behind kPlayerLines. The rank is not set here, yet the screens are expected to show
// "Private" for this captain.
void makeCaptain(Player& p) {
    p.captainName = "Zed";
    p.CEXPLvl = 1;
    p.CEXP = 12;
    p.CEXPTNL = 4599;
}

// Leaving out the weapon gives a mount holding a default Weapon, which the screens treat as empty.
// The kind is not what the headings print: a "rail" mount is listed under "Installed railgun
// weapons".
Hardpoint mount(int id, const char* kind, Weapon weapon = Weapon{}) {
    Hardpoint hardpoint;
    hardpoint.ID = id;
    hardpoint.Weap_Type = kind;
    hardpoint.weapon = weapon;
    return hardpoint;
}

// The four range numbers go in as minimum, optimal minimum, maximum, optimal maximum, and a laser
// prints them in that order: 10, 20, 40, 30 reads "10(20)-40(30) KM". All six numbers are plain
// ints, so a swapped pair compiles and shows up only in the transcript.
Weapon weapon(const char* name, int minDamage, int maxDamage, int minRange, int minOpt, int maxRange,
              int maxOpt) {
    Weapon w;
    w.Name = name;
    w.MinDamage = minDamage;
    w.MaxDamage = maxDamage;
    w.MinRange = minRange;
    w.MinOptRange = minOpt;
    w.MaxRange = maxRange;
    w.MaxOptRange = maxOpt;
    w.DamageType = "Energy";
    w.ShipClassReq = "Frigate";
    w.TLevel = 2;
    return w;
}

// Osprey: two laser banks (the second empty), one missile turret, one bomb
// hold, no railgun mounts, no heavy weapons bays.
void makeShip(Player& p) {
    p.Name = "Osprey";
    p.Class = "Frigate";
    p.SPoints = 50.0f;
    p.MSPoints = 200.0f;
    p.APoints = 50.0f;
    p.MAPoints = 50.0f;
    p.HPoints = 150.0f;
    p.MHPoints = 200.0f;
    p.MInit = 7;
    // For each kind of mount there is a total, a used count and the list of mounts. They are set
    // by hand and have to agree: LB = 2 and ULB = 1 with one armed and one empty bank give "1
    // laser banks used out of 2".
    p.LB = 2;
    p.ULB = 1;
    p.laserBanks = {mount(0, "laser", weapon("Phaser", 4, 9, 10, 20, 40, 30)), mount(1, "laser")};
    p.MT = 1;
    p.UMT = 1;
    // A missile shows only its maximum range, "900 KM", so the other three range numbers stay 0.
    p.missileTurrets = {mount(0, "missile", weapon("Calamity", 20, 30, 0, 0, 900, 0))};
    p.BH = 1;
    p.UBH = 1;
    Weapon bomb = weapon("Destructor", 50, 80, 0, 0, 0, 0);
    // A bomb prints its weight where the other weapons print a range.
    bomb.Weight = 12;
    bomb.DamageType = "Explosive";
    p.bombHolds = {mount(0, "bomb", bomb)};
}

// The percentages follow from makeShip as current points over maximum: 50 / 200 is 25.00%, 50 / 50
// is 100.00% and 150 / 200 is 75.00%.
const std::string kShipLines =
    "Player Ship Information:\n"
    "Name:\t\t\t\tOsprey\n"
    "Class:\t\t\t\tFrigate\n"
    "Shield Strength:\t\t25.00% (50.00 / 200.00)\n"
    "Armor Strength:\t\t\t100.00% (50.00 / 50.00)\n"
    "Hull Strength:\t\t\t75.00% (150.00 / 200.00)\n";

// Shared by the basic and the detailed player screens, which print these five lines alike.
const std::string kPlayerLines =
    "Name:\t\t\t\t\tZed\n"
    "Rank:\t\t\t\t\tPrivate\n"
    "C.E. Level:\t\t\t\t1\n"
    "CEXP:\t\t\t\t\t12\n"
    "CXP to Next Level:\t\t\t4599\n";

TEST(InfoScreensTest, ZeroShowsTheMenuAgainAndAnOutOfRangeNumberShowsScreenOne) {
    // The 10 is not asked for again. It brings up screen one after the "Invalid option." line, and
    // the 2 that follows is read by the next menu.
    ShellHarness h("0\n10\n2\n9\n");
    makeCaptain(h.game->player);
    makeShip(h.game->player);
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" +                                          // 0
                                  kMenu + "Invalid option.\n<CLS>\n" + "Player Status Information:\n" +
                                  kPlayerLines + kPauseClear +                             // 10
                                  kMenu + "<CLS>\n" + kShipLines + kPauseClear +           // 2
                                  kLeave);                                                 // 9
}

// The transcript is compared whole, so this also fixes the order of the five kinds, and that a
// kind without mounts still prints its count and heading but does not pause. That is why the menu
// follows the heavy weapons heading directly.
TEST(InfoScreensTest, DetailedShipShowsEachMountKindAndPausesOncePerMount) {
    ShellHarness h("4\n9\n");
    makeCaptain(h.game->player);
    makeShip(h.game->player);
    informationDatabase(*h.game);
    const std::string expected =
        kMenu + "<CLS>\n" + kShipLines +
        "Movement Initiative:\t\t7\n"
        "\n"
        "<PAUSE>\n"
        "Weapon Information: \n"
        "1 laser banks used out of 2 used.\n"
        "\n"
        "Installed laser weapons:\n"
        "Name:\t\t\t\t\tPhaser\n"
        "Damage:\t\t\t\t\t4-9\n"
        "Range:\t\t\t\t\t10(20)-40(30) KM\n"
        "Damage Type:\t\t\t\tEnergy\n"
        "Class:\t\t\t\t\tFrigate\n"
        "Technology Level:\t\t\t2\n"
        "\n" +
        kPauseClear + kPauseClear +  // the armed bank, then the empty one
        "1 missile turrets used out of 1 used.\n"
        "\n"
        "Installed missile weapons:\n"
        "Name:\t\t\t\t\tCalamity\n"
        "Damage:\t\t\t\t\t20-30\n"
        "Range:\t\t\t\t\t900 KM\n"
        "Damage Type:\t\t\t\tEnergy\n"
        "Class:\t\t\t\t\tFrigate\n"
        "Technology Level:\t\t\t2\n"
        "\n" +
        kPauseClear +
        "1 bomb holds used out of 1 used.\n"
        "\n"
        "Installed bomb weapons:\n"
        "Name:\t\t\t\t\tDestructor\n"
        "Damage:\t\t\t\t\t50-80\n"
        "Weight:\t\t\t\t\t12\n"
        "Damage Type:\t\t\t\tExplosive\n"
        "Class:\t\t\t\t\tFrigate\n"
        "Technology Level:\t\t\t2\n"
        "\n" +
        kPauseClear +
        "0 railgun mounts used out of 0 used.\n"
        "\n"
        "Installed railgun weapons:\n"
        "0 heavy weapons bays used out of 0 used.\n"
        "\n"
        "Installed heavy weapons weapons:\n" +
        kLeave;
    EXPECT_EQ(h.transcript(), expected);
    // One pause before the weapons, two for the laser banks, one for the missile turret and one
    // for the bomb hold. The empty bank prints nothing but still counts.
    EXPECT_EQ(h.terminal.pauses(), 5);
}

// The career's count reads "1 of 2 in use", a kind the ship has no mount of
// takes one line, and the empty laser bank gets no blank page of its own.
TEST(InfoScreensTest, UnderTheCareerRulesTheMountCountsReadPlainlyAndAnEmptyMountDoesNotPause) {
    ShellHarness h("4\n9\n");
    // The rules are read while the screens run, so they have to be switched before
    // informationDatabase is called.
    h.game->rules = Rules::careerRules();
    makeCaptain(h.game->player);
    makeShip(h.game->player);
    informationDatabase(*h.game);
    const std::string t = h.transcript();
    const std::string laserPart =
        "Weapon Information: \n"
        "Laser banks: 1 of 2 in use.\n"
        "\n"
        "Installed laser weapons:\n"
        "Name:\t\t\t\t\tPhaser\n";
    EXPECT_NE(t.find(laserPart), std::string::npos) << t;
    // The Phaser's last line, a single pause and the missile count must be neighbours. A second
    // pause or a blank page for the empty bank would break the match.
    EXPECT_NE(t.find("Technology Level:\t\t\t2\n\n" + kPauseClear + "Missile turrets: 1 of 1 in use.\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("Bomb holds: 1 of 1 in use.\n"), std::string::npos) << t;
    // Both kinds without mounts take one line each, with no "Installed" heading, and the menu
    // comes next without a pause.
    EXPECT_NE(t.find("Railgun mounts: none.\n\nHeavy weapons bays: none.\n\n"
                     "Select one of the following options:\n"),
              std::string::npos)
        << t;
    // The wording of the written rules must not show anywhere on the screen, not only in the lines
    // checked above.
    EXPECT_EQ(t.find("used out of"), std::string::npos) << t;
    EXPECT_EQ(t.find("weapons weapons"), std::string::npos) << t;
    // One pause before the weapons, one after each of the three weapons.
    EXPECT_EQ(h.terminal.pauses(), 4);
}

// Neither makeCaptain nor makeShip is called: the ship has only the two mounts set here, and its
// points keep their defaults, which the last text check relies on.
TEST(InfoScreensTest, RailgunsUseTheLaserRangeAndHeavyWeaponsTheirTwoLines) {
    ShellHarness h("4\n9\n");
    Player& p = h.game->player;
    p.RM = 1;
    p.URM = 1;
    // The four range numbers all differ, so a wrong order cannot pass: 50, 60, 90, 80 has to read
    // "50(60)-90(80) KM".
    p.railgunMounts = {mount(0, "rail", weapon("Driver", 30, 60, 50, 60, 90, 80))};
    p.HWB = 1;
    p.UHWB = 1;
    p.heavyBays = {mount(0, "heavy", weapon("Lance", 100, 200, 5, 6, 7, 8))};
    informationDatabase(*h.game);
    const std::string t = h.transcript();
    EXPECT_NE(t.find("Installed railgun weapons:\n"
                     "Name:\t\t\t\t\tDriver\n"
                     "Damage:\t\t\t\t\t30-60\n"
                     "Range:\t\t\t\t\t50(60)-90(80) KM\n"),
              std::string::npos)
        << t;
    // A heavy weapon prints the same four numbers twice, as its intensity and as its range, and
    // neither line ends in "KM".
    EXPECT_NE(t.find("1 heavy weapons bays used out of 1 used.\n\n"
                     "Installed heavy weapons weapons:\n"
                     "Name:\t\t\t\t\tLance\n"
                     "Damage:\t\t\t\t\t100-200\n"
                     "Damage Intensity:\t\t\t5(6)-7(8)\n"
                     "Range:\t\t\t\t\t5(6)-7(8)\n"
                     "Damage Type:\t\t\t\tEnergy\n"),
              std::string::npos)
        << t;
    // A ship without any maximum points shows 0% rather than a division by zero.
    EXPECT_NE(t.find("Shield Strength:\t\t0.00% (0.00 / 0.00)\n"), std::string::npos) << t;
    // One pause before the weapons, one for the railgun and one for the heavy weapon. The three
    // kinds without mounts add none.
    EXPECT_EQ(h.terminal.pauses(), 3);
}

TEST(InfoScreensTest, DetailedPlayerShowsKillsAndResourcesInDisplayOrder) {
    ShellHarness h("3\n9\n");
    Player& p = h.game->player;
    makeCaptain(p);
    // The seven kill counts differ from each other, and so do the nine resources below, so two
    // fields exchanged on the screen change the transcript.
    p.FKills = 1;
    p.DKills = 2;
    p.CKills = 3;
    p.BCKills = 4;
    p.BKills = 5;
    p.MKills = 6;
    p.TKills = 7;
    p.Xarn = 200;
    p.Rubies = 120;
    p.Diamonds = 100;
    p.Draconic = 201;
    p.Lithium = 160;
    p.Platinum = 3;
    p.Uranium = 40;
    p.Plutonium = 25;
    p.Nuclear_Waste = 10;
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" + kPlayerLines +
                                  "\n"
                                  "Player Kill Record:\n"
                                  "Frigate Kills:\t\t\t\t1\n"
                                  "Destroyer Kills:\t\t\t2\n"
                                  "Cruiser Kills:\t\t\t\t3\n"
                                  "B. Cruiser Kills:\t\t\t4\n"
                                  "Battleship Kills:\t\t\t5\n"
                                  "Mothership Kills:\t\t\t6\n"
                                  "Titan Kills:\t\t\t\t7\n"
                                  "\n"
                                  "Player Resources:\n"
                                  "Xarn:\t\t\t\t\t200\n"
                                  "Rubies:\t\t\t\t\t120\n"
                                  "Diamonds:\t\t\t\t100\n"
                                  "Draconic:\t\t\t\t201\n"
                                  "Lithium:\t\t\t\t160\n"
                                  "Platinum:\t\t\t\t3\n"
                                  "Uranium:\t\t\t\t40\n"
                                  "Plutonium:\t\t\t\t25\n"
                                  "Nuclear Waste:\t\t\t\t10\n" +
                                  kPauseClear + kLeave);
}

TEST(InfoScreensTest, RelationsWithTheirWordsOrNone) {
    // One script for two visits. Each call of informationDatabase reads a 5 and a 9 and leaves the
    // rest for the next call.
    ShellHarness h("5\n9\n5\n9\n");
    Player& p = h.game->player;
    // One value from each side, to show both words: 80 reads "Allies" and -85 reads "Enemies". The
    // whole list shares a single pause, unlike missions and mounts, which pause after each entry.
    p.Relations = {{"Earth Alliance", 80}, {"Sluikan Imperium", -85}};
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" +
                                  "Player Relations:\n"
                                  "Name:\t\tEarth Alliance\n"
                                  "Affinity:\tAllies (80)\n"
                                  "\n"
                                  "Name:\t\tSluikan Imperium\n"
                                  "Affinity:\tEnemies (-85)\n"
                                  "\n" +
                                  kPauseClear + kLeave);
    // Drops the recorded output of the first visit but not the unread input, so the second visit
    // can be compared from its first menu.
    h.terminal.clearTranscript();
    p.Relations.clear();
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(),
              kMenu + "<CLS>\n" + "Player Relations:\nPlayer has no relations\n" + kPauseClear + kLeave);
}

// Builds a mission with every printed field filled. Only name, type and state vary, because these
// decide which words and which reward line appear; the fixed values are repeated in missionHead
// and kRewardsAfterFirstLine.
Mission mission(const char* name, const char* type, int state) {
    Mission m;
    m.Name = name;
    m.Type = type;
    // The screens turn this number into a word: 0 is "In Progress", 1 "Partially Completed", 2
    // "Completed", and 9, used below as a number without a meaning, gives "Unknown".
    m.Mission_State = state;
    m.Duration = 5;
    m.Difficulty = "Easy";
    m.CBE_Lvl_Req = 2;
    m.Ship_Class_Req = "Frigate";
    m.Item_Req = "No Information";
    m.Locale_Sector = "Sol";
    m.Locale_System = "No Information";
    m.Target_Name = "Raider";
    m.Target_Ship_Class = "Destroyer";
    // Bounty and Xarn are both set on every mission, with different amounts, so the transcript
    // tells which of the two the screen picked.
    m.Bounty = 500;
    m.Xarn_Reward = 100;
    m.Ruby_Reward = 1;
    m.Diamond_Reward = 2;
    m.Draconic_Reward = 3;
    m.Lithium_Reward = 4;
    m.Platinum_Reward = 5;
    m.Uranium_Reward = 6;
    m.Plutonium_Reward = 7;
    m.Nuclear_Waste_Reward = 8;
    m.Item_Reward = "No Reward";
    return m;
}

// The part that active and inactive missions have in common. The state is passed as the expected
// word, not as the number given to mission(), so each test spells out the translation it expects.
std::string missionHead(const char* name, const char* type, const char* state) {
    return std::string("Name:\t\t\t\t") + name + "\n" + "Type:\t\t\t\t" + type + "\n" +
           "State:\t\t\t\t" + state + "\n" +
           "Duration:\t\t\t5\n"
           "Difficulty:\t\t\tEasy\n"
           "\n"
           "Mission Requirements:\n"
           "Required Level:\t\t\t2\n"
           "Required Ship Class:\t\tFrigate\n"
           "Required Equipment:\t\tNo Information\n"
           "\n"
           "Mission Location/Target:\n"
           "Sector:\t\t\t\tSol\n"
           "System:\t\t\t\tNo Information\n"
           "Target Name:\t\t\tRaider\n"
           "Target Ship Class:\t\tDestroyer\n";
}

// The first reward line is left to the tests, since it depends on the mission's type; these nine
// follow it in either case.
const std::string kRewardsAfterFirstLine =
    "Rubies:\t\t\t\t1\n"
    "Diamonds:\t\t\t2\n"
    "Draconic:\t\t\t3\n"
    "Lithium:\t\t\t4\n"
    "Platinum:\t\t\t5\n"
    "Uranium:\t\t\t6\n"
    "Plutonium:\t\t\t7\n"
    "Nuclear Waste:\t\t\t8\n"
    "Equipment:\t\t\tNo Reward\n";

TEST(InfoScreensTest, ActiveMissionsShowTheBountyInPlaceOfXarnForBounties) {
    ShellHarness h("6\n9\n");
    Player& p = h.game->player;
    // The same rewards under two types: the "Bounty" mission has to show "Bounty: 500" and the
    // "Mining" one "Xarn: 100". Each mission ends in its own pause, while the heading is printed
    // once.
    p.Missions = {mission("Hunt", "Bounty", 0), mission("Dig", "Mining", 1)};
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" + "Player's Active Missions:\n" +
                                  missionHead("Hunt", "Bounty", "In Progress") +
                                  "\nMission Rewards:\nBounty:\t\t\t\t500\n" + kRewardsAfterFirstLine +
                                  kPauseClear + missionHead("Dig", "Mining", "Partially Completed") +
                                  "\nMission Rewards:\nXarn:\t\t\t\t100\n" + kRewardsAfterFirstLine +
                                  kPauseClear + kLeave);
}

TEST(InfoScreensTest, InactiveMissionsShowNoRewards) {
    ShellHarness h("7\n9\n");
    Player& p = h.game->player;
    // Both missions carry rewards from mission(), so their absence on the screen comes from the
    // list they are in and not from empty fields.
    p.InactiveMissions = {mission("Dig", "Mining", 2), mission("Odd", "Survey", 9)};
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" + "Player's Inactive Missions:\n" +
                                  missionHead("Dig", "Mining", "Completed") + "\n" + kPauseClear +
                                  missionHead("Odd", "Survey", "Unknown") + "\n" + kPauseClear + kLeave);
}

TEST(InfoScreensTest, BothMissionScreensSayNoActiveMissionsWhenEmpty) {
    // Two screens in one visit: an empty list still pauses and clears, and then the menu comes
    // back for the next choice.
    ShellHarness h("6\n7\n9\n");
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(),
              kMenu + "<CLS>\n" + "Player's Active Missions:\nPlayer has no active missions\n" +
                  kPauseClear + kMenu + "<CLS>\n" +
                  "Player's Inactive Missions:\nPlayer has no active missions\n" + kPauseClear + kLeave);
}

TEST(InfoScreensTest, AssetsLookUpStoredNamesByType) {
    ShellHarness h("8\n9\n");
    std::vector<Station>& stations = h.game->state.stations;
    Station empty;
    empty.Name = "Aria Alpha";
    Station store;
    store.Name = "Boreas Chi";
    // Each entry holds an ID, a number of pieces, an amount this screen does not print, and a
    // type. The names are looked up from ID and type together: ID 1 is "Clone Vat" as an "Item"
    // but "Basic Deflector" as a "Module". The "none" entry has nothing to name, yet it still
    // prints the station's heading and pauses.
    store.inventory = {StationInventoryItem{31, 2, 40.0f, "Weapon"},
                       StationInventoryItem{0, 0, 0.0f, "none"},
                       StationInventoryItem{2, 1, 500.0f, "Ship"},
                       StationInventoryItem{1, 3, 10.0f, "Item"},
                       StationInventoryItem{1, 4, 10.0f, "Module"}};
    // The station without an inventory comes first and must leave no trace: the expected text
    // starts with the second station.
    stations = {empty, store};
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" + "Player Assets and Location\n" +
                                  "Boreas Chi's Inventory:\n"
                                  "Item Name:\t\t\t\tCalamity Lite Standard\n"
                                  "Number of Items:\t\t\t2\n"
                                  "\n" +
                                  kPauseClear + "Boreas Chi's Inventory:\n" + kPauseClear +
                                  "Boreas Chi's Inventory:\n"
                                  "Item Name:\t\t\t\tOsprey\n"
                                  "Number of Items:\t\t\t1\n"
                                  "\n" +
                                  kPauseClear +
                                  "Boreas Chi's Inventory:\n"
                                  "Item Name:\t\t\t\tClone Vat\n"
                                  "Number of Items:\t\t\t3\n"
                                  "\n" +
                                  kPauseClear +
                                  "Boreas Chi's Inventory:\n"
                                  "Item Name:\t\t\t\tBasic Deflector\n"
                                  "Number of Items:\t\t\t4\n"
                                  "\n" +
                                  kPauseClear + kLeave);
}

TEST(InfoScreensTest, AssetsWithoutStationsOrWithoutStoredThings) {
    ShellHarness h("8\n9\n8\n9\n");
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" +
                                  "Player Assets and Location\nPlayer has not visited any stations\n" +
                                  kPauseClear + kLeave);
    h.terminal.clearTranscript();
    // Two visited stations with nothing stored get a different message from having no stations at
    // all, and the message appears once, not once per station.
    h.game->state.stations = {Station{}, Station{}};
    informationDatabase(*h.game);
    EXPECT_EQ(h.transcript(), kMenu + "<CLS>\n" + "Player Assets and Location\n" +
                                  "Player has no assets stored in any station inventory\n" + kPauseClear +
                                  kLeave);
}

TEST(InfoScreensTest, ClosedInputEndsTheScreens) {
    // The script stops without a 9. The screens must let EndOfInput through to the caller, because
    // catching it and asking again could never get an answer.
    ShellHarness h("1\n");
    EXPECT_THROW(informationDatabase(*h.game), EndOfInput);
}

}  // namespace
}  // namespace vk
