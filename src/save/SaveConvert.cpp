/*
 * Copies the player and the world into lists of table rows, and rebuilds single game objects from
 * such rows. gatherSaveTables walks the player, the wingmen, the missions and relations, then
 * stations and planets, and only appends to the lists in SaveTables; it runs no SQL. Many row
 * numbers are the list's size just before the append, so the lists have to start empty for the
 * numbers to begin at 0. On the way back, defaults are set first and the saved values are laid
 * over them.
 */
#include "save/SaveConvert.h"

#include <algorithm>
#include <vector>

#include "model/Adjust.h"
#include "model/GameState.h"
#include "model/Player.h"
#include "model/Ship.h"
#include "model/WorldGen.h"
#include "model/StorageRules.h"

namespace vk {


// Takes missions in list order and spends one count on each match: a counter of 2 with three
// bounties in progress marks the first two and leaves the third. Other missions use up no count,
// and counts left over at the end are dropped. Zero or a negative counter changes nothing.
void markBountiesFromOldCounter(Player& player, int counter) {
    for (Mission& mission : player.Missions) {
        if (counter <= 0) return;
        if (mission.Type != "Bounty" || mission.Mission_State != kMissionInProgress) continue;
        mission.Mission_State = kMissionPartiallyCompleted;
        --counter;
    }
}

StationInventoryItem storedItemFromRow(const SaveStationItemRow& row) {
    StationInventoryItem item;
    item.IID = row.IID;
    item.Number_Of_Items = row.Number_Of_Items;
    item.Type = row.Type;
    // The size is worked out from the type instead of being taken from the row.
    item.Size = storedSize(row.Type);
    // Points belong to a stored ship only; on anything else they mean nothing.
    if (row.holdsAShip()) item.condition = {row.SPoints, row.APoints, row.HPoints};
    return item;
}

PlanetaryDefense defenseFromRow(GameDatabase& catalog, const SaveDefenseRow& row) {
    PlanetaryDefense defense;
    // Has to come before the two value_or lines, which fall back on what it filled in. With a
    // catalog integrity of 500, a row without a value gives 500 and a row with 120 gives 120. A
    // stored 0 stays 0, because value_or asks whether a value is present, not whether it is zero.
    fillDefense(defense, catalog, row.PDID);
    // A save without the battle state has the defense as the catalog made it.
    defense.Integrity = row.Integrity.value_or(defense.Integrity);
    defense.battleState = row.Battle_State.value_or(defense.battleState);
    return defense;
}

PlanetaryShield shieldFromRow(GameDatabase& catalog, const SaveShieldRow& row) {
    PlanetaryShield shield;
    fillShield(shield, catalog, row.MID);
    // A save without the shield's state has it at full strength and up.
    shield.Strength = row.Strength.value_or(shield.Strength);
    // Each of the three columns falls back by itself, so a row may carry a strength and still lack
    // the down state. Any number but 0 counts as down.
    shield.down = row.Down.value_or(0) != 0;
    shield.downTurns = row.Down_Turns.value_or(0);
    return shield;
}

namespace {

// Spread rows of a ship: spreads 1..Max_Weapon_Spreads that hold entries.
template <class Emit>
void forEachSpreadEntry(const Ship& ship, Emit&& emit) {
    // Spread numbers start at 1 and the maximum is included: with a maximum of 3 the loop visits
    // 1, 2 and 3. The number is handed on because the entry's row stores it.
    for (int n = 1; n <= ship.Max_Weapon_Spreads; ++n) {
        if (spreadSize(ship, n) <= 0) continue;
        for (const SpreadEntry& entry : spreadCopy(ship, n)) emit(entry, n);
    }
}

// Mount rows of a ship: kind codes 1..5, each kind's mounts in list order.
template <class Emit>
void forEachMount(const Ship& ship, Emit&& emit) {
    for (WeaponType type : kAllWeaponTypes) {
        // The rows store the type as this word, so it is made once per type and passed along with
        // each mount.
        const std::string word(weaponTypeWordOf(type));
        for (const Hardpoint& mount : ship.mountsOf(type)) emit(mount, word);
    }
}

}  // namespace

void gatherSaveTables(const Player& player, const GameState& state, SaveTables& t, bool keepsRecord) {
    SavePlayerRow p;
    copyColumns(kPlayerColumns, player, p.player);
    t.playerData.push_back(std::move(p));

    // Player and ship are one object in the game but two rows in the save: both copies read
    // `player`, each through its own column list.
    SavePlayerShipRow ship;
    copyColumns(kShipColumns, player, ship.ship);
    t.playerShip.push_back(std::move(ship));

    forEachSpreadEntry(player, [&](const SpreadEntry& e, int n) {
        t.playerSpreads.push_back({e.ID, e.HPWeapType, n});
    });
    forEachMount(player, [&](const Hardpoint& h, const std::string& word) {
        t.playerHardpoints.push_back({h.ID, h.weapon.ID, word});
    });

    for (std::size_t i = 0; i < player.Wingmen.size(); ++i) {
        const Player& w = player.Wingmen[i];
        // The place in the Wingmen list is the key that ties a wingman's ship, spread and mount
        // rows to him: the second wingman has 1 in all of them.
        const int wid = static_cast<int>(i);
        t.wingmen.push_back({wid, w.captainName, w.captainRank, w.CEXPLvl, w.CEXP, w.CEXPTNL});
        SaveWingmanShipRow ws;
        // Read before the push below, so the first ship gets 0. One ship is added per wingman, so
        // TID equals WID when the list starts empty.
        ws.TID = static_cast<int>(t.wingmanShips.size());
        ws.WID = wid;
        copyColumns(kShipColumns, w, ws.ship);
        t.wingmanShips.push_back(std::move(ws));
        forEachSpreadEntry(w, [&](const SpreadEntry& e, int n) {
            t.wingmanSpreads.push_back({e.ID, e.HPWeapType, wid, n});
        });
        forEachMount(w, [&](const Hardpoint& h, const std::string& word) {
            t.wingmanHardpoints.push_back({h.ID, h.weapon.ID, word, wid});
        });
    }

    // A record with nothing in it yet writes no rows, so a new game saves as
    // it did before the record was kept.
    if (keepsRecord && !(player.record == CaptainRecord{})) {
        SaveRecordRow record;
        copyColumns(kRecordColumns, player.record, record.record);
        t.record.push_back(std::move(record));
        // The row, with the size in it, is built before push_back adds it, so three promotions are
        // numbered 0, 1 and 2. The history below and the later tables count the same way.
        for (const Promotion& promotion : player.record.promotions)
            t.promotions.push_back({static_cast<int>(t.promotions.size()), promotion.rank, promotion.battle});
        for (std::int32_t xarn : player.record.xarnHistory)
            t.history.push_back({static_cast<int>(t.history.size()), xarn});
    }

    // Both lists go into one table, active missions first; nothing is added here to tell which
    // list a mission came from.
    for (const auto* list : {&player.Missions, &player.InactiveMissions}) {
        for (const Mission& m : *list) {
            SaveMissionRow row;
            copyColumns(kMissionColumns, m, row.mission);
            t.missions.push_back(std::move(row));
        }
    }

    for (const Relation& r : player.Relations)
        t.relations.push_back(
            {static_cast<int>(t.relations.size()), r.Relation_Name, r.Relation_Affinity});

    for (const Station& s : state.stations) {
        SaveStationRow row;
        copyColumns(kStationColumns, s, row.station);
        // The used slots are written from the stored items themselves.
        row.station.inventory = s.inventory;
        t.stations.push_back(std::move(row));
        // The row number runs on across stations, and the station's ID links the item to its
        // owner: if the first station holds two items they get 0 and 1, and the next station's
        // first item gets 2.
        for (const StationInventoryItem& item : s.inventory)
            t.stationItems.push_back({static_cast<int>(t.stationItems.size()), s.ID, item.IID,
                                      item.Number_Of_Items, item.Type, item.condition.SPoints,
                                      item.condition.APoints, item.condition.HPoints});
    }
    // The visit order is stored only as the order of this list, oldest visit first. Stations A, B
    // and C with lastVisit 5, 0 and 2 give C, A; B is left out because 0 means no visit. The
    // stable sort keeps equal visits in station order. The pointers stay valid because `state` is
    // not changed here.
    std::vector<const Station*> visited;
    for (const Station& s : state.stations)
        if (s.lastVisit > 0) visited.push_back(&s);
    std::stable_sort(visited.begin(), visited.end(),
                     [](const Station* a, const Station* b) { return a->lastVisit < b->lastVisit; });
    for (const Station* s : visited) t.visitedStations.push_back(s->ID);

    for (const Planet& planet : state.planets) {
        SavePlanetRow row;
        copyColumns(kPlanetColumns, planet, row.planet);
        t.planets.push_back(std::move(row));
        // As with station items, the numbers of defenses and shields run on across planets, and
        // planet.ID names the owner.
        for (const PlanetaryDefense& d : planet.defenses)
            t.defenses.push_back({static_cast<int>(t.defenses.size()), planet.ID, d.ID,
                                  d.Integrity, d.battleState});
        for (const PlanetaryShield& s : planet.shields)
            t.shields.push_back({static_cast<int>(t.shields.size()), planet.ID, s.ID, s.Strength,
                                 s.down ? 1 : 0, s.downTurns});
    }

    for (const Planet& entry : state.nearbyPlanets) t.nearbyPlanets.push_back({entry.ID, entry.distance});
    for (const Station& entry : state.nearbyStations) {
        // Matched by name, not by ID. The flag is 1 when the world's station list has a station of
        // that name; the other columns come from the nearby entry in either case.
        const bool known = std::any_of(state.stations.begin(), state.stations.end(),
                                       [&](const Station& s) { return s.Name == entry.Name; });
        t.nearbyStations.push_back({entry.Name, entry.distance, known ? 1 : 0, entry.Affiliation,
                                    entry.Disposition, entry.TLevel, entry.SLevel, entry.Cost_Multiplier});
    }
}

}  // namespace vk
