#include "platform/ScriptedTerminal.h"

namespace vk {

ScriptedTerminal::ScriptedTerminal(std::string input, std::optional<ScreenSize> screen)
    : input_(std::move(input)), screen_(screen) {
    applyNumberFormat(output_);
    applyNumberFormat(out_);
}

std::istream& ScriptedTerminal::in() {
    out_.flush();
    readPositions_.push_back(static_cast<std::size_t>(output_.tellp()));
    return input_;
}

void ScriptedTerminal::clearScreen() {
    out_.flush();
    ++clears_;
    output_ << kClearMarker;
}

void ScriptedTerminal::pause() {
    out_.flush();
    ++pauses_;
    output_ << kPauseMarker;
}

void ScriptedTerminal::endLastLine() {
    out_.flush();
    const std::string text = output_.str();
    if (screen_ && !text.empty() && text.back() != '\n') output_ << '\n';
}

void ScriptedTerminal::waitMs(int milliseconds) { waitedMs_ += milliseconds; }

}  // namespace vk
