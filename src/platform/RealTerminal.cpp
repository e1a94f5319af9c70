#include "platform/RealTerminal.h"

#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

namespace vk {

RealTerminal::RealTerminal()
    : filter_(std::cout.rdbuf()),
      out_(&filter_),
      inputIsTerminal_(isatty(STDIN_FILENO) == 1),
      outputIsTerminal_(isatty(STDOUT_FILENO) == 1) {
    applyNumberFormat(std::cout);
    applyNumberFormat(out_);
}

std::istream& RealTerminal::in() { return std::cin; }
std::ostream& RealTerminal::out() { return out_; }

void RealTerminal::clearScreen() {
    out_.flush();
    if (outputIsTerminal_) std::cout << "\x1b[2J\x1b[H" << std::flush;
}

namespace {

// Reads one key from the terminal without echo and without waiting for Enter.
// Signals from the keyboard are read as keys too, so the terminal is always
// restored before an interrupt (Ctrl-C) is passed on to the process.
void waitForKey() {
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
    char key = 0;
    ssize_t got = read(STDIN_FILENO, &key, 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    if (got == 1 && key == saved.c_cc[VINTR]) std::raise(SIGINT);
    if (got == 1 && key == saved.c_cc[VQUIT]) std::raise(SIGQUIT);
}

}  // namespace

void RealTerminal::pause() {
    out_.flush();
    std::cout << "Press any key to continue . . ." << std::flush;
    if (inputIsTerminal_) waitForKey();
    std::cout << '\n' << std::flush;
}

void RealTerminal::waitMs(int milliseconds) {
    if (milliseconds > 0 && outputIsTerminal_)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace vk
