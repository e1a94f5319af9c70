#pragma once
#include "platform/Terminal.h"

namespace vk {

// The process's standard streams. Clearing and pausing act only when the
// streams are attached to a terminal, so piped runs stay clean.
class RealTerminal final : public Terminal {
public:
    RealTerminal();
    std::istream& in() override;
    std::ostream& out() override;
    void clearScreen() override;
    void pause() override;
    void waitMs(int milliseconds) override;

private:
    bool inputIsTerminal_;
    bool outputIsTerminal_;
};

}  // namespace vk
