/*
 * Ties the numbered columns of the catalog tables to the fields of the row structs, one map per
 * table. Each function builds its map on the first call, keeps it in a static local and hands out
 * the same constant reference from then on, so a caller may hold on to it until the program ends.
 * The numbers are positions in the table, so a column added or moved there must be followed here.
 * A position without an entry has no field to go to.
 */
#include "data/CatalogRows.h"

namespace vk {

// Starts at column 1: column 0 has no entry. The map is built in a lambda because the array
// columns are appended in loops, which an initializer list cannot do.
const ColumnMap<ShipRow>& shipColumns() {
    static const ColumnMap<ShipRow> map = [] {
        ColumnMap<ShipRow> m = {
            textColumn(1, &ShipRow::Name),   textColumn(2, &ShipRow::Description),
            textColumn(3, &ShipRow::Class),  realColumn(4, &ShipRow::SPoints),
            realColumn(5, &ShipRow::APoints), realColumn(6, &ShipRow::HPoints),
            intColumn(7, &ShipRow::WHP),     intColumn(8, &ShipRow::LB),
            intColumn(9, &ShipRow::MT),      intColumn(10, &ShipRow::RM),
            intColumn(11, &ShipRow::HWB),    intColumn(12, &ShipRow::BH),
            intColumn(13, &ShipRow::MInit),  intColumn(14, &ShipRow::TLevel),
        };
        // Element i comes from column 15 + i, so Cargo[0] to Cargo[5] take columns 15 to 20 and
        // the costs follow at 21.
        for (std::size_t i = 0; i < 6; ++i) m.push_back(intColumn(15 + static_cast<int>(i), &ShipRow::Cargo, i));
        // Cost[0] to Cost[7] take columns 21 to 28. The bound 8 has to agree with both the array's
        // size and the number of cost columns.
        for (std::size_t i = 0; i < 8; ++i) m.push_back(intColumn(21 + static_cast<int>(i), &ShipRow::Cost, i));
        return m;
    }();
    return map;
}

// Covers columns 0 to 21 without a gap, with the eight costs lying between the class requirement
// and the type code.
const ColumnMap<WeaponRow>& weaponColumns() {
    static const ColumnMap<WeaponRow> map = [] {
        ColumnMap<WeaponRow> m = {
            intColumn(0, &WeaponRow::ID),          textColumn(1, &WeaponRow::Name),
            textColumn(2, &WeaponRow::Description), realColumn(3, &WeaponRow::MinDamage),
            realColumn(4, &WeaponRow::MaxDamage),  realColumn(5, &WeaponRow::Weight),
            intColumn(6, &WeaponRow::MinRange),    intColumn(7, &WeaponRow::MinOptRange),
            intColumn(8, &WeaponRow::MaxOptRange), intColumn(9, &WeaponRow::MaxRange),
            intColumn(10, &WeaponRow::TLevel),     textColumn(11, &WeaponRow::ShipClassReq),
        };
        // Columns 12 to 19; the last, i = 7, ends just before the type code at 20.
        for (std::size_t i = 0; i < 8; ++i) m.push_back(intColumn(12 + static_cast<int>(i), &WeaponRow::Cost, i));
        m.push_back(intColumn(20, &WeaponRow::TypeCode));
        m.push_back(textColumn(21, &WeaponRow::DamageType));
        return m;
    }();
    return map;
}

// Columns 0 to 24 in one unbroken run, with each reward in a field of its own rather than in an
// array, so no loop is needed.
const ColumnMap<MissionRow>& missionColumns() {
    static const ColumnMap<MissionRow> map = ColumnMap<MissionRow>{
        intColumn(0, &MissionRow::ID),
        textColumn(1, &MissionRow::Name),
        textColumn(2, &MissionRow::Description),
        intColumn(3, &MissionRow::CBE_Lvl_Req),
        textColumn(4, &MissionRow::Ship_Class_Req),
        textColumn(5, &MissionRow::Item_Req),
        intColumn(6, &MissionRow::Duration),
        textColumn(7, &MissionRow::Difficulty),
        textColumn(8, &MissionRow::Locale_Sector),
        textColumn(9, &MissionRow::Locale_System),
        textColumn(10, &MissionRow::Target_Name),
        textColumn(11, &MissionRow::Target_Ship_Class),
        intColumn(12, &MissionRow::Bounty),
        intColumn(13, &MissionRow::Xarn_Reward),
        intColumn(14, &MissionRow::Ruby_Reward),
        intColumn(15, &MissionRow::Diamond_Reward),
        intColumn(16, &MissionRow::Draconic_Reward),
        intColumn(17, &MissionRow::Lithium_Reward),
        intColumn(18, &MissionRow::Platinum_Reward),
        intColumn(19, &MissionRow::Uranium_Reward),
        intColumn(20, &MissionRow::Plutonium_Reward),
        intColumn(21, &MissionRow::Nuclear_Waste_Reward),
        intColumn(22, &MissionRow::CEXP_Reward),
        textColumn(23, &MissionRow::Item_Reward),
        textColumn(24, &MissionRow::Type),
    };
    return map;
}

// Columns 0, 2 and 10 to 18 are left out, so the position of an entry in this list is not its
// column number.
const ColumnMap<DefenseRow>& defenseColumns() {
    static const ColumnMap<DefenseRow> map = ColumnMap<DefenseRow>{
        textColumn(1, &DefenseRow::Name),       textColumn(3, &DefenseRow::DamageType),
        intColumn(4, &DefenseRow::Code),        intColumn(5, &DefenseRow::Param5),
        realColumn(6, &DefenseRow::Integrity),  realColumn(7, &DefenseRow::MinDamage),
        realColumn(8, &DefenseRow::MaxDamage),  intColumn(9, &DefenseRow::Param9),
        intColumn(19, &DefenseRow::ExpValue),
    };
    return map;
}

// Columns 0 and 2 have no entry here.
const ColumnMap<ModuleRow>& moduleColumns() {
    static const ColumnMap<ModuleRow> map = ColumnMap<ModuleRow>{
        textColumn(1, &ModuleRow::Name),      intColumn(3, &ModuleRow::Param3),
        intColumn(4, &ModuleRow::Param4),     realColumn(5, &ModuleRow::Strength),
        realColumn(6, &ModuleRow::Regeneration),
    };
    return map;
}

const ColumnMap<ItemRow>& itemColumns() {
    static const ColumnMap<ItemRow> map = [] {
        ColumnMap<ItemRow> m = {
            intColumn(0, &ItemRow::ID),
            textColumn(1, &ItemRow::Name),
            textColumn(2, &ItemRow::Description),
            textColumn(3, &ItemRow::Note),
        };
        // The costs start at 5, not right after the note at 3: column 4 is passed over. Cost[0] to
        // Cost[7] take columns 5 to 12.
        for (std::size_t i = 0; i < 8; ++i) m.push_back(intColumn(5 + static_cast<int>(i), &ItemRow::Cost, i));
        return m;
    }();
    return map;
}

const ColumnMap<PlanetNameEntry>& planetNameColumns() {
    static const ColumnMap<PlanetNameEntry> map = ColumnMap<PlanetNameEntry>{textColumn(1, &PlanetNameEntry::Name)};
    return map;
}

// The row here is itself a string, not a struct, so the column is given without a member pointer
// and its text becomes the whole row.
const ColumnMap<std::string>& textTableColumns() {
    static const ColumnMap<std::string> map = ColumnMap<std::string>{wholeTextColumn(1)};
    return map;
}

}  // namespace vk
