/*
 * Judges loaded save rows one at a time and reports the first value that breaks a rule, or nothing
 * when the row passes. The row's type selects the `impossibleValue` overload; small range helpers
 * build the message, and `columnName` turns a member pointer into the column name to report. Both
 * ship overloads run `impossibleShip` first and then add their own rules. Stored ships are judged
 * in two steps, since their upper limits come from a catalog type that the row alone does not
 * carry: `storedPointsAboveType` takes that type as well. Rows are only read, and no state is kept
 * between calls.
 */
#include "save/SaveChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

#include "model/Mission.h"
#include "model/Player.h"
#include "model/Ship.h"
#include "model/StationInventoryItem.h"
#include "model/StorageRules.h"
#include "model/World.h"
#include "save/SaveSchema.h"

namespace vk {
namespace {

// Formats with the stream's default precision of six significant digits, so a float in a message
// can be rounded: 1234567 appears as 1.23457e+06. Use the result for messages, not for comparing
// values.
template <class T>
std::string text(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A count from 0 to `most`.
template <class T>
std::optional<ImpossibleValue> outsideCount(const char* column, T value, T most, const char* of) {
    // `value` and `most` share the type T, so a call with two different integer types does not
    // compile. Both ends of the range pass: with a limit of 100, 0 and 100 are accepted, -1 and
    // 101 are not.
    if (value < 0) return ImpossibleValue{column, "holds " + text(value) + ", a negative count"};
    if (value > most)
        return ImpossibleValue{column, "holds " + text(value) + ", more than " + of + " (" +
                                           text(most) + ")"};
    return std::nullopt;
}

// Only the sign is tested, so an integer rounded on its way to double still gets the right answer.
// A maximum of 0 passes.
std::optional<ImpossibleValue> negativeMaximum(const char* column, double value) {
    if (value < 0) return ImpossibleValue{column, "holds " + text(value) + ", a negative maximum"};
    return std::nullopt;
}

// A current point value may pass its maximum by a rounding step, no more.
// `which` names the maximum: "its maximum MSPoints".
std::optional<ImpossibleValue> aboveMaximum(const char* column, float current, const std::string& which,
                                            float maximum) {
    // The tolerance is 0.01 up to a maximum of 1000 and grows in proportion above that. For a
    // maximum of 100 it stays 0.01; for 50000 it is 0.5, so 50000.4 passes and 50001 is refused.
    const float step = std::max(0.01f, std::fabs(maximum) * 1.0e-5f);
    if (current > maximum + step)
        return ImpossibleValue{column, "holds " + text(current) + ", above " + which + " (" + text(maximum) + ")"};
    return std::nullopt;
}

// Takes the column name of the maximum and puts the wording in front. The concatenation yields a
// std::string, which selects the overload above; passing a plain `const char*` on would call this
// function again.
std::optional<ImpossibleValue> aboveMaximum(const char* column, float current, const char* maxColumn,
                                            float maximum) {
    return aboveMaximum(column, current, std::string("its maximum ") + maxColumn, maximum);
}

// The point columns of a stored ship: each one's name, what it holds and the
// maximum of the ship's type (0 when the type is not known).
struct StoredPoint {
    const char* column;
    // Empty when the save holds nothing for the column. Callers must test it before reading the
    // number, because an absent value is no error.
    std::optional<float> value;
    float maximum;
};

// Pairs each stored value with the same field of the ship type, so both checks of stored ships
// walk one list in one order. The maxima mean something only if the caller passes the row's real
// type.
std::array<StoredPoint, 3> storedPoints(const SaveStationItemRow& row, const ShipRow& type) {
    return {{{"SPoints", row.SPoints, type.SPoints},
             {"APoints", row.APoints, type.APoints},
             {"HPoints", row.HPoints, type.HPoints}}};
}

// The counts and points of a saved ship.
std::optional<ImpossibleValue> impossibleShip(const Ship& s) {
    // Ends up inside the message of `outsideCount`: "more than a ship can have (100)".
    const char* const kShip = "a ship can have";
    auto name = [](auto field) { return columnName(kShipColumns, field); };
    for (auto count : {&Ship::LB, &Ship::MT, &Ship::BH, &Ship::RM, &Ship::HWB, &Ship::ULB, &Ship::UMT,
                       &Ship::UBH, &Ship::URM, &Ship::UHWB})
        if (auto bad = outsideCount(name(count), s.*count, kMostMountsOfAKind, kShip)) return bad;
    if (auto bad = outsideCount(name(&Ship::WHP), s.WHP, kMostHardpoints, kShip)) return bad;
    // The spread lists offer the numbers 1 to Max_Weapon_Spreads - 1.
    if (auto bad = outsideCount(name(&Ship::Max_Weapon_Spreads), s.Max_Weapon_Spreads, kSpreadCount, kShip))
        return bad;
    // Pairs of current value and maximum. Only the upper limit of the current values is tested
    // here; the lower limit on the hull depends on whose ship it is and is left to the two
    // callers.
    const std::pair<float Ship::*, float Ship::*> points[] = {
        {&Ship::SPoints, &Ship::MSPoints}, {&Ship::APoints, &Ship::MAPoints}, {&Ship::HPoints, &Ship::MHPoints}};
    // All maxima are checked before any current value. With a maximum of -5 and a current value of
    // 0, the reverse order would blame the current value for being too high, though the maximum is
    // the wrong one.
    for (const auto& [current, maximum] : points)
        if (auto bad = negativeMaximum(name(maximum), s.*maximum)) return bad;
    for (const auto& [current, maximum] : points)
        if (auto bad = aboveMaximum(name(current), s.*current, name(maximum), s.*maximum)) return bad;
    return std::nullopt;
}

// Whether a Save_Flags name is the flag of a table.
bool isTableFlag(const std::string& name) {
    bool found = false;
    // Needed only because `forEachSaveTable` walks an object; the tables' descriptions are read
    // and their contents ignored.
    SaveTables shapes;
    forEachSaveTable(shapes, [&](const SaveTableInfo& info, auto&) {
        // A table without a flag has a null `flagName`, and comparing a std::string with a null
        // pointer is undefined, so the null test has to come first.
        if (info.flagName != nullptr && name == info.flagName) found = true;
    });
    return found;
}

// The kinds of things a station stores, and the word of a free slot.
constexpr std::string_view kStoredKinds[] = {kCategoryWeapon, kCategoryShip, kCategoryItem};
constexpr std::string_view kFreeSlotType = "none";
// The ranges of the station levels the world is made with.
constexpr int kMostStationTechLevel = 10;
constexpr int kMostStationLevel = 20;

}  // namespace

namespace {

// A captain's level: 0 before the first experience (a new record), then 1
// up to the top level.
std::optional<ImpossibleValue> outsideLevels(const char* column, std::int32_t level) {
    // The limit follows `cexpThreshold` through `topLevel`, so a change to the experience curve
    // moves it without an edit here.
    const std::int32_t top = topLevel();
    if (level < 0 || level > top)
        return ImpossibleValue{column, "holds " + text(level) + ", outside the levels 0 to " + text(top)};
    return std::nullopt;
}

}  // namespace

// Relies on `cexpThreshold` never falling as the level rises and on its staying at the largest
// counter value once it gets there; otherwise the halving could settle on the wrong level.
std::int32_t topLevel() {
    // The thresholds grow with the level; the first that is the largest
    // counter value, found by halving.
    std::int32_t low = 1;
    std::int32_t high = std::numeric_limits<std::int32_t>::max();
    // The answer stays within low to high. If it were 5 in a range of 1 to 8, the middle 4 falls
    // short and low becomes 5, the middle 6 reaches the largest value and high becomes 6, then the
    // middle 5 makes high 5 and the loop ends. The full range takes about 31 rounds.
    while (low < high) {
        // Adding half the distance avoids the overflow that low + high would cause for large
        // levels.
        const std::int32_t middle = low + (high - low) / 2;
        if (cexpThreshold(middle) == std::numeric_limits<std::int32_t>::max())
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Cargo, then counters, then the level. Only lower limits apply to cargo and counters, so a huge
// hold passes. A row type without its own overload declared in the header falls to the template
// there and passes unchecked, with no compile error.
std::optional<ImpossibleValue> impossibleValue(const SavePlayerRow& row) {
    const Player& p = row.player;
    auto name = [](auto field) { return columnName(kPlayerColumns, field); };
    // A braced list in a range-for needs one type for all its elements, so a field of a different
    // integer type cannot join this list.
    for (auto cargo : {&Player::Xarn, &Player::Rubies, &Player::Diamonds, &Player::Draconic, &Player::Lithium,
                       &Player::Platinum, &Player::Uranium, &Player::Plutonium, &Player::Nuclear_Waste})
        if (p.*cargo < 0)
            return ImpossibleValue{name(cargo), "holds " + text(p.*cargo) + ", a negative amount of cargo"};
    for (auto count : {&Player::Planets_Destroyed, &Player::FKills, &Player::DKills, &Player::CKills,
                       &Player::BCKills, &Player::BKills, &Player::MKills, &Player::TKills, &Player::CEXP,
                       &Player::CEXPTNL})
        if (p.*count < 0) return ImpossibleValue{name(count), "holds " + text(p.*count) + ", a negative count"};
    return outsideLevels(name(&Player::CEXPLvl), p.CEXPLvl);
}

std::optional<ImpossibleValue> impossibleValue(const SaveWingmanRow& row) {
    // Both counters are optional; the test for presence comes before the dereference and lets an
    // absent one pass.
    for (const auto& [column, count] : {std::pair{"CEXP", row.CEXP}, std::pair{"CEXPTNL", row.CEXPTNL}})
        if (count && *count < 0) return ImpossibleValue{column, "holds " + text(*count) + ", a negative count"};
    return outsideLevels("CEXPLvl", row.CEXPLvl);
}

// The hull test applies only when the maximum hull is above 0. With a maximum of 500, a hull of
// 0.2 passes, while 0 and -3 are refused.
std::optional<ImpossibleValue> impossibleValue(const SavePlayerShipRow& row) {
    if (auto bad = impossibleShip(row.ship)) return bad;
    // A ship given up in a surrender keeps no points until the clone
    // facility restores it; every other ship of the player with a hull to
    // have is in play.
    if (row.ship.Name != kGivenUpShipName && row.ship.MHPoints > 0 && !(row.ship.HPoints > 0))
        return ImpossibleValue{columnName(kShipColumns, &Ship::HPoints),
                               "holds " + text(row.ship.HPoints) + ", no hull left on a ship in play"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveWingmanShipRow& row) {
    const Ship& s = row.ship;
    // Comes first so that the comparison of used and available mounts below works on counts
    // already known to lie within their limits.
    if (auto bad = impossibleShip(s)) return bad;
    auto name = [](auto field) { return columnName(kShipColumns, field); };
    // A wingman's ship is built with its mounts empty and armed one by one,
    // so no more of a kind are in use than it has.
    const std::pair<std::int32_t Ship::*, std::int32_t Ship::*> kinds[] = {
        {&Ship::ULB, &Ship::LB}, {&Ship::UMT, &Ship::MT}, {&Ship::UBH, &Ship::BH},
        {&Ship::URM, &Ship::RM}, {&Ship::UHWB, &Ship::HWB}};
    // Using all mounts is allowed: 4 used of 4 passes, 5 of 4 is refused, even though 5 on its own
    // may be a valid count.
    for (const auto& [used, mounts] : kinds)
        if (s.*used > s.*mounts)
            return ImpossibleValue{name(used), "holds " + text(s.*used) + ", more than its " + name(mounts) +
                                                   " (" + text(s.*mounts) + ")"};
    // A wingman whose ship is destroyed is gone from the fleet, so every
    // saved wingman's ship with a hull to have has some left.
    if (s.MHPoints > 0 && !(s.HPoints > 0))
        return ImpossibleValue{name(&Ship::HPoints), "holds " + text(s.HPoints) + ", no hull left on a wingman's ship"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveStationRow& row) {
    const Station& s = row.station;
    auto name = [](auto field) { return columnName(kStationColumns, field); };
    if (auto bad = negativeMaximum(name(&Station::Max_Player_Storage_Space), s.Max_Player_Storage_Space))
        return bad;
    if (auto bad = negativeMaximum(name(&Station::Max_Player_Storage_Slots), s.Max_Player_Storage_Slots))
        return bad;
    // The negated comparison refuses 0 and negative numbers, and also a NaN, for which `<= 0`
    // would be false.
    if (!(s.Cost_Multiplier > 0))
        return ImpossibleValue{name(&Station::Cost_Multiplier),
                               "holds " + text(s.Cost_Multiplier) + ", a price multiplier at or below 0"};
    // Each level is paired with its own upper limit. Station levels start at 1, unlike a captain's
    // level, where 0 is valid.
    const std::tuple<std::int32_t Station::*, int> levels[] = {{&Station::TLevel, kMostStationTechLevel},
                                                                {&Station::SLevel, kMostStationLevel}};
    for (const auto& [level, most] : levels)
        if (s.*level < 1 || s.*level > most)
            return ImpossibleValue{name(level), "holds " + text(s.*level) + ", outside the station levels 1 to " +
                                                    text(most)};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveStationItemRow& row) {
    // A free slot: nothing in it. A stored purchase: one unit of a weapon,
    // ship or item, as the storage puts it there.
    if (row.IID == 0) {
        // IID 0 decides that the slot is free, and the type and the number must then agree with
        // it. The return below ends the check, so the point columns of a free slot are not looked
        // at.
        if (row.Type != kFreeSlotType)
            return ImpossibleValue{"Type", "holds a kind of stored thing in a free slot (IID 0)"};
        if (row.Number_Of_Items != 0)
            return ImpossibleValue{"Number_Of_Items", "holds " + text(row.Number_Of_Items) + " in a free slot"};
        return std::nullopt;
    }
    if (row.IID < 0) return ImpossibleValue{"IID", "holds " + text(row.IID) + ", which names nothing"};
    // The kind must be known before `storedSize` is asked for its size, because the result is used
    // as a divisor just below.
    if (std::find(std::begin(kStoredKinds), std::end(kStoredKinds), row.Type) == std::end(kStoredKinds))
        return ImpossibleValue{"Type", "holds a word that names no kind of stored thing (Weapon, Ship or Item)"};
    // A slot holds its units in the space a slot has at most.
    const int mostUnits = static_cast<int>(kSpacePerSlot / storedSize(row.Type));
    // The cast drops any partial unit: if a slot had 10 units of space and a thing took 4, the
    // limit would be 2. An occupied slot must hold at least 1, since emptiness is expressed by IID
    // 0.
    if (row.Number_Of_Items < 1 || row.Number_Of_Items > mostUnits)
        return ImpossibleValue{"Number_Of_Items", "holds " + text(row.Number_Of_Items) + ", outside the 1 to " +
                                                      text(mostUnits) + " units a slot holds of it"};
    if (!row.holdsAShip()) return std::nullopt;
    // An empty `ShipRow` is enough, because this loop reads only the names and values and never
    // the maxima.
    for (const StoredPoint& point : storedPoints(row, ShipRow{}))
        if (point.value && *point.value < 0)
            return ImpossibleValue{point.column, "holds " + text(*point.value) + ", negative points of a stored ship"};
    return std::nullopt;
}

// The caller must look up the type that belongs to the row, as nothing here compares the two.
// Negative points are not reported here; `impossibleValue` does that.
std::optional<ImpossibleValue> storedPointsAboveType(const SaveStationItemRow& row, const ShipRow& type) {
    if (!row.holdsAShip()) return std::nullopt;
    for (const StoredPoint& point : storedPoints(row, type)) {
        if (!point.value) continue;
        // The std::string argument selects the overload that takes finished wording, so the
        // message names the ship type instead of a column.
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
    // Compared exactly, without the rounding tolerance that ship points get: 1001 with a maximum
    // of 1000 is refused.
    if (p.Current_Pop > p.Max_Pop)
        return ImpossibleValue{name(&Planet::Current_Pop), "holds " + text(p.Current_Pop) +
                                                               ", above its maximum " +
                                                               name(&Planet::Max_Pop) + " (" +
                                                               text(p.Max_Pop) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveMissionRow& row) {
    const Mission& m = row.mission;
    auto name = [](auto field) { return columnName(kMissionColumns, field); };
    // Tests a range, not a list of states, so it depends on `kMissionInProgress` being the lowest
    // and `kMissionFailed` the highest. A state added outside these two would be refused.
    if (m.Mission_State < kMissionInProgress || m.Mission_State > kMissionFailed)
        return ImpossibleValue{name(&Mission::Mission_State),
                               "holds " + text(m.Mission_State) + ", which is no mission state (" +
                                   text(kMissionInProgress) + " to " + text(kMissionFailed) + ")"};
    if (m.Progress < 0)
        return ImpossibleValue{name(&Mission::Progress), "holds " + text(m.Progress) + ", a negative count"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveShieldRow& row) {
    // An absent value passes, and so do both 0 and `kShieldDownTurns` itself.
    if (row.Down_Turns && (*row.Down_Turns < 0 || *row.Down_Turns > kShieldDownTurns))
        return ImpossibleValue{"Down_Turns", "holds " + text(*row.Down_Turns) +
                                                 ", outside the wait of a knocked-out shield (0 to " +
                                                 text(kShieldDownTurns) + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveFlag& row) {
    const char* column = "Flag_Value";
    const std::string* word = std::get_if<std::string>(&row.Flag_Value);
    // Every flag but the rule set's must hold an integer. A flag name that matches none of the
    // tests below passes with any integer.
    if (row.Flag_Name != kRulesFlag) {
        // Must stay ahead of `std::get<int>`, which throws if the variant holds the text.
        if (word) return ImpossibleValue{column, "holds text where an integer belongs"};
        const int value = std::get<int>(row.Flag_Value);
        // A table's flag and the older saves' career row are 0 or 1; the
        // old bounty counter is a count.
        if ((isTableFlag(row.Flag_Name) || row.Flag_Name == kOldCareerFlag) && value != 0 && value != 1)
            return ImpossibleValue{column, "holds " + text(value) + " where 0 or 1 belongs"};
        if (row.Flag_Name == kBountyCounterFlag && value < 0)
            return ImpossibleValue{column, "holds " + text(value) + ", a negative count"};
        return std::nullopt;
    }
    std::string known;
    // Joins the words for the messages with " or " between them, so the list stays in step with
    // `kRuleSetWords`.
    for (const RuleSetWord& entry : kRuleSetWords)
        known += (known.empty() ? "" : " or ") + std::string(entry.word);
    // Also protects the dereference of `word` below. The variant has two alternatives, so without
    // a word the integer is there to be read.
    if (!word)
        return ImpossibleValue{column, "holds " + text(std::get<int>(row.Flag_Value)) +
                                           " where the word of a rule set belongs (" + known + ")"};
    if (!ruleSetOfWord(*word))
        return ImpossibleValue{column, "holds a word that names no rule set (" + known + ")"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SaveRecordRow& row) {
    const CaptainRecord& r = row.record;
    std::optional<ImpossibleValue> found;
    // Walks the column table itself, so a count added to `kRecordColumns` is checked without an
    // edit here. The descriptors must have a `field`; a `DerivedColumn` would not compile.
    std::apply(
        [&](const auto&... column) {
            // The fold over the columns cannot stop early, so the test of `found` is what keeps
            // the first bad column from being overwritten by a later one.
            auto one = [&](const auto& c) {
                if (!found && r.*c.field < 0)
                    found = ImpossibleValue{c.name, "holds " + text(r.*c.field) + ", a negative count"};
            };
            (one(column), ...);
        },
        kRecordColumns);
    if (found) return found;
    // Separate from the sign test because 0 is not negative, yet a history step must cover at
    // least one battle.
    if (r.historyStep < 1)
        return ImpossibleValue{columnName(kRecordColumns, &CaptainRecord::historyStep),
                               "holds " + text(r.historyStep) + ", less than one battle a point"};
    return std::nullopt;
}

std::optional<ImpossibleValue> impossibleValue(const SavePromotionRow& row) {
    // Battle 0 passes; only numbers below it are refused.
    if (row.Battle < 0) return ImpossibleValue{"Battle", "holds " + text(row.Battle) + ", a negative battle number"};
    return std::nullopt;
}

}  // namespace vk
