/*
 * Plays one turn for a ship the player does not steer, enemy or wingman. A first roll out of 40
 * falls into one of four bands of ten: attack, talk (a wingman just waits), move, or weigh a
 * retreat. An attack first prepares weapons and sets the fight's fire mode, then fires, in that
 * order. Talk and retreat depend on hull percentages, and their outcome is left in the battleState
 * of the ship or the player, or taken from the player's resources.
 */
#include "battle/EnemyAI.h"

#include <algorithm>
#include <cstdint>

#include "battle/Battle.h"
#include "battle/Hailing.h"
#include "battle/Movement.h"
#include "battle/Outcome.h"
#include "battle/ShipBattle.h"
#include "battle/WeaponFire.h"
#include "battle/Wingmen.h"
#include "game/Game.h"
#include "game/StatusLine.h"

namespace vk {

float hullPercent(const Ship& ship) {
    // Keeps the division below from running on a zero maximum.
    if (ship.MHPoints <= 0.0f) return 0.0f;
    return ship.HPoints / ship.MHPoints * 100.0f;
}

// 46 of the 100 values succeed: 21 from 16 to 36 and 25 from 76 up.
bool shipRetreatRoll(Game& game) {
    int r = game.random.roll(100);
    game.state.lastRoll = r;
    // A ship that gets away leaves `escaped` alone: that flag is the
    // player's own retreat, which alone withholds the spoils.
    return (r >= 16 && r <= 36) || r >= 76;
}

void retreatConsideration(Game& game, Ship& ship) {
    double own = hullPercent(ship);
    double player = hullPercent(game.player);
    if (!(own < 15.0 && player >= 30.0)) return;
    // All three dice are thrown before any is tested, so this stage uses up the same number of
    // rolls whatever they show. They pass together in 4/30 x 6/25 x 8/40, about 0.6 % of cases.
    int a = game.random.roll(30);
    int b = game.random.roll(25);
    int c = game.random.roll(40);
    if (a >= 27 && b >= 20 && c >= 33 && shipRetreatRoll(game)) ship.battleState = "Retreated";
}

void prepareAutomaticFire(Battle& fight, Ship& attacker) {
    Game& game = fight.game;
    // The bands give 45 % single, 25 % system, 18 % spread and 12 % all-out fire.
    int s = game.random.roll(100);
    if (s <= 45) {
        aiPrepareSingle(game, attacker);
        fight.fireMode = FireMode::Single;
    } else if (s <= 70) {
        aiPrepareSystem(game, attacker);
        fight.fireMode = FireMode::System;
    } else if (s <= 88) {
        prepareRandomSpread(game, attacker);
        fight.fireMode = FireMode::Spread;
    } else {
        prepareAllOut(game, attacker, false);
        fight.fireMode = FireMode::AllOut;
    }
}

std::array<int, 9> ransomFor(const Player& player, int k) {
    std::array<int, 9> amounts{};
    for (int i = 0; i < 9; ++i) {
        // A negative holding counts as 0, and the 64-bit type keeps the product from overflowing.
        // With 1999 held and k = 3, 1999 * 3 * 5 / 100 gives 299.
        std::int64_t holding = std::max(0, resourceAt(player, i));
        amounts[i] = static_cast<int>(holding * k * 5 / 100);
    }
    return amounts;
}

namespace {

// The enemy demands the player's surrender and, if the player gives in,
// takes the ship, lets the player go or asks for a ransom.
void demandSurrender(Game& game) {
    Player& player = game.player;
    // Where the rules show it, the ship's state stands above the call, as
    // above every battle menu: the answer may give the ship away.
    printStatusLine(game);
    sayMessage(game, 2002);
    if (!hailAnswerDialog(game)) return;
    if (!termsDialog(game)) return;
    int t = game.random.roll(90);
    // Even after the player accepts, half the rolls (1-45) change nothing; 46-83 cost the ship and
    // 84-90 lead to the ransom.
    if (t <= 45) return;
    if (t <= 83) {
        clearShip(player);
        player.battleState = "Surrendered";
        int u = game.random.roll(25);
        // 12 of the 25 values turn the surrender into a capture: 1, 9 to 18, and 25.
        if (u == 1 || (u >= 9 && u <= 18) || u == 25) player.battleState = "Captured";
        return;
    }
    int k = game.random.roll(9);
    const std::array<int, 9> ransom = ransomFor(player, k);
    if (!ransomDialog(game, ransom)) return;
    for (int i = 0; i < 9; ++i) {
        if (ransom[i] != 0) adjustResource(player, i, ransom[i], Op::Sub);
    }
}

void talk(Game& game, Ship& ship) {
    double own = hullPercent(ship);
    double player = hullPercent(game.player);
    // A player at 0 % hull gets no demand. The two hull conditions exclude each other, and when
    // neither holds the turn passes without a word.
    if (own > 75.0 && player > 0.0 && player <= 35.0) {
        demandSurrender(game);
    } else if (own < 15.0 && player >= 30.0) {
        int a = game.random.roll(10);
        int b = game.random.roll(10);
        int c = game.random.roll(10);
        if (a >= 7 && b >= 8 && c >= 5) {
            printStatusLine(game);
            sayMessage(game, 2002);
            if (surrenderOfferDialog(game)) ship.battleState = "Surrendered";
        }
    }
}

}  // namespace

void enemyShipDecision(Battle& fight, Ship& ship) {
    Game& game = fight.game;
    int r = game.random.roll(40);
    if (r <= 10) {
        prepareAutomaticFire(fight, ship);
        fireAtShip(fight, ship, enemyFireTarget(game));
    } else if (r <= 20) {
        talk(game, ship);
    } else if (r <= 30) {
        aiMove(game, ship, game.player, MoveMode::Enemy);
    } else {
        retreatConsideration(game, ship);
    }
}

void wingmanDecision(ShipFight& fight, Player& wingman) {
    Game& game = fight.game;
    // Picked before the roll, so firing and moving work on the same target.
    Ship& target = wingmanTarget(fight);
    int r = game.random.roll(40);
    if (r <= 10) {
        prepareAutomaticFire(fight, wingman);
        fireAtShip(fight, wingman, target);
    } else if (r <= 20) {
        // A wingman never talks.
    } else if (r <= 30) {
        aiMove(game, wingman, target, MoveMode::WingmanShip);
    } else {
        retreatConsideration(game, wingman);
    }
}

}  // namespace vk
