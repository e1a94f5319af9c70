#pragma once
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Terminal.h"

namespace vk {

// Thrown when standard input is closed: the game then ends quietly with
// status 0. This is the one failure that unwinds instead of returning a value.
struct EndOfInput : std::runtime_error {
    EndOfInput() : std::runtime_error("end of input") {}
};

// Every read of the game goes through these helpers.
class Console {
public:
    explicit Console(Terminal& terminal) : terminal_(terminal) {}

    // One integer by formatted extraction. A non-numeric entry, or a number
    // beyond 32 bits, gives nullopt and the rest of its line is discarded.
    // While the rule set by wholeNumbersWhen holds, a number directly
    // followed by anything but a blank ("3x") is no number either; otherwise
    // what follows the digits is left for the next read.
    std::optional<int> readInt();
    // The rule that decides whether a number entry must be whole (none: the
    // digits are taken and the rest left).
    void wholeNumbersWhen(std::function<bool()> rule) { wholeNumbers_ = std::move(rule); }
    // readInt with a value that no menu accepts standing for "not a number".
    int readChoice();
    // A menu entry that is either a number or one of a few letters.
    struct Entry {
        int number = kNotANumber;  // readChoice's value when no letter was typed
        char letter = 0;           // the letter typed, or 0
    };
    // Like readChoice, except that an entry whose first non-blank character
    // is one of `letters` gives that letter; the rest of its line is
    // discarded.
    Entry readChoiceOrLetter(std::string_view letters);
    // One non-blank character (yes/no questions); the rest of its line is
    // discarded.
    char readChar();
    // One white-space delimited word.
    std::string readWord();
    // Prints the question, "(Y/y)es|(N/n)o", the prompt ">" and reads one char.
    bool askYesNo(const std::string& question);

    std::ostream& out() { return terminal_.out(); }
    Terminal& terminal() { return terminal_; }

    // Prints a line the player must get to read, such as "That is not a
    // valid option.", on a line of its own. On a watched screen, a clear
    // that follows it before the next read or pause waits for a key first.
    void notice(const std::string& text);
    // The game's "CLS" (after the pause a notice needs, see notice()).
    void clearScreen();
    // The game's "Pause".
    void pause();

    // How many reads the game has made; a menu that loops must read each time.
    long reads() const { return reads_; }

    // The letters that ask a menu for its help.
    static constexpr std::string_view kHelpLetters = "hH?";

    // What readChoice returns for an entry that is not a number.
    static constexpr int kNotANumber = -2147483647 - 1;

private:
    // Counts the read and shows what was printed before it.
    std::istream& startRead();
    void discardLine();
    Terminal& terminal_;
    long reads_ = 0;
    bool noticeUnread_ = false;  // a notice was printed after the last read or pause
    std::function<bool()> wholeNumbers_;
};

}  // namespace vk
