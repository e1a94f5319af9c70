#include "station/RepairPricing.h"

#include <cmath>

#include "model/Saturating.h"

namespace vk {

RepairPrices repairPrices(std::int32_t affinity) {
    if (affinity >= 77) return {2, 1, 1, 3};
    if (affinity >= 52) return {4, 2, 1, 7};
    if (affinity >= 26) return {5, 3, 3, 8};
    if (affinity >= 1) return {8, 5, 4, 10};
    if (affinity == 0) return {10, 6, 7, 11};
    if (affinity >= -22) return {13, 9, 8, 12};
    if (affinity >= -48) return {18, 11, 10, 16};
    if (affinity >= -74) return {22, 16, 14, 20};
    return {28, 19, 20, 35};
}

std::int32_t damagePercentage(float current, float maximum) {
    if (!(maximum > 0.0f)) return 0;
    float share = current / maximum * 100.0f;
    float twoDecimals = std::floor(share * 100.0f + 0.5f) / 100.0f;
    float whole = std::trunc(twoDecimals);
    // A current value far above its maximum (or far below 0) comes out as
    // no damage (or full damage) below, whatever its exact size.
    std::int32_t rounded = saturatingCast<std::int32_t>(whole);
    if (twoDecimals >= whole + 0.5f) rounded = saturatingAdd(rounded, 1);
    std::int32_t damage = saturatingSub(100, rounded);
    if (damage < 0) return 0;
    return damage > 100 ? 100 : damage;
}

}  // namespace vk
