#include "battle/ShipBattle.h"

#include <algorithm>

#include <optional>
#include <string>
#include <vector>
#include <ostream>

#include "battle/Battle.h"
#include "battle/BattleSteps.h"
#include "battle/CombatText.h"
#include "battle/EnemyAI.h"
#include "battle/Fleet.h"
#include "battle/Hailing.h"
#include "battle/Movement.h"
#include "battle/Outcome.h"
#include "battle/Tactics.h"
#include "battle/WeaponFire.h"
#include "battle/Wingmen.h"
#include "game/Game.h"
#include "game/StatusLine.h"
#include "model/MissionRules.h"

namespace vk {

namespace {

// A ship that can still be fired at: hull left and not gone from the fight
// (a ship without a state word, as before its first battle, counts as in).
bool stillInFight(const Ship& ship) {
    return ship.HPoints > 0.0f && (ship.battleState == kInBattle || ship.battleState.empty());
}

enum class PreBattleEnd { Fight, Ended };

// The weapons of a ship, one line per kind of weapon with its count, its
// damage and its reach, so a captain can judge a fleet before the fight.
void printArmament(std::ostream& out, const Ship& ship) {
    struct Line {
        const Weapon* weapon;
        WeaponType type;
        int count;
    };
    std::vector<Line> lines;
    for (WeaponType type : kAllWeaponTypes) {
        for (const Hardpoint& mount : ship.mountsOf(type)) {
            if (!mount.isArmed()) continue;
            auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& line) {
                return line.type == type && line.weapon->ID == mount.weapon.ID;
            });
            if (same != lines.end()) ++same->count;
            else lines.push_back({&mount.weapon, type, 1});
        }
    }
    out << ship.Name << "'s Armament:\n";
    if (lines.empty()) out << "  no weapons\n";
    // Room on the screen for about a dozen kinds; the rest are counted.
    constexpr std::size_t kShownKinds = 12;
    for (std::size_t i = 0; i < lines.size() && i < kShownKinds; ++i) {
        const Line& line = lines[i];
        const Weapon& w = *line.weapon;
        out << "  " << line.count << " x " << w.Name << ": "
            << weaponFiguresText(line.type, w.MinDamage, w.MaxDamage, w.MinOptRange, w.MaxOptRange, w.MaxRange,
                                 w.DamageType)
            << '\n';
    }
    if (lines.size() > kShownKinds) out << "  and " << (lines.size() - kShownKinds) << " more kinds of weapon\n";
}

int preBattleMenu(Game& game) {
    std::ostream& out = game.console.out();
    const auto show = [&] {
        printStatusLine(game);
        out << "1) Hail the ship\n";
        out << "2) Prepare to Fire\n";
        out << "3) Enemy Armament Information\n";
        out << "4) Retreat\n";
    };
    return readMenuChoice(game, show, 4);
}

// The tactical picture of the fight as it stands: the enemy ships still in
// it, numbered as the target question numbers them, then the wingmen still
// in it.
void printTacticalPicture(ShipFight& fight) {
    Game& game = fight.game;
    GameState& state = game.state;
    std::vector<PictureShip> ships;
    const int enemies = enemyShipCount(state);
    for (int i = 0; i < enemies; ++i) {
        const Ship& enemy = enemyAt(state, i);
        if (stillInFight(enemy)) ships.push_back(PictureShip{&enemy, i + 1, i == fight.targetIndex, false});
    }
    for (const Player& wingman : game.player.Wingmen)
        if (stillInFight(wingman)) ships.push_back(PictureShip{&wingman, 0, false, true});
    for (const std::string& line : tacticalPicture(game.player, ships)) game.console.out() << line << '\n';
}

int battleMenu(ShipFight& fight, int enemyCount) {
    Game& game = fight.game;
    std::ostream& out = game.console.out();
    const bool canChange = enemyCount > 1;
    // A ship moves once a turn.
    const bool canMove = !fight.movedThisTurn;
    const auto show = [&] {
        // The picture stands above the status line, which stays right above
        // the menu as above every battle menu.
        if (game.rules.tacticalPicture) printTacticalPicture(fight);
        printStatusLine(game);
        out << "1) Attack Targeted Ship\n";
        if (canChange) out << "2) Change Target\n";
        out << "3) Check Ship Status\n";
        out << "4) Check Current Target Status\n";
        if (canMove) out << "5) Move the Ship\n";
        out << "6) Retreat\n";
    };
    return readMenuChoice(game, show, [canChange, canMove](int c) {
        return c >= 1 && c <= 6 && (c != 2 || canChange) && (c != 5 || canMove);
    });
}

void playerTurn(ShipFight& fight) {
    Game& game = fight.game;
    GameState& state = game.state;
    const int enemies = enemyShipCount(state);
    // A target that is gone, or has retreated or surrendered, is out of the
    // fight: a shot at it would land on a ship no longer fighting, so the
    // captain aims at one still in it first.
    const Ship& target = currentTarget(fight);
    if (!stillInFight(target)) {
        if (target.HPoints > 0.0f && game.rules.tellTargetLeft) {
            game.console.out() << target.captainName
                               << (target.battleState == "Surrendered" ? " has surrendered"
                                                                       : " has retreated from the fight")
                               << ": choose a new target.\n\n";
        }
        fight.targetIndex = chooseTarget(fight, enemies);
    }
    if (fight.turnDone) return;
    fight.movedThisTurn = false;
    while (!fight.turnDone) {
        switch (battleMenu(fight, enemies)) {
            case 1:
                if (preparePlayerFire(fight, fireMenu(game), false, fireMenu))
                    fireAtShip(fight, game.player, currentTarget(fight));
                fight.playerAttacked = true;
                fight.turnDone = true;
                break;
            case 2: fight.targetIndex = chooseTarget(fight, enemies); break;
            case 3: showOwnStatus(game); break;
            case 4: showTargetStatus(game, currentTarget(fight)); break;
            case 5: {
                const bool moved = playerMove(game, game.player, currentTarget(fight), fight.targetIndex + 1);
                // Where the rules allow it, the captain still has his attack
                // after reading the move menu or moving.
                if (game.rules.moveKeepsAttack) fight.movedThisTurn = moved;
                else fight.turnDone = true;
                break;
            }
            default: combatRetreat(fight); break;
        }
    }
}

// Serves one entry of the turn order: its combatant acts or loses the turn to
// the downtime countdown. An entry is matched to its combatant by the place
// it was built from, so captains who share a name still act once each.
void serveActor(ShipFight& fight, const TurnEntry& entry) {
    Game& game = fight.game;
    GameState& state = game.state;
    Player& player = game.player;
    const int wingmen = static_cast<int>(player.Wingmen.size());
    const int lead = wingmen + 1;
    auto is = [&](int combatant, const Ship& ship) {
        return entry.combatant >= 0 ? entry.combatant == combatant : entry.captainName == ship.captainName;
    };
    if (is(0, player)) {
        if (!player.disabled) playerTurn(fight);
        else downtimeCountdown(player);
    } else if (is(lead, state.leadEnemy) && inBattle(state.leadEnemy)) {
        if (!state.leadEnemy.disabled) enemyShipDecision(fight, state.leadEnemy);
        else downtimeCountdown(state.leadEnemy);
    }
    for (int i = 0; i < wingmen; ++i) {
        Player& wingman = player.Wingmen[static_cast<std::size_t>(i)];
        if (!is(1 + i, wingman) || !inBattle(wingman)) continue;
        if (!wingman.disabled) {
            if (fight.playerAttacked) wingmanDecision(fight, wingman);
        } else {
            downtimeCountdown(wingman);
        }
    }
    for (std::size_t i = 0; i < state.extraEnemies.size(); ++i) {
        Ship& enemy = state.extraEnemies[i];
        if (!is(lead + 1 + static_cast<int>(i), enemy) || !inBattle(enemy)) continue;
        if (!enemy.disabled) {
            if (fight.enemiesEngaged) enemyShipDecision(fight, enemy);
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
bool endOfTurnCheck(ShipFight& fight) {
    const GameState& state = fight.game.state;
    const Player& player = fight.game.player;
    int enemiesOut = 0;
    if (enemyOut(state.leadEnemy)) ++enemiesOut;
    for (const Ship& enemy : state.extraEnemies) {
        if (enemyOut(enemy)) ++enemiesOut;
    }
    if (enemiesOut == enemyShipCount(state)) fight.battleOver = true;
    if (player.HPoints <= 0.0f || player.battleState == "Surrendered" || player.battleState == "Captured")
        fight.battleOver = true;
    return fight.battleOver;
}

// Moves the enemy ships' entries of the turn order ahead of the player and
// the wingmen, each side in its own order: the enemy acts first, and the
// turns alternate as before.
void enemiesActFirst(ShipFight& fight) {
    const Game& game = fight.game;
    const int playerSide = 1 + static_cast<int>(game.player.Wingmen.size());
    std::vector<TurnEntry>& order = fight.turnOrder;
    std::stable_partition(order.begin(), order.end(), [&](const TurnEntry& entry) {
        if (entry.combatant >= 0) return entry.combatant >= playerSide;
        if (entry.captainName == game.player.captainName) return false;
        for (const Player& wingman : game.player.Wingmen)
            if (entry.captainName == wingman.captainName) return false;
        return true;
    });
}

// The pre-battle menu until the player opens fire or the encounter ends.
PreBattleEnd preBattle(ShipFight& fight) {
    Game& game = fight.game;
    GameState& state = game.state;
    while (true) {
        switch (preBattleMenu(game)) {
            case 1: {
                Ship& target = currentTarget(fight);
                hailShip(fight, game.player, target.captainRace, target.affiliation);
                break;
            }
            case 2: fight.fightStarted = true; break;
            case 3:
                if (game.rules.showEnemyArmament) {
                    printShipStatus(game.console.out(), currentTarget(fight));
                    printArmament(game.console.out(), currentTarget(fight));
                    game.console.pause();
                    game.console.clearScreen();
                } else {
                    showTargetStatus(game, currentTarget(fight));
                }
                break;
            default:
                preBattleRetreat(fight);
                if (!fight.battleOver && game.rules.retreatOnce) {
                    // One try per encounter: the fleet has seen the attempt,
                    // the fight starts, and it fires first.
                    enemiesActFirst(fight);
                    fight.fightStarted = true;
                }
                break;
        }
        if (fight.hailSurrender || fight.hailConcluded) {
            fight.battleOver = true;
            state.battleResult = BattleResult::NoBattle;
            return PreBattleEnd::Ended;
        }
        if (fight.battleOver) {
            state.battleResult = BattleResult::Escaped;
            return PreBattleEnd::Ended;
        }
        if (fight.fightStarted) return PreBattleEnd::Fight;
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

Ship& currentTarget(ShipFight& fight) { return enemyAt(fight.game.state, fight.targetIndex); }

int enemyShipCount(const GameState& state) {
    // The generated list, which holds the fight's `extraEnemyCount` ships
    // whenever the player's rank has a fleet.
    return static_cast<int>(state.extraEnemies.size()) + 1;
}

void rollExtraEnemyCount(ShipFight& fight) {
    Game& game = fight.game;
    int level = game.player.CEXPLvl;
    int r = game.random.roll(1000);
    if (level <= 30) {
        fight.extraEnemyCount = r <= 600 ? 0 : r <= 900 ? 1 : 2;
    } else if (level <= 60) {
        fight.extraEnemyCount = r <= 300 ? 1 : r <= 745 ? 2 : 3;
    } else {
        fight.extraEnemyCount = r <= 150 ? 1 : r <= 600 ? 2 : 3;
    }
}

void buildTurnOrder(ShipFight& fight) {
    GameState& state = fight.game.state;
    Player& player = fight.game.player;
    fight.turnOrder.clear();
    auto enter = [&](Ship& ship) {
        enterTurnOrder(fight, ship.captainName, ship.MInit);
        ship.battleState = kInBattle;
    };
    enter(player);
    for (Player& wingman : player.Wingmen) enter(wingman);
    enter(state.leadEnemy);
    for (Ship& enemy : state.extraEnemies) enter(enemy);
    sortTurnOrder(fight.turnOrder);
}

int chooseTarget(ShipFight& fight, int enemyCount) {
    Game& game = fight.game;
    GameState& state = game.state;
    std::ostream& out = game.console.out();
    sayMessage(game, 26);
    const int first = firstShipInFight(state, enemyCount);
    for (int i = 0; i < enemyCount; ++i) {
        // Wrecks and ships that left the fight are not offered.
        if (!stillInFight(enemyAt(state, i))) continue;
        // The written rules number the ships from 0 and count the extra
        // ones; the tidy rules number them 1 to N, as the defenses are.
        if (game.rules.tidyCombatText)
            out << "Target " << (i + 1) << " of " << enemyCount << '\n';
        else
            out << "Target " << i << " of " << fight.extraEnemyCount << '\n';
        printShipStatus(out, enemyAt(state, i));
        out << "\n\n";
        if (askTargetQuestion(game, "Do you wish to target this vessle?")) return i;
    }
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

Ship& wingmanTarget(ShipFight& fight) {
    GameState& state = fight.game.state;
    Ship& target = currentTarget(fight);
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
    const auto show = [&] {
        printStatusLine(game);
        out << "1) Fire all weapons\n";
        out << "2) Fire weapon spread\n";
        out << "3) Fire weapon system\n";
        out << "4) Fire specific weapons\n";
    };
    return readMenuChoice(game, show, 4);
}

BattleResult ShipBattle(Game& game) {
    ShipFight fight(game);
    return ShipBattle(fight);
}

BattleResult ShipBattle(ShipFight& fight) {
    Game& game = fight.game;
    GameState& state = game.state;
    Player& player = game.player;

    // A rank outside the fleet table (an edited or old save) meets no fleet:
    // there is no battle, and the trip goes on.
    if (!rankMeetsFleet(player.captainRank)) {
        state.extraEnemies.clear();
        state.battleResult = BattleResult::NoBattle;
        return state.battleResult;
    }

    noteBattleBegun(player.record);
    rollExtraEnemyCount(fight);
    generateFleet(game, fight.extraEnemyCount);
    placeBountyTarget(game);
    buildTurnOrder(fight);
    placeCombatants(game);
    if (game.rules.announceInterception) {
        const int ships = enemyShipCount(state);
        game.console.out() << "An enemy fleet of " << ships << (ships == 1 ? " ship" : " ships")
                           << " intercepts you.\n\n";
    }
    fight.targetIndex = chooseTarget(fight, enemyShipCount(state));

    if (preBattle(fight) == PreBattleEnd::Fight) {
        // The extra ships fight from the first round on.
        fight.enemiesEngaged = true;
        combatRounds(
            fight, [&fight](const TurnEntry& entry) { serveActor(fight, entry); },
            [&fight] { return endOfTurnCheck(fight); });
    }

    // The ending as the captain's record counts it: a hail that ended the
    // encounter is talk.
    BattleEnding ending = BattleEnding::Talked;
    if (player.HPoints <= 0.0f) {
        state.battleResult = takeStoredClone(game) ? BattleResult::UsedClone : BattleResult::Destroyed;
        ending = BattleEnding::Lost;
    } else if (fight.battleOver) {
        const bool gaveUp = player.battleState == "Surrendered" || player.battleState == "Captured";
        const bool withheld = fight.escaped || gaveUp;
        // Read before the outcome, which rolls the cargo of the ships it settles.
        const bool wonOutright = !withheld && everyEnemyOut(state);
        shipBattleOutcome(game, withheld);
        if (wonOutright) countWonEncounter(player, game.rules.contractRestWins);
        state.battleResult = BattleResult::Won;
        ending = gaveUp ? BattleEnding::Lost
                 : fight.escaped ? BattleEnding::Fled
                 : wonOutright ? BattleEnding::Won
                               : BattleEnding::Talked;
    }
    noteBattleEnded(player.record, ending, player.Xarn);
    loseDestroyedWingmen(game);
    finishBattle(fight);
    return state.battleResult;
}

}  // namespace vk
