/*
 * Copies the live game into flat rows for the save tables and builds model objects back from such
 * rows. On the way out gatherSaveTables walks the player and the world in one pass and fills every
 * list; on the way in each FromRow function makes a single object, and the loader attaches it to
 * its owner. Columns that older files may lack arrive as optionals and get their defaults here. A
 * value added to a row has to be copied in both directions, or it is lost between a save and the
 * next load.
 */
#include "save/SaveConvert.h"

#include <algorithm>
#include <vector>

#include "model/Adjust.h"
#include "model/GameState.h"
#include "model/Player.h"
#include "model/Ship.h"
#include "model/WorldGen.h"
#include "station/Storage.h"

namespace vk {


// Serves wingmen as well as the player, since a Player can be passed as a Ship. The ship type ID
// is not among the columns: the loader finds it again from Name and Class, so both must be saved
// unchanged.
SaveShipColumns shipColumns(const Ship& ship) {
    SaveShipColumns row;
    row.Name = ship.Name;
    row.Class = ship.Class;
    row.TLevel = ship.TLevel;
    row.SPoints = ship.SPoints;
    row.APoints = ship.APoints;
    row.HPoints = ship.HPoints;
    row.MSPoints = ship.MSPoints;
    row.MAPoints = ship.MAPoints;
    row.MHPoints = ship.MHPoints;
    row.MInit = ship.MInit;
    row.LB = ship.LB;
    row.MT = ship.MT;
    row.BH = ship.BH;
    row.RM = ship.RM;
    row.HWB = ship.HWB;
    row.WHP = ship.WHP;
    row.ULB = ship.ULB;
    row.UMT = ship.UMT;
    row.UBH = ship.UBH;
    row.URM = ship.URM;
    row.UHWB = ship.UHWB;
    row.Max_Weapon_Spreads = ship.Max_Weapon_Spreads;
    return row;
}

// Covers only the ship's own columns. Spreads and mounts have their own tables, and the loader
// adds them to the ship afterwards.
void restoreShipColumns(Ship& ship, const SaveShipColumns& row) {
    ship.Name = row.Name;
    ship.Class = row.Class;
    ship.TLevel = row.TLevel;
    adjustSPoints(kOpSet, ship, row.SPoints);
    adjustAPoints(kOpSet, ship, row.APoints);
    adjustHPoints(kOpSet, ship, row.HPoints);
    adjustMSPoints(kOpSet, ship, row.MSPoints);
    adjustMAPoints(kOpSet, ship, row.MAPoints);
    adjustMHPoints(kOpSet, ship, row.MHPoints);
    ship.MInit = row.MInit;
    ship.LB = row.LB;
    ship.MT = row.MT;
    ship.BH = row.BH;
    ship.RM = row.RM;
    ship.HWB = row.HWB;
    ship.WHP = row.WHP;
    ship.ULB = row.ULB;
    ship.UMT = row.UMT;
    ship.UBH = row.UBH;
    ship.URM = row.URM;
    ship.UHWB = row.UHWB;
    ship.Max_Weapon_Spreads = row.Max_Weapon_Spreads;
}

SaveMissionRow missionRow(const Mission& m) {
    SaveMissionRow row;
    row.ID = m.ID;
    row.Name = m.Name;
    row.Description = m.Description;
    row.Type = m.Type;
    row.CBE_Lvl_Req = m.CBE_Lvl_Req;
    row.Ship_Class_Req = m.Ship_Class_Req;
    row.Item_Req = m.Item_Req;
    row.Duration = m.Duration;
    row.Difficulty = m.Difficulty;
    row.Locale_Sector = m.Locale_Sector;
    row.Locale_System = m.Locale_System;
    row.Target_Name = m.Target_Name;
    row.Target_Ship_Class = m.Target_Ship_Class;
    row.Bounty = m.Bounty;
    row.Xarn_Reward = m.Xarn_Reward;
    row.Ruby_Reward = m.Ruby_Reward;
    row.Diamond_Reward = m.Diamond_Reward;
    row.Draconic_Reward = m.Draconic_Reward;
    row.Lithium_Reward = m.Lithium_Reward;
    row.Platinum_Reward = m.Platinum_Reward;
    row.Uranium_Reward = m.Uranium_Reward;
    row.Plutonium_Reward = m.Plutonium_Reward;
    row.Nuclear_Waste_Reward = m.Nuclear_Waste_Reward;
    row.CEXP_Reward = m.CEXP_Reward;
    row.Item_Reward = m.Item_Reward;
    row.Mission_State = m.Mission_State;
    row.Progress = m.Progress;
    return row;
}

// Leaves open which list the mission belongs to. The loader decides that from Mission_State: 0 and
// 1 go to Missions, everything else to InactiveMissions.
Mission missionFromRow(const SaveMissionRow& row) {
    Mission m;
    m.ID = row.ID;
    m.Name = row.Name;
    m.Description = row.Description;
    m.Type = row.Type;
    m.CBE_Lvl_Req = row.CBE_Lvl_Req;
    m.Ship_Class_Req = row.Ship_Class_Req;
    m.Item_Req = row.Item_Req;
    m.Duration = row.Duration;
    m.Difficulty = row.Difficulty;
    m.Locale_Sector = row.Locale_Sector;
    m.Locale_System = row.Locale_System;
    m.Target_Name = row.Target_Name;
    m.Target_Ship_Class = row.Target_Ship_Class;
    m.Bounty = row.Bounty;
    m.Xarn_Reward = row.Xarn_Reward;
    m.Ruby_Reward = row.Ruby_Reward;
    m.Diamond_Reward = row.Diamond_Reward;
    m.Draconic_Reward = row.Draconic_Reward;
    m.Lithium_Reward = row.Lithium_Reward;
    m.Platinum_Reward = row.Platinum_Reward;
    m.Uranium_Reward = row.Uranium_Reward;
    m.Plutonium_Reward = row.Plutonium_Reward;
    m.Nuclear_Waste_Reward = row.Nuclear_Waste_Reward;
    m.CEXP_Reward = row.CEXP_Reward;
    m.Item_Reward = row.Item_Reward;
    m.Mission_State = row.Mission_State;
    // An older save has no progress column, so its missions start again from 0.
    m.Progress = row.Progress.value_or(0);
    return m;
}

// Must run after the missions are loaded, because it works on the list in place and front to back.
// With a counter of 2 and the missions bounty in progress, delivery, bounty already partially
// completed, bounty in progress, the first and the fourth are marked. Counts left over when the
// list ends are dropped.
void markBountiesFromOldCounter(Player& player, int counter) {
    for (Mission& mission : player.Missions) {
        // Checked before any mission is touched, so the 0 that present saves write, or a missing
        // flag read as 0, changes nothing.
        if (counter <= 0) return;
        if (mission.Type != "Bounty" || mission.Mission_State != kMissionInProgress) continue;
        mission.Mission_State = kMissionPartiallyCompleted;
        --counter;
    }
}

// The saved count of used slots is not read back, since it is just the length of the inventory.
// The time of the last visit is not in the row either; restoreVisits sets it from the flags.
Station stationFromRow(const SaveStationRow& row) {
    Station station;
    station.ID = row.ID;
    station.Name = row.Name;
    station.Affiliation = row.Affiliation;
    station.Disposition = row.Disposition;
    station.TLevel = row.TLevel;
    station.SLevel = row.SLevel;
    // Taken from the row and not summed from the items: the loader appends stored items straight
    // to the inventory without adding to this figure.
    station.Current_Used_Player_Storage_Space = row.Current_Used_Player_Storage_Space;
    station.Max_Player_Storage_Space = row.Max_Player_Storage_Space;
    station.Max_Player_Storage_Slots = row.Max_Player_Storage_Slots;
    station.Cost_Multiplier = row.Cost_Multiplier;
    return station;
}

// The points come back as saved. For a ship below full strength whose type is in the catalog, the
// loader then checks them against the type's maxima before it stores the item.
StationInventoryItem storedItemFromRow(const SaveStationItemRow& row) {
    StationInventoryItem item;
    item.IID = row.IID;
    item.Number_Of_Items = row.Number_Of_Items;
    item.Type = row.Type;
    item.Size = storedSize(row.Type);
    // Points belong to a stored ship only; on anything else they mean nothing.
    if (row.holdsAShip()) item.condition = {row.SPoints, row.APoints, row.HPoints};
    return item;
}

Planet planetFromRow(const SavePlanetRow& row) {
    Planet planet;
    planet.ID = row.ID;
    planet.Name = row.Name;
    planet.Affiliation = row.Affiliation;
    planet.Disposition = row.Disposition;
    planet.Race = row.Race;
    // Flags are written as 0 or 1, but any nonzero value reads as true.
    planet.Player_Owned = row.Player_Owned != 0;
    planet.Is_Destroyed = row.Is_Destroyed != 0;
    planet.EKS = row.EKS;
    planet.Planet_Size = row.Planet_Size;
    // Planet's adjusters take the amount first and the operation second, the reverse of the ship
    // adjusters above.
    planet.adjustCurrentPop(row.Current_Pop, kOpSet);
    planet.adjustMaxPop(row.Max_Pop, kOpSet);
    return planet;
}

// The loader calls this with the save file closed, because the catalog lookup opens the static
// file on the same connection. It then compares the ID of the result with PDID to find out whether
// the catalog knew the defense.
PlanetaryDefense defenseFromRow(GameDatabase& catalog, const SaveDefenseRow& row) {
    PlanetaryDefense defense;
    // Has to come first, since the fallbacks below read what it filled in. If the catalog gives an
    // integrity of 500, a saved 120 wins, and a row without the value keeps 500.
    fillDefense(defense, catalog, row.PDID);
    // A save without the battle state has the defense as the catalog made it.
    defense.Integrity = row.Integrity.value_or(defense.Integrity);
    defense.battleState = row.Battle_State.value_or(defense.battleState);
    return defense;
}

PlanetaryShield shieldFromRow(GameDatabase& catalog, const SaveShieldRow& row) {
    PlanetaryShield shield;
    // Fills in the catalog strength that serves as the fallback below, so it must precede it.
    fillShield(shield, catalog, row.MID);
    // A save without the shield's state has it at full strength and up.
    shield.Strength = row.Strength.value_or(shield.Strength);
    shield.down = row.Down.value_or(0) != 0;
    shield.downTurns = row.Down_Turns.value_or(0);
    return shield;
}

namespace {

// Spread rows of a ship: spreads 1..Max_Weapon_Spreads that hold entries.
template <class Emit>
void forEachSpreadEntry(const Ship& ship, Emit&& emit) {
    for (int n = 1; n <= ship.Max_Weapon_Spreads; ++n) {
        // An empty spread leaves no row, yet the others keep their numbers. With a maximum of 3
        // and sizes 2, 0 and 1, the entries go out under 1, 1 and 3, so the gap is still there
        // after a load.
        if (spreadSize(ship, n) <= 0) continue;
        for (const SpreadEntry& entry : spreadCopy(ship, n)) emit(entry, n);
    }
}

// Mount rows of a ship: kind codes 1..5, each kind's mounts in list order.
template <class Emit>
void forEachMount(const Ship& ship, Emit&& emit) {
    for (WeaponType type : kAllWeaponTypes) {
        // This word is what the mount rows store as the weapon's kind, and the loader turns it
        // back with weaponTypeOf. The two must agree, or a restored mount finds no kind.
        const std::string word(weaponTypeWordOf(type));
        for (const Hardpoint& mount : ship.mountsOf(type)) emit(mount, word);
    }
}

}  // namespace

// Appends to the lists without clearing them, so the tables must come in empty; otherwise rows
// double and the numbering is off. The fingerprint of unsaved progress is taken from the same
// rows, so unchanged game state must give the same rows in the same order.
void gatherSaveTables(const Player& player, const GameState& state, SaveTables& t) {
    SavePlayerRow p;
    // The table holds a single player, and the loader takes its first row.
    p.ID = 1;
    p.Name = player.captainName;
    p.Rank = player.captainRank;
    p.CEXPLvl = player.CEXPLvl;
    p.Planets_Destroyed = player.Planets_Destroyed;
    p.FKills = player.FKills;
    p.DKills = player.DKills;
    p.CKills = player.CKills;
    p.BCKills = player.BCKills;
    p.BKills = player.BKills;
    p.MKills = player.MKills;
    p.TKills = player.TKills;
    p.CEXP = player.CEXP;
    p.CEXPTNL = player.CEXPTNL;
    p.Xarn = player.Xarn;
    p.Rubies = player.Rubies;
    p.Diamonds = player.Diamonds;
    p.Draconic = player.Draconic;
    p.Lithium = player.Lithium;
    p.Platinum = player.Platinum;
    p.Uranium = player.Uranium;
    p.Plutonium = player.Plutonium;
    p.Nuclear_Waste = player.Nuclear_Waste;
    p.Affiliated = player.affiliation;
    t.playerData.push_back(p);

    SavePlayerShipRow ship;
    ship.ID = 1;
    ship.ship = shipColumns(player);
    t.playerShip.push_back(ship);

    forEachSpreadEntry(player, [&](const SpreadEntry& e, int n) {
        // These braces fill the row by position, so their order must follow the order of the
        // fields in the row type.
        t.playerSpreads.push_back({e.ID, e.HPWeapType, n});
    });
    forEachMount(player, [&](const Hardpoint& h, const std::string& word) {
        // Only the weapon's ID is saved; the loader rebuilds the weapon from the catalog. An ID of
        // 0 or less stands for an empty mount.
        t.playerHardpoints.push_back({h.ID, h.weapon.ID, word});
    });

    for (std::size_t i = 0; i < player.Wingmen.size(); ++i) {
        const Player& w = player.Wingmen[i];
        // The wingman's position in the list is his ID in the save. The loader appends wingmen in
        // row order and uses the ID as an index, so it ties his ship, spreads and mounts to him.
        const int wid = static_cast<int>(i);
        t.wingmen.push_back({wid, w.captainName, w.captainRank, w.CEXPLvl});
        SaveWingmanShipRow ws;
        // The size before the push is the next free row number, 0 for the first.
        ws.TID = static_cast<int>(t.wingmanShips.size());
        ws.WID = wid;
        ws.ship = shipColumns(w);
        t.wingmanShips.push_back(ws);
        forEachSpreadEntry(w, [&](const SpreadEntry& e, int n) {
            t.wingmanSpreads.push_back({e.ID, e.HPWeapType, wid, n});
        });
        forEachMount(w, [&](const Hardpoint& h, const std::string& word) {
            t.wingmanHardpoints.push_back({h.ID, h.weapon.ID, word, wid});
        });
    }

    // Both lists share one table and the row does not say which it came from; the loader tells
    // them apart by Mission_State alone.
    for (const Mission& m : player.Missions) t.missions.push_back(missionRow(m));
    for (const Mission& m : player.InactiveMissions) t.missions.push_back(missionRow(m));

    for (const Relation& r : player.Relations)
        t.relations.push_back(
            {static_cast<int>(t.relations.size()), r.Relation_Name, r.Relation_Affinity});

    for (const Station& s : state.stations) {
        SaveStationRow row;
        row.ID = s.ID;
        row.Name = s.Name;
        row.Affiliation = s.Affiliation;
        row.Disposition = s.Disposition;
        row.TLevel = s.TLevel;
        row.SLevel = s.SLevel;
        row.Current_Used_Player_Storage_Space = s.Current_Used_Player_Storage_Space;
        row.Max_Player_Storage_Space = s.Max_Player_Storage_Space;
        // Each stack takes one slot whatever its count, so three stacks of ten use three slots.
        row.Current_Used_Player_Storage_Slots = static_cast<int>(s.inventory.size());
        row.Max_Player_Storage_Slots = s.Max_Player_Storage_Slots;
        row.Cost_Multiplier = s.Cost_Multiplier;
        t.stations.push_back(row);
        for (const StationInventoryItem& item : s.inventory)
            t.stationItems.push_back({static_cast<int>(t.stationItems.size()), s.ID, item.IID,
                                      item.Number_Of_Items, item.Type, item.condition.SPoints,
                                      item.condition.APoints, item.condition.HPoints});
    }
    // Holds pointers so that sorting copies no station; they stay valid because the state is
    // constant here.
    std::vector<const Station*> visited;
    for (const Station& s : state.stations)
        if (s.lastVisit > 0) visited.push_back(&s);
    // Only the order of the visits is saved, not their numbers. If stations 4, 7 and 9 have last
    // visits 5, 0 and 2, the list becomes 9, 4, and a load numbers these visits 1 and 2.
    std::stable_sort(visited.begin(), visited.end(),
                     [](const Station* a, const Station* b) { return a->lastVisit < b->lastVisit; });
    for (const Station* s : visited) t.visitedStations.push_back(s->ID);

    for (const Planet& planet : state.planets) {
        SavePlanetRow row;
        row.ID = planet.ID;
        row.Name = planet.Name;
        row.Affiliation = planet.Affiliation;
        row.Disposition = planet.Disposition;
        row.Race = planet.Race;
        row.Player_Owned = planet.Player_Owned ? 1 : 0;
        row.Is_Destroyed = planet.Is_Destroyed ? 1 : 0;
        row.EKS = planet.EKS;
        row.Planet_Size = planet.Planet_Size;
        row.Current_Pop = planet.Current_Pop;
        row.Max_Pop = planet.Max_Pop;
        t.planets.push_back(row);
        // The planet's ID ties each defense to its owner, and the row number runs on across all
        // planets.
        for (const PlanetaryDefense& d : planet.defenses)
            t.defenses.push_back({static_cast<int>(t.defenses.size()), planet.ID, d.ID,
                                  d.Integrity, d.battleState});
        for (const PlanetaryShield& s : planet.shields)
            t.shields.push_back({static_cast<int>(t.shields.size()), planet.ID, s.ID, s.Strength,
                                 s.down ? 1 : 0, s.downTurns});
    }
}

}  // namespace vk
