#pragma once
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ControlCharacters.h"
#include "platform/LineBreaking.h"
#include "platform/Pager.h"
#include "platform/Terminal.h"

namespace vk {

// A terminal with scripted input and a recorded transcript. Clears and
// pauses leave visible markers so tests can check where they happen. Like
// the real terminal, it records the game's text with control characters
// replaced. By default it stands for a pipe; given a screen size it stands
// for a player watching a screen of that size, on a terminal, and a
// screen's worth of text waits for a key as on a real terminal (the marker
// <MORE> shows where).
class ScriptedTerminal final : public Terminal {
public:
    static constexpr const char* kClearMarker = "<CLS>\n";
    static constexpr const char* kPauseMarker = "<PAUSE>\n";
    static constexpr const char* kMoreMarker = "<MORE>\n";

    explicit ScriptedTerminal(std::string input = "", std::optional<ScreenSize> screen = std::nullopt);
    // The filter points into this object's own transcript.
    ScriptedTerminal(const ScriptedTerminal&) = delete;
    ScriptedTerminal& operator=(const ScriptedTerminal&) = delete;
    std::istream& in() override;
    std::ostream& out() override { return out_; }
    void clearScreen() override;
    void pause() override;
    void waitMs(int milliseconds) override;
    std::optional<ScreenSize> watchedScreen() const override { return screen_; }
    // On a screen, lines wider than it break at a space from here on.
    void breakLinesAtSpaces(bool on) override;
    bool breaksLinesAtSpaces() const { return breakLines_; }
    // On a screen, ends an open last line as a terminal does.
    void endLastLine() override;

    // Everything recorded so far (a byte the filter still holds back is
    // settled first).
    std::string transcript() const {
        filter_.pubsync();
        pager_.release();
        return output_.str();
    }
    void clearTranscript() { output_.str(""); }
    int clears() const { return clears_; }
    int pauses() const { return pauses_; }
    int pages() const { return pages_; }
    long waitedMs() const { return waitedMs_; }
    // The length the transcript had at each use of the input, in order.
    const std::vector<std::size_t>& readPositions() const { return readPositions_; }

private:
    std::istringstream input_;
    std::ostringstream output_;  // the transcript, markers included
    mutable PagingBuffer pager_{output_.rdbuf(), [this] {
        ++pages_;
        output_ << kMoreMarker;
    }};
    mutable LineBreakingBuffer breaker_{&pager_};
    mutable ControlCharacterFilter filter_{&breaker_};
    std::ostream out_{&filter_};  // the game's text, on its way to the transcript
    std::optional<ScreenSize> screen_;
    bool breakLines_ = false;
    int clears_ = 0;
    int pauses_ = 0;
    int pages_ = 0;
    long waitedMs_ = 0;
    std::vector<std::size_t> readPositions_;
};

}  // namespace vk
