/*
 * Runs a ship-to-ship encounter from the first target choice to the settled outcome. ShipBattle
 * rolls and generates the enemy fleet, builds the turn order from it, places the ships, and then
 * passes through the pre-battle menu into the combat rounds. The steps talk to each other through
 * the game state: turnDone ends the player's menu loop, battleOver ends the rounds, and
 * targetIndex names the ship under fire. Targets are numbered with the lead enemy at 0 and the
 * extra enemies from 1, while the turn order uses a numbering of its own that starts with the
 * player.
 */
#include "battle/ShipBattle.h"

#include <optional>
#include <ostream>

#include "battle/BattleEnd.h"
#include "battle/EnemyAI.h"
#include "battle/Fleet.h"
#include "battle/Hailing.h"
#include "battle/Movement.h"
#include "battle/Outcome.h"
#include "battle/ShieldRecharge.h"
#include "battle/WeaponFire.h"
#include "game/Game.h"
#include "game/StatusLine.h"
#include "model/MissionRules.h"

namespace vk {

namespace {

constexpr const char* kInBattle = "In Battle";

// Stricter than stillInFight: a ship with an empty state word can be targeted but gets no turn in
// serveActor.
bool inBattle(const Ship& ship) { return ship.HPoints > 0.0f && ship.battleState == kInBattle; }

// A ship that can still be fired at: hull left and not gone from the fight
// (a ship without a state word, as before its first battle, counts as in).
bool stillInFight(const Ship& ship) {
    return ship.HPoints > 0.0f && (ship.battleState == kInBattle || ship.battleState.empty());
}

// Current over maximum as a percentage in single precision; a maximum of 0
// shows as 0 % instead of a division by zero.
float percentOf(float current, float maximum) {
    if (maximum == 0.0f) return 0.0f;
    return current / maximum * 100.0f;
}

// Bubble sort, highest MInit first. The strict comparison leaves ties in their order of entry, so
// the player goes before wingmen and wingmen before enemies of equal initiative. It also
// guarantees an end, since swapping equal neighbours would keep the loop running forever.
void sortTurnOrder(std::vector<TurnEntry>& order) {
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

enum class PreBattleEnd { Fight, Ended };

int preBattleMenu(Game& game) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    out << "1) Hail the ship\n";
    out << "2) Prepare to Fire\n";
    out << "3) Enemy Armament Information\n";
    out << "4) Retreat\n";
    out << "> ";
    int choice = game.console.readChoice();
    out << '\n';
    if (choice >= 1 && choice <= 4) return choice;
    sayInvalidChoice(game);
    // An entry outside 1 to 4 is reported and then handled as hailing.
    return 1;
}

int battleMenu(Game& game, int enemyCount) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    bool canChange = enemyCount > 1;
    out << "1) Attack Targeted Ship\n";
    if (canChange) out << "2) Change Target\n";
    out << "3) Check Ship Status\n";
    out << "4) Check Current Target Status\n";
    out << "5) Move the Ship\n";
    out << "6) Retreat\n";
    out << "> ";
    int choice = game.console.readChoice();
    out << '\n';
    // A 2 is valid just when the menu offered it. With a single enemy it is reported as invalid
    // and becomes 1, an attack, which uses up the turn.
    if (choice >= 1 && choice <= 6 && (choice != 2 || canChange)) return choice;
    sayInvalidChoice(game);
    return 1;
}

// The player's fire order for the fire menu's choice against the target.
void playerFireOrder(Game& game, int choice, Ship& target) {
    Player& player = game.player;
    std::ostream& out = game.console.out();
    bool fires = false;
    // Each case stores the fire mode and the weapon selection before fireAtShip is called at the
    // end. A case that selects nothing leaves fires false, so no shot is made, but playerTurn
    // still counts the turn as used.
    switch (choice) {
        case 1:
            if (hasShipWeapons(player)) {
                setFireMode(game, true, false, false, false);
                prepareAllOut(game, player, false);
                fires = true;
            }
            break;
        case 2: {
            setFireMode(game, false, true, false, false);
            // 0 asks for a random spread, a positive number is the chosen spread, and a negative
            // one means that none was picked.
            int spread = chooseSpread(game, player.Max_Weapon_Spreads);
            if (spread == 0) {
                prepareRandomSpread(game, player);
                fires = true;
            } else if (spread > 0) {
                player.selectedSpread = spread;
                fires = true;
            }
            break;
        }
        case 3: {
            int kind = chooseSystem(game);
            if (kind != -1) {
                selectSystem(player, kind);
                setFireMode(game, false, false, true, false);
                fires = true;
            }
            break;
        }
        default: {
            setFireMode(game, false, false, false, true);
            std::optional<SpreadEntry> weapon = chooseWeapon(game);
            if (weapon) {
                prepareSingle(player, weapon->ID, weapon->HPWeapType);
                fires = true;
            }
            break;
        }
    }
    if (fires) fireAtShip(game, player, target);
    else out << "Cannot attack...\n";
}

// Loops over the battle menu until an action uses up the turn. Attacking, moving and trying to
// retreat do so, even when the retreat fails; changing the target and reading a status screen are
// free.
void playerTurn(Game& game, bool& playerGotAway) {
    GameState& state = game.state;
    int enemies = enemyShipCount(state);
    // The target may have been destroyed since the player last acted, by a wingman for instance,
    // so a new one is picked before the menu appears.
    if (currentTarget(state).HPoints <= 0.0f) state.targetIndex = chooseTarget(game, enemies);
    if (state.turnDone) return;
    while (!state.turnDone) {
        switch (battleMenu(game, enemies)) {
            case 1:
                playerFireOrder(game, fireMenu(game), currentTarget(state));
                // Set even when the order ended without a shot. serveActor holds the wingmen back
                // until this flag is true.
                state.playerAttacked = true;
                state.turnDone = true;
                break;
            case 2: state.targetIndex = chooseTarget(game, enemies); break;
            case 3: showOwnStatus(game); break;
            case 4: showTargetStatus(game, currentTarget(state)); break;
            case 5:
                playerMove(game, game.player, currentTarget(state));
                state.turnDone = true;
                break;
            default:
                if (retreatRoll(game)) {
                    state.escaped = true;
                    state.battleOver = true;
                    // Carried back to ShipBattle, which withholds the rewards of a battle the
                    // player fled.
                    playerGotAway = true;
                }
                state.turnDone = true;
                break;
        }
    }
}

// Serves one entry of the turn order: its combatant acts or loses the turn to
// the downtime countdown. An entry is matched to its combatant by the place
// it was built from, so captains who share a name still act once each.
void serveActor(Game& game, const TurnEntry& entry, bool& playerGotAway) {
    GameState& state = game.state;
    Player& player = game.player;
    const int wingmen = static_cast<int>(player.Wingmen.size());
    const int lead = wingmen + 1;
    // Numbers follow the order in which buildTurnOrder enters the ships. With two wingmen the
    // player is 0, the wingmen are 1 and 2, the lead enemy is 3 and the first extra enemy is 4. A
    // negative number carries no place, so the captain's name decides instead. Changing the order
    // in one function requires the same change in the other.
    auto is = [&](int combatant, const Ship& ship) {
        return entry.combatant >= 0 ? entry.combatant == combatant : entry.captainName == ship.captainName;
    };
    // The player is not tested with inBattle, because endOfTurnCheck stops the rounds once the
    // player's hull is gone or the ship has surrendered or been captured.
    if (is(0, player)) {
        if (!player.disabled) playerTurn(game, playerGotAway);
        else downtimeCountdown(player);
    } else if (is(lead, state.leadEnemy) && inBattle(state.leadEnemy)) {
        if (!state.leadEnemy.disabled) enemyShipDecision(game, state.leadEnemy);
        else downtimeCountdown(state.leadEnemy);
    }
    for (int i = 0; i < wingmen; ++i) {
        Player& wingman = player.Wingmen[static_cast<std::size_t>(i)];
        if (!is(1 + i, wingman) || !inBattle(wingman)) continue;
        if (!wingman.disabled) {
            if (state.playerAttacked) wingmanDecision(game, wingman);
        } else {
            downtimeCountdown(wingman);
        }
    }
    for (std::size_t i = 0; i < state.extraEnemies.size(); ++i) {
        Ship& enemy = state.extraEnemies[i];
        // The turn order keeps the entries of ships that are out, so this test is what stops a
        // wreck or a retreated ship from acting.
        if (!is(lead + 1 + static_cast<int>(i), enemy) || !inBattle(enemy)) continue;
        if (!enemy.disabled) {
            if (state.enemiesEngaged) enemyShipDecision(game, enemy);
        } else {
            downtimeCountdown(enemy);
        }
    }
}

bool enemyOut(const Ship& ship) {
    return ship.HPoints <= 0.0f || ship.battleState == "Retreated" || ship.battleState == "Surrendered";
}

bool everyEnemyOut(const GameState& state) {
    if (!enemyOut(state.leadEnemy)) return false;
    for (const Ship& enemy : state.extraEnemies) {
        if (!enemyOut(enemy)) return false;
    }
    return true;
}

// After every served entry: the battle is over when every enemy ship is out,
// or when the player's ship is gone, has surrendered or been captured.
bool endOfTurnCheck(Game& game) {
    GameState& state = game.state;
    const Player& player = game.player;
    int enemiesOut = 0;
    if (enemyOut(state.leadEnemy)) ++enemiesOut;
    for (const Ship& enemy : state.extraEnemies) {
        if (enemyOut(enemy)) ++enemiesOut;
    }
    // Both sides count the lead enemy plus the extra list, so they match exactly when no enemy is
    // left. The flag is just raised here and not cleared, which lets a retreat that playerTurn has
    // already recorded end the rounds too.
    if (enemiesOut == enemyShipCount(state)) state.battleOver = true;
    if (player.HPoints <= 0.0f || player.battleState == "Surrendered" || player.battleState == "Captured")
        state.battleOver = true;
    return state.battleOver;
}

// The pre-battle menu until the player opens fire or the encounter ends.
PreBattleEnd preBattle(Game& game, bool& playerGotAway) {
    GameState& state = game.state;
    while (true) {
        switch (preBattleMenu(game)) {
            case 1: {
                Ship& target = currentTarget(state);
                hailShip(game, game.player, target.captainRace, target.affiliation);
                break;
            }
            case 2: state.fightStarted = true; break;
            case 3: showTargetStatus(game, currentTarget(state)); break;
            default:
                if (retreatRoll(game)) {
                    state.escaped = true;
                    state.battleOver = true;
                    playerGotAway = true;
                }
                break;
        }
        // Tested ahead of battleOver, because a concluded hail raises that flag as well and would
        // otherwise be recorded as an escape. When neither test nor fightStarted applies, as after
        // a failed retreat, the menu comes back and no enemy gets a turn in between.
        if (state.hailSurrender || state.hailConcluded) {
            state.battleOver = true;
            state.battleResult = "No Battle";
            return PreBattleEnd::Ended;
        }
        if (state.battleOver) {
            state.battleResult = "Escaped";
            return PreBattleEnd::Ended;
        }
        if (state.fightStarted) return PreBattleEnd::Fight;
    }
}

void combatRounds(Game& game, bool& playerGotAway) {
    GameState& state = game.state;
    // The extra ships fight from the first round on.
    state.enemiesEngaged = true;
    while (true) {
        state.turnDone = false;
        for (std::size_t i = 0; i < state.turnOrder.size(); ++i) {
            // Copied, and the size is read again on each pass, so a turn that alters the list
            // cannot leave a dangling reference behind.
            TurnEntry entry = state.turnOrder[i];
            state.currentActor = entry.captainName;
            serveActor(game, entry, playerGotAway);
            // Checked after each entry and not once a round, so ships later in the order do not
            // act in a battle that is already decided.
            if (endOfTurnCheck(game)) return;
        }
    }
}

}  // namespace

// Index 0 is the lead enemy and index n is extra enemy n - 1. An index out of range also gives the
// lead enemy: with two extra ships, 3 does. The caller therefore gets a valid reference even after
// the list has shrunk.
Ship& enemyAt(GameState& state, int index) {
    if (index <= 0 || index > static_cast<int>(state.extraEnemies.size())) return state.leadEnemy;
    return state.extraEnemies[index - 1];
}

Ship& currentTarget(GameState& state) { return enemyAt(state, state.targetIndex); }

int enemyShipCount(const GameState& state) {
    // The generated list, which holds `extraEnemyCount` ships whenever the
    // player's rank has a fleet.
    return static_cast<int>(state.extraEnemies.size()) + 1;
}

void rollExtraEnemyCount(Game& game) {
    GameState& state = game.state;
    int level = game.player.CEXPLvl;
    // Rolled before the level is looked at, so the count takes one roll at any level. At level 45
    // a roll of 500 lies above 300 and up to 745, which gives 2 extra ships. Levels up to 30 are
    // the ones that can meet a lone enemy.
    int r = game.random.roll(1000);
    if (level <= 30) {
        state.extraEnemyCount = r <= 600 ? 0 : r <= 900 ? 1 : 2;
    } else if (level <= 60) {
        state.extraEnemyCount = r <= 300 ? 1 : r <= 745 ? 2 : 3;
    } else {
        state.extraEnemyCount = r <= 150 ? 1 : r <= 600 ? 2 : 3;
    }
    state.wingmanCount = static_cast<int>(game.player.Wingmen.size());
}

// Needs the generated fleet and the wingman list to be complete, since ships added later get
// neither an entry nor the state word that serveActor asks for.
void buildTurnOrder(Game& game) {
    GameState& state = game.state;
    Player& player = game.player;
    state.turnOrder.clear();
    auto enter = [&](Ship& ship) {
        // The list's size before the insertion is the ship's number. It is stored in the entry
        // because sorting moves the entry away from that position.
        int place = static_cast<int>(state.turnOrder.size());
        state.turnOrder.push_back(TurnEntry{ship.captainName, ship.MInit, place});
        ship.battleState = kInBattle;
    };
    enter(player);
    for (Player& wingman : player.Wingmen) enter(wingman);
    enter(state.leadEnemy);
    for (Ship& enemy : state.extraEnemies) enter(enemy);
    sortTurnOrder(state.turnOrder);
}

int chooseTarget(Game& game, int enemyCount) {
    GameState& state = game.state;
    std::ostream& out = game.console.out();
    sayMessage(game, 26);
    const int first = firstShipInFight(state, enemyCount);
    for (int i = 0; i < enemyCount; ++i) {
        // Wrecks and ships that left the fight are not offered.
        if (!stillInFight(enemyAt(state, i))) continue;
        // The numbers start at 0 and the total leaves out the lead enemy, so the last of three
        // ships reads "Target 2 of 2".
        out << "Target " << i << " of " << state.extraEnemyCount << '\n';
        printShipStatus(out, enemyAt(state, i));
        out << "\n\n";
        out << "Do you wish to target this vessle?\n";
        out << "(Y/y)es/(N/n)o\n";
        out << "> ";
        char c = game.console.readChar();
        out << "\n\n";
        if (c == 'Y' || c == 'y') return i;
    }
    // Declining all offers still yields a target: the first ship that was in the fight when the
    // choice began.
    return first;
}

int firstShipInFight(GameState& state, int enemyCount) {
    for (int i = 0; i < enemyCount; ++i) {
        if (stillInFight(enemyAt(state, i))) return i;
    }
    // With no ship left in the fight this names the lead enemy, so a caller that needs a live
    // target has to check it.
    return 0;
}

// Follows the player's target while it can be fired at and otherwise takes the first ship still in
// the fight. The player's targetIndex is left as it is.
Ship& wingmanTarget(GameState& state) {
    Ship& target = currentTarget(state);
    if (stillInFight(target)) return target;
    return enemyAt(state, firstShipInFight(state, enemyShipCount(state)));
}

void printShipStatus(std::ostream& out, const Ship& ship) {
    const std::string& captain = ship.captainName;
    const std::string& name = ship.Name;
    bool disabled = ship.disabled;
    out << captain << "'s Status\n";
    out << captain << "'s Rank: " << ship.captainRank << '\n';
    out << captain << "'s Ship: " << name << '\n';
    out << name << "'s Status: " << (disabled ? "Disabled" : "Green") << '\n';
    if (disabled) out << name << "'s Downtime: " << ship.downtime << '\n';
    out << name << "'s Shield Strength: " << percentOf(ship.SPoints, ship.MSPoints) << "% (" << ship.SPoints
        << " / " << ship.MSPoints << ")\n";
    out << name << "'s Armor Strength: " << percentOf(ship.APoints, ship.MAPoints) << "% (" << ship.APoints
        << " / " << ship.MAPoints << ")\n";
    out << name << "'s Hull Strength: " << percentOf(ship.HPoints, ship.MHPoints) << "% (" << ship.HPoints
        << " / " << ship.MHPoints << ")\n";
}

void showOwnStatus(Game& game) {
    printShipStatus(game.console.out(), game.player);
    game.console.pause();
    game.console.clearScreen();
}

void showTargetStatus(Game& game, const Ship& ship) {
    printShipStatus(game.console.out(), ship);
    game.console.pause();
    game.console.clearScreen();
}

bool retreatRoll(Game& game) {
    int r = game.random.roll(100);
    game.state.lastRoll = r;
    // Two separate ranges succeed: a roll of 20 or 80 gets away, while 15, 50 and 75 fail.
    const bool gotAway = (r >= 16 && r <= 36) || r >= 76;
    if (!gotAway && game.rules.sayFailedRetreat) game.console.out() << "The retreat failed.\n";
    return gotAway;
}

// Called in place of the ship's action, so a downtime of 3 costs three turns: 3 becomes 2, then 1,
// and the third call clears both flags. The ship acts again on its next turn. A downtime of 0 or
// below changes nothing, not even the disabled flag.
void downtimeCountdown(Ship& ship) {
    if (ship.downtime == 1) {
        ship.disabled = false;
        ship.disabledAux = false;
        ship.downtime = 0;
    } else if (ship.downtime > 1) {
        ship.downtime -= 1;
    }
}

int fireMenu(Game& game) {
    std::ostream& out = game.console.out();
    printStatusLine(game);
    out << "1) Fire all weapons\n";
    out << "2) Fire weapon spread\n";
    out << "3) Fire weapon system\n";
    out << "4) Fire specific weapons\n";
    out << "> ";
    int choice = game.console.readChoice();
    out << '\n';
    if (choice >= 1 && choice <= 4) return choice;
    sayInvalidChoice(game);
    // There is no way back from this menu; a wrong entry is reported and fires all weapons.
    return 1;
}

std::string ShipBattle(Game& game) {
    GameState& state = game.state;
    Player& player = game.player;
    bool playerGotAway = false;

    // A rank outside the fleet table (an edited or old save) meets no fleet:
    // there is no battle, and the trip goes on.
    if (!rankMeetsFleet(player.captainRank)) {
        // Empties the list so that no ships of an earlier battle stay in the state.
        state.extraEnemies.clear();
        state.battleResult = "No Battle";
        return state.battleResult;
    }

    rollExtraEnemyCount(game);
    state.extraEnemies.clear();
    generateFleet(game);
    buildTurnOrder(game);
    placeCombatants(game);
    state.targetIndex = 0;
    state.targetIndex = chooseTarget(game, enemyShipCount(state));

    if (preBattle(game, playerGotAway) == PreBattleEnd::Fight) combatRounds(game, playerGotAway);

    // Tested before battleOver, which endOfTurnCheck also raises when the player's ship is lost; a
    // lost ship must not reach the outcome and its rewards.
    if (player.HPoints <= 0.0f) {
        state.battleResult = cloneCheck(game) ? "Destroyed" : "Used Clone";
    } else if (state.battleOver) {
        // Fleeing, surrendering and being captured withhold the rewards. A battle ended by hailing
        // does not, but it counts as a won encounter only if the enemies are all out.
        bool withheld = playerGotAway || player.battleState == "Surrendered" || player.battleState == "Captured";
        // Read before the outcome, which rolls the cargo of the ships it settles.
        const bool wonOutright = !withheld && everyEnemyOut(state);
        shipBattleOutcome(game, withheld);
        if (wonOutright) countWonEncounter(player);
        // Replaces the word preBattle stored, so an encounter ended by hailing or retreat also
        // returns "Won" if the player's hull held.
        state.battleResult = "Won";
    }
    rechargeShieldsAfterBattle(game);
    endBattleStates(game);
    return state.battleResult;
}

}  // namespace vk
