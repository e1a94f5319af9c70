// Golden transcripts: whole sessions replayed from the start menu with a fixed
// seed and scripted input, compared line by line with the transcripts kept in
// tests/golden/. Sessions listed in tests/golden/sessions.txt with a third
// word run in the folder that the named earlier session left behind, so a
// saved game can be continued; a session marked --career starts under the
// career rules, as `vkreplay --career` starts it. VK_UPDATE_GOLDEN=1 rewrites
// the expected files instead of comparing (see tests/golden/README.md).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/Replay.h"
#include "support/TestGame.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGoldenDir = fs::path(VK_SOURCE_DIR) / "tests" / "golden";

struct GoldenSession {
    std::string name;
    std::uint32_t seed = 0;
    std::string after;  // the session whose folder this one continues in; empty for a fresh folder
    bool career = false;  // started with --career
};

// Sessions that share one play folder, in the order they run.
struct GoldenChain {
    std::vector<GoldenSession> sessions;
    std::string error;  // why the list of sessions could not be read
};

// Names the chain in test output instead of dumping its bytes.
void PrintTo(const GoldenChain& chain, std::ostream* out) {
    for (const GoldenSession& session : chain.sessions)
        *out << session.name << " (seed " << session.seed << (session.career ? ", career" : "") << ") ";
}

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::stringstream buffer;
    buffer << file.rdbuf();
    return buffer.str();
}

std::vector<GoldenChain> readChains() {
    std::vector<GoldenChain> chains;
    std::map<std::string, std::size_t> chainOf;
    std::istringstream manifest(readFile(kGoldenDir / "sessions.txt"));
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream words(line);
        GoldenSession session;
        if (!(words >> session.name) || session.name[0] == '#') continue;
        unsigned long seed = 0;
        if (!(words >> seed)) throw std::runtime_error("sessions.txt: no seed for " + session.name);
        session.seed = static_cast<std::uint32_t>(seed);
        std::string word;
        while (words >> word) {
            if (word == "--career") {
                session.career = true;
            } else if (word.rfind("--", 0) == 0) {
                throw std::runtime_error("sessions.txt: unknown option " + word + " for " + session.name);
            } else if (session.after.empty()) {
                session.after = word;
            } else {
                throw std::runtime_error("sessions.txt: " + session.name + " has more than one earlier session");
            }
        }
        std::size_t chain = chains.size();
        if (session.after.empty()) {
            chains.emplace_back();
        } else {
            auto found = chainOf.find(session.after);
            if (found == chainOf.end())
                throw std::runtime_error("sessions.txt: " + session.name + " continues " + session.after +
                                         ", which is not listed before it");
            chain = found->second;
        }
        chainOf[session.name] = chain;
        chains[chain].sessions.push_back(session);
    }
    return chains;
}

// A broken list of sessions fails one test instead of the whole test binary.
std::vector<GoldenChain> loadChains() {
    try {
        return readChains();
    } catch (const std::exception& error) {
        GoldenChain broken;
        broken.sessions.push_back({"sessions_txt", 0, "", false});
        broken.error = error.what();
        return {broken};
    }
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    if (!text.empty() && text.back() != '\n') lines.back() += "<no line break at the end>";
    return lines;
}

// Empty when the texts agree; otherwise names the first line that differs.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::vector<std::string> want = splitLines(expected);
    std::vector<std::string> got = splitLines(actual);
    for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
        std::string wantLine = i < want.size() ? "\"" + want[i] + "\"" : "(end of transcript)";
        std::string gotLine = i < got.size() ? "\"" + got[i] + "\"" : "(end of transcript)";
        if (wantLine != gotLine)
            return "first difference at line " + std::to_string(i + 1) + "\n  expected: " + wantLine +
                   "\n  actual:   " + gotLine;
    }
    return "";
}

bool updating() {
    const char* update = std::getenv("VK_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

class GoldenTranscriptTest : public ::testing::TestWithParam<GoldenChain> {};

TEST_P(GoldenTranscriptTest, ReplayMatchesTheKeptTranscript) {
    ASSERT_EQ(GetParam().error, "");
    vk::test::ScratchFolder folder;
    fs::copy_file(VK_CONTENT_DB, folder.path() / "vkDatabase.sqlite");
    // The static file watched as the game watches it.
    vk::InotifyFileWatch contentWatch;
    for (const GoldenSession& session : GetParam().sessions) {
        SCOPED_TRACE("session " + session.name + " (seed " + std::to_string(session.seed) + ")");
        std::string input = readFile(kGoldenDir / (session.name + ".input"));
        const vk::Rules rules = session.career ? vk::Rules::careerRules() : vk::Rules::written();
        vk::ReplayResult result =
            vk::replaySession(session.seed, input, folder.path().string(), rules, &contentWatch);
        EXPECT_EQ(result.status, 0);
        fs::path expectedFile = kGoldenDir / (session.name + ".expected");
        if (updating()) {
            std::ofstream(expectedFile, std::ios::binary) << result.transcript;
            std::cout << "rewrote " << expectedFile.string() << '\n';
            continue;
        }
        ASSERT_TRUE(fs::exists(expectedFile))
            << expectedFile.string() << " is missing; run `make golden` to write it";
        std::string difference = firstDifference(readFile(expectedFile), result.transcript);
        EXPECT_TRUE(difference.empty()) << session.name << ".expected: " << difference
                                        << "\nIf the change is intended, run `make golden` and review the diff.";
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, GoldenTranscriptTest, ::testing::ValuesIn(loadChains()),
                         [](const ::testing::TestParamInfo<GoldenChain>& info) {
                             std::string name;
                             for (const GoldenSession& session : info.param.sessions) {
                                 if (!name.empty()) name += "_then_";
                                 for (char c : session.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The comparison itself: the first differing line and its number, and a
// transcript that stops early or runs on.
TEST(GoldenTranscriptCompare, NamesTheFirstDifferingLine) {
    EXPECT_EQ(firstDifference("a\nb\nc\n", "a\nb\nc\n"), "");
    EXPECT_EQ(firstDifference("a\nb\nc\n", "a\nB\nc\n"),
              "first difference at line 2\n  expected: \"b\"\n  actual:   \"B\"");
    EXPECT_EQ(firstDifference("a\nb\n", "a\n"),
              "first difference at line 2\n  expected: \"b\"\n  actual:   (end of transcript)");
    EXPECT_EQ(firstDifference("a\n", "a\nextra\n"),
              "first difference at line 2\n  expected: (end of transcript)\n  actual:   \"extra\"");
    EXPECT_EQ(firstDifference("a\n>", "a\n>\n"),
              "first difference at line 2\n  expected: \">" "<no line break at the end>\"\n  actual:   \">\"");
}

}  // namespace
