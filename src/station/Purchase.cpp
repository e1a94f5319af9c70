/*
 * Works with prices as lists of eight amounts: it reads and changes a ship's holdings by price
 * index, puts a price or a shortfall into words, and charges or refunds a purchase. The two
 * switches fix which index means which resource, and the other functions go through them or
 * through the name table, so the three must keep the same order. An index outside 0 to 7 reads as
 * 0 and changes nothing.
 */
#include "station/Purchase.h"

#include <vector>

#include "game/Amounts.h"
#include "model/Adjust.h"
#include "model/Ship.h"

namespace vk {

std::int32_t pricedResource(const Ship& ship, int i) {
    switch (i) {
        case 0: return ship.Xarn;
        case 1: return ship.Rubies;
        case 2: return ship.Diamonds;
        case 3: return ship.Draconic;
        case 4: return ship.Lithium;
        case 5: return ship.Uranium;
        case 6: return ship.Plutonium;
        case 7: return ship.Nuclear_Waste;
        default: return 0;
    }
}

void adjustPricedResource(Ship& ship, int i, std::int32_t amount, Op op) {
    switch (i) {
        case 0: ship.adjustXarn(amount, op); break;
        case 1: ship.adjustRubies(amount, op); break;
        case 2: ship.adjustDiamonds(amount, op); break;
        case 3: ship.adjustDraconic(amount, op); break;
        case 4: ship.adjustLithium(amount, op); break;
        case 5: ship.adjustUranium(amount, op); break;
        case 6: ship.adjustPlutonium(amount, op); break;
        case 7: ship.adjustNuclear_Waste(amount, op); break;
        default: break;
    }
}

std::string priceText(const PriceList& price) {
    std::vector<Amount> amounts;
    for (int i = 0; i < kPricedResourceCount; ++i)
        amounts.push_back({price[static_cast<std::size_t>(i)], kPricedResourceNames[static_cast<std::size_t>(i)]});
    return amountList(amounts);
}

std::string shortfallText(const Ship& player, const PriceList& price) {
    std::vector<Amount> amounts;
    bool short_ = false;
    for (int i = 0; i < kPricedResourceCount; ++i) {
        // Computed in 64 bits, so the subtraction cannot overflow. A price of 6120 against 6000
        // held lacks 120; a surplus comes out negative and is entered as 0 below.
        const long long lacking =
            static_cast<long long>(price[static_cast<std::size_t>(i)]) - pricedResource(player, i);
        if (lacking > 0) short_ = true;
        amounts.push_back({lacking > 0 ? lacking : 0, kPricedResourceNames[static_cast<std::size_t>(i)]});
    }
    return short_ ? amountList(amounts) : std::string{};
}

// Does not check whether the ship holds enough, so the caller has to find that out first, for
// instance through an empty shortfallText.
void charge(Ship& player, const PriceList& price) {
    for (int i = 0; i < kPricedResourceCount; ++i) {
        if (price[i] != 0) adjustPricedResource(player, i, price[i], Op::Sub);
    }
}

// Uses the amounts recorded in the purchase, so a price that has changed since then does not
// affect what is given back.
void refund(Ship& player, const Purchase& purchase) {
    for (int i = 0; i < kPricedResourceCount; ++i) {
        if (purchase.charged[i] != 0) adjustPricedResource(player, i, purchase.charged[i], Op::Add);
    }
}

}  // namespace vk
