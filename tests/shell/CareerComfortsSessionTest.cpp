// Whole sessions under the career rules, played through the replay entry:
// the status line above the game and station menus, the help at both menus,
// the question before quitting with unsaved changes, and the stations
// docked at listed first, also after the game was saved and continued.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/StatusLine.h"
#include "shell/Replay.h"
#include "support/TestGame.h"
#include "support/TextCount.h"

namespace vk {
namespace {

// A new captain: the Osprey with the first laser, missile and bomb.
constexpr const char* kNewGame = "1\nJack\n2\n1\n31\n102\n";
constexpr const char* kGameMenu = "1) Show planets within 50LY\n";
constexpr const char* kQuitQuestion = "Quit without saving? (y/n) ";

struct PlayFolder {
    PlayFolder() { std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite")); }
    std::string path() const { return folder.path().string(); }
    test::ScratchFolder folder;
};

using test::countOf;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool isStatusLine(const std::string& line) {
    return (line.rfind("Shields ", 0) == 0 || line.rfind("S/A/H ", 0) == 0) && line.size() <= kStatusLineWidth;
}

// How often a line is printed (the whole line, or with `prefix` a line that
// starts so), and how often a status line stands right above it.
std::pair<int, int> linesWithStatusAbove(const std::string& text, const std::string& line, bool prefix = false) {
    const std::vector<std::string> lines = linesOf(text);
    int shown = 0, withStatus = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (prefix ? lines[i].rfind(line, 0) != 0 : lines[i] != line) continue;
        ++shown;
        if (i > 0 && isStatusLine(lines[i - 1])) ++withStatus;
    }
    return {shown, withStatus};
}

// Where a session depends on what the trips meet, the seed is the first
// under which the session shows what the test needs, so the test does not
// hang on the random sequence of one seed.
std::uint32_t firstSeedWhere(const std::string& input, Rules rules,
                             const std::function<bool(const std::string&)>& wanted) {
    for (std::uint32_t seed = 1; seed < 200; ++seed) {
        PlayFolder play;
        if (wanted(replaySession(seed, input, play.path(), rules).transcript)) return seed;
    }
    ADD_FAILURE() << "no seed below 200 plays the session wanted";
    return 1;
}

bool docks(const std::string& text) { return text.find(" Station.\n") != std::string::npos; }

// The name of the first station docked at.
std::string dockedStation(const std::string& text) {
    const std::string welcome = "Welcome to ";
    const std::size_t at = text.find(welcome);
    if (at == std::string::npos) return {};
    const std::size_t end = text.find(" Station.\n", at);
    return text.substr(at + welcome.size(), end - at - welcome.size());
}

TEST(CareerSession, StatusLineAndHelpAtTheGameAndStationMenus) {
    const std::string input = std::string(kNewGame) + "h\n?\n2\n1\ny\nh\n8\n7\ny\n";
    const std::uint32_t seed = firstSeedWhere(input, Rules::careerRules(), docks);
    PlayFolder play;
    const std::string text = replaySession(seed, input, play.path(), Rules::careerRules()).transcript;

    // Both menus always come under a status line; the first one shows the
    // new captain's resources and rank.
    // The game menu: at the start, after each help, after the departure.
    const auto [menus, menusWithStatus] = linesWithStatusAbove(text, "1) Show planets within 50LY");
    EXPECT_EQ(menus, 4) << text;
    EXPECT_EQ(menusWithStatus, menus) << text;
    const auto [stations, stationsWithStatus] = linesWithStatusAbove(text, "Welcome to ", true);
    EXPECT_EQ(stations, 2) << text;
    EXPECT_EQ(stationsWithStatus, stations) << text;
    EXPECT_NE(text.find("Xarn 200  Draconic 200  Private  XP to next 4,599\n" + std::string(kGameMenu)), std::string::npos)
        << text;

    // Help twice at the game menu, once at the station menu, each read and
    // paused, then the menu again; none counts as a choice.
    EXPECT_EQ(countOf(text, "Help: the game menu\n"), 2) << text;
    EXPECT_EQ(countOf(text, "Help: the station menu\n"), 1) << text;
    EXPECT_EQ(countOf(text, "h) Help\n"), 4 + 2) << text;
    EXPECT_EQ(text.find("That is not a valid option."), std::string::npos) << text;
    EXPECT_EQ(text.find("Please choose how you want to proceed:"), std::string::npos)
        << "help must not open the repair docks\n" << text;
    EXPECT_EQ(countOf(text, "Please choose one of the following planets"), 0) << text;
    for (const char* help : {"Help: the game menu\n", "Help: the station menu\n"}) {
        const std::size_t at = text.find(help);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = text.find("<PAUSE>\n<CLS>\n", at);
        ASSERT_NE(end, std::string::npos) << help;
        for (const std::string& line : linesOf(text.substr(at, end - at)))
            EXPECT_LE(line.size(), 80u) << line;
        EXPECT_TRUE(isStatusLine(linesOf(text.substr(end + 14)).front())) << help;
    }
}

TEST(CareerSession, WrittenRulesShowNeitherStatusLineNorHelp) {
    PlayFolder play;
    // "h" is no choice there: message 5, then the planet list (cancelled).
    const std::string text =
        replaySession(3, std::string(kNewGame) + "h\n0\n7\n", play.path(), Rules::written()).transcript;
    const auto [menus, menusWithStatus] = linesWithStatusAbove(text, "1) Show planets within 50LY");
    EXPECT_EQ(menus, 2) << text;
    EXPECT_EQ(menusWithStatus, 0) << text;
    EXPECT_EQ(text.find("h) Help"), std::string::npos) << text;
    EXPECT_EQ(text.find("Help:"), std::string::npos) << text;
    EXPECT_NE(text.find("That is not a valid option.\n<CLS>\nPlease choose one of the following planets"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(kQuitQuestion), std::string::npos) << text;
}

// Quit asks only when the game holds something that no save keeps; a "no"
// returns to the game menu.
TEST(CareerSession, QuitAsksOnlyWithChangesSinceTheLastSaveOrLoad) {
    struct Case {
        const char* what;
        std::string input;
        bool career;
        int questions;
    };
    const Case cases[] = {
        {"a new game never saved, kept once", std::string(kNewGame) + "7\nn\n7\ny\n", true, 2},
        {"a new game just saved", std::string(kNewGame) + "5\n7\n", true, 0},
        {"saved, then loaded", std::string(kNewGame) + "5\n6\n7\n", true, 0},
        {"a docking after the save", std::string(kNewGame) + "5\n2\n1\ny\n8\n7\ny\n", true, 1},
        {"the written rules", std::string(kNewGame) + "7\n", false, 0},
    };
    for (const Case& c : cases) {
        const Rules rules = c.career ? Rules::careerRules() : Rules::written();
        const std::uint32_t seed = firstSeedWhere(c.input, rules, [&](const std::string& text) {
            return c.input.find("2\n1\ny\n") == std::string::npos || docks(text);
        });
        PlayFolder play;
        const std::string text = replaySession(seed, c.input, play.path(), rules).transcript;
        EXPECT_EQ(countOf(text, kQuitQuestion), c.questions) << c.what << "\n" << text;
        // The game ended through Quit (its pause), not through the end of
        // the input; after a "no" the game menu came back.
        EXPECT_GE(text.size(), 8u);
        EXPECT_EQ(text.substr(text.size() - 8), "<PAUSE>\n") << c.what << "\n" << text;
        if (c.questions == 2) {
            const std::size_t asked = text.find(kQuitQuestion);
            const std::vector<std::string> after = linesOf(text.substr(asked + std::string(kQuitQuestion).size()));
            ASSERT_GE(after.size(), 3u) << text;
            EXPECT_EQ(after[0], "") << text;  // the answer's line
            EXPECT_TRUE(isStatusLine(after[1])) << text;
            EXPECT_EQ(after[2] + "\n", kGameMenu) << text;
        }
    }
}

// Input that ends during a game saves nothing. Under the career rules a
// game with changes since the last save or load says so in one line after
// the open prompt; a game just saved, the start menu and the written rules
// end as the input does.
TEST(CareerSession, EndOfInputWithUnsavedChangesSaysTheGameEndedUnsaved) {
    const std::string said = "\nInput ended: the game ends without saving.\n";
    const struct {
        const char* what;
        std::string input;
        bool career;
        bool says;
    } cases[] = {
        {"a new game never saved", kNewGame, true, true},
        {"at the quit question", std::string(kNewGame) + "7\n", true, true},
        {"a new game just saved", std::string(kNewGame) + "5\n", true, false},
        {"saved, then a station list", std::string(kNewGame) + "5\n2\n", true, false},
        {"at the start menu", "", true, false},
        {"at the name prompt", "1\n", true, false},
        {"the written rules, never saved", kNewGame, false, false},
    };
    for (const auto& c : cases) {
        const Rules rules = c.career ? Rules::careerRules() : Rules::written();
        PlayFolder play;
        const ReplayResult result = replaySession(1, c.input, play.path(), rules);
        const std::string& text = result.transcript;
        EXPECT_EQ(result.status, 0) << c.what;
        EXPECT_EQ(countOf(text, "Input ended"), c.says ? 1 : 0) << c.what << "\n" << text;
        if (c.says) {
            ASSERT_GE(text.size(), said.size()) << c.what;
            EXPECT_EQ(text.substr(text.size() - said.size()), said) << c.what << "\n" << text;
        }
    }
}

// A station docked at and saved comes first in the list of the next run of
// the program, marked as visited; quitting right after the continue asks
// nothing, because nothing has changed since the load.
TEST(CareerSession, ADockedStationLeadsTheListAfterSaveAndContinue) {
    const std::string first = std::string(kNewGame) + "2\n1\ny\n8\n5\n7\n";
    const std::uint32_t seed = firstSeedWhere(first, Rules::careerRules(), docks);
    PlayFolder play;
    const std::string played = replaySession(seed, first, play.path(), Rules::careerRules()).transcript;
    const std::string station = dockedStation(played);
    ASSERT_FALSE(station.empty()) << played;
    EXPECT_EQ(played.find(kQuitQuestion), std::string::npos) << "saved before quitting\n" << played;

    // Continue, then quit: no question, and the game ends there.
    const std::string later = replaySession(seed + 1, "2\n7\n", play.path(), Rules::careerRules()).transcript;
    EXPECT_EQ(later.find(kQuitQuestion), std::string::npos) << later;
    EXPECT_EQ(later.substr(later.size() - 8), "<PAUSE>\n") << later;

    // Continue, the station list (cancelled), quit.
    const std::string listed =
        replaySession(seed + 2, "2\n2\n0\n7\n", play.path(), Rules::careerRules()).transcript;
    const std::size_t entry = listed.find("0) Cancel\n1) " + station + ": ");
    ASSERT_NE(entry, std::string::npos) << station << "\n" << listed;
    const std::size_t entryEnd = listed.find('\n', entry + 10);
    const std::string mark = " (visited; nothing stored)";
    EXPECT_EQ(listed.substr(entryEnd - mark.size(), mark.size()), mark) << listed;
    EXPECT_EQ(countOf(listed, "(visited"), 1) << listed;
}

}  // namespace
}  // namespace vk
