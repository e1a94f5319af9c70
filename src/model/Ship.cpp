/*
 * Turns weapon kind words and codes into a WeaponType, and uses that type to reach the matching
 * mount list or counter of a ship. Lookups by word or code pass through weaponTypeOf first, so an
 * unknown kind ends in an empty result instead of a wrong list. The remaining functions edit
 * cargo, points and spreads in place. Spreads hold only a mount's ID and kind word, and nothing
 * here ties them to the mount lists.
 */
#include "model/Ship.h"

#include "model/Adjust.h"

namespace vk {

// An unmatched word comes back as the same view, so the result is valid only as long as the
// caller's text.
std::string_view canonicalShipClass(std::string_view word) {
    if (word == ShipClass::EmporiumBattlecruiser) return ShipClass::BattleCruiser;
    if (word == ShipClass::EmporiumCommandship) return ShipClass::CommandShip;
    return word;
}

std::optional<WeaponType> weaponTypeOf(std::string_view word) {
    for (WeaponType type : kAllWeaponTypes) {
        if (word == weaponTypeWordOf(type)) return type;
    }
    return std::nullopt;
}

std::optional<WeaponType> weaponTypeOf(int code) {
    // The check must precede the cast: code 6 would make a type whose word lookup reads index 5,
    // past the five-word table.
    if (code < 1 || code > 5) return std::nullopt;
    return static_cast<WeaponType>(code);
}

std::string weaponFiguresText(std::optional<WeaponType> type, std::int32_t minDamage, std::int32_t maxDamage,
                              std::int32_t minOptRange, std::int32_t maxOptRange, std::int32_t maxRange,
                              const std::string& damageType) {
    std::string text = std::to_string(minDamage) + "-" + std::to_string(maxDamage) + " dmg, ";
    // An empty type equals no kind, so it falls through to the last branch and shows the maximum
    // range.
    if (type == WeaponType::Laser) {
        text += "best at " + std::to_string(minOptRange) + "-" + std::to_string(maxOptRange) + " km";
    } else if (type == WeaponType::Bomb) {
        text += "planets only";
    } else {
        text += "up to " + std::to_string(maxRange) + " km";
    }
    return text + ", " + (damageType == "null" ? std::string("plain") : damageType);
}

std::string_view weaponTypeWordOf(WeaponType type) {
    // Codes start at 1 and the table at 0: Heavy, code 5, reads index 4.
    return kWeaponTypeWords[static_cast<std::size_t>(kindCode(type) - 1)];
}

std::vector<Hardpoint>& Ship::mountsOf(WeaponType type) {
    switch (type) {
        case WeaponType::Laser: return laserBanks;
        case WeaponType::Missile: return missileTurrets;
        case WeaponType::Bomb: return bombHolds;
        case WeaponType::Rail: return railgunMounts;
        case WeaponType::Heavy: break;
    }
    // Heavy leaves the switch to end here, so every path returns a list.
    return heavyBays;
}

const std::vector<Hardpoint>& Ship::mountsOf(WeaponType type) const {
    // Without the cast this overload would call itself without end. The other one only selects a
    // member and writes nothing.
    return const_cast<Ship*>(this)->mountsOf(type);
}

// Refers to the stored count, which is separate from the length of the list mountsOf returns;
// changing one doesn't change the other.
std::int32_t& Ship::mountCountOf(WeaponType type) {
    switch (type) {
        case WeaponType::Laser: return LB;
        case WeaponType::Missile: return MT;
        case WeaponType::Bomb: return BH;
        case WeaponType::Rail: return RM;
        case WeaponType::Heavy: break;
    }
    return HWB;
}

std::int32_t& Ship::usedCountOf(WeaponType type) {
    switch (type) {
        case WeaponType::Laser: return ULB;
        case WeaponType::Missile: return UMT;
        case WeaponType::Bomb: return UBH;
        case WeaponType::Rail: return URM;
        case WeaponType::Heavy: break;
    }
    return UHWB;
}

void Ship::adjustXarn(std::int32_t amount, Op op) { applyOp(Xarn, amount, op); }
// The adjusters from Rubies to Plutonium must keep one signature, because evaluateMission calls
// them through a table of member pointers.
void Ship::adjustRubies(std::int32_t amount, Op op) { applyOp(Rubies, amount, op); }
void Ship::adjustDiamonds(std::int32_t amount, Op op) { applyOp(Diamonds, amount, op); }
void Ship::adjustDraconic(std::int32_t amount, Op op) { applyOp(Draconic, amount, op); }
void Ship::adjustLithium(std::int32_t amount, Op op) { applyOp(Lithium, amount, op); }
void Ship::adjustPlatinum(std::int32_t amount, Op op) { applyOp(Platinum, amount, op); }
void Ship::adjustUranium(std::int32_t amount, Op op) { applyOp(Uranium, amount, op); }
void Ship::adjustPlutonium(std::int32_t amount, Op op) { applyOp(Plutonium, amount, op); }
void Ship::adjustNuclear_Waste(std::int32_t amount, Op op) {
    applyOp(Nuclear_Waste, amount, op);
}

namespace {
// Spread 0, the editor's list, is refused. The upper limit 9 is also the last index of the
// ten-element array.
bool validSpread(int n) { return n >= 1 && n <= kFireOrderSpread; }
}  // namespace

void addSpreadEntry(Ship& ship, int n, std::int32_t mountId, std::string_view kindWord) {
    if (!validSpread(n)) return;
    // Neither duplicates nor the mount's existence are checked, so adding a mount twice lists it
    // twice.
    ship.spreads[static_cast<std::size_t>(n)].push_back(SpreadEntry{mountId, std::string(kindWord)});
}

std::int32_t spreadSize(const Ship& ship, int n) {
    if (!validSpread(n)) return 0;
    return static_cast<std::int32_t>(ship.spreads[static_cast<std::size_t>(n)].size());
}

WeaponSpread spreadCopy(const Ship& ship, int n) {
    if (!validSpread(n)) return {};
    return ship.spreads[static_cast<std::size_t>(n)];
}

void clearSpread(Ship& ship, int n) {
    if (!validSpread(n)) return;
    ship.spreads[static_cast<std::size_t>(n)].clear();
}

std::int32_t hardpointCount(const Ship& ship, int code) {
    auto type = weaponTypeOf(code);
    if (!type) return 0;
    // Empty mounts count too.
    return static_cast<std::int32_t>(ship.mountsOf(*type).size());
}

std::string damageTypeAt(const Ship& ship, std::string_view kindWord, std::size_t i) {
    auto type = weaponTypeOf(kindWord);
    if (!type) return {};
    const auto& mounts = ship.mountsOf(*type);
    // The position is not the mount's ID. An empty result can also mean that the mount's weapon
    // has no damage type set.
    if (i >= mounts.size()) return {};
    return mounts[i].weapon.DamageType;
}

bool hasShipWeapons(const Ship& ship) {
    // Reads the in-use counts, not the mounts, so a weapon whose count was never raised is missed.
    return ship.ULB > 0 || ship.UMT > 0 || ship.URM > 0 || ship.UHWB > 0;
}

void adjustSPoints(Op op, Ship& ship, float value) { applyOp(ship.SPoints, value, op); }
void adjustAPoints(Op op, Ship& ship, float value) { applyOp(ship.APoints, value, op); }
void adjustHPoints(Op op, Ship& ship, float value) { applyOp(ship.HPoints, value, op); }
// Lowering a maximum leaves the current points alone, so they can end up above it.
void adjustMSPoints(Op op, Ship& ship, float value) { applyOp(ship.MSPoints, value, op); }
void adjustMAPoints(Op op, Ship& ship, float value) { applyOp(ship.MAPoints, value, op); }
void adjustMHPoints(Op op, Ship& ship, float value) { applyOp(ship.MHPoints, value, op); }

// Mounts, in-use counts, maximum points, cargo and shipTypeId stay, so hasShipWeapons can still be
// true afterwards.
void clearShip(Ship& ship) {
    ship.Name = kGivenUpShipName;
    ship.Class = kGivenUpShipName;
    ship.TLevel = 0;
    ship.SPoints = 0.0f;
    ship.APoints = 0.0f;
    ship.HPoints = 0.0f;
    ship.MInit = 0;
    ship.WHP = 0;
    ship.LB = 0;
    ship.MT = 0;
    ship.BH = 0;
    ship.RM = 0;
    ship.HWB = 0;
}

}  // namespace vk
