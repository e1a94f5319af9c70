#include "platform/ScriptedTerminal.h"

namespace vk {

ScriptedTerminal::ScriptedTerminal(std::string input) : input_(std::move(input)) {
    applyNumberFormat(output_);
}

void ScriptedTerminal::clearScreen() {
    ++clears_;
    output_ << kClearMarker;
}

void ScriptedTerminal::pause() {
    ++pauses_;
    output_ << kPauseMarker;
}

void ScriptedTerminal::waitMs(int milliseconds) { waitedMs_ += milliseconds; }

}  // namespace vk
