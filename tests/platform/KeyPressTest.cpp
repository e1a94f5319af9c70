/*
 * Checks that readKeyPress takes exactly the bytes of one key press from a byte source and leaves
 * the later ones unread. Keyboard plays that source: it hands out scripted bursts, answers -1 when
 * no byte comes in time, and tells through rest() what was not taken. The other two tests pass
 * small lambdas instead, to record the timeouts asked for and to feed input that has no end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyPress.h"

namespace vk {
namespace {

// Typed input in bursts: the bytes of one burst arrive together, and the
// next burst comes only to a read that waits as long as it takes (a later
// key press).
class Keyboard {
public:
    explicit Keyboard(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

    int next(int timeoutMs) {
        // A negative timeout waits without limit, and only such a read moves on to the next burst.
        // With the bursts "\x1b" and "7\n", a second read with a limited timeout gets -1, so the
        // escape stands alone.
        if (burst_ < bursts_.size() && at_ == bursts_[burst_].size() && timeoutMs < 0) {
            ++burst_;
            at_ = 0;
        }
        if (burst_ >= bursts_.size() || at_ >= bursts_[burst_].size()) return -1;
        // The cast keeps bytes from 0x80 up positive: 0xc3 comes back as 195 and cannot be
        // mistaken for the -1 of a missing byte.
        return static_cast<unsigned char>(bursts_[burst_][at_++]);
    }
    // What is left for the next reader, bursts joined.
    std::string rest() const {
        std::string left;
        for (std::size_t b = burst_; b < bursts_.size(); ++b)
            left += b == burst_ ? bursts_[b].substr(at_) : bursts_[b];
        return left;
    }

private:
    std::vector<std::string> bursts_;
    std::size_t burst_ = 0;
    std::size_t at_ = 0;
};

struct KeyCase {
    const char* name;
    std::vector<std::string> bursts;
    std::string key;   // what one key press takes
    std::string rest;  // what is left for the next read
};

TEST(KeyPressTest, OneKeyPressIsTakenWholeAndNothingMore) {
    const KeyCase cases[] = {
        {"letter", {"x7\n"}, "x", "7\n"},
        {"enter", {"\n"}, "\n", ""},
        {"left arrow", {"\x1b[D", "7\n"}, "\x1b[D", "7\n"},
        {"left arrow with the next line typed at once", {"\x1b[D7\n"}, "\x1b[D", "7\n"},
        {"arrow in application mode", {"\x1bOA7"}, "\x1bOA", "7"},
        {"function key F1", {"\x1bOP"}, "\x1bOP", ""},
        {"function key F5", {"\x1b[15~7"}, "\x1b[15~", "7"},
        {"ctrl and right arrow", {"\x1b[1;5C7"}, "\x1b[1;5C", "7"},
        {"delete", {"\x1b[3~"}, "\x1b[3~", ""},
        {"alt and a letter", {"\x1bx7"}, "\x1bx", "7"},
        {"alt and an arrow", {"\x1b\x1b[A7"}, "\x1b\x1b[A", "7"},
        {"escape alone, then a later key", {"\x1b", "7\n"}, "\x1b", "7\n"},
        {"two-byte letter", {"\xc3\xa9" "7"}, "\xc3\xa9", "7"},
        {"three-byte sign", {"\xe2\x82\xac" "7"}, "\xe2\x82\xac", "7"},
        {"four-byte sign", {"\xf0\x9f\x98\x80" "7"}, "\xf0\x9f\x98\x80", "7"},
        {"alt and a two-byte letter", {"\x1b\xc3\xa9" "7"}, "\x1b\xc3\xa9", "7"},
        {"stray continuation byte", {"\x80" "7"}, "\x80", "7"},
        {"character cut short", {"\xe2\x82", "7"}, "\xe2\x82", "7"},
        {"sequence cut short", {"\x1b[1;", "7"}, "\x1b[1;", "7"},
        {"closed input", {}, "", ""},
    };
    for (const KeyCase& c : cases) {
        Keyboard keyboard(c.bursts);
        const std::string key = readKeyPress([&](int timeoutMs) { return keyboard.next(timeoutMs); });
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(keyboard.rest(), c.rest) << c.name;
    }
}

TEST(KeyPressTest, OnlyTheFirstByteWaitsForTheKey) {
    std::vector<int> timeouts;
    const std::string bytes = "\x1b[15~";
    std::size_t at = 0;
    readKeyPress([&](int timeoutMs) {
        timeouts.push_back(timeoutMs);
        return static_cast<unsigned char>(bytes[at++]);
    });
    // Five bytes must take exactly five reads: the "~" ends the sequence, with no further read to
    // learn that nothing follows.
    ASSERT_EQ(timeouts.size(), bytes.size());
    EXPECT_LT(timeouts[0], 0);
    for (std::size_t i = 1; i < timeouts.size(); ++i) EXPECT_EQ(timeouts[i], kKeyPressRestMs) << i;
}

TEST(KeyPressTest, AnEndlessSequenceStopsAtALimit) {
    int reads = 0;
    // After the escape and "[" the source answers "1" without end, so no final byte comes and only
    // a limit inside readKeyPress can stop it.
    const std::string key = readKeyPress([&](int) { return ++reads == 1 ? 0x1b : reads == 2 ? '[' : '1'; });
    EXPECT_LE(key.size(), 64u);
    EXPECT_LT(reads, 100);
}

}  // namespace
}  // namespace vk
