#include "shell/Travel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "model/Catalog.h"
#include "model/StoredCondition.h"
#include "model/WorldGen.h"
#include "platform/ScreenLayout.h"
#include "game/Game.h"

namespace vk {

namespace {

constexpr std::string_view kDefaultName = "Default";
constexpr std::string_view kStationWords[5] = {"Alpha", "Beta", "Chi", "Delta", "Epsilon"};

template <class Entry>
bool nameInList(const std::vector<Entry>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& entry) { return entry.Name == name; });
}

// How many slots a planet listing can fill: one per distinct name of a
// planet that is not destroyed and is not already listed. A world planet
// called "Default" can never be drawn while unfilled slots carry that name.
std::size_t usablePlanetCount(const GameState& state) {
    std::set<std::string> names;
    for (const Planet& planet : state.planets) {
        if (planet.Is_Destroyed || planet.Name == kDefaultName) continue;
        if (nameInList(state.nearbyPlanets, planet.Name)) continue;
        names.insert(planet.Name);
    }
    return names.size();
}

// How many slots a station listing can fill. A drawn name that belongs to a
// world station always fills its slot, so when any such name can be drawn
// every slot can be filled; otherwise each distinct new name fills one.
std::size_t usableStationCount(const GameState& state, std::size_t wanted) {
    std::set<std::string> names;
    for (const Planet& planet : state.planets) {
        for (std::string_view word : kStationWords) {
            std::string name = planet.Name + " " + std::string(word);
            if (nameInList(state.stations, name)) return wanted;
            if (nameInList(state.nearbyStations, name)) continue;
            names.insert(name);
        }
    }
    return std::min(wanted, names.size());
}

// The standing shown with an owner the captain has not met yet, where the
// rules name such an owner.
constexpr std::string_view kUnmetStanding = "Unknown";

// Whether the rules name an owner the captain has no relation with.
bool namesUnmetOwner(const Game& game, const std::string& affiliation) {
    return game.rules.nameUnmetOwners && !affiliation.empty();
}

// The affiliation lines of the planet and station screens.
void printAffiliation(Game& game, const std::string& affiliation, std::string_view statusLabel) {
    std::ostream& out = game.console.out();
    for (const Relation& relation : game.player.Relations) {
        if (relation.Relation_Name == affiliation) {
            out << "Affiliation:\t\t" << affiliation << '\n';
            out << statusLabel << affinityWord(relation) << '\n';
            return;
        }
    }
    if (namesUnmetOwner(game, affiliation)) {
        out << "Affiliation:\t\t" << affiliation << '\n';
        out << statusLabel << kUnmetStanding << '\n';
        return;
    }
    out << "Affiliation:\t\tUnknown" << '\n';
}

// The relation the captain has with an owner, if any.
const Relation* relationWith(const Game& game, const std::string& affiliation) {
    for (const Relation& relation : game.player.Relations)
        if (relation.Relation_Name == affiliation) return &relation;
    return nullptr;
}

// "Earth Alliance" -> "EA": the first letter of each word.
std::string initials(const std::string& name) {
    std::string letters;
    bool wordStart = true;
    for (char c : name) {
        if (c == ' ') {
            wordStart = true;
        } else if (wordStart) {
            letters += c;
            wordStart = false;
        }
    }
    return letters;
}

// The owner and the captain's standing with it, as the information screens
// tell them: an owner the captain has no relation with is unknown, or, where
// the rules name it, has the standing "Unknown".
// Full: "Earth Alliance (Allies)"; short: "EA Allies".
std::string ownerText(const Game& game, const std::string& affiliation, bool brief) {
    const Relation* relation = relationWith(game, affiliation);
    if (relation == nullptr && !namesUnmetOwner(game, affiliation)) return brief ? "owner ?" : "owner unknown";
    const std::string word(relation != nullptr ? affinityWord(*relation) : kUnmetStanding);
    return brief ? initials(affiliation) + " " + word : affiliation + " (" + word + ")";
}

// The legend of the owners' initials that appear in short list entries
// ("EA Earth Alliance, JE Juslorth Empire"), set in lines of at most
// `columns` characters; empty when no entry names an owner so. The owners
// the captain has relations with come first, in the order of his relations,
// then those of `owners` (the owner of each entry) he has not met, in the
// order of the list.
std::vector<std::string> ownerLegend(const Game& game, const std::vector<std::string>& entries,
                                     const std::vector<std::string>& owners, int columns) {
    std::vector<std::string> parts;
    auto named = [&](const std::string& mark) {
        for (const std::string& entry : entries)
            if (entry.find(mark) != std::string::npos) return true;
        return false;
    };
    auto addOwner = [&](const std::string& owner) {
        const std::string part = initials(owner) + " " + owner;
        if (std::find(parts.begin(), parts.end(), part) != parts.end()) return;
        if (named(": " + initials(owner) + " ")) parts.push_back(part);
    };
    for (const Relation& relation : game.player.Relations) addOwner(relation.Relation_Name);
    for (const std::string& owner : owners)
        if (relationWith(game, owner) == nullptr && namesUnmetOwner(game, owner)) addOwner(owner);
    if (named(": owner ?")) parts.push_back("? unknown owner");
    std::vector<std::string> lines;
    if (parts.empty()) return lines;
    std::string line = "Owners:";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string piece = " " + parts[i] + (i + 1 < parts.size() ? "," : "");
        if (line.size() + piece.size() > static_cast<std::size_t>(columns) && line.size() > 0) {
            lines.push_back(line);
            line = piece.substr(1);
        } else {
            line += piece;
        }
    }
    lines.push_back(line);
    return lines;
}

std::string countText(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A destination as its list shows it, in full and in short, and the owner
// its entry names (empty: none).
struct DestinationLabel {
    std::string full;
    std::string brief;
    std::string owner;
};

// Prints the numbered destination list, each entry as `label` gives it, and
// reads the number. Returns the 0-based entry position, or nullopt for cancel
// or an invalid number. On a watched screen too short for one entry per line,
// the entries are set in columns (in short, and cut, where the full labels
// are too wide), so the heading, "0) Cancel" and the prompt stay on the
// screen.
template <class Entry, class Label>
std::optional<std::size_t> readDestination(Game& game, const std::vector<Entry>& list,
                                           std::string_view heading, std::string_view afterRead,
                                           Label&& label) {
    std::ostream& out = game.console.out();
    out << heading << '\n';
    out << "0) Cancel" << '\n';
    std::vector<std::string> full, brief, owners;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string number = std::to_string(i + 1) + ") ";
        const DestinationLabel text = label(list[i]);
        full.push_back(number + text.full);
        brief.push_back(number + text.brief);
        owners.push_back(text.owner);
    }
    std::vector<std::string> entries = full;
    std::vector<std::string> legend;
    if (const std::optional<ScreenSize> screen = game.console.terminal().watchedScreen()) {
        const int listRows = screen->rows - rowsOfLine(heading.size(), screen->columns) - 2;
        entries = fitOnScreen({full, brief}, listRows, screen->columns);
        // Short entries name owners by their initials: a legend under the
        // list says who they are, and the list gives up the rows it needs.
        if (entries != full) {
            legend = ownerLegend(game, brief, owners, screen->columns);
            if (!legend.empty())
                entries = fitOnScreen({full, brief}, listRows - static_cast<int>(legend.size()), screen->columns);
        }
    }
    for (const std::string& entry : entries) out << entry << '\n';
    for (const std::string& line : legend) out << line << '\n';
    out << ">";
    int number = game.console.readChoice();
    out << afterRead;
    if (number < 0 || number > static_cast<int>(list.size())) {
        sayInvalidChoice(game);
        return std::nullopt;
    }
    if (number == 0) return std::nullopt;
    return static_cast<std::size_t>(number - 1);
}

DestinationLabel planetLabel(const Game& game, const Planet& planet) {
    if (!game.rules.destinationDetails) return {planet.Name, planet.Name, {}};
    const std::size_t defenses = planet.defenses.size();
    return {planet.Name + ": " + ownerText(game, planet.Affiliation, false) + ", " +
                (defenses == 0 ? std::string("no defenses") : countText(defenses, "defense", "defenses")),
            planet.Name + ": " + ownerText(game, planet.Affiliation, true) + ", " + std::to_string(defenses) + " def",
            planet.Affiliation};
}

}  // namespace

// ---------------------------------------------------------------------------
void buildNearbyPlanets(Game& game) {
    GameState& state = game.state;
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, state.nearbyPlanetCount));
    const std::size_t slots = std::min(wanted, usablePlanetCount(state));
    const std::size_t first = state.nearbyPlanets.size();
    for (std::size_t i = 0; i < slots; ++i) {
        state.nearbyPlanets.emplace_back();
        state.nearbyPlanets.back().Name = std::string(kDefaultName);
    }
    const int worldSize = static_cast<int>(state.planets.size());
    for (std::size_t slot = first; slot < state.nearbyPlanets.size(); ++slot) {
        for (;;) {
            const int position = game.random.next() % worldSize;
            const Planet& drawn = state.planets[static_cast<std::size_t>(position)];
            if (drawn.Is_Destroyed) continue;
            if (nameInList(state.nearbyPlanets, drawn.Name)) continue;
            state.nearbyPlanets[slot] = listedPlanet(drawn, game.data.defenseData);
            break;
        }
        const int roll = game.random.next() % 43;
        state.nearbyPlanets[slot].distance = 8 + roll;
    }
}

int choosePlanet(Game& game, std::vector<Planet> planets) {
    std::ostream& out = game.console.out();
    std::optional<std::size_t> position =
        readDestination(game, planets, "Please choose one of the following planets to travel to:", "\n\n",
                        [&game](const Planet& planet) { return planetLabel(game, planet); });
    if (!position) return -1;
    Planet& planet = planets[*position];

    out << "Displaying known information:" << '\n';
    out << "Planet Name:\t\t" << planet.Name << '\n';
    out << "Planet EKS Rating:\t\t" << planet.EKS << '\n';
    const std::string current = currentPopulationText(planet);
    const std::string maximum = maxPopulationText(planet);
    out << "Planet Population:\t\t" << current << "/" << maximum << '\n';
    printAffiliation(game, planet.Affiliation, "Relation Status:\t\t");
    out << "Planet Defenses:" << '\n';
    if (planet.defenses.empty()) {
        out << "No defenses detected." << '\n' << '\n';
    } else {
        for (std::size_t i = 0; i < planet.defenses.size(); ++i) {
            const PlanetaryDefense& defense = planet.defenses[i];
            out << "Defensive Structure " << i << ":\t\t" << '\n';
            out << "Defense Name:\t\t" << defense.Name << '\n';
            out << "Defense Integrity:\t" << defense.Integrity << '\n' << '\n';
        }
    }
    out << "Planet Shields:" << '\n';
    if (planet.shields.empty()) {
        out << "No shields detected." << '\n' << '\n';
    } else {
        for (std::size_t i = 0; i < planet.shields.size(); ++i) {
            const PlanetaryShield& shield = planet.shields[i];
            out << "Planetary Shield " << i << ":\t\t" << '\n';
            out << "Module Name:\t\t" << shield.Name << '\n';
            out << "Shield Strength:\t" << shield.Strength << '\n' << '\n';
        }
    }
    if (game.console.askYesNo("Are you sure you wish to travel to this planet?")) return planet.ID;
    return -1;
}

// ---------------------------------------------------------------------------
namespace {

// How many of the stations docked at lead the list, besides those that hold
// something of the player's (which are always listed), and how many freshly
// drawn stations follow them at least.
constexpr std::size_t kVisitedListed = 10;
constexpr std::size_t kFreshListedAtLeast = 10;

bool holdsSomething(const Station& station) {
    return std::any_of(station.inventory.begin(), station.inventory.end(),
                       [](const StationInventoryItem& slot) { return slot.IID != 0; });
}

// The stations docked at, the latest visit first: every one that holds
// something, and the others while fewer than kVisitedListed are taken.
std::vector<const Station*> visitedForList(const GameState& state) {
    std::vector<const Station*> visited;
    for (const Station& station : state.stations)
        if (station.lastVisit > 0) visited.push_back(&station);
    std::stable_sort(visited.begin(), visited.end(),
                     [](const Station* a, const Station* b) { return a->lastVisit > b->lastVisit; });
    std::vector<const Station*> listed;
    for (const Station* station : visited)
        if (holdsSomething(*station) || listed.size() < kVisitedListed) listed.push_back(station);
    return listed;
}

void rollStationDistance(Game& game, Station& station) {
    const int roll = game.random.next() % 193;
    station.distance = 8 + roll;
}

// A station name drawn from the world: a planet (one roll), then one of the
// five station words (a second roll).
std::string drawStationName(Game& game) {
    const GameState& state = game.state;
    const int position = game.random.next() % static_cast<int>(state.planets.size());
    const int word = game.random.roll(5);
    return state.planets[static_cast<std::size_t>(position)].Name + " " + std::string(kStationWords[word - 1]);
}

// The station of the world with that name, if the player has known one.
const Station* knownStation(const GameState& state, const std::string& name) {
    auto existing = std::find_if(state.stations.begin(), state.stations.end(),
                                 [&](const Station& station) { return station.Name == name; });
    return existing != state.stations.end() ? &*existing : nullptr;
}

// The list with the stations docked at first, then freshly drawn stations
// whose names are not listed yet, up to nearbyStationCount entries in all
// and at least kFreshListedAtLeast fresh ones.
void buildVisitedFirst(Game& game) {
    GameState& state = game.state;
    for (const Station* visited : visitedForList(state)) {
        state.nearbyStations.push_back(*visited);
        rollStationDistance(game, state.nearbyStations.back());
    }
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, state.nearbyStationCount));
    const std::size_t listed = state.nearbyStations.size();
    const std::size_t fresh = std::max(kFreshListedAtLeast, wanted > listed ? wanted - listed : 0);
    // Every drawn name fills a slot once, so the distinct names not listed
    // yet bound the slots that can be filled.
    std::set<std::string> unlisted;
    for (const Planet& planet : state.planets)
        for (std::string_view word : kStationWords) {
            std::string name = planet.Name + " " + std::string(word);
            if (!nameInList(state.nearbyStations, name)) unlisted.insert(std::move(name));
        }
    const std::size_t slots = std::min(fresh, unlisted.size());
    for (std::size_t i = 0; i < slots; ++i) {
        Station entry;
        for (;;) {
            const std::string name = drawStationName(game);
            if (nameInList(state.nearbyStations, name)) continue;
            if (const Station* known = knownStation(state, name)) {
                entry = *known;
            } else {
                entry.Name = name;
                // A station the list names for the first time is founded
                // now, so the list can show its owner and prices.
                if (game.rules.destinationDetails) rollStationTraits(state, game.random, entry);
            }
            break;
        }
        rollStationDistance(game, entry);
        state.nearbyStations.push_back(std::move(entry));
    }
}

}  // namespace

std::string visitMark(Game& game, const Station& station) {
    if (station.lastVisit <= 0) return "";
    int weapons = 0, ships = 0, clones = 0, items = 0;
    std::string damaged;  // the conditions of the ships stored below full strength
    for (const StationInventoryItem& slot : station.inventory) {
        if (slot.IID == 0) continue;
        const int units = std::max(1, slot.Number_Of_Items);
        if (slot.Type == "Weapon") weapons += units;
        else if (slot.Type == "Ship") ships += units;
        else if (slot.Type == "Item" && slot.IID >= 1 && slot.IID <= 3) clones += units;
        else items += units;
        if (slot.Type != "Ship" || !slot.condition.belowFull()) continue;
        if (const std::optional<ShipRow> type = findShipRow(game.data.shipData, slot.IID)) {
            const std::string text = conditionText(slot.condition, *type);
            if (!text.empty()) damaged += (damaged.empty() ? "" : "; ") + text;
        }
    }
    std::vector<std::string> parts;
    auto count = [&](int n, const char* one, const char* many) {
        if (n > 0) parts.push_back(std::to_string(n) + " " + (n == 1 ? one : many));
    };
    count(ships, "ship", "ships");
    if (!damaged.empty()) parts.back() += " (" + damaged + ")";
    count(weapons, "weapon", "weapons");
    count(clones, "clone", "clones");
    count(items, "item", "items");
    if (parts.empty()) return " (visited; nothing stored)";
    std::string text = " (visited; stored: " + parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
    return text + ")";
}

namespace {

// What the short label of a docked station adds: " (visited)", or how many
// things are stored there, " (3 stored)".
std::string briefVisitMark(const Station& station) {
    if (station.lastVisit <= 0) return "";
    int stored = 0;
    for (const StationInventoryItem& slot : station.inventory)
        if (slot.IID != 0) stored += std::max(1, slot.Number_Of_Items);
    return stored == 0 ? " (visited)" : " (" + std::to_string(stored) + " stored)";
}

// "prices 95%": the station's price multiplier.
std::string pricesText(const Station& station) {
    return "prices " + std::to_string(static_cast<int>(std::lround(station.Cost_Multiplier * 100.0f))) + "%";
}

DestinationLabel stationLabel(Game& game, const Station& station) {
    if (!game.rules.visitedStationsFirst) return {station.Name, station.Name, {}};
    if (!game.rules.destinationDetails)
        return {station.Name + visitMark(game, station), station.Name + briefVisitMark(station), {}};
    return {station.Name + ": " + ownerText(game, station.Affiliation, false) + ", " + pricesText(station) +
                visitMark(game, station),
            // A docked station's owner is known already; what is stored there matters more.
            station.lastVisit > 0 ? station.Name + briefVisitMark(station)
                                  : station.Name + ": " + ownerText(game, station.Affiliation, true),
            station.Affiliation};
}

}  // namespace

void buildNearbyStations(Game& game) {
    if (game.rules.visitedStationsFirst) {
        buildVisitedFirst(game);
        return;
    }
    GameState& state = game.state;
    const std::size_t wanted = static_cast<std::size_t>(std::max(0, state.nearbyStationCount));
    const std::size_t slots = usableStationCount(state, wanted);
    const std::size_t first = state.nearbyStations.size();
    for (std::size_t i = 0; i < slots; ++i) {
        state.nearbyStations.emplace_back();
        state.nearbyStations.back().Name = std::string(kDefaultName);
    }
    for (std::size_t slot = first; slot < state.nearbyStations.size(); ++slot) {
        for (;;) {
            const std::string name = drawStationName(game);
            if (const Station* known = knownStation(state, name)) {
                state.nearbyStations[slot] = *known;
                break;
            }
            if (nameInList(state.nearbyStations, name)) continue;
            state.nearbyStations[slot].Name = name;
            break;
        }
        rollStationDistance(game, state.nearbyStations[slot]);
    }
}

int chooseStation(Game& game, std::vector<Station> stations) {
    std::ostream& out = game.console.out();
    std::optional<std::size_t> position =
        readDestination(game, stations, "Please choose one of the following stations to travel to:", "",
                        [&game](const Station& station) { return stationLabel(game, station); });
    if (!position) return -1;
    const Station& entry = stations[*position];

    // A return visit lands at the station the player already knows (with
    // everything stored there); only a new name founds a new station.
    std::vector<Station>& world = game.state.stations;
    auto known = std::find_if(world.begin(), world.end(),
                              [&](const Station& station) { return station.Name == entry.Name; });
    std::size_t index = 0;
    if (known != world.end()) {
        index = static_cast<std::size_t>(known - world.begin());
    } else if (game.rules.destinationDetails) {
        // Founded when it was listed: it joins the world as the list showed it.
        Station founded = entry;
        founded.ID = static_cast<std::int32_t>(world.size());
        founded.lastVisit = 0;
        founded.inventory.clear();
        world.push_back(std::move(founded));
        index = world.size() - 1;
    } else {
        addStation(game.state, game.random, entry.Name);
        index = world.size() - 1;
    }
    const Station& station = world[index];

    out << "Displaying known information:" << '\n';
    out << "Station Name:\t\t" << station.Name << '\n';
    out << "Station Level:\t\t" << station.SLevel << '\n';
    out << "Technology Level:\t" << station.TLevel << '\n';
    printAffiliation(game, station.Affiliation, "Relation Status:\t");
    out << "Cost Multiplier:\t" << station.Cost_Multiplier << '\n';
    out << '\n';
    if (!game.console.askYesNo("Are you sure you wish to travel to this station?")) return -1;
    world[index].distance = entry.distance;
    return static_cast<int>(index);
}

// ---------------------------------------------------------------------------
bool encounterCheck(Random& random, int distance) {
    const int c = random.roll(20);
    const int r = random.roll(100);
    const int t = (distance / 2) * c;
    const int p = r * ((distance * c) / 10);
    if (t > 25) return p < 60;
    return p > 60;
}

bool encounterCheck(Random& random, int distance, int percent) {
    if (percent <= 0) return encounterCheck(random, distance);
    // The same two rolls as the distance rule; the second decides.
    random.roll(20);
    const int r = random.roll(100);
    return r <= percent;
}

bool encounterCheck(Game& game, int distance) {
    return encounterCheck(game.random, distance, game.rules.encounterPercent);
}

// ---------------------------------------------------------------------------
PopulationText formatPopulation(std::int64_t value) {
    PopulationText result;
    result.digits = std::to_string(value);
    const std::size_t n = result.digits.size();
    const float asFloat = static_cast<float>(value);
    if (n >= 4 && n <= 6) {
        result.letter = "K";
        result.scaled = static_cast<float>(asFloat * 0.001);
    } else if (n >= 7 && n <= 9) {
        result.letter = "M";
        result.scaled = static_cast<float>(asFloat * 0.000001);
    } else if (n >= 10 && n <= 12) {
        result.letter = "B";
        result.scaled = static_cast<float>(asFloat * 1e-9);
    } else if (n >= 13 && n <= 16) {
        result.letter = "T";
        result.scaled = static_cast<float>(asFloat * 1e-12);
    } else {
        result.letter = " ";
        result.scaled = 0.0f;
    }
    std::ostringstream text;
    text << result.scaled << ' ' << result.letter;
    result.text = text.str();
    return result;
}

namespace {
std::string keepPopulationText(Planet& planet, std::int64_t value, std::string& field) {
    PopulationText formatted = formatPopulation(value);
    planet.popDigits = formatted.digits;
    planet.popLetter = formatted.letter;
    planet.popScaled = formatted.scaled;
    field = formatted.text;
    return field;
}
}  // namespace

std::string currentPopulationText(Planet& planet) {
    return keepPopulationText(planet, planet.Current_Pop, planet.currentPopText);
}

std::string maxPopulationText(Planet& planet) {
    return keepPopulationText(planet, planet.Max_Pop, planet.maxPopText);
}

}  // namespace vk
