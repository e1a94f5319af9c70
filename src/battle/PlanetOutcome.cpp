/*
 * Turns the end of a planet battle into the player's pay. Experience and spoils are first gathered
 * in one tally, which then passes through the wingmen's share, the reward table and the crediting,
 * in that order. When the spoils are withheld the tally stays at zero, yet those later steps still
 * run.
 */
#include "battle/PlanetOutcome.h"

#include <cstddef>

#include "battle/Outcome.h"
#include "battle/Wingmen.h"
#include "game/Career.h"
#include "game/Game.h"
#include "model/Saturating.h"
#include "model/World.h"

namespace vk {

namespace {

struct SpoilBand {
    float low;
    float high;  // inclusive; the last band has no upper bound
    int rollLow;
    int rollHigh;
    double factor;
};

constexpr SpoilBand kSpoilBands[] = {
    {0.0f, 0.999f, 10, 4500, 0.98},   {1.0f, 1.999f, 50, 6590, 0.92},
    {2.0f, 2.999f, 86, 7820, 0.85},   {3.0f, 3.999f, 110, 8950, 0.8},
    {4.0f, 4.999f, 136, 9785, 0.74},
};

}  // namespace

int planetSpoil(Random& random, float eks) {
    for (const SpoilBand& band : kSpoilBands) {
        if (eks >= band.low && eks <= band.high) {
            const int roll = random.between(band.rollLow, band.rollHigh);
            // An EKS of 2.5 with a roll of 1001 gives 1001 * 0.85 = 850.85, paid as 850.
            return static_cast<int>(roll * band.factor);
        }
    }
    if (eks >= 5.0f) {
        const int roll = random.between(180, 14580);
        return static_cast<int>(roll * 0.68);
    }
    return 0;
}

// Counts maximum strengths, so damage done in the battle does not lower the share. With 30000
// points in all, half a fortress, it is 0.05 + 0.95 * 0.5 = 0.525.
double defendedShare(const Planet& planet) {
    double points = static_cast<double>(planet.Max_Pop) / kPopulationPerPoint;
    for (const PlanetaryDefense& defense : planet.defenses) points += defense.MaxIntegrity;
    for (const PlanetaryShield& shield : planet.shields) points += shield.MaxStrength;
    const double defended = points >= kFortressPoints ? 1.0 : (points > 0.0 ? points / kFortressPoints : 0.0);
    return kUndefendedShare + (1.0 - kUndefendedShare) * defended;
}

void planetBattleOutcome(Game& game, Planet& planet, const PlanetGains& gains, bool spoilsWithheld) {
    Player& player = game.player;
    RewardTally tally{};
    if (!spoilsWithheld) {
        for (std::size_t i = 0; i < planet.defenses.size(); ++i) {
            const PlanetaryDefense& defense = planet.defenses[i];
            // A list shorter than the planet's defenses counts the missing positions as not
            // written off.
            const bool newlyWrittenOff = i < gains.defenseWrittenOff.size() && gains.defenseWrittenOff[i];
            if (newlyWrittenOff && defense.Integrity <= 0.0f)
                tally[kTallyExp] = saturatingAdd(tally[kTallyExp], defense.expValue);
        }
        if (gains.resources) {
            const double share = game.rules.spoilsByDefenses ? defendedShare(planet) : 1.0;
            for (int k = 0; k < 9; ++k) {
                // The roll is taken whatever the share, so the rule changes the amounts but not
                // the sequence of random numbers.
                const int spoil = planetSpoil(game.random, planet.EKS);
                tally[static_cast<std::size_t>(k)] = share < 1.0 ? static_cast<int>(spoil * share) : spoil;
            }
        }
    }
    takeWingmenShare(game, tally);
    showRewardTable(game, tally, false);
    for (int k = 0; k < 9; ++k) adjustResource(player, k, tally[static_cast<std::size_t>(k)], Op::Add);
    noteXarnEarned(player.record, tally[0]);
    gainExperience(game, tally[kTallyExp]);
    wingmenGainExperience(game, tally[kTallyExp]);
}

}  // namespace vk
