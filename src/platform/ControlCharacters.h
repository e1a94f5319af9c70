#pragma once
// Keeps control characters that come with a text (a name typed by the
// player, a name read from a save) away from the terminal, where they could
// clear the screen, move the cursor or retitle the window.
//
// A control character here is a byte below 0x20, the byte 0x7F, or a C1
// control (U+0080 to U+009F, written in UTF-8 as 0xC2 followed by 0x80 to
// 0x9F), which terminals read like an escape sequence. Other UTF-8 text
// passes unchanged.
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

namespace vk {

// The text without its control characters.
std::string removeControlCharacters(std::string_view text);

// At most `count` characters of a UTF-8 text; a character of several bytes
// is kept whole or not at all.
std::string firstCharacters(std::string_view text, std::size_t count);

// The text as one line of at most `count` characters, for a message that
// quotes what another program or a file says (a database's error, which
// may quote a damaged file): every line break, tab and run of spaces
// becomes one space, the other control characters go, and a text cut short
// ends in "...".
std::string oneLine(std::string_view text, std::size_t count);

// The characters of a UTF-8 text: every byte but the continuation bytes.
std::size_t characterCount(std::string_view text);

// A stream buffer that passes everything written to it on to another one,
// with each control character replaced by '?'. The line break and the tab,
// which the game's own screens use, pass unchanged. It holds back at most a
// lead byte 0xC2 until the next byte shows what it starts; a flush settles
// such a byte as '?' (nothing can complete it any more). Flush it before
// writing straight to the target (the terminal's own clear-screen sequence)
// and the two stay in order.
class ControlCharacterFilter final : public std::streambuf {
public:
    explicit ControlCharacterFilter(std::streambuf* target) : target_(target) {}

    // Whether the last text written through the filter left a line without
    // its line break.
    bool lineOpen() const { return lineOpen_; }
    // Text written straight to the target (a clear, a pause's own line) has
    // left the cursor at the start of a line.
    void lineStarted() { lineOpen_ = false; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool put(char c);
    std::streambuf* target_;
    bool heldLead_ = false;  // a 0xC2 waits for the byte after it
    bool lineOpen_ = false;
};

}  // namespace vk
