/*
 * Tests loaded save rows against the game's bounds and returns the first breach found, as a column
 * and a phrase with its numbers, or nullopt when the row passes. The row overloads combine shared
 * helpers for counts, negative maxima and current values above a maximum; player and wingman rows
 * hand their ship part to the ship check. A stored ship is checked in two parts: negative points
 * need only the row, while the upper bounds need the catalog type as well.
 */
#include "save/SaveChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "model/Ship.h"
#include "model/World.h"

namespace vk {
namespace {

template <class T>
std::string text(T value) {
    // A fresh stream keeps its default format, so a float 2.5 reads "2.5" in a message, without
    // trailing zeros.
    std::ostringstream out;
    out << value;
    return out.str();
}

// A count from 0 to `most`.
template <class T>
std::optional<ImpossibleValue> outsideCount(const char* column, T value, T most, const char* of) {
    // Both ends are allowed: with a most of 100, the values 0 and 100 pass, while -1 and 101 are
    // refused with different wording.
    if (value < 0) return ImpossibleValue{column, "holds " + text(value) + ", a negative count"};
    if (value > most)
        return ImpossibleValue{column, "holds " + text(value) + ", more than " + of + " (" +
                                           text(most) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> negativeMaximum(const char* column, double value) {
    if (value < 0) return ImpossibleValue{column, "holds " + text(value) + ", a negative maximum"};
    return std::nullopt;
}

// A current point value may pass its maximum by a rounding step, no more.
// `which` names the maximum: "its maximum MSPoints".
std::optional<ImpossibleValue> aboveMaximum(const char* column, float current, const std::string& which,
                                            float maximum) {
    // The allowance is 0.01 up to a maximum of 1000 and grows in proportion beyond it: 500 allows
    // 500.01, and 20000 allows about 20000.2. A fixed 0.01 would be smaller than the gap between
    // neighbouring floats once values reach the hundreds of thousands.
    const float step = std::max(0.01f, std::fabs(maximum) * 1.0e-5f);
    if (current > maximum + step)
        return ImpossibleValue{column, "holds " + text(current) + ", above " + which + " (" + text(maximum) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> aboveMaximum(const char* column, float current, const char* maxColumn,
                                            float maximum) {
    // Building a std::string here selects the overload above; passing a plain character pointer
    // would call this function again without end.
    return aboveMaximum(column, current, std::string("its maximum ") + maxColumn, maximum);
}

// The point columns of a stored ship: each one's name, what it holds and the
// maximum of the ship's type (0 when the type is not known).
struct StoredPoint {
    const char* column;
    std::optional<float> value;
    float maximum;
};

// Pairs each column with its maximum in one place, so the check for negative points and the check
// against the type cover the same three columns.
std::array<StoredPoint, 3> storedPoints(const SaveStationItemRow& row, const ShipRow& type) {
    return {{{"SPoints", row.SPoints, type.SPoints},
             {"APoints", row.APoints, type.APoints},
             {"HPoints", row.HPoints, type.HPoints}}};
}

}  // namespace

std::optional<ImpossibleValue> impossibleValue(const SaveShipColumns& s) {
    const char* const kShip = "a ship can have";
    const std::pair<const char*, int> counts[] = {
        {"LB", s.LB},   {"MT", s.MT},   {"BH", s.BH},   {"RM", s.RM},   {"HWB", s.HWB},
        {"ULB", s.ULB}, {"UMT", s.UMT}, {"UBH", s.UBH}, {"URM", s.URM}, {"UHWB", s.UHWB},
    };
    // The order of the table decides which column is reported when several are out of range.
    for (const auto& [column, value] : counts)
        if (auto bad = outsideCount(column, value, kMostMountsOfAKind, kShip)) return bad;
    if (auto bad = outsideCount("WHP", s.WHP, kMostHardpoints, kShip)) return bad;
    // The spread lists offer the numbers 1 to Max_Weapon_Spreads - 1.
    if (auto bad = outsideCount("Max_Weapon_Spreads", s.Max_Weapon_Spreads, kSpreadCount, kShip))
        return bad;
    // Maxima are tested before the current values measured against them. With MSPoints -5 and
    // SPoints 0, the report names the negative maximum and not SPoints as too high.
    if (auto bad = negativeMaximum("MSPoints", s.MSPoints)) return bad;
    if (auto bad = negativeMaximum("MAPoints", s.MAPoints)) return bad;
    if (auto bad = negativeMaximum("MHPoints", s.MHPoints)) return bad;
    if (auto bad = aboveMaximum("SPoints", s.SPoints, "MSPoints", s.MSPoints)) return bad;
    if (auto bad = aboveMaximum("APoints", s.APoints, "MAPoints", s.MAPoints)) return bad;
    if (auto bad = aboveMaximum("HPoints", s.HPoints, "MHPoints", s.MHPoints)) return bad;
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SavePlayerShipRow& row) {
    return impossibleValue(row.ship);
}

std::optional<ImpossibleValue> impossibleValue(const SaveWingmanShipRow& row) {
    return impossibleValue(row.ship);
}

std::optional<ImpossibleValue> impossibleValue(const SaveStationRow& row) {
    if (auto bad = negativeMaximum("Max_Player_Storage_Space", row.Max_Player_Storage_Space)) return bad;
    if (auto bad = negativeMaximum("Max_Player_Storage_Slots", row.Max_Player_Storage_Slots)) return bad;
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveStationItemRow& row) {
    if (!row.holdsAShip()) return std::nullopt;
    // The default ShipRow only fills the maximum fields, which this loop does not read. A column
    // without a value is skipped, and 0 passes.
    for (const StoredPoint& point : storedPoints(row, ShipRow{}))
        if (point.value && *point.value < 0)
            return ImpossibleValue{point.column, "holds " + text(*point.value) + ", negative points of a stored ship"};
    return std::nullopt;
}

std::optional<ImpossibleValue> storedPointsAboveType(const SaveStationItemRow& row, const ShipRow& type) {
    if (!row.holdsAShip()) return std::nullopt;
    for (const StoredPoint& point : storedPoints(row, type)) {
        // A column that holds no value has nothing to compare with the type's maximum.
        if (!point.value) continue;
        if (auto bad = aboveMaximum(point.column, *point.value, "the maximum of its ship type " + type.Name,
                                    point.maximum))
            return bad;
    }
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SavePlanetRow& row) {
    if (auto bad = negativeMaximum("Max_Pop", static_cast<double>(row.Max_Pop))) return bad;
    // Compared exactly, without the rounding step that ship points get; a population equal to its
    // maximum passes.
    if (row.Current_Pop > row.Max_Pop)
        return ImpossibleValue{"Current_Pop", "holds " + text(row.Current_Pop) +
                                                  ", above its maximum Max_Pop (" +
                                                  text(row.Max_Pop) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveShieldRow& row) {
    // No value passes, and so do both ends of the range, 0 and kShieldDownTurns.
    if (row.Down_Turns && (*row.Down_Turns < 0 || *row.Down_Turns > kShieldDownTurns))
        return ImpossibleValue{"Down_Turns", "holds " + text(*row.Down_Turns) +
                                                 ", outside the wait of a knocked-out shield (0 to " +
                                                 text(kShieldDownTurns) + ")"};
    return std::nullopt;
}

}  // namespace vk
