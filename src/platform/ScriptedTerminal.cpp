#include "platform/ScriptedTerminal.h"

namespace vk {

ScriptedTerminal::ScriptedTerminal(std::string input) : input_(std::move(input)) {
    applyNumberFormat(output_);
    applyNumberFormat(out_);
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

void ScriptedTerminal::waitMs(int milliseconds) { waitedMs_ += milliseconds; }

}  // namespace vk
