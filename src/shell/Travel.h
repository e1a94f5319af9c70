#pragma once
// Travel: the lists of nearby planets and stations, the two choosers with
// their information screens, the encounter check on the way and the
// population formatter used by the planet screen.
#include <cstdint>
#include <string>
#include <vector>

#include "model/World.h"

namespace vk {

struct Game;
class Random;

// Fills game.state.nearbyPlanets with up to nearbyPlanetCount copies of world
// planets that are not destroyed and have distinct names, each with a fresh
// distance of 8..50 light years. A small world offers as many as it has.
void buildNearbyPlanets(Game& game);

// Shows the list and the chosen planet's known information and asks for
// confirmation. Returns the chosen planet's ID, or -1 (cancel, an invalid
// number, or "no"). The trip's distance is that of the entry of `planets`
// whose ID was returned.
int choosePlanet(Game& game, std::vector<Planet> planets);

// Fills game.state.nearbyStations with up to nearbyStationCount stations:
// copies of world stations whose name was drawn, or new names made of a
// planet name and a name word; each slot gets a distance of 8..200.
// Where the rules list visited stations first, the stations docked at lead
// the list, the latest visit first (every one that holds something of the
// player's, and up to ten others), and freshly drawn stations with names not
// listed yet follow: enough to make nearbyStationCount entries, at least ten.
void buildNearbyStations(Game& game);

// What the station list adds to a station docked at: " (visited; stored:
// 1 ship, 2 weapons)", or " (visited; nothing stored)"; nothing for a
// station never docked at. Ships stored below full strength follow the ship
// count with their conditions: "2 ships (hull 60%; shields 0%)".
std::string visitMark(Game& game, const Station& station);

// Shows the list and the chosen station's information and asks for
// confirmation. A name that names an existing world station shows that
// station; a new name adds one to game.state.stations (which stays there
// even when the trip is declined). Returns the station's position in
// game.state.stations, or -1. On a confirmed trip the world station's
// `distance` is set to the listed distance, so the encounter check can read
// it from there.
int chooseStation(Game& game, std::vector<Station> stations);

// True when an enemy fleet intercepts a trip of `distance` light years.
bool encounterCheck(Random& random, int distance);
// With `percent` above 0 the check takes the same two rolls and intercepts
// when the second (1..100) is at most `percent`; 0 keeps the distance rule.
bool encounterCheck(Random& random, int distance, int percent);
// The check under the game's rules.
bool encounterCheck(Game& game, int distance);

// The population formatter: the value as a short text with a magnitude
// letter ("5 K", "2.5 M"; values below 1000 give "0" and a blank letter).
struct PopulationText {
    std::string digits;  // the value written in decimal
    std::string letter;  // "K", "M", "B", "T" or a blank
    float scaled = 0.0f;
    std::string text;    // scaled value, a blank and the letter
};
PopulationText formatPopulation(std::int64_t value);
// The two planet operations; they keep the display values on the planet.
std::string currentPopulationText(Planet& planet);
std::string maxPopulationText(Planet& planet);

}  // namespace vk
