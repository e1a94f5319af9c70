/*
 * Builds the game that the station tests run in: a scripted terminal, scripted rolls and a fixed
 * clock around a Game that reads a small catalog database. The first harness sets off the making
 * of that database in a scratch folder; later harnesses in the same process share its files, while
 * each has a terminal and a game of its own. The remaining helpers count printed text, build the
 * player a ship and hand out a station with set values.
 */
#include "station/StationHarness.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "model/Ship.h"
#include "station/StationCatalog.h"

namespace vk::test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before sqlite3_free, because the message text belongs to SQLite and is gone
        // afterwards.
        std::string what = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("station fixture: " + what);
    }
}

void fillFixture(const DataFiles& files) {
    sqlite3* db = nullptr;
    if (sqlite3_open(files.gameData.c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and that handle has to be
        // closed too.
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + files.gameData);
    }
    const std::string source = VK_SOURCE_DIR;
    // The schema goes first, since the fixture's rows need its tables.
    run(db, readFile(source + "/content/00_schema.sql"));
    run(db, readFile(source + "/tests/station/station_fixture.sql"));
    sqlite3_close(db);
}

// The fixture's scratch folder, made once per test program and removed when
// the program ends (every test runs as a program of its own, so a folder
// left behind each time would fill the system's scratch folder).
class Fixture {
public:
    Fixture() : folder_((std::filesystem::temp_directory_path() / "vk_station_XXXXXX").string()) {
        // mkdtemp writes the real name over the X's in folder_, so the data paths can be formed
        // only after it.
        if (mkdtemp(folder_.data()) == nullptr) throw std::runtime_error("cannot make " + folder_);
        files_ = DataFiles::inFolder(folder_);
        fillFixture(files_);
    }
    ~Fixture() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    const DataFiles& files() const { return files_; }

private:
    std::string folder_;
    DataFiles files_;
};

}  // namespace

const DataFiles& stationFixtureFiles() {
    static const Fixture fixture;
    return fixture.files();
}

StationHarness::StationHarness(std::string input, std::vector<int> rolls)
    : terminal(std::move(input)),
      console(terminal),
      random(std::move(rolls)),
      clock(0),
      game(console, random, clock, stationFixtureFiles()) {}

int StationHarness::count(const std::string& text) const {
    const std::string all = transcript();
    int n = 0;
    // The search resumes behind the whole match, so overlapping matches count once: "aa" occurs
    // once in "aaa".
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
    return n;
}

void StationHarness::giveShip(int shipId) {
    buildShip(game.player, stationDatabase(game), shipId);
    game.player.Max_Weapon_Spreads = kNewShipMaxWeaponSpreads;
}

Station StationHarness::freshStation(float costMultiplier, const std::string& affiliation) {
    Station station;
    station.ID = 0;
    station.Name = "Tessaly";
    station.Disposition = "Neutral";
    station.Affiliation = affiliation;
    station.TLevel = 3;
    station.SLevel = 4;
    station.Cost_Multiplier = costMultiplier;
    return station;
}

}  // namespace vk::test
