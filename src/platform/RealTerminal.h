#pragma once
#include <ostream>

#include "platform/ControlCharacters.h"
#include "platform/LineBreaking.h"
#include "platform/Pager.h"
#include "platform/Terminal.h"

namespace vk {

// The process's standard streams. Clearing and pausing act only when the
// streams are attached to a terminal, so piped runs stay clean: no escape
// sequence is written unless standard output is a terminal that can clear
// (TERM set and not "dumb"), and only keys typed on a terminal are waited
// for or discarded. The game's text reaches standard output through a
// filter that replaces control characters (and, when asked, breaks lines
// wider than the screen at a space); only the terminal's own clear-screen
// sequence goes around it. On a watched screen the text pages:
// a screen's worth of lines since the last read, pause or clear waits under
// "-- more --" for a key.
class RealTerminal final : public Terminal {
public:
    RealTerminal();
    ~RealTerminal() override;
    RealTerminal(const RealTerminal&) = delete;
    RealTerminal& operator=(const RealTerminal&) = delete;
    std::istream& in() override;
    std::ostream& out() override;
    void clearScreen() override;
    // Waits for one whole key press (an arrow key or a letter of several
    // bytes included); what was typed before the pause is discarded first.
    void pause() override;
    // Waits with the keyboard silenced; what is typed meanwhile is discarded.
    void waitMs(int milliseconds) override;
    std::optional<ScreenSize> watchedScreen() const override;
    void breakLinesAtSpaces(bool on) override;
    void endLastLine() override;

private:
    // Waits for one whole key press when the input is a terminal.
    void waitForKey();
    // The page is full: the prompt, a key, and the prompt erased again.
    void morePrompt();
    // Starts a new page on the screen as it is now (its size may have changed).
    void startPage();

    PagingBuffer pager_;
    LineBreakingBuffer breaker_;
    ControlCharacterFilter filter_;
    std::ostream out_;
    bool inputIsTerminal_;
    bool outputIsTerminal_;
    bool canClear_;
    bool breakLines_ = false;
};

// Whether a terminal of this TERM value (nullptr when unset) understands the
// clear-screen sequence: every one except "dumb" and an empty or unset TERM.
bool terminalTypeCanClear(const char* term);

}  // namespace vk
