#pragma once
// Keeps text from scrolling off the top of a watched screen unread: when a
// screen's worth of lines has been written since the player last had the
// screen to himself (a read, a pause or a clear), the next line waits for
// "-- more --" and a key.
#include <cstddef>
#include <functional>
#include <optional>
#include <streambuf>
#include <string>

#include "platform/Terminal.h"

namespace vk {

// A stream buffer that passes everything written to it on to another one,
// counting the screen rows the text takes (a line wider than the screen
// takes several; a tab moves to the next column of eight). The text of the
// screen's last row is held back until it is clear whether it is the last
// thing before a read (then it goes out as it is) or whether a further row
// would push the page's first row off the screen (then `more` runs first:
// it shows the prompt, waits for a key and takes the prompt away again,
// and a new page starts). Without a screen, or on a screen of one row, the
// text passes unchanged and nothing is held.
class PagingBuffer final : public std::streambuf {
public:
    PagingBuffer(std::streambuf* target, std::function<void()> more) : target_(target), more_(std::move(more)) {}

    // The screen the text is shown on; nullopt: none is watched.
    void setScreen(std::optional<ScreenSize> screen);
    // The player has the screen to himself from here (a read, a pause or a
    // clear comes next): the held text goes out and a new page starts.
    void startPage();
    // The held text goes out; the page goes on (a wait, the end of the game).
    void release();

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    // Passes the flush on; the held row stays held.
    int sync() override;

private:
    bool paging() const { return rows_ > 1 && columns_ > 0; }
    bool onLastRow() const { return row_ >= rows_ - 1; }
    // One byte of text: counted, then passed on or held.
    void put(char c);
    // The last row is full and the text goes on: the prompt, then a new page
    // that starts with the held row.
    void pageBreak();
    void emit(char c);
    void flushOut();

    std::streambuf* target_;
    std::function<void()> more_;
    int rows_ = 0;
    int columns_ = 0;
    int row_ = 0;          // the row of the page the text goes to, from 0
    int column_ = 0;       // the characters on that row so far
    std::string held_;     // the last row's text, not shown yet
    std::string out_;      // text on its way to the target
};

// The prompt a page waits under.
inline constexpr const char* kMorePrompt = "-- more --";

}  // namespace vk
