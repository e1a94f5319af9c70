// Whole sessions played on a watched screen (a player at a terminal) against
// the same sessions through a pipe: the screen gets the pipe's transcript
// plus a pause before every clear that would wipe "That is not a valid
// option." unread, and nothing else; and the station list fits an 80x24
// screen with its heading and "0) Cancel".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/FuzzSession.h"
#include "game/Game.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "shell/MainLoop.h"
#include "support/TestGame.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

struct Played {
    std::string transcript;
    std::vector<std::size_t> reads;
    std::string invalidChoiceText;  // message 5 of the content
    int pages = 0;                  // waits under "-- more --"
};

Played play(std::uint32_t seed, const std::string& input, std::optional<ScreenSize> screen,
            Rules rules = Rules::written()) {
    test::ScratchFolder folder;
    fs::copy_file(VK_CONTENT_DB, folder.path() / "vkDatabase.sqlite");
    ScriptedTerminal terminal(input, screen);
    Console console(terminal);
    LcgRandom random(seed);
    FixedClock clock(static_cast<std::time_t>(seed));
    Game game(console, random, clock, DataFiles::inFolder(folder.path().string()), rules);
    runGame(game, standardSteps());
    return {terminal.transcript(), terminal.readPositions(), game.data.messages.text(kInvalidChoiceMessage),
            terminal.pages()};
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where the piped transcript needs a pause for the player: before every
// clear that follows a line of message 5 with no read and no pause between.
std::vector<std::size_t> unreadNoticeClears(const Played& piped) {
    enum Kind { Notice, Read, Marker };
    std::vector<std::pair<std::size_t, Kind>> events;
    const std::string& text = piped.transcript;
    const std::string line = piped.invalidChoiceText + "\n";
    // (A list that prints no line break after its prompt has the notice
    // right after the prompt.)
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        events.push_back({at + line.size(), Notice});
    for (std::size_t at : piped.reads) events.push_back({at, Read});
    for (const char* marker : {ScriptedTerminal::kClearMarker, ScriptedTerminal::kPauseMarker})
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
            events.push_back({at, Marker});
    // At one position a notice that ended there came first, then a read, then a marker.
    std::stable_sort(events.begin(), events.end());
    std::vector<std::size_t> clears;
    bool unread = false;
    for (const auto& [at, kind] : events) {
        if (kind == Notice) unread = true;
        if (kind == Read) unread = false;
        if (kind == Marker) {
            if (unread && text.compare(at, 6, ScriptedTerminal::kClearMarker) == 0) clears.push_back(at);
            unread = false;
        }
    }
    return clears;
}

// Empty when the transcripts agree; otherwise the first line that differs.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream want(expected), got(actual);
    std::string wantLine, gotLine;
    for (int number = 1;; ++number) {
        const bool moreWanted = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        if (!moreWanted && !moreGot) return "";
        if (moreWanted != moreGot || wantLine != gotLine)
            return "line " + std::to_string(number) + ": expected \"" + (moreWanted ? wantLine : "(end)") +
                   "\", got \"" + (moreGot ? gotLine : "(end)") + "\"";
    }
}

struct SessionInput {
    std::string name;
    std::uint32_t seed;
    std::string input;
};

std::vector<SessionInput> sessions(std::uint32_t fuzzSeeds = 24) {
    std::vector<SessionInput> all;
    const fs::path golden = fs::path(VK_SOURCE_DIR) / "tests" / "golden";
    const std::pair<const char*, std::uint32_t> kept[] = {
        {"new_game_battle", 3}, {"station_purchase", 67}, {"continue_game", 5}};
    for (const auto& [name, seed] : kept) all.push_back({name, seed, readFile(golden / (std::string(name) + ".input"))});
    // Random input wanders into menus the kept sessions never open.
    for (std::uint32_t seed = 0; seed < fuzzSeeds; ++seed)
        all.push_back({"fuzz seed " + std::to_string(seed), seed, fuzz::makeInput(seed, 4096)});
    return all;
}

TEST(WatchedScreenTest, OnlyAPauseBeforeEachClearOfAnUnreadNoticeIsAdded) {
    std::size_t added = 0;
    for (const SessionInput& session : sessions()) {
        const Played piped = play(session.seed, session.input, std::nullopt);
        const Played watched = play(session.seed, session.input, ScreenSize{500, 500});
        std::string expected = piped.transcript;
        const std::vector<std::size_t> clears = unreadNoticeClears(piped);
        for (auto at = clears.rbegin(); at != clears.rend(); ++at)
            expected.insert(*at, ScriptedTerminal::kPauseMarker);
        added += clears.size();
        EXPECT_EQ(firstDifference(expected, watched.transcript), "") << session.name;
        EXPECT_TRUE(unreadNoticeClears(watched).empty()) << session.name;
    }
    // The sessions do meet invalid choices followed by a clear.
    EXPECT_GE(added, 50u) << added;
}

// Input that ends at a prompt leaves the prompt's line open; on a screen
// the game ends that line, so the shell's prompt starts on a line of its
// own. Through a pipe the transcript is what the game printed, and a game
// that ends through Quit (its pause ends the line) gets nothing added.
TEST(WatchedScreenTest, TheGameEndsItsLastLineOnAScreenOnly) {
    const std::string newGame = "1\nAlice\n5\n3\n33\n102\n";
    const struct {
        const char* what;
        std::string input;
        const char* pipedEnd;
        const char* watchedEnd;
    } cases[] = {
        {"input ends at the start menu", "", "> ", "> \n"},
        {"input ends at the name prompt", "1\n", "> ", "> \n"},
        {"input ends at the game menu", newGame, "> ", "> \n"},
        {"the game quits", newGame + "7\n", "<PAUSE>\n", "<PAUSE>\n"},
    };
    for (const auto& c : cases) {
        const std::string piped = play(7, c.input, std::nullopt).transcript;
        const std::string watched = play(7, c.input, ScreenSize{24, 80}).transcript;
        const std::string pipedEnd = c.pipedEnd, watchedEnd = c.watchedEnd;
        ASSERT_GE(piped.size(), pipedEnd.size()) << c.what;
        EXPECT_EQ(piped.substr(piped.size() - pipedEnd.size()), pipedEnd) << c.what;
        EXPECT_EQ(watched, piped.substr(0, piped.size() - pipedEnd.size()) + watchedEnd) << c.what;
    }
}

std::string withoutPageMarkers(std::string text) {
    const std::string marker = ScriptedTerminal::kMoreMarker;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.erase(at, marker.size());
    return text;
}

// The text with each destination list (from its heading to its prompt) left
// out: a short screen sets the lists in columns.
std::string withoutDestinationLists(std::string text) {
    const std::string heading = "Please choose one of the following ";
    for (std::size_t at = text.find(heading); at != std::string::npos; at = text.find(heading, at + 1)) {
        const std::size_t prompt = text.find("\n>", at);
        if (prompt == std::string::npos) break;
        text.erase(at, prompt - at);
    }
    return text;
}

// The screen rows a stretch of text takes on a screen `columns` wide (tabs
// to the next column of eight, stopping at the last column).
int rowsOf(const std::string& text, int columns) {
    int rows = 1, column = 0;
    for (char c : text) {
        if (c == '\n') {
            ++rows;
            column = 0;
            continue;
        }
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        if (column >= columns) {
            ++rows;
            column = 0;
        }
        column = c == '\t' ? std::min((column / 8 + 1) * 8, columns - 1) : column + 1;
    }
    return rows;
}

// On an 80x24 screen, whole sessions lose nothing to the pages: the text is
// that of a screen too tall to page, and between any two moments the player
// has the screen to himself (a read, a pause, a clear or a page's key) no
// more than a screen's worth is written. Through a pipe nothing pages.
TEST(WatchedScreenTest, AScreenTallerThanTheTerminalWaitsForAKeyAndLosesNothing) {
    int pages = 0;
    for (const SessionInput& session : sessions(8)) {
        // As wide as the screen (combat lines break at its width), too tall to page.
        const Played tall = play(session.seed, session.input, ScreenSize{500, 80});
        const Played screen = play(session.seed, session.input, ScreenSize{24, 80});
        ASSERT_EQ(tall.pages, 0) << session.name;
        EXPECT_EQ(firstDifference(withoutDestinationLists(tall.transcript),
                                  withoutDestinationLists(withoutPageMarkers(screen.transcript))),
                  "")
            << session.name;
        pages += screen.pages;
        // The moments the player has the screen, in the paged transcript.
        std::vector<std::size_t> moments(screen.reads.begin(), screen.reads.end());
        for (const char* marker :
             {ScriptedTerminal::kClearMarker, ScriptedTerminal::kPauseMarker, ScriptedTerminal::kMoreMarker}) {
            const std::string text = marker;
            for (std::size_t at = screen.transcript.find(text); at != std::string::npos;
                 at = screen.transcript.find(text, at + 1)) {
                moments.push_back(at);
                moments.push_back(at + text.size());
            }
        }
        moments.push_back(0);
        moments.push_back(screen.transcript.size());
        std::sort(moments.begin(), moments.end());
        for (std::size_t i = 1; i < moments.size(); ++i) {
            const std::string stretch = screen.transcript.substr(moments[i - 1], moments[i] - moments[i - 1]);
            if (stretch.empty() || stretch == ScriptedTerminal::kMoreMarker ||
                stretch == ScriptedTerminal::kClearMarker || stretch == ScriptedTerminal::kPauseMarker)
                continue;
            ASSERT_LE(rowsOf(stretch, 80), 24) << session.name << " at " << moments[i - 1] << ":\n" << stretch;
        }
        const Played piped = play(session.seed, session.input, std::nullopt);
        EXPECT_EQ(piped.pages, 0);
        EXPECT_EQ(piped.transcript.find(ScriptedTerminal::kMoreMarker), std::string::npos);
    }
    // The sessions do meet screens taller than 24 rows.
    EXPECT_GE(pages, 5) << pages;
}

// New game, then the station list (25 stations) on a screen of 24 rows.
TEST(WatchedScreenTest, TheStationListFitsAnEightyByTwentyFourScreen) {
    const std::string input = "1\nAlice\n5\n3\n33\n101\n2\n0\n";
    const Played piped = play(7, input, std::nullopt);
    const Played watched = play(7, input, ScreenSize{24, 80});
    const std::string heading = "Please choose one of the following stations to travel to:\n";
    const auto screenOf = [&](const std::string& transcript) {
        const std::size_t from = transcript.find(heading);
        const std::size_t to = transcript.find(">", from);
        EXPECT_NE(from, std::string::npos);
        EXPECT_NE(to, std::string::npos);
        return transcript.substr(from, to + 1 - from);
    };
    const std::string pipedList = screenOf(piped.transcript);
    const std::string watchedList = screenOf(watched.transcript);
    // Through a pipe: the heading, "0) Cancel", 25 lines and the prompt.
    EXPECT_EQ(std::count(pipedList.begin(), pipedList.end(), '\n'), 27);
    // On the screen: heading, "0) Cancel" and the prompt within 24 rows,
    // every station still listed, no line wider than the screen.
    EXPECT_LE(std::count(watchedList.begin(), watchedList.end(), '\n') + 1, 24);
    EXPECT_EQ(watchedList.rfind(heading + "0) Cancel\n", 0), 0u);
    std::istringstream lines(pipedList);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    for (int station = 1; station <= 25; ++station) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(watchedList.find(line), std::string::npos) << line;
    }
    std::istringstream shown(watchedList);
    while (std::getline(shown, line)) EXPECT_LE(line.size(), 80u) << line;
    // Everything after the list is the same, but for the line break that
    // ends the screen's last line when the input ends.
    const std::size_t pipedAfter = piped.transcript.find(pipedList) + pipedList.size();
    const std::size_t watchedAfter = watched.transcript.find(watchedList) + watchedList.size();
    EXPECT_EQ(watched.transcript.substr(watchedAfter), piped.transcript.substr(pipedAfter) + "\n");
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// The repair docks' welcome is wider than 80 columns. On a watched screen the
// career breaks it at a space, where the terminal would cut "depends" in
// two; the written rules and every pipe keep the line as written.
TEST(WatchedScreenTest, UnderTheCareerRulesALongLineBreaksAtASpaceOnAScreen) {
    const std::string input = "1\nAlice\n4\n6\n36\n105\n2\n5\ny\n1\n";
    const std::string whole =
        "Welcome to the repair docks. Our crews restore armor and hull; what you pay depends on your standing with "
        "the owners of this station.\n";
    const std::string broken =
        "Welcome to the repair docks. Our crews restore armor and hull; what you pay\n"
        "depends on your standing with the owners of this station.\n";
    struct Case {
        const char* what;
        bool career, screen;
        const std::string& expected;
    };
    const Case cases[] = {
        {"career on a screen", true, true, broken},
        {"career through a pipe", true, false, whole},
        {"written rules on a screen", false, true, whole},
    };
    for (const Case& c : cases) {
        // (With this seed the trip to the station is not intercepted.)
        const Played played = play(1, input, c.screen ? std::optional<ScreenSize>(ScreenSize{24, 80}) : std::nullopt,
                                   c.career ? Rules::careerRules() : Rules::written());
        EXPECT_NE(played.transcript.find(c.expected), std::string::npos) << c.what << "\n" << played.transcript;
    }
}

}  // namespace
}  // namespace vk
