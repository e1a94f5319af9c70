#pragma once
#include <sstream>
#include <string>

#include "platform/Terminal.h"

namespace vk {

// A terminal with scripted input and a recorded transcript. Clears and
// pauses leave visible markers so tests can check where they happen.
class ScriptedTerminal final : public Terminal {
public:
    static constexpr const char* kClearMarker = "<CLS>\n";
    static constexpr const char* kPauseMarker = "<PAUSE>\n";

    explicit ScriptedTerminal(std::string input = "");
    std::istream& in() override { return input_; }
    std::ostream& out() override { return output_; }
    void clearScreen() override;
    void pause() override;
    void waitMs(int milliseconds) override;

    std::string transcript() const { return output_.str(); }
    void clearTranscript() { output_.str(""); }
    int clears() const { return clears_; }
    int pauses() const { return pauses_; }
    long waitedMs() const { return waitedMs_; }

private:
    std::istringstream input_;
    std::ostringstream output_;
    int clears_ = 0;
    int pauses_ = 0;
    long waitedMs_ = 0;
};

}  // namespace vk
