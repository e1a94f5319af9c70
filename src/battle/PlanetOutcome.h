#pragma once
// The outcome of a planet battle the player's ship survived: the experience
// of the defenses written off, the planet's resource spoils by its EKS
// rating, the reward table and the crediting.
#include <vector>

namespace vk {

struct Game;
struct Planet;
class Random;

// What this battle earned, decided by the battle itself, which says which
// gains are new: the resource spoils only when the population was wiped out
// in this battle or the planet gave in to a demand of surrender (and never
// from a planet the player already owns), and a defense's experience only
// when it was written off in this battle.
struct PlanetGains {
    bool resources = false;
    std::vector<bool> defenseWrittenOff;  // by defense position
};

// One resource's spoils for a planet of EKS rating `eks`: a roll over the
// band's range times the band's factor, truncated. An EKS below 0 or in the
// gap above a band's upper bound (0.9995, say) yields 0 and takes no roll.
int planetSpoil(Random& random, float eks);

// Where the rules let spoils grow with the defenses: the share of the rolled
// spoils a planet pays, from kUndefendedShare for a planet with nothing (no
// defenses, shields or people) up to 1 for a fortress of kFortressPoints:
// the defenses' and shields' full strength and a point for every
// kPopulationPerPoint people it could hold.
inline constexpr double kUndefendedShare = 0.05;
inline constexpr double kFortressPoints = 60000.0;
inline constexpr double kPopulationPerPoint = 1.0e6;
double defendedShare(const Planet& planet);

// Unless the spoils are withheld (the player escaped): the written-off
// defenses' experience, then (when earned) nine spoils rolls in the order of
// the resources, each times the defended share where the rules say so.
// Shows the reward table without kill rows, then credits resources and then
// experience.
void planetBattleOutcome(Game& game, Planet& planet, const PlanetGains& gains, bool spoilsWithheld);

}  // namespace vk
