// The hostile-file round: the built content database and a real save, each
// changed the way a careless editor, a broken disk or a hostile tester
// changes a file (a cell set to a huge, negative, infinite, text or NULL
// value, rows deleted, a table emptied or dropped, bytes overwritten, a page
// zeroed, the file cut short), then played. Content the start-up check
// refuses counts as handled; content it accepts, and every changed save
// (continued from the start menu), must play to the end of its input as
// the fuzz round's sessions do.
//
// A change is written down as a recipe (the file it changes, the session's
// input, and each change as a line) before it is played, in
// tests/fuzz/regressions/, and removed again once it played soundly; so a
// recipe that crashes the process, hangs it or fails stays there, and
// `HostileFileRegressions` replays every kept recipe.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSession.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "shell/ContentRequirements.h"
#include "shell/MainLoop.h"
#include "game/Game.h"

namespace vk::fuzz {
namespace {

namespace fs = std::filesystem;

// A scratch folder removed again at the end.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "vk-hostile-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

// The answers that start a new game (name, ship, three weapons), so the
// random input after them plays in the world the content made.
constexpr const char* kNewGame = "1\nTester\n5\n1\n31\n102\n";

// A real save: a new game of the built content under `rules`, saved from
// the game menu (a career save holds the captain's record besides).
std::string makeBaseSave(const Scratch& scratch, const Rules& rules) {
    const std::string folder = scratch.file(rules.set == RuleSet::Career ? "career-base" : "base");
    fs::create_directories(folder);
    fs::copy_file(VK_CONTENT_DB, folder + "/vkDatabase.sqlite");
    ScriptedTerminal terminal(std::string(kNewGame) + "5\n7\n");
    Console console(terminal);
    LcgRandom random(4711);
    FixedClock clock(1700000000);
    {
        Game game(console, random, clock, DataFiles::inFolder(folder));
        game.rules = rules;
        runGame(game, standardSteps());
    }
    return folder + "/vkSave.sqlite";
}

// The base saves of both rule sets, made once the first is needed.
struct BaseSaves {
    explicit BaseSaves(const Scratch& scratch) : scratch_(scratch) {}
    const std::string& of(bool career) {
        std::string& save = career ? career_ : written_;
        if (save.empty()) save = makeBaseSave(scratch_, career ? Rules::careerRules() : Rules::written());
        return save;
    }

private:
    const Scratch& scratch_;
    std::string written_;
    std::string career_;
};

enum class Base { Content, Save };

struct Recipe {
    Base base = Base::Content;
    bool career = false;  // played under the career rules (a save: a career save)
    std::uint32_t seed = 0;
    std::string input;
    std::vector<std::string> changes;  // "sql ...", "bytes OFFSET HEX", "zero PAGE", "truncate LENGTH"
};

std::string hex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += kDigits[c >> 4];
        text += kDigits[c & 15];
    }
    return text;
}

std::string unhex(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string recipeText(const Recipe& r) {
    std::ostringstream text;
    text << "base " << (r.base == Base::Content ? "content" : "save") << "\n";
    if (r.career) text << "rules career\n";
    text << "seed " << r.seed << "\ninput " << hex(r.input) << "\n";
    for (const std::string& change : r.changes) text << change << "\n";
    return text.str();
}

Recipe parseRecipe(const std::string& text) {
    Recipe r;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("base ", 0) == 0) r.base = line.substr(5) == "save" ? Base::Save : Base::Content;
        else if (line == "rules career") r.career = true;
        else if (line.rfind("seed ", 0) == 0) r.seed = static_cast<std::uint32_t>(std::stoul(line.substr(5)));
        else if (line.rfind("input ", 0) == 0) r.input = unhex(line.substr(6));
        else if (!line.empty() && line[0] != '#') r.changes.push_back(line);
    }
    return r;
}

// Tables and columns of a database file, for making changes that hit them.
struct Shape {
    struct Table {
        std::string name;
        std::vector<std::string> columns;
        long long rows = 0;
    };
    std::vector<Table> tables;
    long long bytes = 0;
};

Shape shapeOf(const std::string& path) {
    Shape shape;
    shape.bytes = static_cast<long long>(fs::file_size(path));
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "Select name From sqlite_master Where type = 'table' Order By name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) shape.tables.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), {}, 0});
    sqlite3_finalize(st);
    for (Shape::Table& t : shape.tables) {
        sqlite3_prepare_v2(db, ("Select * From \"" + t.name + "\" Limit 0").c_str(), -1, &st, nullptr);
        for (int c = 0; c < sqlite3_column_count(st); ++c) t.columns.emplace_back(sqlite3_column_name(st, c));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, ("Select Count(*) From \"" + t.name + "\"").c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) t.rows = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return shape;
}

// The values a cell is set to.
constexpr const char* kHostileValues[] = {
    "2147483647", "-2147483648", "2147483648", "9223372036854775807", "-1", "0", "1e10", "-1e10", "1e999",
    "-1e999", "'x'", "NULL", "X'00FF'", "''", "99999", "100", "101", "3.5", "-0.5", "1000000000"};

Recipe makeRecipe(Base base, bool career, std::uint32_t seed, const Shape& shape) {
    std::mt19937 random(seed);
    auto below = [&random](long long n) { return n <= 0 ? 0LL : static_cast<long long>(random() % static_cast<unsigned>(n)); };
    Recipe r;
    r.base = base;
    r.career = career;
    r.seed = seed;
    r.input = (base == Base::Content ? std::string(kNewGame) : std::string("2\n")) + makeInput(seed, 1024);
    const int changes = 1 + static_cast<int>(below(3));
    for (int i = 0; i < changes && !shape.tables.empty(); ++i) {
        const Shape::Table& t = shape.tables[static_cast<std::size_t>(below(static_cast<long long>(shape.tables.size())))];
        const long long kind = below(100);
        const std::string row = "(Select rowid From \"" + t.name + "\" Order By rowid Limit 1 Offset " +
                                std::to_string(below(t.rows)) + ")";
        if (kind < 60 && !t.columns.empty()) {
            const std::string& column = t.columns[static_cast<std::size_t>(below(static_cast<long long>(t.columns.size())))];
            const char* value = kHostileValues[below(sizeof kHostileValues / sizeof kHostileValues[0])];
            const bool everyRow = below(5) == 0;
            r.changes.push_back("sql Update \"" + t.name + "\" Set \"" + column + "\" = " + value +
                                (everyRow ? std::string() : " Where rowid = " + row));
        } else if (kind < 72) {
            r.changes.push_back("sql Delete From \"" + t.name + "\" Where rowid = " + row);
        } else if (kind < 76) {
            r.changes.push_back("sql Delete From \"" + t.name + "\"");
        } else if (kind < 78) {
            r.changes.push_back("sql Drop Table \"" + t.name + "\"");
        } else if (kind < 90) {
            std::string bytes;
            for (long long n = 1 + below(8); n > 0; --n) bytes += static_cast<char>(random() % 256);
            r.changes.push_back("bytes " + std::to_string(below(shape.bytes)) + " " + hex(bytes));
        } else if (kind < 96) {
            r.changes.push_back("zero " + std::to_string(1 + below(shape.bytes / 4096)));
        } else {
            r.changes.push_back("truncate " + std::to_string(below(shape.bytes)));
        }
    }
    return r;
}

// Applies the recipe's changes to `path`; a change SQLite refuses is left out.
void applyChanges(const Recipe& r, const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    for (const std::string& change : r.changes)
        if (change.rfind("sql ", 0) == 0) sqlite3_exec(db, change.substr(4).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    for (const std::string& change : r.changes) {
        std::istringstream words(change);
        std::string kind;
        words >> kind;
        if (kind == "bytes") {
            long long offset = 0;
            std::string bytes;
            words >> offset >> bytes;
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(offset);
            const std::string raw = unhex(bytes);
            file.write(raw.data(), static_cast<std::streamsize>(raw.size()));
        } else if (kind == "zero") {
            long long page = 0;
            words >> page;
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp((page - 1) * 4096);
            file.write(std::string(4096, '\0').data(), 4096);
        } else if (kind == "truncate") {
            long long length = 0;
            words >> length;
            fs::resize_file(path, static_cast<std::uintmax_t>(length));
        }
    }
}

// Plays one recipe; expects what every fuzz session must do.
void play(const Recipe& r, BaseSaves& baseSaves, const std::string& label) {
    Scratch scratch;
    const std::string changed = scratch.file(r.base == Base::Content ? "vkDatabase.sqlite" : "vkSave.sqlite");
    fs::copy_file(r.base == Base::Content ? std::string(VK_CONTENT_DB) : baseSaves.of(r.career), changed);
    applyChanges(r, changed);
    const std::string content = r.base == Base::Content ? changed : std::string(VK_CONTENT_DB);
    if (r.base == Base::Content) {
        // The game refuses content its check refuses, in one line.
        const std::string problem = startUpProblem(DataFiles::inFolder(scratch.path()));
        if (!problem.empty()) {
            EXPECT_EQ(problem.find('\n'), std::string::npos) << label << ": " << problem;
            return;
        }
    }
    const SessionResult result =
        runSession(r.input, r.seed, content, r.career ? Rules::careerRules() : Rules::written(),
                   r.base == Base::Save ? changed : std::string());
    EXPECT_EQ(result.status, 0) << label;
    EXPECT_FALSE(result.outputRunaway) << label;
    EXPECT_LE(result.reads, static_cast<long>(r.input.size()) + 1) << label;
}

std::string regressionFolder() { return std::string(VK_SOURCE_DIR) + "/tests/fuzz/regressions"; }

#ifndef VK_HOSTILE_DEFAULT_FILES
#define VK_HOSTILE_DEFAULT_FILES 12
#endif

// The round: VK_HOSTILE_FILES recipes of each base (by default a few), or
// as many as fit in VK_HOSTILE_SECONDS (the long round of `make fuzz`).
TEST(HostileFileRound, ChangedContentAndSavesAreRefusedOrPlaySoundly) {
    long files = VK_HOSTILE_DEFAULT_FILES;
    double seconds = 0;
    if (const char* limit = std::getenv("VK_HOSTILE_SECONDS")) {
        seconds = std::atof(limit);
        files = 100000000;
    }
    if (const char* count = std::getenv("VK_HOSTILE_FILES")) files = std::atol(count);
    std::uint32_t firstSeed = 70000001;
    if (const char* seed = std::getenv("VK_HOSTILE_FIRST_SEED")) firstSeed = static_cast<std::uint32_t>(std::atol(seed));

    Scratch scratch;
    BaseSaves baseSaves(scratch);
    ASSERT_TRUE(fs::exists(baseSaves.of(false)));
    ASSERT_TRUE(fs::exists(baseSaves.of(true)));
    // The content under the written rules, a save of each rule set played
    // under its rules.
    struct Kind {
        Base base;
        bool career;
        const char* name;
        Shape shape;
    };
    const Kind kinds[] = {{Base::Content, false, "content-", shapeOf(VK_CONTENT_DB)},
                          {Base::Save, false, "save-", shapeOf(baseSaves.of(false))},
                          {Base::Save, true, "career-save-", shapeOf(baseSaves.of(true))}};
    // Each save keeps the rule set it was played under.
    auto rulesOf = [](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        std::string rules;
        sqlite3_prepare_v2(db, "Select Flag_Value From Save_Flags Where Flag_Name = 'Rules'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr)
            rules = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rules;
    };
    ASSERT_EQ(rulesOf(baseSaves.of(true)), "career");
    ASSERT_NE(rulesOf(baseSaves.of(false)), "career");
    const auto start = std::chrono::steady_clock::now();
    long played = 0;
    for (long i = 0; i < files; ++i) {
        if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        for (const Kind& kind : kinds) {
            const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(i);
            const Recipe recipe = makeRecipe(kind.base, kind.career, seed, kind.shape);
            const std::string name = std::string("hostile-") + kind.name + std::to_string(seed) + ".recipe";
            // Written before it is played, so a crash or a hang keeps it. A
            // recipe of the same name kept from an earlier round stays.
            const std::string kept = regressionFolder() + "/" + name;
            const bool keptBefore = fs::exists(kept);
            if (!keptBefore) std::ofstream(kept) << recipeText(recipe);
            play(recipe, baseSaves, name);
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "kept the failing recipe as " << kept;
                return;
            }
            if (!keptBefore) fs::remove(kept);
            ++played;
        }
    }
    std::cout << "hostile files: " << played << " files played" << std::endl;
    EXPECT_GT(played, 0);
}

// Recipes that once failed stay in the suite.
TEST(HostileFileRegressions, KeptRecipesStaySound) {
    Scratch scratch;
    BaseSaves baseSaves(scratch);
    for (const auto& entry : fs::directory_iterator(regressionFolder())) {
        if (entry.path().extension() != ".recipe") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        play(parseRecipe(text.str()), baseSaves, entry.path().filename().string());
    }
}

// A recipe reads back as it was written, and its changes reach the file.
TEST(HostileFileRecipes, ReadBackAndApplyAsWritten) {
    Recipe r;
    r.base = Base::Save;
    r.career = true;
    r.seed = 12;
    r.input = std::string("2\n\0\xff", 4);
    r.changes = {"sql Update Ship_Data Set LB = 1000000000 Where ID = 1", "bytes 100 00ff", "truncate 8192"};
    const Recipe back = parseRecipe(recipeText(r));
    EXPECT_EQ(back.base, Base::Save);
    EXPECT_TRUE(back.career);
    EXPECT_FALSE(parseRecipe("base save\nseed 3\n").career);
    EXPECT_EQ(back.seed, 12u);
    EXPECT_EQ(back.input, r.input);
    EXPECT_TRUE(back.changes == r.changes);

    Scratch scratch;
    const std::string path = scratch.file("vkDatabase.sqlite");
    fs::copy_file(VK_CONTENT_DB, path);
    Recipe sql;
    sql.changes = {"sql Update Ship_Data Set LB = 1000000000 Where ID = 1"};
    applyChanges(sql, path);
    EXPECT_NE(startUpProblem(DataFiles::inFolder(scratch.path())).find("column LB, holds 1000000000"),
              std::string::npos);
    Recipe cut;
    cut.changes = {"truncate 8192"};
    applyChanges(cut, path);
    EXPECT_EQ(fs::file_size(path), 8192u);
}

}  // namespace
}  // namespace vk::fuzz
