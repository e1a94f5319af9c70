/*
 * Turns a ship's points into a stored condition and back, an empty value standing for the maximum.
 * storedConditionOf clamps and empties, settledCondition repeats only the emptying on a condition
 * that already exists, and restoreStoredCondition puts the points back on a ship.
 */
#include "model/StoredCondition.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/Ship.h"

namespace vk {
namespace {

// A point value of the stored hull: empty at or above the maximum, never
// below 0 (a hull is not stored in less than nothing).
std::optional<float> belowMaximum(float current, float maximum) {
    // The negated test also empties a NaN, since every comparison with NaN is false.
    if (!(current < maximum)) return std::nullopt;
    return std::max(current, 0.0f);
}

// Unlike belowMaximum, this passes a negative value through unchanged.
std::optional<float> settled(std::optional<float> value, float maximum) {
    if (!value || !(*value < maximum)) return std::nullopt;
    return value;
}

void appendPart(std::string& text, const char* part, std::optional<float> value, float maximum) {
    if (!value || !(maximum > 0.0f)) return;
    // Rounding down keeps a damaged ship from reading 100%: 99.9 of 100 gives 99%. The guard above
    // rules out a division by zero.
    const double percent = std::floor(static_cast<double>(*value) * 100.0 / static_cast<double>(maximum));
    if (!text.empty()) text += ", ";
    text += std::string(part) + " " + std::to_string(static_cast<int>(std::clamp(percent, 0.0, 100.0))) + "%";
}

}  // namespace

StoredCondition storedConditionOf(const Ship& ship, const ShipRow& type) {
    return {belowMaximum(ship.SPoints, type.SPoints), belowMaximum(ship.APoints, type.APoints),
            belowMaximum(ship.HPoints, type.HPoints)};
}

StoredCondition settledCondition(StoredCondition condition, const ShipRow& type) {
    return {settled(condition.SPoints, type.SPoints), settled(condition.APoints, type.APoints),
            settled(condition.HPoints, type.HPoints)};
}

void restoreStoredCondition(Ship& ship, const StoredCondition& condition) {
    // The ship's own maxima must be set before this call, because empty values copy them.
    ship.SPoints = condition.SPoints.value_or(ship.MSPoints);
    ship.APoints = condition.APoints.value_or(ship.MAPoints);
    ship.HPoints = condition.HPoints.value_or(ship.MHPoints);
}

std::string conditionText(const StoredCondition& condition, const ShipRow& type) {
    std::string text;
    appendPart(text, "shields", condition.SPoints, type.SPoints);
    appendPart(text, "armor", condition.APoints, type.APoints);
    appendPart(text, "hull", condition.HPoints, type.HPoints);
    return text;
}

}  // namespace vk
