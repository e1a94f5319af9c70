/*
 * Runs a whole planet battle, from first contact to the result text. A very hostile planet fights
 * at once; otherwise a menu loop of hailing, scouting and retreating decides whether there is a
 * fight. The fight serves a sorted turn order round after round and checks for the end after each
 * entry. Attackers work through shields, then defenses, then the population, and share their
 * targets and the defense count through the game state. Count and turn order must be built before
 * the rounds start, and the planet's condition at the start is kept so that the outcome pays for
 * new gains only.
 */
#include "battle/PlanetBattle.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "battle/BattleEnd.h"
#include "battle/CombatText.h"
#include "battle/Hailing.h"
#include "battle/Outcome.h"
#include "battle/PlanetOutcome.h"
#include "battle/ShieldRecharge.h"
#include "battle/ShipBattle.h"
#include "battle/WeaponFire.h"
#include "model/MissionRules.h"
#include "model/Saturating.h"
#include "game/Game.h"
#include "game/StatusLine.h"

namespace vk {

namespace {

constexpr const char* kInBattle = "In Battle";
// A defense in this state is written off: it is no longer offered as a target or counted. Its
// integrity can reach 0 earlier, so a defense may be dead without being written off yet.
constexpr const char* kDestroyed = "Destroyed";

// Current over maximum as a percentage in single precision; a maximum of 0
// shows as 0 % instead of a division by zero.
float percentOf(float current, float maximum) {
    if (maximum == 0.0f) return 0.0f;
    return current / maximum * 100.0f;
}

bool defenseLive(const PlanetaryDefense& defense) { return defense.Integrity > 0.0f; }

// Both tests are needed: the hull points rule out a destroyed ship, the state rules out one that
// left the fight with its hull still holding.
bool inBattle(const Ship& ship) { return ship.HPoints > 0.0f && ship.battleState == kInBattle; }

template <typename T>
T* at(std::vector<T>& list, int index) {
    // -1 stands for no target and gives nullptr, so callers test the pointer instead of the index.
    // The pointer is into the vector and holds only until the vector is resized.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

bool anyShieldUp(const Planet& planet) {
    for (const PlanetaryShield& shield : planet.shields) {
        if (!shield.down) return true;
    }
    return false;
}

// Prints a numbered menu's prompt, reads the choice and accepts it when
// `valid`; anything else prints message 5 and counts as 1.
template <typename Valid>
int readMenuChoice(Game& game, Valid valid) {
    std::ostream& out = game.console.out();
    out << "> ";
    const int choice = game.console.readChoice();
    out << '\n';
    if (valid(choice)) return choice;
    sayInvalidChoice(game);
    // 1 is the first option of the calling menu, so a bad entry hails the planet before the battle
    // but opens the fire menu in the shield and defense phases.
    return 1;
}

int preBattleMenu(Game& game) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    out << "1) Hail the planet\n";
    out << "2) Prepare to Fire\n";
    out << "3) Enemy Armament Information\n";
    out << "4) Retreat\n";
    return readMenuChoice(game, [](int c) { return c >= 1 && c <= 4; });
}

int shieldMenu(Game& game) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    out << "1) Attack Shield\n";
    out << "2) Check Ship Status\n";
    out << "3) Check Current Target Status\n";
    out << "4) Retreat\n";
    return readMenuChoice(game, [](int c) { return c >= 1 && c <= 4; });
}

int defenseMenu(Game& game, int extraEnemyCount) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    // With one defense left there is nothing to change to. Option 2 is then hidden and refused,
    // while the others keep their numbers so that defensePhase's cases still fit.
    const bool canChange = extraEnemyCount > 1;
    out << "1) Attack Targeted Defense\n";
    if (canChange) out << "2) Change Target\n";
    out << "3) Check Ship Status\n";
    out << "4) Check Current Target Status\n";
    out << "5) Retreat\n";
    return readMenuChoice(game, [canChange](int c) { return c >= 1 && c <= 5 && (c != 2 || canChange); });
}

int bombingMenu(Game& game) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    out << "1) Hail the planet\n";
    out << "2) Planetary Information\n";
    out << "3) Launch bombs\n";
    out << "4) Retreat\n";
    return readMenuChoice(game, [](int c) { return c >= 1 && c <= 4; });
}

int bombMenu(Game& game) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    // The numbers match the orders planetFireOrder expects: 1 everything, 2 a spread, 3 one
    // system, 4 one weapon.
    out << "1) Fire all bombs\n";
    out << "2) Fire weapon spread\n";
    out << "3) Fire specific weapon system\n";
    out << "4) Fire specific weapons\n";
    return readMenuChoice(game, [](int c) { return c >= 1 && c <= 4; });
}

// The retreat of the combat rounds: on success the player gets away; the
// turn is used either way.
void combatRetreat(Game& game) {
    if (retreatRoll(game)) {
        game.state.escaped = true;
        game.state.battleOver = true;
    }
    game.state.turnDone = true;
}

void statusDisplay(Game& game) {
    if (!game.player.Wingmen.empty()) showFleetStatus(game);
    else showOwnStatus(game);
}

void shieldPhase(Game& game, Planet& planet) {
    GameState& state = game.state;
    // Status displays leave turnDone false and bring the menu back; an attack or a retreat attempt
    // ends the loop. turnDone must be false on entry, or the player gets no menu at all.
    while (!state.turnDone) {
        switch (shieldMenu(game)) {
            case 1:
                planetFireOrder(game, planet, fireMenu(game), PlanetPhase::Shields);
                // The turn is used even when planetFireOrder found nothing to fire.
                state.playerAttacked = true;
                state.turnDone = true;
                break;
            case 2: showOwnStatus(game); break;
            case 3:
                if (PlanetaryShield* shield = at(planet.shields, state.shieldTarget)) showShieldStatus(game, *shield);
                break;
            default: combatRetreat(game); break;
        }
    }
}

void defensePhase(Game& game, Planet& planet) {
    GameState& state = game.state;
    const PlanetaryDefense* target = at(planet.defenses, state.defenseTarget);
    // Before the first choice the target is -1 and `at` gives nullptr; later a written-off target
    // also forces a new choice. Either way the player chooses before the menu shows.
    if (target == nullptr || target->battleState == kDestroyed) state.defenseTarget = chooseDefense(game, planet);
    while (!state.turnDone) {
        switch (defenseMenu(game, state.extraEnemyCount)) {
            case 1:
                planetFireOrder(game, planet, fireMenu(game), PlanetPhase::Defenses);
                state.playerAttacked = true;
                state.turnDone = true;
                break;
            case 2: state.defenseTarget = chooseDefense(game, planet); break;
            case 3: showOwnStatus(game); break;
            case 4:
                if (PlanetaryDefense* defense = at(planet.defenses, state.defenseTarget))
                    showDefenseStatus(game, *defense);
                break;
            default: combatRetreat(game); break;
        }
    }
}

void bombingPhase(Game& game, Planet& planet) {
    GameState& state = game.state;
    while (!state.turnDone) {
        switch (bombingMenu(game)) {
            case 1:
                // During the fight the hail's flags change nothing; the turn
                // is used.
                hailPlanet(game, game.player, planet.Race, planet.Affiliation);
                state.turnDone = true;
                break;
            case 2: showPlanetInfo(game, planet); break;
            case 3:
                planetFireOrder(game, planet, bombMenu(game), PlanetPhase::Bombing);
                state.playerAttacked = true;
                state.turnDone = true;
                break;
            default: combatRetreat(game); break;
        }
    }
}

void playerPlanetTurn(Game& game, Planet& planet) {
    GameState& state = game.state;
    state.turnDone = false;
    // refreshShieldTarget also moves the target to a shield that is up, so shieldPhase starts with
    // a usable one. A shield that reactivates brings the player back to this phase, even after
    // bombing has begun.
    if (!planet.shields.empty() && refreshShieldTarget(state, planet)) {
        shieldPhase(game, planet);
    } else if (state.extraEnemyCount > 0) {
        defensePhase(game, planet);
    } else {
        bombingPhase(game, planet);
    }
}

// Serves the turn-order entry: whoever it stands for acts or loses the turn
// to the downtime countdown; the player's defense target is written off
// once it has no integrity left. An entry is matched by the place it was
// built from (player 0, wingmen 1.., defenses after them), so that two
// defenses of one planet sharing a name still act once each.
void serveEntry(Game& game, Planet& planet, const TurnEntry& entry) {
    GameState& state = game.state;
    Player& player = game.player;
    // Places are counted as buildPlanetTurnOrder gave them out: with two wingmen the player is 0,
    // the wingmen 1 and 2 and the first defense 3. The number of wingmen must stay the same during
    // the fight, or the defenses no longer match their entries.
    const int wingmen = static_cast<int>(player.Wingmen.size());
    auto is = [&](int combatant, const std::string& name) {
        return entry.combatant >= 0 ? entry.combatant == combatant : entry.captainName == name;
    };
    const bool playersEntry = is(0, player.captainName);
    if (playersEntry) {
        if (!player.disabled) playerPlanetTurn(game, planet);
        else downtimeCountdown(player);
    }
    for (int w = 0; w < wingmen; ++w) {
        Player& wingman = player.Wingmen[static_cast<std::size_t>(w)];
        // A wingman who is out of the battle keeps its entry but neither acts nor counts down.
        if (!is(1 + w, wingman.captainName) || !inBattle(wingman)) continue;
        if (!wingman.disabled) wingmanPlanetTurn(game, wingman, planet);
        else downtimeCountdown(wingman);
    }
    if (state.extraEnemyCount > 0) {
        for (std::size_t i = 0; i < planet.defenses.size(); ++i) {
            PlanetaryDefense& defense = planet.defenses[i];
            if (is(1 + wingmen + static_cast<int>(i), defense.Name) && defenseLive(defense)) {
                defenseDecision(game, defense);
                break;
            }
            // This is tested on other combatants' entries too, so a defense the player has just
            // destroyed is written off within the player's own entry. One that a wingman destroyed
            // stays in the count until it is the player's target.
            if (static_cast<int>(i) == state.defenseTarget && !defenseLive(defense) &&
                defense.battleState != kDestroyed) {
                defense.battleState = kDestroyed;
                // At 0 the attackers move on to bombing, so a defense may be subtracted only once;
                // the state set above guards that.
                state.extraEnemyCount -= 1;
                break;
            }
        }
    }
    // Tied to the player's entry, upkeep runs once a round, after the player's turn and also when
    // the player is disabled.
    if (playersEntry && !planet.shields.empty()) shieldUpkeep(game, planet);
}

bool endOfTurnCheck(Game& game, const Planet& planet) {
    GameState& state = game.state;
    const Player& player = game.player;
    // Checked after every entry, so nobody acts once the population is gone or the player is out.
    // A successful retreat arrives here with battleOver already set.
    if (planet.Current_Pop <= 0) state.battleOver = true;
    if (player.HPoints <= 0.0f || player.battleState == "Surrendered" || player.battleState == "Captured")
        state.battleOver = true;
    if (state.battleOver) {
        state.battleResult = "Battle Over";
        return true;
    }
    state.turnDone = false;
    return false;
}

void combatRounds(Game& game, Planet& planet) {
    GameState& state = game.state;
    while (true) {
        for (std::size_t i = 0; i < state.turnOrder.size(); ++i) {
            const TurnEntry entry = state.turnOrder[i];
            state.currentActor = entry.captainName;
            serveEntry(game, planet, entry);
            if (endOfTurnCheck(game, planet)) return;
        }
        // A turn order without entries cannot end by itself.
        if (state.turnOrder.empty()) return;
    }
}

enum class PreBattleEnd { Fight, Ended };

// The pre-battle menu until the fight begins or the encounter ends. Sets
// `surrendered` when the planet gave in to a demand of surrender.
PreBattleEnd preBattle(Game& game, Planet& planet, bool& surrendered) {
    GameState& state = game.state;
    Player& player = game.player;
    while (true) {
        switch (preBattleMenu(game)) {
            case 1: hailPlanet(game, player, planet.Race, planet.Affiliation); break;
            case 2:
                state.battleOver = false;
                state.planetFight = true;
                break;
            case 3: showPlanetInfo(game, planet); break;
            default:
                // A retreat that works still has to pass the affinity test below; one that fails
                // brings the menu back unless the planet opens fire.
                if (retreatRoll(game)) {
                    state.escaped = true;
                    state.battleOver = true;
                } else {
                    state.battleOver = false;
                }
                break;
        }
        // Surrender is tested before the planet's affinity, so a planet that gave in can't open
        // fire in the same pass.
        if (state.hailSurrender) {
            state.battleOver = true;
            state.battleResult = "No Battle";
            surrendered = true;
            return PreBattleEnd::Ended;
        }
        // A hostile enough planet opens fire whatever the player chose, also
        // after a retreat that succeeded.
        const std::int32_t affinity = relationAffinity(player, game.random, planet.Affiliation);
        // The limit is inclusive: -23 starts the fight, -22 does not. Clearing battleOver cancels
        // a retreat, so that the escape test below doesn't end the encounter.
        if (affinity <= -23) {
            state.battleOver = false;
            state.planetFight = true;
        }
        // A concluded hail outranks the hostility above and ends the encounter without a fight.
        if (state.hailConcluded) {
            state.battleOver = true;
            state.battleResult = "No Battle";
            return PreBattleEnd::Ended;
        }
        if (state.battleOver) {
            state.escaped = true;
            state.battleResult = "Escaped";
            return PreBattleEnd::Ended;
        }
        if (state.planetFight) return PreBattleEnd::Fight;
    }
}

}  // namespace

// Takes no roll: the count is the number of defenses with integrity left. serveEntry lowers it as
// defenses are written off.
void rollExtraEnemyCount(Game& game, const Planet& planet) {
    std::int32_t live = 0;
    for (const PlanetaryDefense& defense : planet.defenses) {
        if (defenseLive(defense)) ++live;
    }
    game.state.extraEnemyCount = live;
    game.state.wingmanCount = game.player.wingmanCount();
}

void buildPlanetTurnOrder(Game& game, Planet& planet) {
    GameState& state = game.state;
    Player& player = game.player;
    state.turnOrder.clear();
    // Places are given out before sorting and travel with the entries, so serveEntry still finds
    // each combatant after the order changes.
    std::int32_t place = 0;
    state.turnOrder.push_back(TurnEntry{player.captainName, player.MInit, place++});
    player.battleState = kInBattle;
    for (Player& wingman : player.Wingmen) {
        state.turnOrder.push_back(TurnEntry{wingman.captainName, wingman.MInit, place++});
        wingman.battleState = kInBattle;
    }
    for (std::size_t i = 0; i < planet.defenses.size(); ++i) {
        PlanetaryDefense& defense = planet.defenses[i];
        // Dead defenses get an entry too, which keeps place = 1 + wingmen + index true for those
        // behind them. Initiative 0 puts defenses after every ship with a positive MInit.
        state.turnOrder.push_back(TurnEntry{defense.Name, 0, place++});
        if (defenseLive(defense)) defense.battleState = kInBattle;
    }
    // Stable: neighbours swap only when the first has the strictly lower
    // initiative, so equals keep the order player, wingmen, defenses.
    std::vector<TurnEntry>& order = state.turnOrder;
    // Passes repeat until one makes no swap. Player 5, wingman 8 and two defenses at 0 become
    // wingman, player, first defense, second defense.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            if (order[i].MInit < order[i + 1].MInit) {
                std::swap(order[i], order[i + 1]);
                swapped = true;
            }
        }
    }
}

int chooseDefense(Game& game, const Planet& planet) {
    std::ostream& out = game.console.out();
    printCatalogMessage(game, 26);
    const std::size_t count = planet.defenses.size();
    bool anyOffered = false;
    for (const PlanetaryDefense& defense : planet.defenses) {
        if (defense.battleState != kDestroyed) anyOffered = true;
    }
    // Nothing to offer: without this the offers would go round for ever.
    if (!anyOffered) return 0;
    while (true) {
        for (std::size_t i = 0; i < count; ++i) {
            const PlanetaryDefense& defense = planet.defenses[i];
            // Skipping doesn't renumber: with the first of three written off, the offers read 2 of
            // 3 and 3 of 3. A defense at 0 integrity that isn't written off is still offered,
            // because serveEntry takes it off the count only once it is the player's target.
            if (defense.battleState == kDestroyed) continue;
            const std::string& x = defense.Name;
            out << "Target " << (i + 1) << " of " << count << '\n';
            out << x << "'s Status\n";
            out << '\n';
            out << x << "'s Structural Integrity: " << twoDecimals(percentOf(defense.Integrity, defense.MaxIntegrity))
                << "% (" << twoDecimals(defense.Integrity) << " / " << twoDecimals(defense.MaxIntegrity) << ")\n";
            out << "\n\n";
            out << "Do you wish to target this defense?\n";
            out << "(Y/y)es/(N/n)o\n";
            out << "> ";
            const char c = game.console.readChar();
            out << "\n\n";
            // Any other key means no. After the last defense the offers start again, so the player
            // can't leave without a target.
            if (c == 'Y' || c == 'y') return static_cast<int>(i);
        }
    }
}

void showFleetStatus(Game& game) {
    std::ostream& out = game.console.out();
    printShipStatus(out, game.player);
    for (const Player& wingman : game.player.Wingmen) printShipStatus(out, wingman);
    pauseThenClear(game);
}

void showShieldStatus(Game& game, const PlanetaryShield& shield) {
    std::ostream& out = game.console.out();
    const std::string& x = shield.Name;
    out << x << "'s Status\n";
    out << '\n';
    out << x << "'s Strength Points: " << twoDecimals(percentOf(shield.Strength, shield.MaxStrength)) << "% ("
        << twoDecimals(shield.Strength) << " / " << twoDecimals(shield.MaxStrength) << ")\n";
    out << x << "'s State: " << (shield.down ? "Disabled" : "Active") << '\n';
    if (shield.down) out << x << " is disabled for " << shield.downTurns << " turns.\n";
    pauseThenClear(game);
}

void showDefenseStatus(Game& game, const PlanetaryDefense& defense) {
    std::ostream& out = game.console.out();
    const std::string& x = defense.Name;
    out << x << "'s Status\n";
    out << '\n';
    out << x << "'s Structural Integrity: " << twoDecimals(percentOf(defense.Integrity, defense.MaxIntegrity))
        << "% (" << twoDecimals(defense.Integrity) << " / " << twoDecimals(defense.MaxIntegrity) << ")\n";
    // This can still read "In Battle" at 0 % integrity, because the state changes only when the
    // defense is written off.
    out << x << "'s State: " << defense.battleState << '\n';
    pauseThenClear(game);
}

void showPlanetInfo(Game& game, const Planet& planet) {
    std::ostream& out = game.console.out();
    const std::string& p = planet.Name;
    // Both numbers go through single precision for percentOf, so a population above 16,777,216 may
    // be shown slightly rounded.
    const float current = static_cast<float>(planet.Current_Pop);
    const float maximum = static_cast<float>(planet.Max_Pop);
    out << p << "'s Status\n";
    out << '\n';
    out << p << "'s EKS Rating: " << twoDecimals(planet.EKS) << '\n';
    out << p << "'s Size: " << twoDecimals(planet.Planet_Size) << '\n';
    out << p << " has " << planet.defenses.size() << " defensive structures\n";
    out << p << " has " << planet.shields.size() << " planetary shields\n";
    out << p << "'s Population: " << twoDecimals(percentOf(current, maximum)) << "% (" << twoDecimals(current)
        << " / " << twoDecimals(maximum) << ")\n";
    pauseThenClear(game);
}

bool refreshShieldTarget(GameState& state, const Planet& planet) {
    const bool targetUsable = state.shieldTarget >= 0 &&
                              static_cast<std::size_t>(state.shieldTarget) < planet.shields.size() &&
                              !planet.shields[static_cast<std::size_t>(state.shieldTarget)].down;
    // A target that is still up is kept, so fire stays on one shield. Otherwise the first one up
    // is taken: with 0 and 1 down and 2 up the target becomes 2. With none up the old index stays,
    // and callers must heed the false result before using it.
    if (!targetUsable) {
        for (std::size_t i = 0; i < planet.shields.size(); ++i) {
            if (!planet.shields[i].down) {
                state.shieldTarget = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    return anyShieldUp(planet);
}

void planetFireOrder(Game& game, Planet& planet, int choice, PlanetPhase mode) {
    GameState& state = game.state;
    Player& player = game.player;
    const bool bombing = mode == PlanetPhase::Bombing;
    // Selection comes first, firing last: each case prepares the player's weapons, and `fires`
    // stays false when there is nothing to fire or nothing was chosen.
    bool fires = false;
    switch (choice) {
        case 1:
            if (bombing ? player.UBH != 0 : hasShipWeapons(player)) {
                setFireMode(game, true, false, false, false);
                prepareAllOut(game, player, bombing);
                fires = true;
            }
            break;
        case 2: {
            setFireMode(game, false, true, false, false);
            const int spread = chooseSpread(game, player.Max_Weapon_Spreads, bombing);
            // 0 asks for a random spread, a positive number names the spread to use and a negative
            // number means none was chosen.
            if (spread == 0) {
                if (bombing) prepareRandomBombSpread(game, player);
                else prepareRandomSpread(game, player);
                fires = true;
            } else if (spread > 0) {
                player.selectedSpread = spread;
                fires = true;
            }
            break;
        }
        case 3:
            setFireMode(game, false, false, true, false);
            if (bombing) {
                // The bomb system fires without a chooser.
                if (player.UBH >= 1) {
                    selectSystem(player, kindCode(WeaponType::Bomb));
                    fires = true;
                }
            } else {
                const int kind = chooseSystem(game);
                if (kind != -1) {
                    selectSystem(player, kind);
                    fires = true;
                }
            }
            break;
        default: {
            setFireMode(game, false, false, false, true);
            const std::optional<SpreadEntry> mount = bombing ? chooseBomb(game) : chooseWeapon(game);
            if (mount) {
                prepareSingle(player, mount->ID, mount->HPWeapType);
                fires = true;
            }
            break;
        }
    }
    if (!fires) {
        game.console.out() << "Cannot attack...\n";
        return;
    }
    if (mode == PlanetPhase::Shields) {
        if (PlanetaryShield* shield = at(planet.shields, state.shieldTarget)) fireAtShield(game, player, *shield, planet);
    } else if (mode == PlanetPhase::Defenses) {
        if (PlanetaryDefense* defense = at(planet.defenses, state.defenseTarget))
            fireAtDefense(game, player, *defense, planet);
    } else if (bombing) {
        bombPopulation(game, player, planet);
    }
}

void shieldUpkeep(Game& game, Planet& planet) {
    std::ostream& out = game.console.out();
    for (PlanetaryShield& shield : planet.shields) {
        if (!shield.down) {
            if (shield.Strength < shield.MaxStrength) shield.Strength += shield.Regeneration;
        } else if (shield.justDown) {
            // The first upkeep after the flag was set only clears it. With downTurns at 2 the next
            // leaves 1, and the one after that reaches 0 and reactivates the shield.
            shield.justDown = false;
        } else {
            shield.downTurns = saturatingSub(shield.downTurns, 1);
            if (shield.downTurns == 0) {
                shield.down = false;
                // A shield comes back weak: with a maximum of 200 and a regeneration of 10 it
                // restarts at 200 * 0.15 + 10 = 40.
                shield.Strength = shield.MaxStrength * 0.15f + shield.Regeneration;
                out << planet.Name << "'s planetary shield system, " << shield.Name << ", has reactivated.\n";
                out << '\n';
            }
        }
    }
}

void wingmanPlanetTurn(Game& game, Player& wingman, Planet& planet) {
    GameState& state = game.state;
    // The phases follow the same order as in the player's turn and use the same shieldTarget, so a
    // refresh here also moves the player's target.
    if (!planet.shields.empty() && refreshShieldTarget(state, planet)) {
        planetWingmanDecision(game, wingman, planet, PlanetPhase::Shields);
        return;
    }
    if (state.extraEnemyCount > 0) {
        // A target that has fallen is given up for a live one.
        const PlanetaryDefense* held = at(planet.defenses, state.wingmanDefenseTarget);
        // One target serves all wingmen, so the first to act after it falls draws for the rest. -1
        // is the mark for a new draw.
        if (held == nullptr || !defenseLive(*held)) state.wingmanDefenseTarget = -1;
        if (state.wingmanDefenseTarget == -1) {
            bool anyLive = false;
            for (const PlanetaryDefense& defense : planet.defenses) {
                if (defenseLive(defense)) anyLive = true;
            }
            // Every defense may already be gone while the count still holds
            // one the player has not written off; then there is nothing to
            // draw and the wingman waits.
            if (!anyLive) return;
            const int count = static_cast<int>(planet.defenses.size());
            while (state.wingmanDefenseTarget == -1) {
                const int r = game.random.next() % count;
                if (defenseLive(planet.defenses[static_cast<std::size_t>(r)])) state.wingmanDefenseTarget = r;
            }
        }
        planetWingmanDecision(game, wingman, planet, PlanetPhase::Defenses);
    } else if (planet.Current_Pop > 0) {
        planetWingmanDecision(game, wingman, planet, PlanetPhase::Bombing);
    }
}

std::string PlanetBattle(Game& game, Planet& planet) {
    GameState& state = game.state;
    Player& player = game.player;

    // What this battle changes, so the outcome pays only for what is new. A
    // planet the player already owns pays no spoils again.
    const bool populatedAtStart = planet.Current_Pop > 0;
    const bool ownedAtStart = planet.Player_Owned;
    std::vector<bool> writtenOffBefore;
    // Dead defenses that aren't marked yet count as earlier losses, because they are marked
    // further down and would otherwise look like new ones.
    for (const PlanetaryDefense& defense : planet.defenses)
        writtenOffBefore.push_back(defense.battleState == kDestroyed || !defenseLive(defense));
    bool surrendered = false;

    state.planetFight = true;
    const std::int32_t affinity = relationAffinity(player, game.random, planet.Affiliation);
    bool fight = true;
    // -75 or lower skips the pre-battle menu, and planetFight is already true then. The menu path
    // has to clear it first, because preBattle reads it as the signal to fight.
    if (affinity <= -75) {
        state.battleOver = false;
    } else {
        state.planetFight = false;
        fight = preBattle(game, planet, surrendered) == PreBattleEnd::Fight;
    }

    if (fight) {
        rollExtraEnemyCount(game, planet);
        buildPlanetTurnOrder(game, planet);
        // A defense destroyed in an earlier visit but never written off (a
        // wingman's kill the player got away from) is not counted above; it
        // is written off now so that it cannot be written off, and taken
        // from the count, a second time.
        for (PlanetaryDefense& defense : planet.defenses) {
            if (!defenseLive(defense)) defense.battleState = kDestroyed;
        }
        // -1 makes the player's first defense phase ask for a target and the wingmen's first one
        // draw one, instead of reusing positions from an earlier planet.
        state.shieldTarget = -1;
        state.defenseTarget = -1;
        state.wingmanDefenseTarget = -1;
    }
    statusDisplay(game);
    // An encounter that ended before the fight has battleOver set and skips the rounds, but still
    // goes through the outcome below.
    if (!state.battleOver) combatRounds(game, planet);

    // Needs people at the start, so a planet that was already empty isn't counted as destroyed
    // again.
    const bool wipedOut = populatedAtStart && planet.Current_Pop <= 0;
    if (wipedOut) {
        // A planet emptied by this battle is taken: it leaves the travel
        // lists and never pays again.
        planet.Is_Destroyed = true;
        player.adjustPlanetsDestroyed(1, "add");
    }

    // A lost ship gets no planet outcome, even if the planet fell in the same battle.
    if (player.HPoints <= 0.0f) {
        state.battleResult = cloneCheck(game) ? "Destroyed" : "Used Clone";
    } else if (state.battleOver) {
        if (surrendered) planet.Player_Owned = true;
        PlanetGains gains;
        // ownedAtStart was read before Player_Owned could be set above, so a planet that
        // surrenders now still pays once.
        gains.resources = !ownedAtStart && (wipedOut || surrendered);
        for (std::size_t i = 0; i < planet.defenses.size(); ++i) {
            // With the first of three defenses gone before and the second written off now, the
            // list becomes false, true, false.
            const bool before = i < writtenOffBefore.size() && writtenOffBefore[i];
            gains.defenseWrittenOff.push_back(!before && planet.defenses[i].battleState == kDestroyed);
        }
        planetBattleOutcome(game, planet, gains);
    }
    rechargeShieldsAfterBattle(game);

    endBattleStates(game);

    // "Battle Over" from endOfTurnCheck is only provisional; it is replaced here unless the ship
    // was destroyed, saved by a clone, captured or retreated.
    const std::string& result = state.battleResult;
    if (result != "Destroyed" && result != "Used Clone" && player.battleState != "Captured" &&
        player.battleState != "Retreated")
        state.battleResult = "Won";
    return state.battleResult;
}

}  // namespace vk
