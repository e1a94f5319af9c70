#pragma once
// World generation: the planets of a new game and the stations met on the way.
#include <cstdint>
#include <string>
#include <vector>

#include "model/GameState.h"
#include "model/World.h"

namespace vk {

class GameDatabase;
class Random;

// The structure types a planet's defenses and shields are drawn from run
// from 1 to at most this (Def_Data and Module_Data IDs).
inline constexpr int kMostStructureTypes = 18;

// Turns every name of state.planetNames after the empty placeholder at
// position 0 into a planet appended to state.planets; the pool ends holding
// only the placeholder. Defenses and shields are read through `db`; a row
// that cannot be read is logged once with the count of the draws like it.
void generatePlanets(GameState& state, GameDatabase& db, Random& random);

// Appends one new station with that name and random affiliation, levels and
// price multiplier; returns it. Never looks for an existing station.
Station& addStation(GameState& state, Random& random, const std::string& name);
// Rolls what addStation rolls (disposition, faction, levels, price
// multiplier, in that order) into `station` without appending it.
void rollStationTraits(GameState& state, Random& random, Station& station);

// What a destination list shows of a world planet: its own values, with
// its defenses and shields rebuilt from their catalog types (so the list
// shows catalog integrity and strength, not a battle's damage).
Planet listedPlanet(const Planet& source, GameDatabase& db);

// Fill a defense from a Def_Data row and a shield from a Module_Data row. A
// row that cannot be read leaves the record with its empty and zero values
// (returns false).
bool fillDefense(PlanetaryDefense& defense, GameDatabase& db, std::int32_t defenseId);
bool fillShield(PlanetaryShield& shield, GameDatabase& db, std::int32_t moduleId);

// The pieces of planet generation, exposed for the callers and tests that
// need one of them.
namespace worldgen {

// The names of a planet-name pool still to be drawn, in their order, after
// the placeholder at position 0. Taking the name at a position of the names
// left costs time logarithmic in the pool (a Fenwick tree counts the names
// left up to each position), where erasing it from the list would move
// every name behind it and grow with the square of the pool. The list keeps
// its length; the names taken are left empty.
class NamePool {
public:
    explicit NamePool(std::vector<std::string>& names);
    // The length the list of names left would have, the placeholder included.
    int size() const { return left_ + 1; }
    // Takes out the name at `position` (1 is the first name left).
    std::string take(int position);

private:
    std::vector<std::string>& names_;
    std::vector<int> tree_;  // tree_[i]: names left among the positions whose span ends at i
    int left_ = 0;
};

// Size band 1..6 of an EKS rating. A rating between two bands takes the band
// below it.
int sizeBand(float eks);
// Column 0..5 of the count and type tables (half-open EKS ranges).
int tableColumn(float eks);
// The defense and shield counts for a roll 1..100 and an EKS rating.
int defenseCount(int roll, float eks);
int shieldCount(int roll, float eks);
// The highest structure type k (types 1..k) for an EKS rating.
int structureTypes(float eks);
// The EKS of a random number 0..32767.
float eksOf(int randomNumber);
// Whether size N is accepted for population roll M in the given band.
bool sizeAccepted(int band, int populationRoll, float size);
// Size N of a random number in the given band.
float sizeOf(int band, int randomNumber);

// The disposition roll 1..4 (4 keeps the shared text), then the faction
// roll 1..7, applied to the shared generator texts.
void applyDispositionRoll(WorldGenState& gen, int roll);
void applyFactionRoll(WorldGenState& gen, int roll);

}  // namespace worldgen

}  // namespace vk
