#include "platform/FileSizeLimit.h"

#include <signal.h>

#include <ctime>

namespace vk {
namespace {

sigset_t fileSizeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    return set;
}

}  // namespace

void keepRunningAtTheFileSizeLimit() {
    // Blocked rather than ignored: the write fails either way, and a blocked
    // signal stays pending, which tells fileSizeLimitMet that it came.
    const sigset_t set = fileSizeSignal();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool fileSizeLimitMet() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0 || sigismember(&pending, SIGXFSZ) != 1) return false;
    const sigset_t set = fileSizeSignal();
    const timespec now{0, 0};
    while (sigtimedwait(&set, nullptr, &now) == SIGXFSZ) {
    }
    return true;
}

}  // namespace vk
