/*
 * Puts the player's ship, each wingman and the battle flags of the game state back to their values
 * outside a battle, with one per-ship reset.
 */
#include "battle/BattleEnd.h"

#include "game/Game.h"

namespace vk {

void clearBattleStates(Ship& ship) {
    for (WeaponType type : kAllWeaponTypes) {
        for (Hardpoint& mount : ship.mountsOf(type)) {
            mount.weapon.empDisabled = false;
            mount.weapon.empTurns = 0;
        }
    }
    ship.disabled = false;
    ship.disabledAux = false;
    ship.downtime = 0;
    // Drops effects that still have turns left, which tickEffects would otherwise keep applying.
    ship.activeEffects.clear();
}

void endBattleStates(Game& game) {
    clearBattleStates(game.player);
    for (Ship& wingman : game.player.Wingmen) clearBattleStates(wingman);

    GameState& state = game.state;
    state.battleOver = false;
    state.escaped = false;
    state.fightStarted = false;
    state.hailSurrender = false;
    state.hailConcluded = false;
    state.playerAttacked = false;
    state.enemiesEngaged = false;
}

}  // namespace vk
