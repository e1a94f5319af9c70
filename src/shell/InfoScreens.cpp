/*
 * Runs the information menu: informationDatabase reads a choice, clears the screen, shows the
 * chosen screen and comes back to the menu until 9 is chosen. The screens print from the game's
 * player and state, and stored things get their names from the menu database. Helpers such as
 * playerLines, shipLines and missionHead leave the page open, so a basic and a detailed screen can
 * share them, and the screen that calls them decides when to pause. The game's rules decide
 * whether the captain's record is offered and which form the weapon pages take.
 */
#include "shell/InfoScreens.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "game/Game.h"
#include "game/RecordScreen.h"

namespace vk {

namespace {

// The count must not be negative: the cast would make it a huge size and std::string would throw.
// The callers here pass fixed counts from 1 to 5.
std::string tabs(int count) { return std::string(static_cast<std::size_t>(count), '\t'); }

// Ends a page. The pause has to come first, or the text would be wiped before the player could
// read it.
void pauseAndClear(Game& game) {
    game.console.pause();
    game.console.clearScreen();
}

// Under the rules that keep it, the captain's record follows the other
// screens.
constexpr int kRecordChoice = 10;
// The number in this text is typed by hand and must stay equal to kRecordChoice, which is what the
// input is compared with.
constexpr const char* kRecordLine = "10) Captain's Record";

// Returns 0 to 9, or 10 when the rules keep the captain's record. It does not clear the screen
// first, so whatever the last screen left there stays above the menu.
int readMenuChoice(Game& game) {
    std::ostream& out = game.console.out();
    out << "Select one of the following options:" << '\n';
    out << "1) Basic Player Information" << '\n';
    out << "2) Basic Player Ship Information" << '\n';
    out << "3) Detailed Player Information" << '\n';
    out << "4) Detailed Ship Information" << '\n';
    out << "5) Relationships" << '\n';
    out << "6) Active Missions" << '\n';
    out << "7) Inactive Missions" << '\n';
    out << "8) Player Assets" << '\n';
    out << "9) Leave Information Database" << '\n';
    if (game.rules.captainRecord) out << kRecordLine << '\n';
    out << ">";
    int choice = game.console.readChoice();
    out << '\n';
    // Tested before the range check, which would otherwise turn 10 away. Without the record rule
    // 10 falls through to that check and counts as invalid, so informationDatabase never gets it.
    if (game.rules.captainRecord && choice == kRecordChoice) return choice;
    if (choice < 0 || choice > 9) {
        sayInvalidChoice(game);
        // An invalid choice goes on as 1, so entering 42 gives the message and then the basic
        // player screen. 0 passes the check unchanged and only brings the menu back.
        choice = 1;
    }
    return choice;
}

// "label p% (current / maximum)". A maximum of 0 shows 0% rather than a
// division by zero.
void pointsLine(std::ostream& out, std::string_view label, float current, float maximum) {
    // With 50 of 200 points this gives 25, printed as "25% (50 / 200)". The result is not capped,
    // so a current value above the maximum shows more than 100%.
    const float percent = maximum != 0.0f ? current / maximum * 100.0f : 0.0f;
    out << label << percent << "% (" << current << " / " << maximum << ")" << '\n';
}

// Prints no pause, so that basicPlayer can end the page here while detailedPlayer adds the kills
// and resources below.
void playerLines(Game& game) {
    std::ostream& out = game.console.out();
    const Player& p = game.player;
    out << "Name:" << tabs(5) << p.captainName << '\n';
    out << "Rank:" << tabs(5) << p.captainRank << '\n';
    out << "C.E. Level:" << tabs(4) << p.CEXPLvl << '\n';
    out << "CEXP:" << tabs(5) << p.CEXP << '\n';
    out << "CXP to Next Level:" << tabs(3) << p.CEXPTNL << '\n';
}

// Leaves the page open like playerLines; basicShip pauses right after it, detailedShip first adds
// the movement initiative.
void shipLines(Game& game) {
    std::ostream& out = game.console.out();
    const Player& p = game.player;
    out << "Player Ship Information:" << '\n';
    out << "Name:" << tabs(4) << p.Name << '\n';
    out << "Class:" << tabs(4) << p.Class << '\n';
    // The label with its tabs is a temporary string that lives until the call returns. pointsLine
    // takes it as a view, so it may print the label but must not keep it.
    pointsLine(out, "Shield Strength:" + tabs(2), p.SPoints, p.MSPoints);
    pointsLine(out, "Armor Strength:" + tabs(3), p.APoints, p.MAPoints);
    pointsLine(out, "Hull Strength:" + tabs(3), p.HPoints, p.MHPoints);
}

void basicPlayer(Game& game) {
    game.console.out() << "Player Status Information:" << '\n';
    playerLines(game);
    pauseAndClear(game);
}

void basicShip(Game& game) {
    shipLines(game);
    pauseAndClear(game);
}

void detailedPlayer(Game& game) {
    std::ostream& out = game.console.out();
    const Player& p = game.player;
    playerLines(game);
    out << '\n';
    out << "Player Kill Record:" << '\n';
    out << "Frigate Kills:" << tabs(4) << p.FKills << '\n';
    out << "Destroyer Kills:" << tabs(3) << p.DKills << '\n';
    out << "Cruiser Kills:" << tabs(4) << p.CKills << '\n';
    out << "B. Cruiser Kills:" << tabs(3) << p.BCKills << '\n';
    out << "Battleship Kills:" << tabs(3) << p.BKills << '\n';
    out << "Mothership Kills:" << tabs(3) << p.MKills << '\n';
    out << "Titan Kills:" << tabs(4) << p.TKills << '\n';
    out << '\n';
    out << "Player Resources:" << '\n';
    out << "Xarn:" << tabs(5) << p.Xarn << '\n';
    out << "Rubies:" << tabs(5) << p.Rubies << '\n';
    out << "Diamonds:" << tabs(4) << p.Diamonds << '\n';
    out << "Draconic:" << tabs(4) << p.Draconic << '\n';
    out << "Lithium:" << tabs(4) << p.Lithium << '\n';
    out << "Platinum:" << tabs(4) << p.Platinum << '\n';
    out << "Uranium:" << tabs(4) << p.Uranium << '\n';
    out << "Plutonium:" << tabs(4) << p.Plutonium << '\n';
    out << "Nuclear Waste:" << tabs(4) << p.Nuclear_Waste << '\n';
    pauseAndClear(game);
}

// MinRange(MinOptRange)-MaxRange(MaxOptRange) followed by `closing`.
void rangeForm(std::ostream& out, const Weapon& w, std::string_view closing) {
    // The opening brackets are written here but the last closing one comes from the caller, which
    // can add a unit after it. Ranges 10 and 100 with optimal ranges 20 and 80 and the closing ")
    // KM" give "10(20)-100(80) KM".
    out << w.MinRange << "(" << w.MinOptRange << ")-" << w.MaxRange << "(" << w.MaxOptRange
        << closing;
}

void weaponBlock(std::ostream& out, const Weapon& w, WeaponType type) {
    out << "Name:" << tabs(5) << w.Name << '\n';
    out << "Damage:" << tabs(5) << w.MinDamage << "-" << w.MaxDamage << '\n';
    // Only the middle of the block depends on the type: a missile has just its maximum range, a
    // bomb its weight in place of a range. There is no default, so a weapon type added later
    // prints nothing here until it gets a case.
    switch (type) {
        case WeaponType::Laser:
        case WeaponType::Rail:
            out << "Range:" << tabs(5);
            rangeForm(out, w, ") KM");
            out << '\n';
            break;
        case WeaponType::Missile:
            out << "Range:" << tabs(5) << w.MaxRange << " KM" << '\n';
            break;
        case WeaponType::Bomb:
            out << "Weight:" << tabs(5) << w.Weight << '\n';
            break;
        case WeaponType::Heavy:
            out << "Damage Intensity:" << tabs(3);
            rangeForm(out, w, ")");
            out << '\n';
            out << "Range:" << tabs(5);
            rangeForm(out, w, ")");
            out << '\n';
            break;
    }
    out << "Damage Type:" << tabs(4) << w.DamageType << '\n';
    out << "Class:" << tabs(5) << w.ShipClassReq << '\n';
    out << "Technology Level:" << tabs(3) << w.TLevel << '\n';
}

// The texts for one kind of mount. The type is also the key detailedShip uses to ask the player
// for the counts and the mounts, so texts and type must belong together. The views point at string
// literals, which last as long as the program.
struct MountKindText {
    WeaponType type;
    // Printed directly between the two counts, so it carries its own space at both ends.
    std::string_view countWords;
    std::string_view heading;
    // The tidy forms: "Laser banks: 1 of 2 in use." and its heading.
    std::string_view mountsWord;
    // Differs from the plain heading only for railguns and heavy weapons.
    std::string_view tidyHeading;
};

// The order of the rows is the order of the sections on the detailed ship screen.
constexpr MountKindText kMountKinds[] = {
    {WeaponType::Laser, " laser banks used out of ", "Installed laser weapons:", "Laser banks",
     "Installed laser weapons:"},
    {WeaponType::Missile, " missile turrets used out of ", "Installed missile weapons:", "Missile turrets",
     "Installed missile weapons:"},
    {WeaponType::Bomb, " bomb holds used out of ", "Installed bomb weapons:", "Bomb holds",
     "Installed bomb weapons:"},
    {WeaponType::Rail, " railgun mounts used out of ", "Installed railgun weapons:", "Railgun mounts",
     "Installed railguns:"},
    {WeaponType::Heavy, " heavy weapons bays used out of ", "Installed heavy weapons weapons:", "Heavy weapons bays",
     "Installed heavy weapons:"},
};

// Shows the ship on a first page, then one section for each row of kMountKinds. The tidy rule is
// read once and picks between two layouts that differ mainly in their pauses: tidy pages exist
// only for filled mounts, the other layout pauses for every mount.
void detailedShip(Game& game) {
    std::ostream& out = game.console.out();
    Player& p = game.player;
    shipLines(game);
    out << "Movement Initiative:" << tabs(2) << p.MInit << '\n';
    out << '\n';
    game.console.pause();
    out << "Weapon Information: " << '\n';
    const bool tidy = game.rules.tidyShipWeapons;
    for (const MountKindText& kind : kMountKinds) {
        if (tidy) {
            // A kind the ship has no mount of takes one line; an empty
            // mount has nothing to show and no page of its own.
            if (p.mountCountOf(kind.type) <= 0) {
                // No pause follows, so the next section continues on the same page. If the last
                // kind has no mounts, this line is still on the screen when the menu is printed
                // again.
                out << kind.mountsWord << ": none." << '\n' << '\n';
                continue;
            }
            out << kind.mountsWord << ": " << p.usedCountOf(kind.type) << " of " << p.mountCountOf(kind.type)
                << " in use." << '\n'
                << '\n';
            out << kind.tidyHeading << '\n';
            for (const Hardpoint& mount : p.mountsOf(kind.type)) {
                // Skipping comes before the pause, so three mounts with one weapon make one page.
                // If all are empty nothing is cleared, and the next section follows below this
                // heading.
                if (mount.isEmpty()) continue;
                weaponBlock(out, mount.weapon, kind.type);
                out << '\n';
                pauseAndClear(game);
            }
            continue;
        }
        out << p.usedCountOf(kind.type) << kind.countWords << p.mountCountOf(kind.type) << " used."
            << '\n'
            << '\n';
        out << kind.heading << '\n';
        for (const Hardpoint& mount : p.mountsOf(kind.type)) {
            if (!mount.isEmpty()) {
                weaponBlock(out, mount.weapon, kind.type);
                out << '\n';
            }
            // Outside the test for an empty mount: three mounts with one weapon ask for three
            // pauses. The heading is printed before the loop, so it stands on the first of these
            // pages only.
            pauseAndClear(game);
        }
    }
}

// All relations share one page, with a single pause after the last; the mission screens instead
// pause after each entry.
void relationships(Game& game) {
    std::ostream& out = game.console.out();
    out << "Player Relations:" << '\n';
    if (game.player.Relations.empty()) {
        out << "Player has no relations" << '\n';
    } else {
        for (const Relation& relation : game.player.Relations) {
            out << "Name:" << tabs(2) << relation.Relation_Name << '\n';
            out << "Affinity:" << tabs(1) << affinityWord(relation) << " ("
                << relation.Relation_Affinity << ")" << '\n';
            out << '\n';
        }
    }
    pauseAndClear(game);
}

// The mission block up to and including "Target Ship Class:".
void missionHead(std::ostream& out, const Mission& m) {
    out << "Name:" << tabs(4) << m.Name << '\n';
    out << "Type:" << tabs(4) << m.Type << '\n';
    out << "State:" << tabs(4) << missionStateWord(m) << '\n';
    out << "Duration:" << tabs(3) << m.Duration << '\n';
    out << "Difficulty:" << tabs(3) << m.Difficulty << '\n';
    out << '\n' << "Mission Requirements:" << '\n';
    out << "Required Level:" << tabs(3) << m.CBE_Lvl_Req << '\n';
    out << "Required Ship Class:" << tabs(2) << m.Ship_Class_Req << '\n';
    out << "Required Equipment:" << tabs(2) << m.Item_Req << '\n';
    out << '\n' << "Mission Location/Target:" << '\n';
    out << "Sector:" << tabs(4) << m.Locale_Sector << '\n';
    out << "System:" << tabs(4) << m.Locale_System << '\n';
    out << "Target Name:" << tabs(3) << m.Target_Name << '\n';
    out << "Target Ship Class:" << tabs(2) << m.Target_Ship_Class << '\n';
}

// Continues the page missionHead began. A mission whose type is exactly "Bounty" shows its bounty
// where the others show their Xarn reward, so one mission never lists both.
void missionRewards(std::ostream& out, const Mission& m) {
    out << '\n' << "Mission Rewards:" << '\n';
    if (m.Type == "Bounty") {
        out << "Bounty:" << tabs(4) << m.Bounty << '\n';
    } else {
        out << "Xarn:" << tabs(4) << m.Xarn_Reward << '\n';
    }
    out << "Rubies:" << tabs(4) << m.Ruby_Reward << '\n';
    out << "Diamonds:" << tabs(3) << m.Diamond_Reward << '\n';
    out << "Draconic:" << tabs(3) << m.Draconic_Reward << '\n';
    out << "Lithium:" << tabs(3) << m.Lithium_Reward << '\n';
    out << "Platinum:" << tabs(3) << m.Platinum_Reward << '\n';
    out << "Uranium:" << tabs(3) << m.Uranium_Reward << '\n';
    out << "Plutonium:" << tabs(3) << m.Plutonium_Reward << '\n';
    out << "Nuclear Waste:" << tabs(3) << m.Nuclear_Waste_Reward << '\n';
    out << "Equipment:" << tabs(3) << m.Item_Reward << '\n';
}

void activeMissions(Game& game) {
    std::ostream& out = game.console.out();
    out << "Player's Active Missions:" << '\n';
    if (game.player.Missions.empty()) {
        out << "Player has no active missions" << '\n';
        pauseAndClear(game);
        return;
    }
    // Each mission gets its own page. The title above the loop is cleared with the first one, so
    // later missions appear without it.
    for (const Mission& mission : game.player.Missions) {
        missionHead(out, mission);
        missionRewards(out, mission);
        pauseAndClear(game);
    }
}

void inactiveMissions(Game& game) {
    std::ostream& out = game.console.out();
    out << "Player's Inactive Missions:" << '\n';
    if (game.player.InactiveMissions.empty()) {
        // The same text as the active missions screen.
        out << "Player has no active missions" << '\n';
        pauseAndClear(game);
        return;
    }
    for (const Mission& mission : game.player.InactiveMissions) {
        missionHead(out, mission);
        // Inactive missions end after the target lines; missionRewards is not called for them.
        out << '\n';
        pauseAndClear(game);
    }
}

// The catalog name of a stored thing, looked up by the slot's type; nullopt
// for any other type (such as the "none" of a free slot).
std::optional<std::string> storedItemName(Game& game, const StationInventoryItem& item) {
    // The load comes before the name is read because the name calls take no ID: they answer for
    // what this shared object holds. The name is returned by value, so a later load does not
    // change one already handed out.
    GameDatabase& db = game.data.menuData;
    if (item.Type == "Ship") {
        db.load(item.IID, "Ship_Data", "select from");
        return db.shipName();
    }
    if (item.Type == "Weapon") {
        db.load(item.IID, "Weapon_Data", "select from");
        return db.weaponName();
    }
    if (item.Type == "Module") {
        db.load(item.IID, "Module_Data", "select from");
        return db.moduleName();
    }
    if (item.Type == "Item") {
        db.load(item.IID, "Item_Data", "select from");
        return db.itemName();
    }
    return std::nullopt;
}

void playerAssets(Game& game) {
    std::ostream& out = game.console.out();
    out << "Player Assets and Location" << '\n';
    const std::vector<Station>& stations = game.state.stations;
    if (stations.empty()) {
        out << "Player has not visited any stations" << '\n';
        pauseAndClear(game);
        return;
    }
    // Records that some station has a slot at all, whatever is in it. The closing message is
    // therefore only for stations whose inventories have no slots.
    bool anySlot = false;
    for (const Station& station : stations) {
        for (const StationInventoryItem& item : station.inventory) {
            anySlot = true;
            out << station.Name << "'s Inventory:" << '\n';
            std::optional<std::string> name = storedItemName(game, item);
            if (name) {
                out << "Item Name:" << tabs(4) << *name << '\n';
                out << "Number of Items:" << tabs(3) << item.Number_Of_Items << '\n';
                out << '\n';
            }
            // Runs for each slot, named or not. A station with one stored weapon and two slots of
            // type "none" gives three pages, and two of them show only the station's heading.
            pauseAndClear(game);
        }
    }
    if (!anySlot) {
        out << "Player has no assets stored in any station inventory" << '\n';
        pauseAndClear(game);
    }
}

}  // namespace

void informationDatabase(Game& game) {
    for (;;) {
        const int choice = readMenuChoice(game);
        // Clears the menu before the chosen screen starts. Choice 9 returns just after this, so
        // the caller gets back an empty screen.
        game.console.clearScreen();
        switch (choice) {
            case 1: basicPlayer(game); break;
            case 2: basicShip(game); break;
            case 3: detailedPlayer(game); break;
            case 4: detailedShip(game); break;
            case 5: relationships(game); break;
            case 6: activeMissions(game); break;
            case 7: inactiveMissions(game); break;
            case 8: playerAssets(game); break;
            case 9: return;
            case kRecordChoice: showCaptainRecord(game); break;
            default: break;  // 0 shows the menu again
        }
    }
}

}  // namespace vk
