/*
 * Plays one whole game session on prepared input and reports how it ended, how often the game read
 * and how much it printed. `runSession` copies the content database to a scratch folder and joins
 * a terminal that reads from a string to the real console and main loop. Output is counted, thrown
 * away and weighed against the number of reads, so a loop that only prints ends in an exception.
 * `makeInput` derives such input from a seed.
 */
#include "fuzz/FuzzSession.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include <stdlib.h>

#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/Terminal.h"
#include "game/Game.h"
#include "shell/MainLoop.h"

namespace vk::fuzz {

namespace {

constexpr std::size_t kOutputPerRead = 1 << 20;

struct OutputRunaway : std::runtime_error {
    OutputRunaway() : std::runtime_error("output without reads") {}
};

// Counts and discards output; throws when the game prints far more than its
// reads explain, which means a menu loops without reading.
class CountingBuffer final : public std::streambuf {
public:
    explicit CountingBuffer(std::function<long()> reads) : reads_(std::move(reads)) {}
    std::size_t bytes() const { return bytes_; }

protected:
    // No buffer area is set, so a character written singly arrives here. The result must differ
    // from eof, which the stream would take for a failed write.
    int overflow(int c) override {
        add(1);
        return c == traits_type::eof() ? traits_type::not_eof(c) : c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        add(static_cast<std::size_t>(n));
        return n;
    }

private:
    void add(std::size_t n) {
        bytes_ += n;
        // The added 1 gives the game an allowance before its first read: with 0 reads 1048576
        // bytes pass and the next one throws, with 3 reads the limit is 4194304.
        if (bytes_ > kOutputPerRead * static_cast<std::size_t>(reads_() + 1)) throw OutputRunaway();
    }
    std::function<long()> reads_;
    std::size_t bytes_ = 0;
};

class FuzzTerminal final : public Terminal {
public:
    FuzzTerminal(const std::string& input, std::function<long()> reads)
        : input_(input), buffer_(std::move(reads)), output_(&buffer_) {
        applyNumberFormat(output_);
        // Stream operators catch what a buffer throws and set badbit. With badbit in the exception
        // mask they rethrow it, so `OutputRunaway` reaches `runSession`.
        output_.exceptions(std::ios::badbit);
    }
    std::istream& in() override { return input_; }
    std::ostream& out() override { return output_; }
    void clearScreen() override {}
    void pause() override {}
    void waitMs(int) override {}
    std::size_t outputBytes() const { return buffer_.bytes(); }

private:
    std::istringstream input_;
    CountingBuffer buffer_;
    std::ostream output_;
};

class ScratchCopy {
public:
    explicit ScratchCopy(const std::string& contentDb) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vk-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
        path_ = pattern;
        std::filesystem::copy_file(contentDb, path_ / "vkDatabase.sqlite");
    }
    ~ScratchCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

SessionResult runSession(const std::string& input, std::uint32_t seed, const std::string& contentDb,
                         Rules rules, const std::string& saveFile) {
    // Declared first so that it is destroyed last, after the game that uses its files.
    ScratchCopy folder(contentDb);
    if (!saveFile.empty()) std::filesystem::copy_file(saveFile, folder.path() + "/vkSave.sqlite");
    // The console needs the terminal and the terminal needs the console's read count, so the
    // terminal gets a lambda that looks through this pointer and answers 0 until it is set.
    Console* console = nullptr;
    FuzzTerminal terminal(input, [&console] { return console ? console->reads() : 0L; });
    Console realConsole(terminal);
    console = &realConsole;
    LcgRandom random(seed);
    FixedClock clock(1700000000);
    SessionResult result;
    try {
        Game game(realConsole, random, clock, DataFiles::inFolder(folder.path()), rules);
        result.status = runGame(game, standardSteps());
    } catch (const OutputRunaway&) {
        // `status` keeps its initial -1, since `runGame` did not return.
        result.outputRunaway = true;
    }
    result.reads = realConsole.reads();
    result.outputBytes = terminal.outputBytes();
    return result;
}

std::string makeInput(std::uint32_t seed, std::size_t maxBytes) {
    LcgRandom random(seed);
    // The + 1 makes `maxBytes` itself reachable and avoids a division by zero when it is 0.
    const std::size_t length = static_cast<std::size_t>(random.next()) * 4 % (maxBytes + 1);
    std::string input;
    while (input.size() < length) {
        const int kind = random.roll(100);
        if (kind <= 55) {
            input += std::to_string(random.next() % 10) + "\n";
        } else if (kind <= 62) {
            input += std::to_string(random.next() % 60 - 10) + "\n";
        } else if (kind <= 68) {
            input += (random.next() % 2 ? "y\n" : "n\n");
        } else if (kind <= 74) {
            for (int n = random.roll(12); n > 0; --n) input += static_cast<char>('A' + random.next() % 58);
            input += "\n";
        } else if (kind <= 78) {
            static constexpr const char* kSigns[] = {"+", "-", "-0", "+-1", "--", "1-", "0x10", "1e5", "3.7"};
            input += std::string(kSigns[random.next() % 9]) + "\n";
        } else if (kind <= 82) {
            static constexpr const char* kHuge[] = {"2147483648", "-2147483649", "99999999999999999999",
                                                    "4294967296", "2147483647", "-2147483648"};
            input += std::string(kHuge[random.next() % 6]) + "\n";
        } else if (kind <= 87) {
            input += std::string(static_cast<std::size_t>(random.roll(3)), '\n');
        } else if (kind <= 92) {
            input += std::string(static_cast<std::size_t>(random.roll(400)), static_cast<char>('0' + random.next() % 10));
            input += "\n";
        } else {
            // No line break is added, so these bytes run into whatever piece comes next.
            for (int n = random.roll(16); n > 0; --n) input += static_cast<char>(random.next() % 256);
        }
    }
    // The last piece may overshoot `length` but not `maxBytes`: with a limit of 4096, 4000 bytes
    // plus a line of 400 digits and its break make 4401, cut to 4096.
    if (input.size() > maxBytes) input.resize(maxBytes);
    return input;
}

}  // namespace vk::fuzz
