/*
 * Reads game records by id into per-table caches and turns them into values and texts for the
 * game. A lookup goes through load, which opens the data, stages the rows on the connection, moves
 * them into the cache of that table and closes again; the getters then read the first record of
 * that cache. A getter therefore reflects the latest load of its table on the same instance. The
 * text helpers and name generation build on this, and some share members such as scratchText and
 * index, so their calls overwrite each other's leftovers.
 */
#include "data/GameDatabase.h"

#include <cctype>
#include <climits>
#include <ostream>
#include <utility>

#include "platform/Random.h"

namespace vk {

// Moves the staged rows into the cache by position, not to its end, and leaves the staging list
// empty for the next read. This matters for missions, whose cache already holds one empty record:
// one staged row lands in place 0, where the getters look, and the empty record added for it stays
// behind it in place 1. The loop counter is the connection's own rowIndex, which ends at the
// number of rows moved.
template <class Row>
void GameDatabase::copyStaged(std::vector<Row>& staged, std::vector<Row>& cache) {
    for (sharedDb.rowIndex = 0; sharedDb.rowIndex < static_cast<int>(staged.size()); ++sharedDb.rowIndex) {
        cache.emplace_back();
        cache[static_cast<std::size_t>(sharedDb.rowIndex)] =
            std::move(staged[static_cast<std::size_t>(sharedDb.rowIndex)]);
    }
    staged.clear();
}

// Replaces the cache of one table and leaves the others as they were. The cache is cleared before
// the read, so a record from an earlier load cannot pass for the new result. A table name not
// listed here opens and closes the data but changes no cache.
void GameDatabase::load(int id, const std::string& table, const std::string& kind) {
    DbConnection& db = sharedDb;
    db.openGameData(failed);
    db.setTable(table);
    db.buildSelect(id, kind);

    if (table == "Ship_Data") {
        ships.clear();
        db.readSingleRow(db.stagedShips, shipColumns(), failed);
        copyStaged(db.stagedShips, ships);
    } else if (table == "Weapon_Data") {
        weapons.clear();
        db.readSingleRow(db.stagedWeapons, weaponColumns(), failed);
        copyStaged(db.stagedWeapons, weapons);
    } else if (table == "Mission_Data") {
        // The mission cache always starts with one empty record, so a lookup
        // that finds nothing still leaves a record to read.
        missions.clear();
        missions.emplace_back();
        db.readSingleRow(db.stagedMissions, missionColumns(), failed);
        copyStaged(db.stagedMissions, missions);
    } else if (table == "Msg_Data") {
        messages.clear();
        db.readMessageRow(db.stagedMessages, failed);
        copyStaged(db.stagedMessages, messages);
    } else if (table == "Rank_Data") {
        ranks.clear();
        db.readSingleRow(db.stagedRanks, textTableColumns(), failed);
        copyStaged(db.stagedRanks, ranks);
    } else if (table == "Race_Data") {
        races.clear();
        db.readSingleRow(db.stagedRaces, textTableColumns(), failed);
        copyStaged(db.stagedRaces, races);
    } else if (table == "Dispo_Data") {
        dispositions.clear();
        db.readSingleRow(db.stagedDispositions, textTableColumns(), failed);
        copyStaged(db.stagedDispositions, dispositions);
    } else if (table == "Planet_Names") {
        planetNames.clear();
        db.readAllRows(db.stagedPlanetNames, planetNameColumns(), failed, RowCountOrder::PrepareThenCount);
        copyStaged(db.stagedPlanetNames, planetNames);
    } else if (table == "Def_Data") {
        defenses.clear();
        db.readSingleRow(db.stagedDefenses, defenseColumns(), failed);
        copyStaged(db.stagedDefenses, defenses);
    } else if (table == "Module_Data") {
        modules.clear();
        db.readSingleRow(db.stagedModules, moduleColumns(), failed);
        copyStaged(db.stagedModules, modules);
    } else if (table == "Item_Data") {
        items.clear();
        db.readSingleRow(db.stagedItems, itemColumns(), failed);
        copyStaged(db.stagedItems, items);
    } else if (table == "Name_DB") {
        nameParts.clear();
        db.readSingleRow(db.stagedNameParts, textTableColumns(), failed);
        copyStaged(db.stagedNameParts, nameParts);
    }

    db.closeConnection(failed);
}

// Accepts just these two columns; another name gives 0 without opening the data. 0 is also the
// answer when the connection did not open, and the close runs in that case too.
int GameDatabase::shipIdWhere(const std::string& column, const std::string& value) {
    if (column != "Name" && column != "Class") return 0;
    DbConnection& db = sharedDb;
    db.openGameData(failed);
    const int id = db.isOpen() ? db.firstIdWhere("Ship_Data", column, value, failed) : 0;
    db.closeConnection(failed);
    return id;
}

ShipRow GameDatabase::ship() const { return first(ships); }
WeaponRow GameDatabase::weapon() const { return first(weapons); }
MissionRow GameDatabase::mission() const { return first(missions); }
DefenseRow GameDatabase::defense() const { return first(defenses); }
ModuleRow GameDatabase::module() const { return first(modules); }
ItemRow GameDatabase::item() const { return first(items); }

// Keeps the code in weaponTypeCode as well as returning its word. A code outside 1 to 5 gives an
// empty text.
std::string GameDatabase::weaponTypeWord() {
    weaponTypeCode = first(weapons).TypeCode;
    switch (weaponTypeCode) {
        case 1: return "laser";
        case 2: return "missile";
        case 3: return "bomb";
        case 4: return "rail";
        case 5: return "heavy";
        default: return "";
    }
}

// Compares with the literal text "Null", case included, so an empty value or "NULL" comes back
// unchanged. The value stays in scratchText, which gearReward uses too.
std::string GameDatabase::substituteNull(const std::string& value, const char* replacement) {
    scratchText = value;
    if (scratchText == "Null") return replacement;
    return scratchText;
}

std::string GameDatabase::missionItemReq() { return substituteNull(first(missions).Item_Req, "No Information"); }
std::string GameDatabase::missionLocaleSector() {
    return substituteNull(first(missions).Locale_Sector, "No Information");
}
std::string GameDatabase::missionLocaleSystem() {
    return substituteNull(first(missions).Locale_System, "No Information");
}
std::string GameDatabase::missionTargetName() { return substituteNull(first(missions).Target_Name, "No Information"); }
std::string GameDatabase::missionTargetShipClass() {
    return substituteNull(first(missions).Target_Ship_Class, "No Information");
}
std::string GameDatabase::defenseDamageType() { return substituteNull(first(defenses).DamageType, "No Damage Type"); }

namespace {

// The leading decimal digits of `text` as a number; 0 when it starts with
// none. Stops short of overflowing.
int leadingNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps the wider value far from its own limit: it is at most
        // INT_MAX before the next digit is added. "12ab" gives 12, and "99999999999" gives
        // INT_MAX.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

// Decodes a reward made of one kind letter and an id. "S12" loads ship 12 and returns its name,
// and "W7" does the same for weapon 7, which replaces the ship or weapon cached in this instance.
// With another letter, the text after it is returned as it stands, so "X30" gives "30".
std::string GameDatabase::gearReward() {
    scratchText = first(missions).Item_Reward;
    if (scratchText == "0") return "No Reward";
    if (scratchText.empty()) return "";
    scratchKind = scratchText.substr(0, 1);
    scratchText = scratchText.substr(1);
    parsedId = leadingNumber(scratchText);
    if (scratchKind == "S") {
        load(parsedId, "Ship_Data", "select from");
        return shipName();
    }
    if (scratchKind == "W") {
        load(parsedId, "Weapon_Data", "select from");
        return weaponName();
    }
    return scratchText;
}

// Picks the rank by the shared index, not by an argument; an index outside the cache gives an
// empty text.
std::string GameDatabase::rankName() const {
    if (index < 0 || index >= static_cast<int>(ranks.size())) return "";
    return ranks[static_cast<std::size_t>(index)];
}

// Adds to the end of names without clearing it, and returns how many were added in this call.
int GameDatabase::loadPlanetNames(std::vector<std::string>& names) {
    load(0, "Planet_Names", "select from");
    int appended = 0;
    for (index = 0; index < static_cast<int>(planetNames.size()); ++index) {
        names.push_back(planetNames[static_cast<std::size_t>(index)].Name);
        ++appended;
    }
    // rankName reads `index` too; leave it where a fresh instance has it.
    index = 0;
    return appended;
}

// Joins an optional prefix, a stem and an optional suffix, each loaded by a random id. For draws
// from zero up, the prefix id runs from -12 to 8 and counts from 1, so 8 of 21 values give a
// prefix. The stem id runs from 42 to 47. The suffix id runs from 45 to 95 and counts from 86, so
// 10 of 51 values give one. All three numbers are drawn even when a part is left out, so a word
// uses three draws.
std::string GameDatabase::buildNameWord(Random& random) {
    const int prefixId = random.next() % 21 - 12;
    std::string prefix;
    if (prefixId >= 1) {
        load(prefixId, "Name_DB", "select from");
        prefix = namePart();
    }
    const int stemId = random.next() % 6 + 42;
    load(stemId, "Name_DB", "select from");
    std::string stem = namePart();
    const int suffixId = random.next() % 51 + 45;
    std::string suffix;
    if (suffixId >= 86) {
        load(suffixId, "Name_DB", "select from");
        suffix = namePart();
    }
    std::string word;
    if (prefixId >= 1) {
        // The stem loses its capitals only behind a prefix, where it no longer starts the word.
        for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        word = prefix + stem;
    } else {
        word = stem;
    }
    return word + suffix;
}

std::string GameDatabase::generateName(const std::string& seedText, Random& random) {
    seed = seedText;
    std::string firstWord;
    std::string secondWord;
    std::string fullName;
    const int roll = random.next() % 101;
    // For a roll from 0 to 100 the three ranges hold 29, 20 and 13 values, so 62 of 101 rolls give
    // two words.
    const bool twoWords = (roll >= 5 && roll <= 33) || (roll >= 60 && roll <= 79) || (roll >= 85 && roll <= 97);
    if (twoWords) {
        firstWord = buildNameWord(random);
        secondWord = buildNameWord(random);
        fullName = firstWord + " " + secondWord;
    } else {
        fullName = buildNameWord(random);
    }
    return fullName;
}

// Loads into the menu instance's message cache, so the message read there before is replaced.
std::string MessageCatalog::text(int number) {
    menuData_.load(number, "Msg_Data", "select from");
    return menuData_.messageText();
}

void reportProblem(std::ostream& console, GameDatabase& saveStore, const std::string& activity) {
    console << "A problem occured while " << activity
            << ".  The operation was not carried out due to errors or no data (note that in certain cases no "
               "data is normal).  Check log for more details and information for bug report submission."
            << '\n';
    ++saveStore.problemCount;
}

}  // namespace vk
