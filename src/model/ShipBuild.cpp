// Building ships from the catalog and arming their mounts.
#include "data/GameDatabase.h"
#include "model/Catalog.h"
#include "model/Saturating.h"
#include "model/Ship.h"

namespace vk {
namespace {

Hardpoint emptyMount(std::int32_t id, WeaponType type) {
    Hardpoint mount;
    mount.ID = id;
    mount.Weap_Type = std::string(weaponTypeWordOf(type));
    return mount;
}

void appendEmptyMounts(Ship& ship, WeaponType type, std::int32_t count) {
    auto& mounts = ship.mountsOf(type);
    for (std::int32_t k = 0; k < count; ++k) mounts.push_back(emptyMount(k, type));
}

}  // namespace

bool fillWeapon(Weapon& weapon, const WeaponRow& row, std::string_view kindWord) {
    const auto type = weaponTypeOf(kindWord);
    if (!type) return false;
    weapon.ID = row.ID;
    weapon.Name = row.Name;
    weapon.ShipClassReq = row.ShipClassReq;
    weapon.TLevel = row.TLevel;
    weapon.DamageType = row.DamageType;
    // The catalog's damage values are reals; the fraction is cut off.
    weapon.MinDamage = saturatingCast<std::int32_t>(row.MinDamage);
    weapon.MaxDamage = saturatingCast<std::int32_t>(row.MaxDamage);
    switch (*type) {
        case WeaponType::Missile:
            weapon.MaxRange = row.MaxRange;  // a missile has a maximum distance only
            break;
        case WeaponType::Bomb:
            weapon.Weight = saturatingCast<std::int32_t>(row.Weight);  // a bomb has no distances
            break;
        case WeaponType::Laser:
        case WeaponType::Rail:
        case WeaponType::Heavy:
            weapon.MinRange = row.MinRange;
            weapon.MaxRange = row.MaxRange;
            weapon.MinOptRange = row.MinOptRange;
            weapon.MaxOptRange = row.MaxOptRange;
            break;
    }
    return true;
}

namespace {

// The type values of a catalog row, with every point value at its maximum.
void applyShipType(Ship& ship, const ShipRow& row, std::int32_t shipId) {
    ship.Name = row.Name;
    ship.shipTypeId = shipId;
    ship.Class = row.Class;
    ship.TLevel = row.TLevel;
    ship.SPoints = ship.MSPoints = row.SPoints;
    ship.APoints = ship.MAPoints = row.APoints;
    ship.HPoints = ship.MHPoints = row.HPoints;
    ship.MInit = row.MInit;
    ship.WHP = row.WHP;
    ship.LB = row.LB;
    ship.MT = row.MT;
    ship.BH = row.BH;
    ship.RM = row.RM;
    ship.HWB = row.HWB;
}

}  // namespace

void buildShip(Ship& ship, GameDatabase& db, std::int32_t shipId) {
    const auto row = findShipRow(db, shipId);
    if (!row) return;  // no such ship type: the record stays as it was
    applyShipType(ship, *row, shipId);
    appendEmptyMounts(ship, WeaponType::Laser, ship.LB);
    appendEmptyMounts(ship, WeaponType::Missile, ship.MT);
    appendEmptyMounts(ship, WeaponType::Bomb, ship.BH);
    appendEmptyMounts(ship, WeaponType::Rail, ship.RM);
    appendEmptyMounts(ship, WeaponType::Heavy, ship.HWB);
}

bool restoreShipType(Ship& ship, GameDatabase& db) {
    const auto row = findShipRow(db, ship.shipTypeId);
    if (!row) return false;
    applyShipType(ship, *row, ship.shipTypeId);
    return true;
}

void installWeapon(Ship& ship, GameDatabase& db, std::int32_t weaponId, std::string_view kindWord) {
    const auto type = weaponTypeOf(kindWord);
    if (!type) return;
    auto& mounts = ship.mountsOf(*type);
    Hardpoint* target = nullptr;
    for (auto& mount : mounts) {
        if (mount.isEmpty()) {
            target = &mount;
            break;
        }
    }
    if (target == nullptr) return;  // every mount of the kind is armed
    const auto row = findWeaponRow(db, weaponId);
    // No such weapon: the mount stays empty and is not counted as in use.
    if (!row) return;
    fillWeapon(target->weapon, *row, kindWord);
    std::int32_t& used = ship.usedCountOf(*type);
    used = saturatingAdd(used, 1);
}

void restoreHardpoint(Ship& ship, GameDatabase& db, std::int32_t mountId, std::int32_t weaponId,
                      std::string_view kindWord) {
    const auto type = weaponTypeOf(kindWord);
    if (!type) return;
    auto& mounts = ship.mountsOf(*type);
    mounts.push_back(emptyMount(mountId, *type));
    // A saved empty mount carries weapon ID -1 and stays empty.
    const auto row = findWeaponRow(db, weaponId);
    if (row) fillWeapon(mounts.back().weapon, *row, kindWord);
}

}  // namespace vk
