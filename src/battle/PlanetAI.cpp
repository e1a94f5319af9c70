/*
 * Picks what wingmen and defenses do on their turns in a planet battle. planetWingmanDecision
 * first rolls for attack, waiting or retreat; an attack takes a second roll, whose band
 * prepareSelectionFor turns into prepared weapons and a fire mode, and the shot then goes at the
 * target index held in the PlanetFight. defenseDecision also takes two rolls but aims with
 * enemyFireTarget. The functions here choose no planetary target themselves, so those indexes must
 * be set before the call.
 */
#include "battle/PlanetAI.h"

#include <cstddef>
#include <ostream>

#include "battle/Battle.h"
#include "battle/EnemyAI.h"
#include "battle/WeaponFire.h"
#include "battle/Wingmen.h"
#include "game/Game.h"

namespace vk {

void prepareSelectionFor(Battle& fight, Ship& ship, int s, bool bombs) {
    Game& game = fight.game;
    if (s <= 45) {
        if (bombs) aiPrepareSingleBomb(game, ship);
        else aiPrepareSingle(game, ship);
        fight.fireMode = FireMode::Single;
    } else if (s <= 70) {
        if (bombs) aiPrepareBombSystem(ship);
        else aiPrepareSystem(game, ship);
        fight.fireMode = FireMode::System;
    } else if (s <= 88) {
        if (bombs) prepareRandomBombSpread(game, ship);
        else prepareRandomSpread(game, ship);
        fight.fireMode = FireMode::Spread;
    } else {
        prepareAllOut(game, ship, bombs);
        fight.fireMode = FireMode::AllOut;
    }
}

namespace {

// An unset target of -1 fails here, so the attack is dropped instead of indexing outside the list.
bool validPosition(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

void planetWingmanDecision(PlanetFight& fight, Player& wingman, Planet& planet, PlanetPhase phase) {
    Game& game = fight.game;
    const int r = game.random.roll(30);
    if (r <= 10) {
        const int s = game.random.roll(100);
        if (phase == PlanetPhase::Shields) {
            // The band roll is already spent at this point, so an unusable target costs the
            // wingman the turn.
            if (!validPosition(fight.shieldTarget, planet.shields.size())) return;
            prepareSelectionFor(fight, wingman, s, false);
            fireAtShield(fight, wingman, planet.shields[static_cast<std::size_t>(fight.shieldTarget)],
                         planet);
        } else if (phase == PlanetPhase::Defenses) {
            if (!validPosition(fight.wingmanDefenseTarget, planet.defenses.size())) return;
            prepareSelectionFor(fight, wingman, s, false);
            fireAtDefense(fight, wingman,
                          planet.defenses[static_cast<std::size_t>(fight.wingmanDefenseTarget)], planet);
        } else if (phase == PlanetPhase::Bombing) {
            prepareSelectionFor(fight, wingman, s, true);
            bombPopulation(fight, wingman, planet);
        }
    } else if (r >= 21) {
        retreatConsideration(game, wingman);
    }
    // 11-20: the wingman holds its fire.
}

void defenseDecision(Battle& fight, const PlanetaryDefense& defense) {
    Game& game = fight.game;
    const int r = game.random.roll(20);
    if (r <= 15) {
        // With rolls from 1 up, a defense fires on 15/20 x 45/80, about 42 % of its turns, and
        // misses outright on 15/20 x 25/80, about 23 %.
        const int s = game.random.roll(80);
        if (s <= 45) {
            defenseFiresAtShip(fight, defense, enemyFireTarget(game));
        } else if (s <= 70) {
            announceMiss(game, defense.Name);
        }
        // 71-80: the defense holds its fire.
    }
    // 16-20: the planet would hail; it has nothing to say yet, and the
    // player sees nothing of it.
}

}  // namespace vk
