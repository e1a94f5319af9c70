#include "battle/WeaponFire.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "battle/Battle.h"
#include "battle/CombatText.h"
#include "battle/Damage.h"
#include "game/SpreadChoice.h"
#include "game/Game.h"
#include "model/Saturating.h"

namespace vk {

namespace {

constexpr int kNoBombsMessage = 2021;
constexpr int kBombsNotASystemMessage = 2022;
constexpr int kNothingToFireMessage = 2023;


// The four kinds of the ship weapons, in the order the selections use.
constexpr std::array<WeaponType, 4> kShipWeaponKinds = {WeaponType::Laser, WeaponType::Missile,
                                                        WeaponType::Rail, WeaponType::Heavy};

// Sum of the four counters, with bombs left out. It serves as the range of a roll or as a limit on
// picks, so callers that roll with it first test for zero or less. The saturating additions keep
// very large counters from wrapping to a negative sum.
std::int32_t shipWeaponsInUse(const Ship& ship) {
    return saturatingAdd(saturatingAdd(ship.ULB, ship.UMT), saturatingAdd(ship.URM, ship.UHWB));
}

// Empties spread 9 and points selectedSpread at it.
void startSelection(Ship& ship) {
    clearSpread(ship, kFireOrderSpread);
    ship.selectedSpread = kFireOrderSpread;
}

// The candidate lists live in the ship and can hold leftovers, since a random selection may stop
// before using them up. Without this clearing, copyArmed would add the same mounts on top of the
// old ones.
void startSelectionWithCandidates(Ship& ship) {
    startSelection(ship);
    for (auto& list : ship.candidateLists) list.clear();
}

// Copies the armed mounts of a kind, in mount order, into its candidate list.
void copyArmed(Ship& ship, WeaponType type) {
    auto& candidates = ship.candidatesOf(type);
    for (const Hardpoint& mount : ship.mountsOf(type)) {
        if (mount.isArmed()) candidates.push_back(mount);
    }
}

// Moves the first candidate of a kind into spread 9. False when the list is
// empty.
bool moveFront(Ship& ship, WeaponType type) {
    auto& candidates = ship.candidatesOf(type);
    if (candidates.empty()) return false;
    // The entry is made before the erase, because the front candidate is gone afterwards.
    addSpreadEntry(ship, kFireOrderSpread, candidates.front().ID, candidates.front().Weap_Type);
    candidates.erase(candidates.begin());
    return true;
}

// Moves the candidate at a position of a kind's list into spread 9.
void moveAt(Ship& ship, WeaponType type, std::size_t position) {
    auto& candidates = ship.candidatesOf(type);
    // A position past the end selects nothing. aiPrepareSingleBomb depends on this when UBH is
    // larger than the number of armed bomb mounts.
    if (position >= candidates.size()) return;
    addSpreadEntry(ship, kFireOrderSpread, candidates[position].ID, candidates[position].Weap_Type);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(position));
}

// Counts the mounts themselves and not the in-use counter, so a kind whose counter is above 0 but
// which has no armed mount gives 0.
std::int32_t armedCount(const Ship& ship, WeaponType type) {
    const auto& mounts = ship.mountsOf(type);
    return static_cast<std::int32_t>(
        std::count_if(mounts.begin(), mounts.end(), [](const Hardpoint& m) { return m.isArmed(); }));
}

// Goes from the mounts straight to spread 9 without the candidate lists, so it takes no roll and
// works after a plain startSelection.
void appendArmed(Ship& ship, WeaponType type) {
    for (const Hardpoint& mount : ship.mountsOf(type)) {
        if (mount.isArmed()) addSpreadEntry(ship, kFireOrderSpread, mount.ID, mount.Weap_Type);
    }
}

// Catalog message and an empty line.
void messageAndEmptyLine(Game& game, int number) {
    printCatalogMessage(game, number);
    game.console.out() << '\n';
}

void invalidChoiceAndEmptyLine(Game& game) {
    sayInvalidChoice(game);
    game.console.out() << '\n';
}

// Lists the armed mounts of the given kinds, numbered from 1, and lets the
// player pick one; an unlisted number picks the first, or, where the rules
// ask again, brings the list back.
std::optional<SpreadEntry> chooseMount(Game& game, std::initializer_list<WeaponType> kinds) {
    std::ostream& out = game.console.out();
    while (true) {
        out << "Please choose from the following weapons: " << '\n';
        std::vector<SpreadEntry> listed;
        for (WeaponType type : kinds) {
            for (const Hardpoint& mount : game.player.mountsOf(type)) {
                if (!mount.isArmed()) continue;
                listed.push_back(SpreadEntry{mount.ID, std::string(weaponTypeWordOf(type))});
                out << listed.size() << ") " << mount.weapon.Name << '\n';
            }
        }
        if (listed.empty()) {
            printCatalogMessage(game, kNothingToFireMessage);
            return std::nullopt;
        }
        const int c = promptAndReadChoice(game);
        if (c >= 1 && static_cast<std::size_t>(c) <= listed.size()) {
            return listed[static_cast<std::size_t>(c - 1)];
        }
        sayInvalidChoice(game);
        if (!game.rules.reaskAtGameAndBattleMenus) return listed.front();
    }
}

void resetAndBuild(Battle& fight, const Ship& attacker) {
    buildFireList(fight, attacker);
    resetVolley(fight);
}

}  // namespace

void buildFireList(Battle& fight, const Ship& attacker) {
    auto& list = fight.fireList;
    list.clear();
    switch (fight.fireMode) {
        case FireMode::AllOut:
        case FireMode::Spread:
        case FireMode::System: {
            const WeaponSpread spread = spreadCopy(attacker, attacker.selectedSpread);
            list.insert(list.end(), spread.begin(), spread.end());
            break;
        }
        case FireMode::Single: {
            const WeaponSpread spread = spreadCopy(attacker, kFireOrderSpread);
            if (!spread.empty()) list.push_back(spread.front());
            break;
        }
        case FireMode::None: break;
    }
}

// ---------------------------------------------------------------------------

std::int32_t chooseSystem(Game& game) {
    const Ship& ship = game.player;
    if (!hasShipWeapons(ship)) {
        printCatalogMessage(game, kNothingToFireMessage);
        return -1;
    }
    std::ostream& out = game.console.out();
    const auto offered = [&ship](int kind) {
        return (kind == 1 && ship.ULB > 0) || (kind == 2 && ship.UMT > 0) || (kind == 4 && ship.URM > 0) ||
               (kind == 5 && ship.UHWB > 0);
    };
    int c = 0;
    while (true) {
        out << "Please choose from the following weapon types: " << '\n';
        if (ship.ULB > 0) out << "1) Laser" << '\n';
        if (ship.UMT > 0) out << "2) Missile" << '\n';
        if (ship.URM > 0) out << "4) Rail Gun" << '\n';
        if (ship.UHWB > 0) out << "5) Heavy Weapon" << '\n';
        c = promptAndReadChoice(game);
        // Where the rules ask again, a kind the list does not offer is
        // answered with its message and the list comes back.
        if (!game.rules.reaskAtGameAndBattleMenus || offered(c)) break;
        if (c == 3) messageAndEmptyLine(game, kBombsNotASystemMessage);
        else sayInvalidChoice(game);
    }
    if (c < 1 || c > 5) {
        // Any other number counts as the first kind; the cycle below then
        // finds one that is in use.
        sayInvalidChoice(game);
        c = 1;
    }
    // At least one kind is in use, so the cycle 1 -> 2 -> 4 -> 5 -> 1 ends.
    for (;;) {
        switch (c) {
            case 1:
                if (ship.ULB > 0) return 1;
                invalidChoiceAndEmptyLine(game);
                c = 2;
                break;
            case 2:
                if (ship.UMT > 0) return 2;
                invalidChoiceAndEmptyLine(game);
                c = 4;
                break;
            case 4:
                if (ship.URM > 0) return 4;
                invalidChoiceAndEmptyLine(game);
                c = 5;
                break;
            case 5:
                if (ship.UHWB > 0) return 5;
                invalidChoiceAndEmptyLine(game);
                c = 1;
                break;
            default:  // 3: bombs are not a weapon system here
                messageAndEmptyLine(game, kBombsNotASystemMessage);
                c = 1;
                break;
        }
    }
}

// The order of the kinds here is the order of the menu numbers.
std::optional<SpreadEntry> chooseWeapon(Game& game) {
    return chooseMount(game, {WeaponType::Laser, WeaponType::Missile, WeaponType::Rail,
                              WeaponType::Heavy});
}

std::optional<SpreadEntry> chooseBomb(Game& game) { return chooseMount(game, {WeaponType::Bomb}); }

// ---------------------------------------------------------------------------

void prepareSingle(Ship& ship, std::int32_t mountId, std::string_view kindWord) {
    // The mount ID and word are taken as given, without a check that the mount is armed;
    // chooseWeapon and chooseBomb return armed mounts only.
    startSelection(ship);
    addSpreadEntry(ship, kFireOrderSpread, mountId, kindWord);
}

void selectSystem(Ship& ship, std::int32_t code) {
    startSelection(ship);
    const auto type = weaponTypeOf(code);
    // Spread 9 is already empty and selected here, so an unknown code leaves nothing to fire, not
    // the earlier selection.
    if (!type) return;
    appendArmed(ship, *type);
}

// The kind order is random, but within a kind the mounts keep their order, because moveFront takes
// the first candidate. Bombs are a single kind and need no roll.
void prepareAllOut(Game& game, Ship& ship, bool bombs) {
    startSelectionWithCandidates(ship);
    if (bombs) {
        copyArmed(ship, WeaponType::Bomb);
        // The move is part of the loop condition, so the loop ends after UBH bombs or at the first
        // failed move.
        for (std::int32_t moved = 0; moved < ship.UBH && moveFront(ship, WeaponType::Bomb);) {
            ++moved;
        }
        return;
    }
    const std::int32_t weaponsInUse = shipWeaponsInUse(ship);
    for (WeaponType type : kShipWeaponKinds) copyArmed(ship, type);
    // Second way out of the loop below. If the counters add up to more than the armed mounts,
    // moved would never reach weaponsInUse.
    auto allEmpty = [&ship] {
        return std::all_of(kShipWeaponKinds.begin(), kShipWeaponKinds.end(),
                           [&ship](WeaponType t) { return ship.candidatesOf(t).empty(); });
    };
    std::int32_t moved = 0;
    while (moved < weaponsInUse && !allEmpty()) {
        // A roll that meets an empty kind is spent without being counted. With two lasers and one
        // missile, the rolls 2, 4, 1, 1 give missile, laser, laser.
        const int r = game.random.roll(4);
        if (moveFront(ship, kShipWeaponKinds[static_cast<std::size_t>(r - 1)])) ++moved;
    }
}

void prepareRandomSpread(Game& game, Ship& ship) {
    startSelectionWithCandidates(ship);
    const std::int32_t inUse = shipWeaponsInUse(ship);
    if (inUse <= 0) return;
    // n is the number of tries, not a promised number of weapons.
    const int n = game.random.roll(inUse);
    for (WeaponType type : kShipWeaponKinds) copyArmed(ship, type);
    for (int i = 0; i < n; ++i) {
        const int r = game.random.roll(100);
        // A kind without candidates passes the roll on to the kinds after it.
        if (r <= 24 && moveFront(ship, WeaponType::Laser)) continue;
        if (r <= 49 && moveFront(ship, WeaponType::Missile)) continue;
        if (r <= 74 && moveFront(ship, WeaponType::Rail)) continue;
        // The roll does not wrap back to the earlier kinds. A 30 with no missiles left tries rail,
        // then heavy; an 80 tries heavy alone and adds nothing when that list is empty.
        moveFront(ship, WeaponType::Heavy);
    }
}

void prepareRandomBombSpread(Game& game, Ship& ship) {
    // This test must stay ahead of the clearing below, or the previous selection would be lost.
    if (ship.UBH <= 0) {
        printCatalogMessage(game, kNoBombsMessage);
        return;
    }
    startSelectionWithCandidates(ship);
    const int n = game.random.roll(ship.UBH);
    copyArmed(ship, WeaponType::Bomb);
    // The reference sees the list shrink as moveAt erases, so the roll range stays current. Three
    // bombs give the ranges 3, 2 and 1, and no mount is picked twice.
    auto& candidates = ship.candidatesOf(WeaponType::Bomb);
    for (int i = 0; i < n && !candidates.empty(); ++i) {
        const int r = game.random.roll(static_cast<int>(candidates.size()));
        moveAt(ship, WeaponType::Bomb, static_cast<std::size_t>(r - 1));
    }
}

// Picks at most one laser or missile. Rail and heavy weapons still count in inUse, where they only
// raise the possible number of tries.
void aiPrepareSingle(Game& game, Ship& ship) {
    startSelectionWithCandidates(ship);
    const std::int32_t inUse = shipWeaponsInUse(ship);
    if (inUse <= 0) return;
    const int n = game.random.roll(inUse);
    copyArmed(ship, WeaponType::Laser);
    copyArmed(ship, WeaponType::Missile);
    for (int attempt = 0; attempt < n; ++attempt) {
        const int r = game.random.roll(49);
        // Up to 24 tries a laser and then a missile; 25 to 49 tries a missile only. With lasers
        // alone and n = 2, the rolls 30 and 10 pick a laser, while 30 and 40 leave spread 9 empty.
        if (r <= 24 && moveFront(ship, WeaponType::Laser)) return;
        if (moveFront(ship, WeaponType::Missile)) return;
    }
}

void aiPrepareSystem(Game& game, Ship& ship) {
    startSelection(ship);
    if (shipWeaponsInUse(ship) <= 0) return;
    // Remembers which of the two kinds has proved to have no armed mount. Without it, a ship with
    // only rail or heavy weapons in use would roll forever.
    bool empty[2] = {false, false};
    std::optional<WeaponType> chosen;
    while (!(empty[0] && empty[1])) {
        const int k = game.random.roll(2);
        if (empty[k - 1]) continue;
        const WeaponType type = k == 1 ? WeaponType::Laser : WeaponType::Missile;
        if (armedCount(ship, type) > 0) {
            chosen = type;
            break;
        }
        empty[k - 1] = true;
    }
    if (chosen) appendArmed(ship, *chosen);
}

void aiPrepareSingleBomb(Game& game, Ship& ship) {
    startSelectionWithCandidates(ship);
    if (ship.UBH <= 0) return;
    const int n = game.random.roll(ship.UBH);
    copyArmed(ship, WeaponType::Bomb);
    // The roll covers UBH, not the list. With UBH at 3 and two armed mounts, a 3 gives index 2,
    // which moveAt ignores, and spread 9 stays empty.
    moveAt(ship, WeaponType::Bomb, static_cast<std::size_t>(n - 1));
    ship.candidatesOf(WeaponType::Bomb).clear();
}

// UBH is not consulted: the armed mounts alone decide, and none armed means an empty spread 9.
void aiPrepareBombSystem(Ship& ship) {
    startSelection(ship);
    appendArmed(ship, WeaponType::Bomb);
}

// ---------------------------------------------------------------------------

namespace {

// A damage type or a running effect took the last of the target's hull
// while the volley was rolled: its end is told, and the rest of the volley
// has nothing left to hit.
void tellDestroyedByTheVolley(Battle& fight, std::string_view attackerName, const Ship& target) {
    fight.report.push_back(ShipDestroyed{std::string(attackerName), target.captainName});
    fight.report.push_back(ReadPause{});
}

// One volley at a planet's `target`: built and rolled, all of its damage put
// on the target by `applyToTarget`, then told.
template <typename ApplyToTarget>
void firePlanetVolley(Battle& fight, Ship& attacker, PlanetTarget target, ApplyToTarget applyToTarget) {
    VolleyState& v = fight.volley;
    resetAndBuild(fight, attacker);
    computePlanetVolley(fight, attacker, target);
    v.pendingDamage = v.volleyDamage;
    applyToTarget();
    v.targetDestroyed = false;
    tellCombat(fight);
}

}  // namespace

void fireAtShip(Battle& fight, Ship& attacker, Ship& target) {
    VolleyState& v = fight.volley;
    resetAndBuild(fight, attacker);
    computeShipVolley(fight, attacker, target);
    if (v.targetDestroyed) {
        tellDestroyedByTheVolley(fight, attacker.captainName, target);
    } else if (v.volleyDamage == 0.0f && !fight.report.empty() && fight.game.rules.tellOutOfReach) {
        // The volley left no damage to put on the layers (nothing reached,
        // or all of it went by its damage type), and the lines already
        // told say what it did: a hit of 0.00 would tell nothing, and it
        // leaves every layer as it is.
        if (!std::holds_alternative<ReadPause>(fight.report.back())) fight.report.push_back(ReadPause{});
    } else {
        v.pendingDamage = v.volleyDamage;
        applyVolleyToShip(fight, attacker.captainName, target);
    }
    v.targetDestroyed = false;
    tellCombat(fight);
}

void fireAtShield(Battle& fight, Ship& attacker, PlanetaryShield& shield, Planet& planet) {
    firePlanetVolley(fight, attacker, PlanetTarget::Shield,
                     [&] { applyVolleyToShield(fight, attacker.captainName, shield, planet); });
}

void fireAtDefense(Battle& fight, Ship& attacker, PlanetaryDefense& defense, Planet& planet) {
    firePlanetVolley(fight, attacker, PlanetTarget::Defense,
                     [&] { applyVolleyToDefense(fight, attacker.captainName, defense, planet); });
}

void bombPopulation(Battle& fight, Ship& attacker, Planet& planet) {
    firePlanetVolley(fight, attacker, PlanetTarget::Population,
                     [&] { applyVolleyToPopulation(fight, attacker.captainName, planet); });
}

void defenseFiresAtShip(Battle& fight, const PlanetaryDefense& defense, Ship& target) {
    VolleyState& v = fight.volley;
    fight.fireMode = FireMode::Single;
    fight.fireList.clear();
    fight.fireList.push_back(SpreadEntry{0, std::string(kDefenseShotWord)});
    resetVolley(fight);
    computePlanetVolley(fight, defense);
    if (!target.activeEffects.empty()) tickEffects(fight, target);
    if (v.targetDestroyed) {
        tellDestroyedByTheVolley(fight, defense.Name, target);
    } else {
        v.pendingDamage = v.volleyDamage;
        applyVolleyToShip(fight, defense.Name, target);
    }
    v.targetDestroyed = false;
    tellCombat(fight);
}

void announceMiss(Game& game, std::string_view name) {
    game.console.out() << name << "'s attack missed!" << "\n\n";
}

}  // namespace vk
