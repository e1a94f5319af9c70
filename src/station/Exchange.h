#pragma once
// The resource exchange of a station: the eight resources other than Xarn
// bought and sold for Xarn. The price depends on the captain's standing
// with the station's owner (allies pay least; enemies are refused), and a
// station pays for a resource less than the best price anyone asks for it,
// so that trading alone never makes a profit.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vk {

struct Game;
struct Station;

inline constexpr int kExchangeResourceCount = 8;

// The names of the traded resources, in the order of the game's resources
// (Rubies ... Nuclear Waste).
std::string_view exchangeResourceName(int resource);

// Xarn per unit for one resource (0..7) at a standing `affinity`: what the
// station asks (buy) and what it pays (sell). nullopt where the station
// refuses to trade (standing "Enemies").
struct ExchangeRate {
    double buy = 0.0;
    double sell = 0.0;
};
std::optional<ExchangeRate> exchangeRate(int resource, std::int32_t affinity);

// What `amount` units cost to buy (rounded up) and bring when sold
// (rounded down), in Xarn; 0 where the station refuses.
long long exchangeBuyCost(int resource, std::int32_t affinity, long long amount);
long long exchangeSellPay(int resource, std::int32_t affinity, long long amount);

// How much of the resource the player holds, and the change of it.
std::int32_t heldResource(const Game& game, int resource);

// Buys (or sells) `amount` units at `station`: true when the trade was made
// (the player could pay, or held the units and has room for the Xarn).
bool buyResource(Game& game, const Station& station, int resource, std::int32_t amount);
bool sellResource(Game& game, const Station& station, int resource, std::int32_t amount);

// The exchange screen: prices and holdings with the status line, then buy,
// sell or back; runs until the player goes back.
void resourceExchange(Game& game, Station& station);

}  // namespace vk
