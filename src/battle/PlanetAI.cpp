/*
 * Rolls the turns of the combatants that act on their own in a planet battle. A wingman's first
 * roll chooses between attacking, holding fire and thinking of retreat. An attack takes a second
 * roll, which sets the weapon selection and the fire mode before the phase's target is fired at,
 * and that target must already be set in the game state. Defenses use up to two rolls and act
 * against the player alone.
 */
#include "battle/PlanetAI.h"

#include <cstddef>
#include <ostream>

#include "battle/EnemyAI.h"
#include "battle/WeaponFire.h"
#include "game/Game.h"

namespace vk {

void prepareSelectionFor(Game& game, Ship& ship, int s, bool bombs) {
    if (s <= 45) {
        if (bombs) aiPrepareSingleBomb(game, ship);
        else aiPrepareSingle(game, ship);
        setFireMode(game, false, false, false, true);
    } else if (s <= 70) {
        if (bombs) aiPrepareBombSystem(ship);
        else aiPrepareSystem(game, ship);
        setFireMode(game, false, false, true, false);
    } else if (s <= 88) {
        if (bombs) prepareRandomBombSpread(game, ship);
        else prepareRandomSpread(game, ship);
        setFireMode(game, false, true, false, false);
    } else {
        prepareAllOut(game, ship, bombs);
        setFireMode(game, true, false, false, false);
    }
}

namespace {

bool validPosition(int index, std::size_t size) {
    // The sign is tested first, because -1, the value for no target, would become a huge number in
    // the cast.
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace

void planetWingmanDecision(Game& game, Player& wingman, Planet& planet, PlanetPhase phase) {
    GameState& state = game.state;
    const int r = game.random.roll(30);
    if (r <= 10) {
        // The selection roll is taken before the target is checked, so a missing target still uses
        // it and ends the turn without a shot.
        const int s = game.random.roll(100);
        if (phase == PlanetPhase::Shields) {
            if (!validPosition(state.shieldTarget, planet.shields.size())) return;
            prepareSelectionFor(game, wingman, s, false);
            fireAtShield(game, wingman, planet.shields[static_cast<std::size_t>(state.shieldTarget)],
                         planet);
        } else if (phase == PlanetPhase::Defenses) {
            if (!validPosition(state.wingmanDefenseTarget, planet.defenses.size())) return;
            prepareSelectionFor(game, wingman, s, false);
            fireAtDefense(game, wingman,
                          planet.defenses[static_cast<std::size_t>(state.wingmanDefenseTarget)], planet);
        } else if (phase == PlanetPhase::Bombing) {
            prepareSelectionFor(game, wingman, s, true);
            bombPopulation(game, wingman, planet);
        }
    } else if (r >= 21) {
        retreatConsideration(game, wingman);
    }
    // 11-20: the wingman holds its fire.
}

void defenseDecision(Game& game, const PlanetaryDefense& defense) {
    // A roll of 1-15 of 20 leads to the second roll, so the defense fires in 15/20 x 45/80, about
    // 42 %, of its turns and misses outright in about 23 %.
    const int r = game.random.roll(20);
    if (r <= 15) {
        const int s = game.random.roll(80);
        if (s <= 45) {
            defenseFiresAtShip(game, defense, game.player);
        } else if (s <= 70) {
            announceMiss(game, defense.Name);
        }
        // 71-80: the defense holds its fire.
    }
    // 16-20: the planet would hail; it has nothing to say yet, and the
    // player sees nothing of it.
}

}  // namespace vk
