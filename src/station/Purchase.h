#pragma once
// The eight resources that prices are given in, and what one purchase
// charged, so that a purchase that cannot be stored is refunded exactly.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/Adjust.h"
#include "model/StationInventoryItem.h"

namespace vk {

struct Ship;

// Prices name eight resources, in this order (no Platinum).
inline constexpr int kPricedResourceCount = 8;
using PriceList = std::array<std::int32_t, kPricedResourceCount>;

// The player's amount of priced resource i (0 Xarn .. 7 Nuclear Waste).
std::int32_t pricedResource(const Ship& ship, int i);
// Changes priced resource i through its adjuster.
void adjustPricedResource(Ship& ship, int i, std::int32_t amount, Op op);

struct Purchase {
    std::string category;  // "Weapon", "Ship" or "Item"
    std::int32_t id = 0;   // catalog ID of the thing bought
    PriceList charged{};   // what was taken from the player, resource by resource
};

// The names of the priced resources, in price order.
inline constexpr std::array<std::string_view, kPricedResourceCount> kPricedResourceNames = {
    "Xarn", "Rubies", "Diamonds", "Draconic", "Lithium", "Uranium", "Plutonium", "Nuclear Waste"};

// A price in words: "6,120 Xarn, 3,060 Rubies and 20 Nuclear Waste".
std::string priceText(const PriceList& price);
// What the player lacks to pay the price, in words ("120 Xarn and 30
// Rubies"); empty when the player can pay it.
std::string shortfallText(const Ship& player, const PriceList& price);

// Takes the price from the player, resource by resource.
void charge(Ship& player, const PriceList& price);
// Gives back exactly what the purchase charged.
void refund(Ship& player, const Purchase& purchase);

}  // namespace vk
