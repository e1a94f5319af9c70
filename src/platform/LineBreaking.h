#pragma once
// Breaks the lines of a text that are wider than the screen at a space, so
// that a word does not run from the end of one row to the start of the next
// as the terminal would cut it.
#include <streambuf>
#include <string>

namespace vk {

// A stream buffer that passes everything written to it on to another one.
// With a width set, a word that would run past the last column starts a new
// row instead: the blanks before it give way to a line break. A word wider
// than the whole row goes out as it is (the terminal cuts it). Columns are
// characters (UTF-8 continuation bytes take none) and a tab moves to the
// next column of eight. A flush sends what is held on, so the text and the
// prompt before a read stay in order. Width 0: the text passes unchanged.
class LineBreakingBuffer final : public std::streambuf {
public:
    explicit LineBreakingBuffer(std::streambuf* target) : target_(target) {}

    // The width of the screen's rows; 0 or less: no breaking.
    void setWidth(int columns);
    // The cursor is at the start of a row again (a clear, the line break
    // the player's Enter puts on the screen): what is held goes out first.
    void lineStarted();

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    bool put(char c);
    bool write(const std::string& text);
    // The held blanks and word go out.
    bool release();

    std::streambuf* target_;
    int width_ = 0;
    int column_ = 0;      // the characters already on the row
    std::string blanks_;  // blanks after the last word, not shown yet
    std::string word_;    // the word being written, not shown yet
    int wordColumns_ = 0;
};

}  // namespace vk
