#include "platform/RealTerminal.h"

#include <poll.h>
#include <stdio_ext.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "platform/KeyPress.h"

namespace vk {

bool terminalTypeCanClear(const char* term) {
    return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

RealTerminal::RealTerminal()
    : pager_(std::cout.rdbuf(), [this] { morePrompt(); }),
      breaker_(&pager_),
      filter_(&breaker_),
      out_(&filter_),
      inputIsTerminal_(isatty(STDIN_FILENO) == 1),
      outputIsTerminal_(isatty(STDOUT_FILENO) == 1),
      canClear_(outputIsTerminal_ && terminalTypeCanClear(std::getenv("TERM"))) {
    applyNumberFormat(std::cout);
    applyNumberFormat(out_);
    startPage();
}

RealTerminal::~RealTerminal() {
    out_.flush();
    pager_.release();
    std::cout.flush();
}

void RealTerminal::startPage() {
    out_.flush();
    const std::optional<ScreenSize> screen = watchedScreen();
    breaker_.setWidth(breakLines_ && screen ? screen->columns : 0);
    pager_.setScreen(screen);
    pager_.startPage();
}

void RealTerminal::breakLinesAtSpaces(bool on) {
    out_.flush();
    breakLines_ = on;
    const std::optional<ScreenSize> screen = watchedScreen();
    breaker_.setWidth(breakLines_ && screen ? screen->columns : 0);
}

std::istream& RealTerminal::in() {
    startPage();
    std::cout.flush();
    // The player's Enter ends the row the prompt is on.
    breaker_.lineStarted();
    return std::cin;
}
std::ostream& RealTerminal::out() { return out_; }

void RealTerminal::clearScreen() {
    startPage();
    if (!outputIsTerminal_) return;
    // A terminal that cannot clear gets an empty line between the screens.
    std::cout << (canClear_ ? "\x1b[2J\x1b[H" : "\n") << std::flush;
    filter_.lineStarted();
    breaker_.lineStarted();
}

void RealTerminal::endLastLine() {
    out_.flush();
    pager_.release();
    if (outputIsTerminal_ && filter_.lineOpen()) std::cout << '\n' << std::flush;
    filter_.lineStarted();
}

std::optional<ScreenSize> RealTerminal::watchedScreen() const {
    if (!inputIsTerminal_ || !canClear_) return std::nullopt;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return ScreenSize{};
    return ScreenSize{size.ws_row, size.ws_col};
}

namespace {

// The keyboard in raw mode while the object lives: no line editing, no
// echo, and the signal keys (Ctrl-C, Ctrl-\, Ctrl-Z) read as bytes, so the
// terminal is always restored before their signal is passed on.
class RawKeyboard {
public:
    RawKeyboard() {
        if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios raw = saved_;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        raw_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
    }
    ~RawKeyboard() { restore(); }
    RawKeyboard(const RawKeyboard&) = delete;
    RawKeyboard& operator=(const RawKeyboard&) = delete;

    bool ok() const { return raw_; }

    void restore() {
        if (raw_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
        raw_ = false;
    }

    // The next byte within `timeoutMs` (negative: as long as it takes), or
    // -1 when none came in time or the input is closed.
    int next(int timeoutMs) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        for (;;) {
            const int ready = poll(&input, 1, timeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return -1;
            unsigned char byte = 0;
            const ssize_t got = read(STDIN_FILENO, &byte, 1);
            if (got < 0 && errno == EINTR) continue;
            return got == 1 ? byte : -1;
        }
    }

    // The signal a key stands for on this terminal, or 0.
    int signalOf(const std::string& key) const {
        if (key.size() != 1) return 0;
        const cc_t byte = static_cast<cc_t>(key[0]);
        if (byte == _POSIX_VDISABLE) return 0;
        if (byte == saved_.c_cc[VINTR]) return SIGINT;
        if (byte == saved_.c_cc[VQUIT]) return SIGQUIT;
        if (byte == saved_.c_cc[VSUSP]) return SIGTSTP;
        return 0;
    }

private:
    termios saved_{};
    bool raw_ = false;
};

// Drops what was typed and not yet read: the terminal's queue and what the
// input stream has buffered of the current line.
void discardTypeAhead() {
    tcflush(STDIN_FILENO, TCIFLUSH);
    __fpurge(stdin);
    std::cin.clear();
}

}  // namespace

void RealTerminal::waitForKey() {
    if (inputIsTerminal_) {
        discardTypeAhead();
        for (bool waiting = true; waiting;) {
            RawKeyboard keyboard;
            if (!keyboard.ok()) break;
            const std::string key = readKeyPress([&](int timeoutMs) { return keyboard.next(timeoutMs); });
            const int signal = keyboard.signalOf(key);
            keyboard.restore();
            if (signal != 0) std::raise(signal);
            // After Ctrl-Z the game waits for a key again once it is resumed.
            waiting = signal == SIGTSTP;
        }
    }
}

void RealTerminal::pause() {
    out_.flush();
    pager_.release();
    std::cout << "Press any key to continue . . ." << std::flush;
    waitForKey();
    std::cout << '\n' << std::flush;
    filter_.lineStarted();
    startPage();
}

void RealTerminal::morePrompt() {
    // Only a watched screen pages, and it can clear, so the prompt can be
    // erased with the same kind of sequence.
    std::cout << kMorePrompt << std::flush;
    waitForKey();
    std::cout << "\r\x1b[K" << std::flush;
}

void RealTerminal::waitMs(int milliseconds) {
    out_.flush();
    pager_.release();
    std::cout.flush();
    if (milliseconds <= 0 || !outputIsTerminal_) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    RawKeyboard keyboard;
    if (!inputIsTerminal_ || !keyboard.ok()) {
        std::this_thread::sleep_until(until);
        return;
    }
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        const int byte = keyboard.next(static_cast<int>(left.count()));
        if (byte < 0) {  // the time is up, or the terminal has gone
            std::this_thread::sleep_until(until);
            break;
        }
        const int signal = keyboard.signalOf(std::string(1, static_cast<char>(byte)));
        if (signal != 0) {
            keyboard.restore();
            std::raise(signal);
            return;
        }
    }
    discardTypeAhead();
}

}  // namespace vk
