/*
 * Carries a fight from its turn order to its cleanup. Combatants are entered, sorted by initiative
 * and then served round after round through callbacks from the caller, so the loop itself knows
 * nothing of targets or enemies. Fire orders and retreats leave their results in the shared Battle
 * object, in fireMode, turnDone, escaped and battleOver. Entering has to be finished before
 * sorting, because an entry's place is taken from the size of the list.
 */
#include "battle/BattleSteps.h"

#include <ostream>
#include <utility>

#include "battle/ShieldRecharge.h"
#include "battle/ShipBattle.h"
#include "game/SpreadChoice.h"
#include "battle/WeaponFire.h"

namespace vk {

bool inBattle(const Ship& ship) { return ship.HPoints > 0.0f && ship.battleState == kInBattle; }

void enterTurnOrder(Battle& fight, const std::string& name, std::int32_t initiative) {
    // The place is fixed here and travels with the entry through the sort, so it still names the
    // combatant once the positions have changed.
    const auto place = static_cast<std::int32_t>(fight.turnOrder.size());
    fight.turnOrder.push_back(TurnEntry{name, initiative, place});
}

// Bubble sort that ends after a pass without a swap. Initiatives 3, 7, 7 become 7, 7, 3 in the
// first pass, and the second changes nothing. The comparison has to stay strict: swapping equals
// would keep `swapped` true forever.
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

void combatRounds(Battle& fight, const std::function<void(const TurnEntry&)>& serve,
                  const std::function<bool()>& over) {
    // `over` is asked only after an entry has been served, so an empty order would loop forever
    // without this return.
    if (fight.turnOrder.empty()) return;
    while (true) {
        fight.turnDone = false;
        for (std::size_t i = 0; i < fight.turnOrder.size(); ++i) {
            // A copy: the entry stays whole whatever the step does.
            const TurnEntry entry = fight.turnOrder[i];
            fight.currentActor = entry.captainName;
            serve(entry);
            // Leaves in the middle of a round: entries after the one that ended the battle get no
            // turn. battleOver is not read here, so `over` has to report it.
            if (over()) return;
        }
    }
}

bool askTargetQuestion(Game& game, const char* question) {
    std::ostream& out = game.console.out();
    while (true) {
        out << question << '\n';
        out << "(Y/y)es/(N/n)o\n";
        out << "> ";
        const char c = game.console.readChar();
        out << "\n\n";
        if (c == 'Y' || c == 'y') return true;
        if (!game.rules.reaskAtGameAndBattleMenus || c == 'N' || c == 'n') return false;
        sayInvalidChoice(game);
    }
}

bool preparePlayerFire(Battle& fight, int choice, bool bombs, int (*menu)(Game&)) {
    Game& game = fight.game;
    Player& player = game.player;
    bool fires = false;
    switch (choice) {
        case 1:
            if (bombs ? player.UBH != 0 : hasShipWeapons(player)) {
                fight.fireMode = FireMode::AllOut;
                prepareAllOut(game, player, bombs);
                fires = true;
            }
            break;
        case 2: {
            fight.fireMode = FireMode::Spread;
            const int spread = chooseSpread(game, player.Max_Weapon_Spreads, bombs);
            // The nested call prints its own refusal and sets its own fire mode, so its result is
            // returned directly; falling through could print "Cannot attack..." twice.
            if (spread == kSpreadCancelled) return preparePlayerFire(fight, menu(game), bombs, menu);
            if (spread == 0) {
                // Choice 0 rolls a spread now, while a positive number only records which stored
                // spread to use.
                if (bombs) prepareRandomBombSpread(game, player);
                else prepareRandomSpread(game, player);
                fires = true;
            } else if (spread > 0) {
                player.selectedSpread = spread;
                fires = true;
            }
            break;
        }
        case 3:
            if (bombs) {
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
            if (fires) fight.fireMode = FireMode::System;
            break;
        default: {
            fight.fireMode = FireMode::Single;
            const std::optional<SpreadEntry> mount = bombs ? chooseBomb(game) : chooseWeapon(game);
            if (mount) {
                prepareSingle(player, mount->ID, mount->HPWeapType);
                fires = true;
            }
            break;
        }
    }
    if (!fires) game.console.out() << "Cannot attack...\n";
    return fires;
}

void preBattleRetreat(Battle& fight) {
    if (retreatRoll(fight.game)) {
        if (fight.game.rules.sayRetreatWorked) fight.game.console.out() << "The retreat worked: you got away.\n";
        fight.escaped = true;
        fight.battleOver = true;
    }
}

// A successful roll sets escaped and battleOver; a failed one changes neither, but still costs the
// turn.
void combatRetreat(Battle& fight) {
    preBattleRetreat(fight);
    fight.turnDone = true;
}

void clearBattleStates(Ship& ship) {
    for (WeaponType type : kAllWeaponTypes) {
        for (Hardpoint& mount : ship.mountsOf(type)) {
            // applyEmp switches an already disabled mount back on, so a switch left set would
            // reverse the effect of a pulse in the next battle.
            mount.weapon.empDisabled = false;
            mount.weapon.empTurns = 0;
        }
    }
    ship.disabled = false;
    ship.disabledAux = false;
    ship.downtime = 0;
    // Effects left here would go on ticking when the ship is next a volley's target.
    ship.activeEffects.clear();
}

void finishBattle(Battle& fight) {
    Game& game = fight.game;
    rechargeShieldsAfterBattle(game);
    clearBattleStates(game.player);
    for (Ship& wingman : game.player.Wingmen) clearBattleStates(wingman);
}

}  // namespace vk
