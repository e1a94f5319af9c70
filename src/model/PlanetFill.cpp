// Filling planetary defenses and shields from their catalog rows.
#include "data/GameDatabase.h"
#include "model/Catalog.h"
#include "model/Saturating.h"
#include "model/WorldGen.h"

namespace vk {

// The row is looked up before the first write, so a false return leaves the defense exactly as it
// was.
bool fillDefense(PlanetaryDefense& defense, GameDatabase& db, std::int32_t defenseId) {
    const auto row = findDefenseRow(db, defenseId);
    if (!row) return false;
    defense.ID = defenseId;
    defense.Name = row->Name;
    // Current and maximum integrity take the same catalog value, so a filled defense starts
    // undamaged.
    defense.Integrity = row->Integrity;
    defense.MaxIntegrity = row->Integrity;
    defense.DamageType = db.defenseDamageType();
    defense.CodeChar = row->Code;
    defense.ParamA = row->Param5;
    // The cast drops the fraction, so 12.9 becomes 12, and holds values beyond the counter's range
    // at its ends.
    defense.MinDamage = saturatingCast<std::int32_t>(row->MinDamage);
    defense.MaxDamage = saturatingCast<std::int32_t>(row->MaxDamage);
    defense.ParamB = row->Param9;
    defense.expValue = row->ExpValue;
    return true;
}

// As with fillDefense, a missing row returns false before any field changes; otherwise the shield
// starts at full strength.
bool fillShield(PlanetaryShield& shield, GameDatabase& db, std::int32_t moduleId) {
    const auto row = findModuleRow(db, moduleId);
    if (!row) return false;
    shield.ID = moduleId;
    shield.Name = row->Name;
    shield.Strength = row->Strength;
    shield.MaxStrength = row->Strength;
    shield.Regeneration = row->Regeneration;
    shield.ParamA = row->Param3;
    shield.ParamB = row->Param4;
    return true;
}

}  // namespace vk
