#include "shell/NewGame.h"

#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "model/Catalog.h"
#include "model/MissionRules.h"
#include "model/Saturating.h"
#include "game/Amounts.h"
#include "game/Game.h"
#include "platform/ControlCharacters.h"

namespace vk {

namespace {

// The number is written twice, here and inside the text, and the two must agree: the player reads
// the text, but the choice is checked and looked up by number.
struct MenuLine {
    int number;
    std::string_view text;
};

// Entries must stay in ascending order without gaps, because equipmentMenu tests a choice against
// only the first and last numbers.
constexpr MenuLine kShips[] = {
    {1, "1) Arcon"}, {2, "2) Osprey"}, {3, "3) Rifter"}, {4, "4) Incurses"}, {5, "5) Morgul"}};
constexpr MenuLine kLasers[] = {
    {1, "1) Low-Tech Phaser Array"},
    {2, "2) Ion-Particle Blaster"},
    {3, "3) 50mm Suspended Coil Laser Cannon"},
    {4, "4) 50mm Omega Cannon Prototype"},
    {5, "5) 50mm High-Output Ion Blaster"},
    {6, "6) Lightron Blaster"}};
constexpr MenuLine kMissiles[] = {
    {31, "31) Calamity Lite Standard"}, {32, "32) Ravager Lite"},
    {33, "33) Cruise Missile"},         {34, "34) Warhawk Advanced Lite"},
    {35, "35) Bloodhawk Lite"},         {36, "36) Serpent Lite"}};
constexpr MenuLine kBombs[] = {
    {102, "102) Destructor"}, {103, "103) Neopryte"}, {104, "104) Lite Gettysburg"},
    {105, "105) Nako Advanced"}};

// The figures shown beside the starting choices where the rules show them.
// A ship: a table of its points, mounts and initiative under one heading.
constexpr int kShipNameWidth = 13;
// The longest weapon label, number 3 of the lasers, takes 35 characters, so 37 leaves two blanks
// before the figures. setw pads but never cuts, so a longer label would push its figures out of
// line.
constexpr int kWeaponNameWidth = 37;

enum class Figures { Ship, Weapon };

std::string shipHeading() {
    std::ostringstream line;
    // The widths 7, 6, 6, 7, 9, 6, 9, 6 and 5 must match those in shipLine, or the numbers drift
    // from their headings. With the 13 blanks above the names, a row is 74 columns wide.
    line << std::left << std::setw(kShipNameWidth) << "" << std::right << std::setw(7) << "Shields"
         << std::setw(6) << "Armor" << std::setw(6) << "Hull" << std::setw(7) << "Lasers" << std::setw(9)
         << "Missiles" << std::setw(6) << "Bombs" << std::setw(9) << "Railguns" << std::setw(6) << "Heavy"
         << std::setw(5) << "Init";
    return line.str();
}

std::string shipLine(Game& game, const MenuLine& menuLine) {
    std::optional<ShipRow> row = findShipRow(game.data.shipData, menuLine.number);
    if (!row) return std::string(menuLine.text);
    std::ostringstream line;
    line << std::left << std::setw(kShipNameWidth) << menuLine.text << std::right << std::setw(7)
         << saturatingCast<int>(row->SPoints) << std::setw(6) << saturatingCast<int>(row->APoints)
         << std::setw(6) << saturatingCast<int>(row->HPoints) << std::setw(7) << row->LB << std::setw(9) << row->MT
         << std::setw(6) << row->BH << std::setw(9) << row->RM << std::setw(6) << row->HWB << std::setw(5)
         << row->MInit;
    return line.str();
}

// A weapon: its damage, the range it works best at, and its damage type.
std::string weaponFigures(const WeaponRow& row) {
    return weaponFiguresText(weaponTypeOf(row.TypeCode), saturatingCast<int>(row.MinDamage),
                             saturatingCast<int>(row.MaxDamage), row.MinOptRange, row.MaxOptRange, row.MaxRange,
                             row.DamageType);
}

std::string weaponLine(Game& game, const MenuLine& menuLine) {
    std::optional<WeaponRow> row = findWeaponRow(game.data.weaponData, menuLine.number);
    if (!row) return std::string(menuLine.text);
    std::ostringstream line;
    line << std::left << std::setw(kWeaponNameWidth) << menuLine.text << weaponFigures(*row);
    return line.str();
}

// One starting-equipment menu: heading message, the lines, the prompt, one
// read. The numbers run consecutively from the first line's; anything else
// prints message 5 and takes the first. The screen is cleared afterwards.
template <std::size_t N>
int equipmentMenu(Game& game, int heading, const MenuLine (&lines)[N], std::string_view prompt,
                  Figures figures) {
    std::ostream& out = game.console.out();
    out << game.data.messages.text(heading) << '\n';
    const bool detailed = game.rules.detailedLists;
    if (detailed && figures == Figures::Ship) out << shipHeading() << '\n';
    for (const MenuLine& line : lines) {
        if (!detailed) out << line.text << '\n';
        else if (figures == Figures::Ship) out << shipLine(game, line) << '\n';
        else out << weaponLine(game, line) << '\n';
    }
    const int first = lines[0].number;
    const int last = lines[N - 1].number;
    for (;;) {
        out << prompt;
        int choice = game.console.readChoice();
        out << '\n';
        if (choice >= first && choice <= last) {
            game.console.clearScreen();
            return choice;
        }
        sayInvalidChoice(game);
        if (!game.rules.reaskInvalidEntry) {
            game.console.clearScreen();
            return first;
        }
    }
}

// The IDs of a menu's lines, which run consecutively from the first.
template <std::size_t N>
IdSpan idsOf(const MenuLine (&lines)[N]) {
    return {lines[0].number, lines[N - 1].number};
}

}  // namespace

std::vector<IdSpan> startingShipIds() { return {idsOf(kShips)}; }

std::vector<IdSpan> startingWeaponIds() { return {idsOf(kLasers), idsOf(kMissiles), idsOf(kBombs)}; }

void newGame(Game& game) {
    Player& player = game.player;
    std::ostream& out = game.console.out();

    out << "Please enter your name: " << '\n' << "> ";
    // The name is shown on many screens: it keeps no control characters,
    // which would act on the terminal, and no more than fits a line.
    player.captainName =
        firstCharacters(removeControlCharacters(game.console.readWord()), kMaxCaptainNameLength);
    out << '\n' << '\n';

    player.chosenShipId = equipmentMenu(game, 3, kShips, ">", Figures::Ship);
    buildShip(player, game.data.shipData, player.chosenShipId);
    // A new ship can keep spreads 1 to 8.
    player.Max_Weapon_Spreads = kNewShipMaxWeaponSpreads;

    // The written rules arm the first mount of each kind; where the rules arm
    // every mount, each mount of the kind takes the chosen weapon.
    const bool everyMount = game.rules.armEveryStartingMount;
    std::string armed;
    auto arm = [&](std::string_view kindWord) {
        const std::optional<WeaponType> type = weaponTypeOf(kindWord);
        const std::size_t mounts = everyMount && type ? player.mountsOf(*type).size() : 1;
        for (std::size_t i = 0; i < mounts; ++i)
            installWeapon(player, game.data.weaponData, player.chosenWeaponId, kindWord);
        if (!everyMount) return;
        const std::int32_t fitted = type ? player.usedCountOf(*type) : 0;
        std::optional<WeaponRow> row = findWeaponRow(game.data.weaponData, player.chosenWeaponId);
        if (fitted <= 0 || !row) return;
        armed += std::string(armed.empty() ? "" : ", ") + std::to_string(fitted) + " x " + row->Name;
    };
    player.chosenWeaponId = equipmentMenu(game, 4, kLasers, "> ", Figures::Weapon);
    arm(kLaserWord);
    player.chosenWeaponId = equipmentMenu(game, 10, kMissiles, ">", Figures::Weapon);
    arm(kMissileWord);
    player.chosenWeaponId = equipmentMenu(game, 11, kBombs, ">", Figures::Weapon);
    arm(kBombWord);
    if (!armed.empty()) {
        // The choices arm lasers, missiles and bombs only: a hull with
        // railgun mounts or heavy weapons bays leaves with those empty, and
        // the line says so instead of claiming every mount.
        std::string empty;
        const std::size_t rails = player.mountsOf(WeaponType::Rail).size();
        const std::size_t heavies = player.mountsOf(WeaponType::Heavy).size();
        if (rails > 0) empty = rails == 1 ? "railgun mount" : std::to_string(rails) + " railgun mounts";
        if (heavies > 0)
            empty += std::string(empty.empty() ? "" : " and ") +
                     (heavies == 1 ? "heavy weapons bay" : std::to_string(heavies) + " heavy weapons bays");
        if (empty.empty()) {
            out << wrapped("Your " + player.Name + " leaves the yard with every mount armed: " + armed + ".") << '\n';
        } else {
            const bool one = rails + heavies == 1;
            out << wrapped("Your " + player.Name + " leaves the yard with every laser, missile and bomb mount armed: " +
                           armed + ". Its " + empty + (one ? " is" : " are") + " empty until you buy " +
                           (one ? "a weapon for it." : "weapons for them."))
                << '\n';
        }
    }

    // Starting resources; Platinum stays as constructed.
    player.adjustXarn(200, Op::Set);
    player.adjustRubies(120, Op::Set);
    player.adjustDiamonds(100, Op::Set);
    player.adjustDraconic(200, Op::Set);
    player.adjustLithium(160, Op::Set);
    player.adjustUranium(40, Op::Set);
    player.adjustPlutonium(25, Op::Set);
    player.adjustNuclear_Waste(10, Op::Set);

    player.levelStep();

    player.Missions.emplace_back();
    missionFromCatalog(player.Missions.front(), game.data.missionData, kStartingMissionId);

    constexpr int kStartingRelations = 3;
    for (int i = 0; i < kStartingRelations; ++i) player.Relations.emplace_back();
    player.Relations[0] = Relation{"Earth Alliance", 80};
    player.Relations[1] = Relation{"Juslorth Empire", -100};
    player.Relations[2] = Relation{"Sluikan Imperium", -85};
}

}  // namespace vk
