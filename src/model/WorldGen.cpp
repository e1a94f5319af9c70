/*
 * Rolls planets and stations and fills the planets' structures from the catalog. generatePlanets
 * spends one name per planet and rolls the EKS before the size, population, defenses and shields
 * that depend on it. Disposition, faction and race pass through state.gen, which outlasts each
 * planet or station, so one can inherit the disposition of the one before. All rolls come from the
 * Random passed in, so adding or moving a draw changes what later draws are used for. listedPlanet
 * rolls nothing.
 */
#include "model/WorldGen.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ErrorLog.h"
#include "data/GameDatabase.h"
#include "model/Catalog.h"
#include "platform/Random.h"

namespace vk {
namespace worldgen {
namespace {

// A size is a random number divided by divisor, plus base; both window bounds count as inside. In
// the first band 0 gives 1.0 and 32767 about 2.5, so sizes exist on either side of its window.
struct SizeBand {
    float divisor;
    float base;
    float windowLow;
    float windowHigh;
};

// Sizes favoured for 824 of 1000 planets lie inside the window.
constexpr std::array<SizeBand, 6> kSizeBands = {{
    {21844.666f, 1.0f, 1.2f, 1.8f},
    {29788.182f, 1.9f, 2.0f, 2.3f},
    {11298.965f, 2.4f, 2.8f, 4.1f},
    {9362.0f, 4.2f, 4.8f, 6.9f},
    {23405.006f, 7.0f, 7.5f, 7.9f},
    {16383.5f, 8.0f, 8.8f, 9.7f},
}};

// Highest roll of each count, by table column; the count is the position of
// the first bound not below the roll.
constexpr std::array<std::array<int, 9>, 6> kDefenseBounds = {{
    {35, 60, 78, 87, 94, 98, 100, 100, 100},
    {28, 55, 71, 82, 90, 96, 100, 100, 100},
    {28, 56, 70, 82, 91, 96, 100, 100, 100},
    {20, 46, 68, 80, 89, 95, 98, 100, 100},
    {18, 35, 55, 68, 80, 89, 95, 100, 100},
    {12, 28, 48, 62, 74, 85, 92, 97, 100},
}};

constexpr std::array<std::array<int, 5>, 6> kShieldBounds = {{
    {60, 86, 100, 100, 100},
    {52, 84, 100, 100, 100},
    {35, 68, 87, 100, 100},
    {27, 64, 84, 100, 100},
    {20, 48, 74, 88, 100},
    {18, 36, 65, 84, 100},
}};

constexpr std::array<int, 6> kStructureTypes = {3, 6, 9, 12, 15, kMostStructureTypes};

// The first bound that reaches the roll wins, so bounds must not fall from left to right. In the
// first defense row a roll of 61 passes 35 and 60 and stops at 78, which gives a count of 2.
template <std::size_t N>
int countFor(const std::array<int, N>& bounds, int roll) {
    for (std::size_t i = 0; i < N; ++i) {
        if (roll <= bounds[i]) return static_cast<int>(i);
    }
    return static_cast<int>(N) - 1;
}

}  // namespace

int sizeBand(float eks) {
    if (eks < 1.0f) return 1;
    if (eks < 2.0f) return 2;
    if (eks < 3.0f) return 3;
    if (eks < 4.0f) return 4;
    if (eks <= 4.9f) return 5;
    return 6;
}

// Counts from 0, unlike sizeBand, and splits at 5.0 instead of 4.9: an EKS of 4.95 is size band 6
// but still column 4.
int tableColumn(float eks) {
    if (eks < 1.0f) return 0;
    if (eks < 2.0f) return 1;
    if (eks < 3.0f) return 2;
    if (eks < 4.0f) return 3;
    if (eks < 5.0f) return 4;
    return 5;
}

int defenseCount(int roll, float eks) {
    return countFor(kDefenseBounds[static_cast<std::size_t>(tableColumn(eks))], roll);
}

int shieldCount(int roll, float eks) {
    return countFor(kShieldBounds[static_cast<std::size_t>(tableColumn(eks))], roll);
}

int structureTypes(float eks) { return kStructureTypes[static_cast<std::size_t>(tableColumn(eks))]; }

// A number of 0 gives 0.001 and 32767 gives about 5.5.
float eksOf(int randomNumber) {
    const float scaled = static_cast<float>(randomNumber) / 5.9587197f + 1.0f;
    return static_cast<float>(static_cast<double>(scaled) * 0.001);
}

// Rolls of 450 to 625 turn the window round: in band 1 a size of 1.5 is accepted at a roll of 300
// but refused at 500, where 1.1 is accepted.
bool sizeAccepted(int band, int populationRoll, float size) {
    const SizeBand& b = kSizeBands[static_cast<std::size_t>(band - 1)];
    const bool inWindow = size >= b.windowLow && size <= b.windowHigh;
    const bool favoured = populationRoll < 450 || populationRoll > 625;
    return favoured ? inWindow : !inWindow;
}

float sizeOf(int band, int randomNumber) {
    const SizeBand& b = kSizeBands[static_cast<std::size_t>(band - 1)];
    return static_cast<float>(randomNumber) / b.divisor + b.base;
}

void applyDispositionRoll(WorldGenState& gen, int roll) {
    switch (roll) {
        case 1: gen.disposition = std::string(kAllied); break;
        case 2: gen.disposition = std::string(kNeutral); break;
        case 3: gen.disposition = std::string(kHostile); break;
        default: break;  // 4 keeps the text of the last planet or station
    }
}

// Must follow applyDispositionRoll, since rolls 1 to 3 overwrite the rolled disposition. The
// forced word stays in gen: after an Earth Alliance planet, one with disposition roll 4 and
// faction roll 5 is Allied too.
void applyFactionRoll(WorldGenState& gen, int roll) {
    if (roll < 1 || roll > static_cast<int>(kFactions.size())) return;
    const Faction& f = kFactions[static_cast<std::size_t>(roll - 1)];
    gen.faction = std::string(f.affiliation);
    gen.race = std::string(f.race);
    if (!f.forcedDisposition.empty()) gen.disposition = std::string(f.forcedDisposition);
}

}  // namespace worldgen

namespace worldgen {

// Builds a binary indexed tree of the free names in one pass: each node adds its count to the node
// at its index plus its lowest set bit. With eight names node 4 counts names 1 to 4. Entry 0 is
// not counted and is never handed out.
NamePool::NamePool(std::vector<std::string>& names) : names_(names), tree_(names.size(), 0) {
    left_ = names.empty() ? 0 : static_cast<int>(names.size()) - 1;
    for (std::size_t i = 1; i < names.size(); ++i) {
        tree_[i] += 1;
        const std::size_t parent = i + (i & (~i + 1));
        if (parent < tree_.size()) tree_[parent] += tree_[i];
    }
}

// Takes the free name at this position, counted from 1, without shifting the others. The position
// must lie between 1 and the number of free names, or the index can run past the end.
std::string NamePool::take(int position) {
    std::size_t highest = 0;
    for (std::size_t bit = 1; bit < tree_.size(); bit *= 2) highest = bit;
    std::size_t index = 0;
    int remaining = position;
    // Finds the last index with fewer than position free names up to it; the name sought is the
    // next one. With names 1 to 5 and 2 already taken, position 2 passes over node 4 (3 free),
    // moves to node 2 (1 free), stops before node 3 and finds name 3.
    for (std::size_t step = highest; step > 0; step >>= 1) {
        const std::size_t next = index + step;
        if (next < tree_.size() && tree_[next] < remaining) {
            index = next;
            remaining -= tree_[next];
        }
    }
    const std::size_t found = index + 1;
    for (std::size_t i = found; i < tree_.size(); i += i & (~i + 1)) tree_[i] -= 1;
    --left_;
    return std::move(names_[found]);
}

}  // namespace worldgen

namespace {

// The defenses and shields of a new world come from the few catalog rows of
// the structure types, each drawn for many planets. Each type's row is read
// from the file the first time it is drawn and its filled record copied for
// every planet after that, so a world of many names costs a lookup per type,
// not per structure. A row that cannot be read is looked up again at every
// draw, so each failure is logged as before.
class StructureRecords {
public:
    explicit StructureRecords(GameDatabase& db) : db_(db) {}

    void addDefense(Planet& planet, std::int32_t type) {
        std::optional<PlanetaryDefense>& known = slot(defenses_, type);
        if (known) {
            planet.defenses.push_back(*known);
            return;
        }
        planet.defenses.emplace_back();
        // The new entry stays in the planet even when its row cannot be read, so the rolled count
        // holds; only a filled record is kept for later planets.
        if (fillDefense(planet.defenses.back(), db_, type) && inRange(type)) known = planet.defenses.back();
    }

    void addShield(Planet& planet, std::int32_t type) {
        std::optional<PlanetaryShield>& known = slot(shields_, type);
        if (known) {
            planet.shields.push_back(*known);
            return;
        }
        planet.shields.emplace_back();
        if (fillShield(planet.shields.back(), db_, type) && inRange(type)) known = planet.shields.back();
    }

private:
    // The structure types run from 1 to the most of any EKS rating; slot 0
    // stands for any other number and never keeps a record.
    static constexpr std::int32_t kMostTypes = kMostStructureTypes;
    static bool inRange(std::int32_t type) { return type >= 1 && type <= kMostTypes; }
    template <class Record>
    static std::optional<Record>& slot(std::array<std::optional<Record>, kMostTypes + 1>& records,
                                       std::int32_t type) {
        return records[inRange(type) ? static_cast<std::size_t>(type) : 0];
    }

    GameDatabase& db_;
    std::array<std::optional<PlanetaryDefense>, kMostTypes + 1> defenses_;
    std::array<std::optional<PlanetaryShield>, kMostTypes + 1> shields_;
};

}  // namespace

void generatePlanets(GameState& state, GameDatabase& db, Random& random) {
    using namespace worldgen;
    WorldGenState& gen = state.gen;
    std::int32_t planetCounter = 1;
    worldgen::NamePool pool(state.planetNames);
    StructureRecords structures(db);
    // A world of many names may draw a row that cannot be read many times.
    ErrorLog::Repeats repeats(db.sharedDb.errorLog, "draws");
    state.planets.reserve(state.planets.size() + static_cast<std::size_t>(pool.size() - 1));
    // Each pass takes one name from the pool; a size below 2 would leave between(1, poolSize - 1)
    // an empty range.
    while (pool.size() >= 2) {
        const int poolSize = pool.size();
        const int namePos = random.between(1, poolSize - 1);
        const int dispositionRoll = random.roll(4);
        applyDispositionRoll(gen, dispositionRoll);
        const int factionRoll = random.roll(7);
        applyFactionRoll(gen, factionRoll);

        state.planets.emplace_back();
        Planet& planet = state.planets.back();
        planet.ID = planetCounter;
        planet.Name = pool.take(namePos);
        planet.Disposition = gen.disposition;
        planet.Affiliation = gen.faction;
        planet.Race = gen.race;
        planet.Player_Owned = false;
        planet.Is_Destroyed = false;

        const int eksNumber = random.next();
        gen.eks = eksOf(eksNumber);
        const int populationRoll = random.roll(1000);

        const int band = sizeBand(gen.eks);
        // Band and populationRoll stay fixed while sizes are rolled again, so the number of draws
        // varies from planet to planet. populationRoll only decides which sizes are accepted.
        while (true) {
            const int sizeNumber = random.next();
            const float size = sizeOf(band, sizeNumber);
            if (sizeAccepted(band, populationRoll, size)) {
                gen.size = size;
                break;
            }
        }
        const int a = random.roll(60);
        const int b = random.roll(100);
        const int c = random.roll(260);
        // At most 100 * 60 * 8000 = 48,000,000, which fits 32 bits; the final value can pass 100
        // billion and does not. With a 30, b 50, c 130, EKS 2 and size 3 the population is 1.56
        // billion.
        const std::int32_t people = b * a * 8000;
        float population = static_cast<float>(people) * gen.eks;
        population = population * gen.size;
        population = population * static_cast<float>(c);
        population = population / 6.0f;
        gen.population = population;

        planet.EKS = gen.eks;
        planet.Planet_Size = gen.size;
        const auto fullPopulation = static_cast<std::int64_t>(gen.population);
        planet.adjustCurrentPop(fullPopulation, Op::Set);
        planet.adjustMaxPop(fullPopulation, Op::Set);

        const int defenseRoll = random.roll(100);
        const int defenses = defenseCount(defenseRoll, planet.EKS);
        const int shieldRoll = random.roll(100);
        const int shields = shieldCount(shieldRoll, planet.EKS);
        const int types = structureTypes(planet.EKS);
        planet.defenses.reserve(static_cast<std::size_t>(defenses));
        for (int i = 0; i < defenses; ++i) {
            const int type = random.roll(types);
            structures.addDefense(planet, type);
        }
        planet.shields.reserve(static_cast<std::size_t>(shields));
        for (int i = 0; i < shields; ++i) {
            const int type = random.roll(types);
            structures.addShield(planet, type);
        }
        ++planetCounter;
    }
    // take moved the other strings out, so what they hold now is unspecified and they are dropped;
    // entry 0 was never taken.
    if (state.planetNames.size() > 1) state.planetNames.resize(1);
}

void rollStationTraits(GameState& state, Random& random, Station& station) {
    using namespace worldgen;
    const int dispositionRoll = random.roll(4);
    applyDispositionRoll(state.gen, dispositionRoll);
    const int factionRoll = random.roll(7);
    applyFactionRoll(state.gen, factionRoll);
    const int techLevel = random.roll(10);
    const int stationLevel = random.roll(20);
    const int priceNumber = random.next();
    // Gives 0.80 to 1.20 in steps of 0.01: a number of 100 leaves 18 after % 41, so 0.98.
    const float multiplier = static_cast<float>(80 + priceNumber % 41) / 100.0f;

    station.Disposition = state.gen.disposition;
    station.Affiliation = state.gen.faction;
    station.TLevel = techLevel;
    station.SLevel = stationLevel;
    station.Cost_Multiplier = multiplier;
    station.Current_Used_Player_Storage_Space = 0.0f;
    station.Max_Player_Storage_Space = 1000.0f;
    station.Max_Player_Storage_Slots = 10;
}

// The returned reference holds only until state.stations grows again, as the vector may move its
// elements. IDs start at 0, unlike those of planets.
Station& addStation(GameState& state, Random& random, const std::string& name) {
    state.stations.emplace_back();
    Station& station = state.stations.back();
    station.ID = static_cast<std::int32_t>(state.stations.size() - 1);
    station.Name = name;
    rollStationTraits(state, random, station);
    return station;
}

// Fills defenses and shields afresh from the catalog by ID, so battle damage and knocked-out
// shields in the source are not carried over. distance, reserved and the population texts keep
// their defaults.
Planet listedPlanet(const Planet& source, GameDatabase& db) {
    Planet slot;
    slot.ID = source.ID;
    slot.Name = source.Name;
    slot.Disposition = source.Disposition;
    slot.Affiliation = source.Affiliation;
    slot.Race = source.Race;
    slot.EKS = source.EKS;
    slot.Planet_Size = source.Planet_Size;
    slot.Current_Pop = source.Current_Pop;
    slot.Max_Pop = source.Max_Pop;
    slot.Player_Owned = source.Player_Owned;
    slot.Is_Destroyed = source.Is_Destroyed;
    for (const PlanetaryDefense& defense : source.defenses) {
        slot.defenses.emplace_back();
        fillDefense(slot.defenses.back(), db, defense.ID);
    }
    for (const PlanetaryShield& shield : source.shields) {
        slot.shields.emplace_back();
        fillShield(slot.shields.back(), db, shield.ID);
    }
    return slot;
}

}  // namespace vk
