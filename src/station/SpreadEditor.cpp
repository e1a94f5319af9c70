/*
 * Builds and removes the player's weapon spreads through console dialogs. The editor goes straight
 * into a creation and shows its menu only while ship.editorDone is false, a flag that createSpread
 * lowers and completeCreation raises. During a creation the player picks a target spread, then a
 * kind, then one mount of that kind, and repeats the last two steps; the picks gather in the
 * ship's working list and reach the target only at the end. An entry keeps a mount ID and a kind
 * word, not the weapon, so names are looked up in the mounts when a deletion is confirmed.
 */
#include "station/SpreadEditor.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "game/SpreadChoice.h"
#include "model/Ship.h"
#include "game/Game.h"

namespace vk {
namespace {

// The highest spread number a creation may fill; spread 9 is the fire order's.
constexpr std::int32_t kLastStoredSpread = 8;

std::ostream& console(Game& game) { return game.console.out(); }

void catalogLine(Game& game, int number) { console(game) << game.data.messages.text(number) << '\n'; }

// The prompt, one number, and the two line breaks after it.
int promptAndReadNumber(Game& game) {
    console(game) << ">";
    const int c = game.console.readChoice();
    console(game) << "\n\n";
    return c;
}

// The editor's kind numbers 1-4 (bombs have none).
constexpr std::array<WeaponType, 4> kEditorKinds = {WeaponType::Laser, WeaponType::Missile,
                                                    WeaponType::Rail, WeaponType::Heavy};

// The kind word counts as well as the ID, so an equal ID under another kind is not taken for a
// duplicate.
bool inWorkingList(const Ship& ship, std::int32_t mountId, std::string_view kindWord) {
    const WeaponSpread& working = ship.spreads[kEditorSpread];
    return std::any_of(working.begin(), working.end(), [&](const SpreadEntry& entry) {
        return entry.ID == mountId && entry.HPWeapType == kindWord;
    });
}

// Offers the armed mounts of one kind in mount order until one is taken.
void pickFromKind(Game& game, WeaponType type) {
    Player& ship = game.player;
    const std::string_view kindWord = weaponTypeWordOf(type);
    // At most one mount is added per call, after which createSpread asks for a kind again. When
    // the player turns every mount down, the working list stays as it was.
    for (const Hardpoint& mount : ship.mountsOf(type)) {
        if (mount.isEmpty()) continue;
        const bool wanted = offerWeapon(game, mount.weapon);
        // The question comes first: a weapon already in the list is still
        // shown and asked about, then refused.
        if (inWorkingList(ship, mount.ID, kindWord)) {
            console(game) << kAlreadyInSpread << '\n' << '\n';
            continue;
        }
        if (wanted) {
            ship.spreads[kEditorSpread].push_back(SpreadEntry{mount.ID, std::string(kindWord)});
            return;
        }
    }
}

// Raises editorDone even when nothing was picked, so entering 0 at the first kind prompt also ends
// the editor, with no spread filled and selectedSpread back at 0.
void completeCreation(Game& game) {
    Player& ship = game.player;
    console(game) << "Completing weapon spread creation..." << '\n';
    ship.editorDone = true;
    const WeaponSpread& working = ship.spreads[kEditorSpread];
    if (working.empty()) {
        ship.selectedSpread = 0;
        return;
    }
    // createSpread lets only an empty spread from 1 to 8 through, so the target starts without
    // entries and is not the list being walked here.
    for (const SpreadEntry& entry : working) addSpreadEntry(ship, ship.selectedSpread, entry.ID, entry.HPWeapType);
}

// The name of the weapon in the mount a spread entry names.
const Hardpoint* mountNamed(const Ship& ship, const SpreadEntry& entry) {
    // The result is null when the kind word is unknown or no mount of that kind has the ID, so
    // callers have to test it.
    const auto type = weaponTypeOf(std::string_view(entry.HPWeapType));
    if (!type) return nullptr;
    for (const Hardpoint& mount : ship.mountsOf(*type)) {
        if (mount.ID == entry.ID) return &mount;
    }
    return nullptr;
}

}  // namespace

// A cancelled creation, or one without usable weapons, leaves editorDone false and the loop brings
// up the menu; a completed one ends the editor at once. Choice 4 returns with the flag still
// false.
void spreadEditor(Game& game) {
    Player& ship = game.player;
    createSpread(game);
    while (!ship.editorDone) {
        const int c = editorMenu(game);
        if (c == 1) {
            createSpread(game);
        } else if (c == 2) {
            const std::int32_t n = chooseSpreadToClear(game, ship.Max_Weapon_Spreads);
            if (n != 0) clearSpread(ship, n);
        } else if (c == 3) {
            // The stored spreads are shown; editing them is not offered.
            chooseSpread(game, ship.Max_Weapon_Spreads);
            catalogLine(game, kMsgSpreadEditingClosed);
        } else {
            return;
        }
    }
}

int editorMenu(Game& game) {
    std::ostream& out = console(game);
    out << "Please choose from the following:" << '\n';
    out << "1) Create a new weapon spread" << '\n';
    out << "2) Delete a weapon spread" << '\n';
    out << "3) Edit an existing weapon spread" << '\n';
    out << "4) Done " << '\n';
    const int c = promptAndReadNumber(game);
    if (c >= 1 && c <= 4) return c;
    sayInvalidChoice(game);
    return 1;
}

void createSpread(Game& game) {
    Player& ship = game.player;
    // An earlier completed creation leaves this flag true; without the reset, cancelling now would
    // skip the editor's menu.
    ship.editorDone = false;
    // completeCreation copies the picks but does not remove them from the working list, so the
    // next creation would otherwise begin with the old ones.
    ship.spreads[kEditorSpread].clear();

    std::int32_t n = 0;
    do {
        // The number that comes back can be as high as max, so the loop condition still holds it
        // to 1 to 8. With max at 9 and spread 9 empty, typing 9 shows the list again. A taken
        // spread comes back as 0 and ends the creation.
        n = chooseEmptySpread(game, ship.Max_Weapon_Spreads);
    } while (n != 0 && !(n >= 1 && n <= kLastStoredSpread && spreadSize(ship, n) == 0));
    if (n == 0) return;
    ship.selectedSpread = n;

    // Without this test the kind prompt could only yield 0, and the empty creation would complete
    // and close the editor instead of returning to its menu.
    if (ship.ULB < 1 && ship.UMT < 1 && ship.URM < 1 && ship.UHWB < 1) {
        catalogLine(game, kMsgNoSpreadWeapons);
        console(game) << "\n\n";
        return;
    }
    while (true) {
        const int k = chooseWeaponKind(game, ship.ULB, ship.UMT, ship.URM, ship.UHWB);
        if (k == 0) break;
        // 0 has already left the loop, so k is 1 to 4 and the index 0 to 3.
        pickFromKind(game, kEditorKinds[static_cast<std::size_t>(k - 1)]);
    }
    completeCreation(game);
}

std::int32_t chooseEmptySpread(Game& game, std::int32_t max) {
    const Ship& ship = game.player;
    std::ostream& out = console(game);
    out << "Please choose one of the following empty weapon spreads: " << '\n' << '\n';
    for (std::int32_t i = 1; i <= max; ++i) {
        // The last pass prints the cancel line in place of spread max: with max at 9, only spreads
        // 1 to 8 can be listed.
        if (i == max) {
            out << "0) Cancel" << '\n';
        } else if (spreadSize(ship, i) == 0) {
            out << i << ") Weapon Spread " << i << '\n';
        }
    }
    const int c = promptAndReadNumber(game);
    if (c != 0 && spreadSize(ship, c) != 0) return 0;
    if (c >= 0 && c <= max) return c;
    return 0;
}

int chooseWeaponKind(Game& game, std::int32_t lasers, std::int32_t missiles, std::int32_t rails,
                     std::int32_t heavies) {
    std::ostream& out = console(game);
    out << "Please choose from the following weapon types: " << '\n';
    if (lasers > 0) out << "1) Laser" << '\n';
    if (missiles > 0) out << "2) Missile" << '\n';
    if (rails > 0) out << "3) Rail Gun" << '\n';
    if (heavies > 0) out << "4) Heavy Weapon" << '\n';
    out << "0) Done" << '\n';
    int c = promptAndReadNumber(game);
    if (c == 0) return 0;

    const std::array<std::int32_t, 4> inUse = {lasers, missiles, rails, heavies};
    // At least one count must be positive from here on, or the search loop below would never end.
    if (std::none_of(inUse.begin(), inUse.end(), [](std::int32_t n) { return n >= 1; })) return 0;
    if (c < 1 || c > 4) {
        // A number outside the list counts as the first kind.
        sayInvalidChoice(game);
        out << '\n';
        c = 1;
    }
    // With lasers 2 and the other kinds 0, entry 3 moves to 4 and then to 1 (4 % 4 + 1), printing
    // the refusal twice, and 1 is returned.
    while (inUse[static_cast<std::size_t>(c - 1)] < 1) {
        sayInvalidChoice(game);
        out << '\n';
        c = c % 4 + 1;
    }
    return c;
}

bool offerWeapon(Game& game, const Weapon& weapon) {
    std::ostream& out = console(game);
    out << "Weapon Name: " << weapon.Name << '\n';
    out << "Weapon Damage Range: " << weapon.MinDamage << "-" << weapon.MaxDamage << '\n';
    out << "Weapon Min/Max Range: " << weapon.MinRange << "KM - " << weapon.MaxRange << '\n';
    out << "Weapon Min/Max Optimum Range: " << weapon.MinOptRange << "KM - " << weapon.MaxOptRange << '\n';
    out << "Weapon Damage Type: " << weapon.DamageType << '\n';
    out << '\n' << '\n';
    if (game.console.askYesNo("Do you want to use this weapon in your weapon spread?")) return true;
    out << '\n';
    return false;
}

std::int32_t chooseSpreadToClear(Game& game, std::int32_t max) {
    const Ship& ship = game.player;
    std::ostream& out = console(game);
    out << "Please choose a spread to clear:" << '\n';
    out << "0) Cancel" << '\n';
    for (std::int32_t i = 1; i <= max - 1; ++i) {
        if (spreadSize(ship, i) > 0) out << i << ") Weapon Spread " << i << '\n';
    }
    const int c = promptAndReadNumber(game);
    // The range is tested before the size, so the lookups here and below see only numbers from 1
    // to max.
    if (c <= 0 || c > max || spreadSize(ship, c) == 0) {
        out << "Canceling deletion..." << '\n';
        return 0;
    }
    out << "Are you sure you wish to delete this weapon spread?" << "\n\n";
    out << "Weapons in this spread: ";
    for (const SpreadEntry& entry : ship.spreads[static_cast<std::size_t>(c)]) {
        // An entry whose mount can no longer be found is left out of the list of names; it does
        // not stop the deletion.
        if (const Hardpoint* mount = mountNamed(ship, entry)) out << mount->weapon.Name << ", ";
    }
    out << "\n\n";
    out << "(Y/y)es|(N/n)o" << '\n' << ">";
    const char answer = game.console.readChar();
    // Only Y or y confirms. Nothing is removed here: the caller clears the spread whose number it
    // gets.
    if (answer == 'Y' || answer == 'y') return c;
    out << "Canceling deletion..." << "\n\n";
    return 0;
}

}  // namespace vk
