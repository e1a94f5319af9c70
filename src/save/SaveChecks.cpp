#include "save/SaveChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "model/Ship.h"
#include "model/World.h"
#include "save/SaveSchema.h"

namespace vk {
namespace {

template <class T>
std::string text(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A count from 0 to `most`.
template <class T>
std::optional<ImpossibleValue> outsideCount(const char* column, T value, T most, const char* of) {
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
    const float step = std::max(0.01f, std::fabs(maximum) * 1.0e-5f);
    if (current > maximum + step)
        return ImpossibleValue{column, "holds " + text(current) + ", above " + which + " (" + text(maximum) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> aboveMaximum(const char* column, float current, const char* maxColumn,
                                            float maximum) {
    return aboveMaximum(column, current, std::string("its maximum ") + maxColumn, maximum);
}

// The point columns of a stored ship: each one's name, what it holds and the
// maximum of the ship's type (0 when the type is not known).
struct StoredPoint {
    const char* column;
    std::optional<float> value;
    float maximum;
};

std::array<StoredPoint, 3> storedPoints(const SaveStationItemRow& row, const ShipRow& type) {
    return {{{"SPoints", row.SPoints, type.SPoints},
             {"APoints", row.APoints, type.APoints},
             {"HPoints", row.HPoints, type.HPoints}}};
}

// The counts and points of a saved ship.
std::optional<ImpossibleValue> impossibleShip(const Ship& s) {
    const char* const kShip = "a ship can have";
    auto name = [](auto field) { return columnName(kShipColumns, field); };
    for (auto count : {&Ship::LB, &Ship::MT, &Ship::BH, &Ship::RM, &Ship::HWB, &Ship::ULB, &Ship::UMT,
                       &Ship::UBH, &Ship::URM, &Ship::UHWB})
        if (auto bad = outsideCount(name(count), s.*count, kMostMountsOfAKind, kShip)) return bad;
    if (auto bad = outsideCount(name(&Ship::WHP), s.WHP, kMostHardpoints, kShip)) return bad;
    // The spread lists offer the numbers 1 to Max_Weapon_Spreads - 1.
    if (auto bad = outsideCount(name(&Ship::Max_Weapon_Spreads), s.Max_Weapon_Spreads, kSpreadCount, kShip))
        return bad;
    const std::pair<float Ship::*, float Ship::*> points[] = {
        {&Ship::SPoints, &Ship::MSPoints}, {&Ship::APoints, &Ship::MAPoints}, {&Ship::HPoints, &Ship::MHPoints}};
    for (const auto& [current, maximum] : points)
        if (auto bad = negativeMaximum(name(maximum), s.*maximum)) return bad;
    for (const auto& [current, maximum] : points)
        if (auto bad = aboveMaximum(name(current), s.*current, name(maximum), s.*maximum)) return bad;
    return std::nullopt;
}

}  // namespace

std::optional<ImpossibleValue> impossibleValue(const SavePlayerShipRow& row) {
    return impossibleShip(row.ship);
}

std::optional<ImpossibleValue> impossibleValue(const SaveWingmanShipRow& row) {
    return impossibleShip(row.ship);
}

std::optional<ImpossibleValue> impossibleValue(const SaveStationRow& row) {
    const Station& s = row.station;
    auto name = [](auto field) { return columnName(kStationColumns, field); };
    if (auto bad = negativeMaximum(name(&Station::Max_Player_Storage_Space), s.Max_Player_Storage_Space))
        return bad;
    if (auto bad = negativeMaximum(name(&Station::Max_Player_Storage_Slots), s.Max_Player_Storage_Slots))
        return bad;
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveStationItemRow& row) {
    if (!row.holdsAShip()) return std::nullopt;
    for (const StoredPoint& point : storedPoints(row, ShipRow{}))
        if (point.value && *point.value < 0)
            return ImpossibleValue{point.column, "holds " + text(*point.value) + ", negative points of a stored ship"};
    return std::nullopt;
}

std::optional<ImpossibleValue> storedPointsAboveType(const SaveStationItemRow& row, const ShipRow& type) {
    if (!row.holdsAShip()) return std::nullopt;
    for (const StoredPoint& point : storedPoints(row, type)) {
        if (!point.value) continue;
        if (auto bad = aboveMaximum(point.column, *point.value, "the maximum of its ship type " + type.Name,
                                    point.maximum))
            return bad;
    }
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SavePlanetRow& row) {
    const Planet& p = row.planet;
    auto name = [](auto field) { return columnName(kPlanetColumns, field); };
    if (auto bad = negativeMaximum(name(&Planet::Max_Pop), static_cast<double>(p.Max_Pop))) return bad;
    if (p.Current_Pop > p.Max_Pop)
        return ImpossibleValue{name(&Planet::Current_Pop), "holds " + text(p.Current_Pop) +
                                                               ", above its maximum " +
                                                               name(&Planet::Max_Pop) + " (" +
                                                               text(p.Max_Pop) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveShieldRow& row) {
    if (row.Down_Turns && (*row.Down_Turns < 0 || *row.Down_Turns > kShieldDownTurns))
        return ImpossibleValue{"Down_Turns", "holds " + text(*row.Down_Turns) +
                                                 ", outside the wait of a knocked-out shield (0 to " +
                                                 text(kShieldDownTurns) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveFlag& row) {
    const char* column = "Flag_Value";
    const std::string* word = std::get_if<std::string>(&row.Flag_Value);
    if (row.Flag_Name != kRulesFlag) {
        if (word) return ImpossibleValue{column, "holds text where an integer belongs"};
        return std::nullopt;
    }
    std::string known;
    for (const RuleSetWord& entry : kRuleSetWords)
        known += (known.empty() ? "" : " or ") + std::string(entry.word);
    if (!word)
        return ImpossibleValue{column, "holds " + text(std::get<int>(row.Flag_Value)) +
                                           " where the word of a rule set belongs (" + known + ")"};
    if (!ruleSetOfWord(*word))
        return ImpossibleValue{column, "holds a word that names no rule set (" + known + ")"};
    return std::nullopt;
}

}  // namespace vk
