#pragma once
// Wingmen for hire: at a station's bar captains offer themselves with a
// ship of the emporium and its weapons, for half the price of that gear at
// this station (the captain owns the other half) and a signing fee; a hired captain flies as a wingman in every
// battle and takes a share of the spoils. A wingman can be dismissed at any
// station.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "station/Purchase.h"

namespace vk {

struct Game;
struct HireOffer;
struct Player;
struct Station;

// The most wingmen that fly with the player at once.
inline constexpr std::size_t kMaxWingmen = 3;
// How many captains a bar offers at one visit.
inline constexpr std::size_t kHireOffersPerVisit = 3;
// The signing fee in Xarn per C.E. level of the captain.
inline constexpr std::int32_t kSigningFeePerLevel = 400;

// Draws one captain for hire: a rank no higher than the player's (C.E.
// level = the rank's number), a ship of the class that rank flies, every
// mount filled with the first weapon of its kind made for that class, full
// points, and half the price of it all at this station (each resource cut
// toward zero) with the signing fee.
// The name is not the player's nor any other wingman's or candidate's.
HireOffer drawHireOffer(Game& game, const Station& station);

// The captain of rank step `step` (0 Private .. 8 Admiral) that
// drawHireOffer makes after its roll of the rank: the ship and name take
// their rolls here.
HireOffer captainForHire(Game& game, const Station& station, int step);

// The lines that describe offer `number` on the hiring screen: captain,
// ship figures, weapons, price and share, each at most 80 columns.
std::vector<std::string> offerLines(Game& game, const HireOffer& offer, std::size_t number);

// The bar under the rules that hire wingmen: the captains for hire (drawn
// once a visit), hiring, and dismissing a wingman. Runs until the player goes
// back to the station menu.
void hiringHall(Game& game, Station& station);

}  // namespace vk
