// Loading a save: the tables are read in their order, each row rebuilt by
// its table's restorer into a fresh player and world, which take the place
// of the running game only when nothing went wrong.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Catalog.h"
#include "model/MissionRules.h"
#include "model/StorageRules.h"
#include "model/StoredCondition.h"
#include "model/WorldGen.h"
#include "save/SaveChecks.h"
#include "save/SaveConnection.h"
#include "save/SaveConvert.h"
#include "save/SaveGame.h"
#include "save/SaveProgress.h"
#include "save/SaveSchema.h"
#include "save/SaveTableReader.h"
#include "game/Game.h"

namespace vk {
namespace {

// What a restorer found wrong with one row: its column and what.
using RowProblem = std::optional<ImpossibleValue>;

RowProblem noOwner(const char* column, int id, const char* owner) {
    return ImpossibleValue{column, "names " + std::string(owner) + " " + std::to_string(id) +
                                       ", which the save does not hold"};
}

RowProblem noCatalogRow(const char* column, int id, const char* kind) {
    return ImpossibleValue{column, "holds " + std::to_string(id) + ", which names no " + kind +
                                       " of the game's catalog"};
}

// The planets by ID, for the defense and shield rows: each ID leads to the
// first planet that has it, as a search from the front would find it, but
// without walking the whole list for every row of a large world. Built once
// the planet rows are in; the list does not change afterwards.
class PlanetsById {
public:
    explicit PlanetsById(std::vector<Planet>& planets) {
        byId_.reserve(planets.size());
        for (Planet& planet : planets) byId_.try_emplace(planet.ID, &planet);
    }
    Planet* find(int id) const {
        const auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<int, Planet*> byId_;
};

// A load in progress: the rows read, and the player and world rebuilt from
// them apart from the running game.
struct Restore {
    explicit Restore(Game& g) : game(g) {}

    Game& game;
    SaveTables tables;
    Player player;
    GameState state;
    LoadLog log;
    std::optional<PlanetsById> planetsById;
    // The rules the save was played under, once Save_Flags is read: the
    // load's progress shows as that game shows it.
    Rules savedRules;

    GameDatabase& weapons() { return game.data.weaponData; }
    // The catalog instance of planetary defenses and shield modules.
    GameDatabase& defenses() { return game.data.defenseData; }

    // Which wingmen (by position) a PWShip_Data row has given a ship.
    std::vector<bool> wingmanHasShip;

    Player* wingmanAt(int wid) {
        if (wid < 0 || wid >= static_cast<int>(player.Wingmen.size())) return nullptr;
        return &player.Wingmen[static_cast<std::size_t>(wid)];
    }
    Station* stationWithId(int id) {
        for (Station& station : state.stations)
            if (station.ID == id) return &station;
        return nullptr;
    }
};

// ---- One restorer per table --------------------------------------------------

// Player_Data. The level rule does not run while loading: level, experience
// and threshold are taken as saved.
void restorePlayerRow(Restore& r, const SavePlayerRow& row) {
    copyColumns(kPlayerColumns, row.player, r.player);
    r.player.captainRace = std::string(kPlayerRace);
}

// PShip_Data.
void restorePlayerShipRow(Restore& r, const SavePlayerShipRow& row) {
    copyColumns(kShipColumns, row.ship, static_cast<Ship&>(r.player));
}

RowProblem restoreSpread(Ship& ship, int spread, int mount, const std::string& kind) {
    addSpreadEntry(ship, spread, mount, kind);
    return std::nullopt;
}

// A saved mount. A weapon ID of 0 or less is an empty mount; any other ID
// must name a weapon of the catalog.
template <class Row>
RowProblem restoreMount(Ship& ship, GameDatabase& weapons, const Row& row) {
    restoreHardpoint(ship, weapons, row.ID, row.Weap_ID, row.Weap_Type);
    const std::optional<WeaponType> type = weaponTypeOf(row.Weap_Type);
    if (!type || row.Weap_ID <= 0) return std::nullopt;
    const std::vector<Hardpoint>& mounts = ship.mountsOf(*type);
    if (mounts.empty() || mounts.back().weapon.ID != row.Weap_ID)
        return noCatalogRow("Weap_ID", row.Weap_ID, "weapon");
    return std::nullopt;
}

// PShip_WSpreads.
RowProblem restorePlayerSpread(Restore& r, const SaveSpreadRow& row) {
    return restoreSpread(r.player, row.Spread_ID, row.ID, row.HPWeapType);
}

// PShip_WHPVect.
RowProblem restorePlayerMount(Restore& r, const SaveHardpointRow& row) {
    return restoreMount(r.player, r.weapons(), row);
}

// Player_W_Data.
RowProblem restoreWingman(Restore& r, const SaveWingmanRow& row) {
    Player wingman;
    wingman.captainName = row.Name;
    wingman.captainRank = row.Rank;
    wingman.CEXPLvl = row.CEXPLvl;
    wingman.CEXPTNL = row.CEXPTNL.value_or(cexpThreshold(row.CEXPLvl));
    wingman.CEXP = row.CEXP.value_or(cexpThreshold(row.CEXPLvl - 1));
    r.player.Wingmen.push_back(std::move(wingman));
    return std::nullopt;
}

// PWShip_Data.
// PWShip_Data: one ship for each wingman, of a type the catalog has (found
// by its name, else its class), as the bar hires it.
RowProblem restoreWingmanShip(Restore& r, const SaveWingmanShipRow& row) {
    Player* wingman = r.wingmanAt(row.WID);
    if (!wingman) return noOwner("WID", row.WID, "wingman");
    std::vector<bool>& hasShip = r.wingmanHasShip;
    hasShip.resize(r.player.Wingmen.size(), false);
    const auto position = static_cast<std::size_t>(row.WID);
    if (hasShip[position])
        return ImpossibleValue{"WID", "names wingman " + std::to_string(row.WID) +
                                          ", whose ship an earlier row holds"};
    if (findShipTypeId(r.game.data.shipData, row.ship.Name, row.ship.Class) == 0)
        return ImpossibleValue{"Name", "names no ship type of the game's catalog, and neither does its Class"};
    hasShip[position] = true;
    copyColumns(kShipColumns, row.ship, static_cast<Ship&>(*wingman));
    return std::nullopt;
}

// Every wingman flies a ship of his own: a wingman whom no PWShip_Data row
// gives one cannot come from the game.
void checkWingmenHaveShips(Restore& r) {
    for (std::size_t i = 0; i < r.player.Wingmen.size(); ++i) {
        if (i < r.wingmanHasShip.size() && r.wingmanHasShip[i]) continue;
        const SaveProblem problem{kWingmenTable.name, static_cast<int>(i) + 1, "ID",
                                  "names a wingman whose ship no row of " + std::string(kWingmanShipsTable.name) +
                                      " holds"};
        r.log.note(problem);
        logBug(r.game, "SQL Code 8", "Saved rows do not fit what they refer to: " + problem.describe(), __LINE__);
        r.game.data.reportProblem(kWingmenTable.activity);
        return;
    }
}

// PWShip_WSpreads.
RowProblem restoreWingmanSpread(Restore& r, const SaveWingmanSpreadRow& row) {
    Player* wingman = r.wingmanAt(row.WID);
    if (!wingman) return noOwner("WID", row.WID, "wingman");
    return restoreSpread(*wingman, row.Spread_ID, row.ID, row.HPWeapType);
}

// PWShip_WHPVect.
// A wingman's ship keeps the mounts it was built with, no more of a kind
// than its count of them.
RowProblem restoreWingmanMount(Restore& r, const SaveWingmanHardpointRow& row) {
    Player* wingman = r.wingmanAt(row.WID);
    if (!wingman) return noOwner("WID", row.WID, "wingman");
    if (const std::optional<WeaponType> type = weaponTypeOf(row.Weap_Type)) {
        const std::int32_t mounts = wingman->mountCountOf(*type);
        if (static_cast<std::int64_t>(wingman->mountsOf(*type).size()) >= mounts)
            return ImpossibleValue{"WID", "names wingman " + std::to_string(row.WID) + " for a " + row.Weap_Type +
                                              " mount beyond the " + std::to_string(mounts) + " his ship has"};
    }
    return restoreMount(*wingman, r.weapons(), row);
}

// Mission_Data: missions in progress (states 0 and 1) and closed ones;
// each names a mission of the catalog.
RowProblem restoreMission(Restore& r, const SaveMissionRow& row) {
    const Mission& mission = row.mission;
    if (!findMissionRow(r.game.data.missionData, mission.ID))
        return noCatalogRow(columnName(kMissionColumns, &Mission::ID), mission.ID, "mission");
    if (mission.Mission_State == 0 || mission.Mission_State == 1)
        r.player.Missions.push_back(mission);
    else
        r.player.InactiveMissions.push_back(mission);
    return std::nullopt;
}

// Relationship_Data.
RowProblem restoreRelation(Restore& r, const SaveRelationRow& row) {
    addRelation(r.player, row.Relation_Name, row.Relation_Affinity);
    return std::nullopt;
}

// Captain_Record, Record_Promotions, Record_History.
RowProblem restoreRecord(Restore& r, const SaveRecordRow& row) {
    CaptainRecord& record = r.player.record;
    copyColumns(kRecordColumns, row.record, record);
    return std::nullopt;
}

RowProblem restorePromotion(Restore& r, const SavePromotionRow& row) {
    r.player.record.promotions.push_back(Promotion{row.Rank, row.Battle});
    return std::nullopt;
}

RowProblem restoreHistory(Restore& r, const SaveHistoryRow& row) {
    std::vector<std::int32_t>& history = r.player.record.xarnHistory;
    // A history longer than the game keeps is thinned as the game does.
    if (history.size() >= kMaxRecordHistory) return std::nullopt;
    history.push_back(row.Xarn);
    return std::nullopt;
}

// Generated_Stations.
RowProblem restoreStation(Restore& r, const SaveStationRow& row) {
    Station station;
    copyColumns(kStationColumns, row.station, station);
    r.state.stations.push_back(std::move(station));
    return std::nullopt;
}

// A stored thing's ID must name a row of its kind's catalog table.
RowProblem unknownStoredThing(Restore& r, const SaveStationItemRow& row) {
    if (row.IID <= 0) return std::nullopt;  // a free slot
    GameData& data = r.game.data;
    bool known = true;
    if (row.Type == "Ship")
        known = findShipRow(data.shipData, row.IID).has_value();
    else if (row.Type == "Weapon")
        known = findWeaponRow(data.weaponData, row.IID).has_value();
    else if (row.Type == "Item")
        known = findItemRow(data.stationData, row.IID).has_value();
    if (known) return std::nullopt;
    return ImpossibleValue{"IID", "holds " + std::to_string(row.IID) + ", which names no " +
                                      (row.Type == "Item" ? std::string("item") : row.Type == "Ship" ? "ship" : "weapon") +
                                      " of the game's catalog"};
}

// Player_Station_Inv. A stored ship's points are held against its type's
// maxima; one at its maximum is at full strength. A ship the catalog does
// not know keeps them as saved (it cannot be boarded).
RowProblem restoreStoredItem(Restore& r, const SaveStationItemRow& row) {
    Station* station = r.stationWithId(row.SID);
    if (!station) return noOwner("SID", row.SID, "station");
    if (station->inventory.size() >= static_cast<std::size_t>(kMaxStorageSlots))
        return ImpossibleValue{"SID", "names station " + std::to_string(row.SID) + ", which holds " +
                                          std::to_string(kMaxStorageSlots) + " slots already, the most a station has"};
    if (RowProblem unknown = unknownStoredThing(r, row)) return unknown;
    StationInventoryItem item = storedItemFromRow(row);
    if (item.condition.belowFull()) {
        if (const std::optional<ShipRow> type = findShipRow(r.game.data.shipData, row.IID)) {
            if (RowProblem bad = storedPointsAboveType(row, *type)) return bad;
            item.condition = settledCondition(item.condition, *type);
        }
    }
    station->inventory.push_back(std::move(item));
    return std::nullopt;
}

// Generated_Planets.
RowProblem restorePlanet(Restore& r, const SavePlanetRow& row) {
    Planet planet;
    copyColumns(kPlanetColumns, row.planet, planet);
    r.state.planets.push_back(std::move(planet));
    return std::nullopt;
}

// Planetary_Defenses.
RowProblem restoreDefense(Restore& r, const SaveDefenseRow& row) {
    Planet* planet = r.planetsById->find(row.PID);
    if (!planet) return noOwner("PID", row.PID, "planet");
    PlanetaryDefense defense = defenseFromRow(r.defenses(), row);
    if (row.PDID <= 0 || defense.ID != row.PDID) return noCatalogRow("PDID", row.PDID, "planetary defense");
    planet->defenses.push_back(std::move(defense));
    return std::nullopt;
}

// Planetary_Shields.
RowProblem restoreShield(Restore& r, const SaveShieldRow& row) {
    Planet* planet = r.planetsById->find(row.PID);
    if (!planet) return noOwner("PID", row.PID, "planet");
    PlanetaryShield shield = shieldFromRow(r.defenses(), row);
    if (row.MID <= 0 || shield.ID != row.MID) return noCatalogRow("MID", row.MID, "planetary shield module");
    planet->shields.push_back(std::move(shield));
    return std::nullopt;
}

// Nearby_Planets: the world planet of that ID as a list shows it.
RowProblem restoreNearbyPlanet(Restore& r, const SaveNearbyPlanetRow& row) {
    const Planet* planet = r.planetsById->find(row.PID);
    if (!planet) return noOwner("PID", row.PID, "planet");
    Planet entry = listedPlanet(*planet, r.defenses());
    entry.distance = row.Distance;
    r.state.nearbyPlanets.push_back(std::move(entry));
    return std::nullopt;
}

// Nearby_Stations: a known station as the world holds it now, or the
// station the list founded.
RowProblem restoreNearbyStation(Restore& r, const SaveNearbyStationRow& row) {
    Station entry;
    if (row.Known != 0) {
        auto known = std::find_if(r.state.stations.begin(), r.state.stations.end(),
                                  [&](const Station& s) { return s.Name == row.Name; });
        if (known == r.state.stations.end())
            return ImpossibleValue{"Name", "names the station " + row.Name + ", which the save does not hold"};
        entry = *known;
    } else {
        entry.Name = row.Name;
        entry.Affiliation = row.Affiliation;
        entry.Disposition = row.Disposition;
        entry.TLevel = row.TLevel;
        entry.SLevel = row.SLevel;
        entry.Cost_Multiplier = row.Cost_Multiplier;
    }
    entry.distance = row.Distance;
    r.state.nearbyStations.push_back(std::move(entry));
    return std::nullopt;
}

// The "Visited" rows of Save_Flags, in the order of their IDs, number the
// stations' visits from 1. A row naming no station is passed over.
void restoreVisits(Restore& r) {
    std::vector<const SaveFlag*> visits;
    for (const SaveFlag& flag : r.tables.flags)
        if (flag.Flag_Name == kVisitedStationFlag) visits.push_back(&flag);
    std::stable_sort(visits.begin(), visits.end(),
                     [](const SaveFlag* a, const SaveFlag* b) { return a->ID < b->ID; });
    std::int32_t order = 0;
    for (const SaveFlag* visit : visits)
        if (Station* station = r.stationWithId(flagNumber(*visit))) station->lastVisit = ++order;
}

// ---- Reading and rebuilding a table -----------------------------------------

// The two tables without a flag: read, then the one row restored with a dot.
template <class Row, class Restorer>
bool loadSingleRowTable(Restore& r, const SaveTableInfo& info, std::vector<Row>& rows,
                        Restorer&& restorer) {
    std::ostream& out = r.game.console.out();
    if (!readSaveTable(r.game, rows, info, r.log)) {
        r.game.data.reportProblem(info.activity);
        return false;
    }
    out << info.loadingText;
    restorer(r, rows.front());
    out << "." << "Done" << "\n\n";
    return true;
}

// One flagged table: skipped unless its flag is exactly 1; read, then each
// row restored with a dot. Restorers that look up catalog rows read the
// static file on its own connection while the save stays open. A row whose
// owner is missing, that names no catalog row, or whose values do not fit
// the catalog row it names, counts as a problem.
template <class Row, class Restorer>
void loadFlaggedTable(Restore& r, const SaveTableInfo& info, std::vector<Row>& rows, Restorer&& restorer) {
    Game& game = r.game;
    std::ostream& out = game.console.out();
    if (flagValue(r.tables.flags, info.flagName) != 1) return;
    if (!readSaveTable(game, rows, info, r.log)) {
        game.data.reportProblem(info.activity);
        return;
    }
    out << info.loadingText;
    std::optional<SaveProblem> firstBad;
    ProgressDots dots(out, r.savedRules, info.loadingText, "Done", rows.size());
    int rowNumber = 0;
    for (const Row& row : rows) {
        ++rowNumber;
        if (RowProblem problem = restorer(r, row); problem && !firstBad)
            firstBad = SaveProblem{info.name, rowNumber, problem->column, problem->what};
        dots.rowDone(static_cast<std::size_t>(rowNumber));
    }
    out << "Done" << "\n\n";
    if (firstBad) {
        r.log.note(*firstBad);
        logBug(game, "SQL Code 8", "Saved rows do not fit what they refer to: " + firstBad->describe(),
               __LINE__);
        game.data.reportProblem(info.activity);
    }
}

// Opens the save and notes what is wrong with the file as a whole.
void openForLoading(Restore& r) {
    Game& game = r.game;
    GameDatabase& store = saveStore(game);
    DbConnection& db = saveDb(game);
    db.openSave(store.failed, SaveOpen::ExistingOnly);
    if (store.failed) {
        // A file that went away after the load looked for it is no save to
        // load, and the open made none.
        const FailureCause absent = absentSaveFile(db.files.save);
        r.log.noteFile(absent ? absent : inspectSaveFile(db, false, false));
    } else if (FailureCause found = inspectSaveFile(db, true, false);
               found.kind == SaveTrouble::NotASave || found.kind == SaveTrouble::Locked) {
        r.log.noteFile(found);
    } else if (!found && !tableExists(game, kPlayerDataTable.name) &&
               !tableExists(game, kSaveFlagsTable.name)) {
        // An empty file: nothing was saved yet, which is no fault of the file.
        r.log.noteFile({SaveTrouble::NoSave, ""});
    }
}

// Reads every table in its order and restores its rows.
void readAndRestore(Restore& r) {
    Game& game = r.game;
    SaveTables& t = r.tables;

    // An empty Save_Flags table is a save of player and ship alone; one that
    // is missing or cannot be read is a broken save.
    const bool flagsMissing = !tableExists(game, kSaveFlagsTable.name);
    if (!readSaveTable(game, t.flags, kSaveFlagsTable, r.log, false) &&
        (flagsMissing || saveDb(game).rowCount > 0)) {
        game.data.reportProblem(kSaveFlagsTable.activity);
    }
    r.savedRules = Rules::of(savedRuleSet(t.flags));

    if (loadSingleRowTable(r, kPlayerDataTable, t.playerData, restorePlayerRow))
        loadSingleRowTable(r, kPlayerShipTable, t.playerShip, restorePlayerShipRow);

    loadFlaggedTable(r, kPlayerSpreadsTable, t.playerSpreads, restorePlayerSpread);
    loadFlaggedTable(r, kPlayerHardpointsTable, t.playerHardpoints, restorePlayerMount);
    loadFlaggedTable(r, kWingmenTable, t.wingmen, restoreWingman);
    const int problemsBeforeShips = saveStore(game).problemCount;
    loadFlaggedTable(r, kWingmanShipsTable, t.wingmanShips, restoreWingmanShip);
    if (saveStore(game).problemCount == problemsBeforeShips) checkWingmenHaveShips(r);
    loadFlaggedTable(r, kWingmanSpreadsTable, t.wingmanSpreads, restoreWingmanSpread);
    loadFlaggedTable(r, kWingmanHardpointsTable, t.wingmanHardpoints, restoreWingmanMount);
    loadFlaggedTable(r, kMissionsTable, t.missions, restoreMission);
    markBountiesFromOldCounter(r.player, flagValue(t.flags, kBountyCounterFlag));
    loadFlaggedTable(r, kRelationsTable, t.relations, restoreRelation);
    loadFlaggedTable(r, kStationsTable, t.stations, restoreStation);
    loadFlaggedTable(r, kStationItemsTable, t.stationItems, restoreStoredItem);
    restoreVisits(r);
    loadFlaggedTable(r, kPlanetsTable, t.planets, restorePlanet);
    r.planetsById.emplace(r.state.planets);
    loadFlaggedTable(r, kDefensesTable, t.defenses, restoreDefense);
    loadFlaggedTable(r, kShieldsTable, t.shields, restoreShield);
    loadFlaggedTable(r, kNearbyPlanetsTable, t.nearbyPlanets, restoreNearbyPlanet);
    loadFlaggedTable(r, kNearbyStationsTable, t.nearbyStations, restoreNearbyStation);
    loadFlaggedTable(r, kRecordTable, t.record, restoreRecord);
    loadFlaggedTable(r, kPromotionsTable, t.promotions, restorePromotion);
    loadFlaggedTable(r, kHistoryTable, t.history, restoreHistory);
}

// The ship type a saved ship was built from, found from its type name in
// the catalog, else its class; the clone step rebuilds a ship given up in a
// surrender from it.
void findShipType(Game& game, Ship& ship) {
    ship.shipTypeId = findShipTypeId(game.data.shipData, ship.Name, ship.Class);
}

// The rebuilt player and world take the place of the running game, under
// the rules the game was saved with, whatever the command line asked for.
void putInPlace(Restore& r) {
    Game& game = r.game;
    findShipType(game, r.player);
    for (Player& wingman : r.player.Wingmen) findShipType(game, wingman);
    const bool saved = game.state.saved;
    game.player = std::move(r.player);
    game.state = std::move(r.state);
    game.state.saved = saved;
    game.rules = r.savedRules;
}

}  // namespace

bool loadGame(Game& game) {
    FailureCause ignored;
    return loadGame(game, ignored);
}

FailureCause missingSaveFile(Game& game) {
    const std::string& path = game.data.files.save;
    FailureCause missing = absentSaveFile(path);
    if (missing.kind == SaveTrouble::NoSave)
        logBug(game, "SQL Code 1", path + " does not exist: there is no saved game yet", __LINE__);
    else if (missing.kind == SaveTrouble::DanglingLink)
        logBug(game, "SQL Code 1", path + " is a link to " + missing.detail + ", which does not exist",
               __LINE__);
    return missing;
}

std::string loadTroubleLine(Game& game, const FailureCause& cause) {
    return causeLine(cause, game.data.files.save, false, game.data.readOnlyFolderReported, false,
                     game.data.files.log);
}

bool loadGame(Game& game, FailureCause& cause) {
    saveStore(game).problemCount = 0;
    // Nothing to load is said without opening, so without making, a file.
    if (FailureCause missing = missingSaveFile(game)) {
        game.data.reportProblem(kPlayerDataTable.activity);
        cause = std::move(missing);
        return false;
    }
    // A save with many bad rows logs each cause once, with a count.
    ErrorLog::Repeats repeats(game.data.errorLog, "rows");
    Restore r(game);
    openForLoading(r);
    readAndRestore(r);
    bool closeFailed = false;
    saveDb(game).closeConnection(closeFailed);

    const bool complete = saveStore(game).problemCount <= 0;
    if (complete) {
        putInPlace(r);
        cause = {};
    } else {
        cause = r.log.cause();
    }
    return complete;
}

void load(Game& game) {
    runSaveStep(game, false,
                {"Beginning loading process...", "Opening the save database...", "Player data loaded successfully!",
                 "Loading did not complete successfully.  Check game log for more details"},
                game.state.loaded, [&game](FailureCause& cause) { return loadGame(game, cause); });
}

std::string continueTroubleLine(Game& game, DbConnection& db, bool opened) {
    FailureCause cause = inspectSaveFile(db, opened, false);
    if (!cause && opened) cause = {SaveTrouble::BadValue, "table Player_Data is missing"};
    return causeLine(cause, game.data.files.save, false, game.data.readOnlyFolderReported, false,
                     game.data.files.log);
}

int flagNumber(const SaveFlag& flag) {
    const int* number = std::get_if<int>(&flag.Flag_Value);
    return number ? *number : 0;
}

int flagValue(const std::vector<SaveFlag>& flags, std::string_view name) {
    for (const SaveFlag& flag : flags)
        if (flag.Flag_Name == name) return flagNumber(flag);
    return 0;
}

RuleSet savedRuleSet(const std::vector<SaveFlag>& flags) {
    for (const SaveFlag& flag : flags) {
        if (flag.Flag_Name != kRulesFlag) continue;
        if (const std::string* word = std::get_if<std::string>(&flag.Flag_Value))
            if (const std::optional<RuleSet> set = ruleSetOfWord(*word)) return *set;
        break;
    }
    return flagValue(flags, kOldCareerFlag) == 1 ? RuleSet::Career : RuleSet::Written;
}

}  // namespace vk
