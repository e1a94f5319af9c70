#pragma once
#include <ostream>

#include "platform/ControlCharacters.h"
#include "platform/Terminal.h"

namespace vk {

// The process's standard streams. Clearing and pausing act only when the
// streams are attached to a terminal, so piped runs stay clean. The game's
// text reaches standard output through a filter that replaces control
// characters; only the terminal's own clear-screen sequence goes around it.
class RealTerminal final : public Terminal {
public:
    RealTerminal();
    RealTerminal(const RealTerminal&) = delete;
    RealTerminal& operator=(const RealTerminal&) = delete;
    std::istream& in() override;
    std::ostream& out() override;
    void clearScreen() override;
    void pause() override;
    void waitMs(int milliseconds) override;

private:
    ControlCharacterFilter filter_;
    std::ostream out_;
    bool inputIsTerminal_;
    bool outputIsTerminal_;
};

}  // namespace vk
