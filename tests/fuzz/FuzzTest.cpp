#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "fuzz/FuzzSession.h"

namespace vk::fuzz {
namespace {

// Every session ends by itself with status 0 at the end of its input, reads
// at most once per input byte (plus the read that meets the end) and never
// prints without reading.
void expectSoundSession(const std::string& input, std::uint32_t seed, const std::string& label,
                        Rules rules = Rules::written()) {
    SessionResult result = runSession(input, seed, VK_CONTENT_DB, rules);
    EXPECT_EQ(result.status, 0) << label;
    EXPECT_FALSE(result.outputRunaway) << label;
    EXPECT_LE(result.reads, static_cast<long>(input.size()) + 1) << label;
}

#ifndef VK_FUZZ_DEFAULT_INPUTS
#define VK_FUZZ_DEFAULT_INPUTS 260
#endif

// The size of a shard's round. VK_FUZZ_INPUTS_PER_SHARD sets the number of
// inputs (by default VK_FUZZ_DEFAULT_INPUTS, fewer in the sanitized build,
// whose inputs cost several times as much); VK_FUZZ_SECONDS_PER_SHARD sets a
// time limit, and alone lets the shard run as many inputs as fit in it (the
// long round of `make fuzz`).
struct RoundSize {
    long inputs = VK_FUZZ_DEFAULT_INPUTS;
    double seconds = 0;  // no limit
};

RoundSize roundSize() {
    RoundSize size;
    const char* inputs = std::getenv("VK_FUZZ_INPUTS_PER_SHARD");
    const char* seconds = std::getenv("VK_FUZZ_SECONDS_PER_SHARD");
    if (seconds) {
        size.seconds = std::atof(seconds);
        size.inputs = 1000000;  // the shard's seeds end where the next shard's begin
    }
    if (inputs) size.inputs = std::atol(inputs);
    return size;
}

// One shard's round: inputs from the seed `firstSeed` on, played under
// `rules`, as many as roundSize() allows. A failing input is kept in
// tests/fuzz/regressions/ under `keptPrefix` and ends the round. Reports how
// many inputs ran, as "<name> <shard>: N inputs in S s".
void runShard(int shard, std::uint32_t firstSeed, const std::string& name, const std::string& keptPrefix,
              const Rules& rules) {
    const RoundSize size = roundSize();
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    long ran = 0;
    for (long i = 0; i < size.inputs && (size.seconds <= 0 || elapsed() < size.seconds); ++i) {
        const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(i);
        const std::string input = makeInput(seed, 4096);
        expectSoundSession(input, seed, name + " seed " + std::to_string(seed), rules);
        ++ran;
        if (::testing::Test::HasFailure()) {
            const std::string path = std::string(VK_SOURCE_DIR) + "/tests/fuzz/regressions/" + keptPrefix +
                                     std::to_string(seed) + ".input";
            std::ofstream(path, std::ios::binary) << input;
            ADD_FAILURE() << "kept the failing input as " << path;
            break;
        }
    }
    std::cout << name << " shard " << shard << ": " << ran << " inputs in " << static_cast<long>(elapsed())
              << " s" << std::endl;
    ::testing::Test::RecordProperty("inputs", std::to_string(ran));
    EXPECT_GT(ran, 0);
}

class FuzzRound : public ::testing::TestWithParam<int> {};

// The test suite's short round: 8 shards of up to 4 KiB inputs.
TEST_P(FuzzRound, RandomInputNeverCrashesHangsOrSpins) {
    const int shard = GetParam();
    runShard(shard, static_cast<std::uint32_t>(shard * 1000003), "fuzz", "seed-", Rules::written());
}

INSTANTIATE_TEST_SUITE_P(Shards, FuzzRound, ::testing::Range(0, 8));

class CareerFuzzRound : public ::testing::TestWithParam<int> {};

// The career rules add menus that loop (help) and questions (before quitting,
// before a bought ship is boarded): two shards of their own, with seeds apart
// from the written rules' shards, each as many inputs as a written-rules shard.
TEST_P(CareerFuzzRound, RandomInputNeverCrashesHangsOrSpins) {
    const int shard = GetParam();
    runShard(shard, static_cast<std::uint32_t>(50000017 + shard * 1000003), "career fuzz", "career-seed-",
             Rules::careerRules());
}

INSTANTIATE_TEST_SUITE_P(Shards, CareerFuzzRound, ::testing::Range(0, 2));

// Inputs that once failed stay in the suite.
TEST(FuzzRegressions, KeptInputsStaySound) {
    const std::filesystem::path folder = std::filesystem::path(VK_SOURCE_DIR) / "tests/fuzz/regressions";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".input") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // Inputs kept by the career round replay under the career rules.
        const std::string name = entry.path().filename().string();
        const Rules rules = name.rfind("career-", 0) == 0 ? Rules::careerRules() : Rules::written();
        expectSoundSession(text.str(), 1, name, rules);
    }
}

TEST(FuzzInputs, CoverTheKindsOfHostileInput) {
    std::string all;
    for (std::uint32_t seed = 0; seed < 200; ++seed) all += makeInput(seed, 4096);
    EXPECT_NE(all.find("99999999999999999999"), std::string::npos);
    EXPECT_NE(all.find("\n\n"), std::string::npos);
    EXPECT_NE(all.find('\0'), std::string::npos);
    EXPECT_NE(all.find("-2147483649"), std::string::npos);
    for (std::uint32_t seed = 0; seed < 50; ++seed) EXPECT_LE(makeInput(seed, 4096).size(), 4096u);
}

}  // namespace
}  // namespace vk::fuzz
