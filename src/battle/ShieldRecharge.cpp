/*
 * Refills the shields of the player's side after a battle, skipping ships without hull.
 */
#include "battle/ShieldRecharge.h"

#include <ostream>

#include "game/Game.h"

namespace vk {

namespace {

// True when the ship's shields were below their maximum.
bool recharge(Ship& ship) {
    if (ship.HPoints <= 0.0f || ship.SPoints >= ship.MSPoints) return false;
    adjustSPoints(Op::Set, ship, ship.MSPoints);
    return true;
}

}  // namespace

void rechargeShieldsAfterBattle(Game& game) {
    if (!game.rules.rechargeShields) return;
    Player& player = game.player;
    if (player.HPoints <= 0.0f) return;
    bool recharged = recharge(player);
    // The call stands left of ||, so a wingman is refilled even when an earlier ship already set
    // the flag.
    for (Player& wingman : player.Wingmen) recharged = recharge(wingman) || recharged;
    if (recharged) game.console.out() << "The shields of your ships are back at full strength.\n";
}

}  // namespace vk
