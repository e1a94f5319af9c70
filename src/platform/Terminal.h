#pragma once
#include <iosfwd>

namespace vk {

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
};

// Sets a stream to the game's number format: fixed notation, two decimals.
void applyNumberFormat(std::ostream& out);

}  // namespace vk
