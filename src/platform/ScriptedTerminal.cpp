/*
 * Records what is written to out() by passing it through the control character filter, the line
 * breaker and the pager into one transcript. The clear and pause markers go straight into that
 * transcript, so clearScreen and pause flush out_ first to keep text and markers in the order they
 * were produced.
 */
#include "platform/ScriptedTerminal.h"

namespace vk {

ScriptedTerminal::ScriptedTerminal(std::string input, std::optional<ScreenSize> screen)
    : input_(std::move(input)), screen_(screen) {
    pager_.setScreen(screen);
    applyNumberFormat(output_);
    applyNumberFormat(out_);
}

void ScriptedTerminal::breakLinesAtSpaces(bool on) {
    out_.flush();
    breakLines_ = on;
    breaker_.setWidth(on && screen_ ? screen_->columns : 0);
}

std::istream& ScriptedTerminal::in() {
    out_.flush();
    breaker_.lineStarted();
    pager_.startPage();
    readPositions_.push_back(static_cast<std::size_t>(output_.tellp()));
    return input_;
}

void ScriptedTerminal::clearScreen() {
    out_.flush();
    breaker_.lineStarted();
    pager_.startPage();
    ++clears_;
    output_ << kClearMarker;
}

void ScriptedTerminal::pause() {
    out_.flush();
    pager_.release();
    ++pauses_;
    output_ << kPauseMarker;
    pager_.startPage();
}

void ScriptedTerminal::endLastLine() {
    out_.flush();
    pager_.release();
    const std::string text = output_.str();
    if (screen_ && !text.empty() && text.back() != '\n') output_ << '\n';
}

// Nothing sleeps here: the time is only added up for waitedMs.
void ScriptedTerminal::waitMs(int milliseconds) {
    out_.flush();
    pager_.release();
    waitedMs_ += milliseconds;
}

}  // namespace vk
