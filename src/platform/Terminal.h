#pragma once
#include <iosfwd>
#include <optional>

namespace vk {

// The size of the screen the game's output is shown on.
struct ScreenSize {
    int rows = 0;
    int columns = 0;
};

// The console the game talks through. Every menu reads and writes through
// one of these, so the whole game can run against a script.
class Terminal {
public:
    virtual ~Terminal() = default;
    virtual std::istream& in() = 0;
    virtual std::ostream& out() = 0;
    // Clears the console window (the game's "CLS").
    virtual void clearScreen() = 0;
    // Asks for a key press and waits for it (the game's "Pause").
    virtual void pause() = 0;
    // Waits the given number of milliseconds.
    virtual void waitMs(int milliseconds) = 0;

    // The screen a person watches: known when a clear wipes what is shown
    // and a pause waits for that person's key. Pipes, files, scripts and
    // terminals that cannot clear have none, and get the game's output
    // exactly as written.
    virtual std::optional<ScreenSize> watchedScreen() const { return std::nullopt; }

    // Whether a line wider than the watched screen breaks at a space before
    // the word that would not fit (else the terminal cuts the word where
    // the row ends). Pipes and files have no screen and get the text as
    // written either way.
    virtual void breakLinesAtSpaces(bool on) { (void)on; }

    // The game has ended: on a terminal, a last line the game left open (a
    // prompt whose input ended) gets its line break, so that what the
    // terminal shows next, such as the shell's prompt, starts on a line of
    // its own. Pipes and files get the output exactly as written.
    virtual void endLastLine() {}
};

// Sets a stream to the game's number format: fixed notation, two decimals.
void applyNumberFormat(std::ostream& out);

}  // namespace vk
