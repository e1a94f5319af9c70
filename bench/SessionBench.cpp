#include "SessionScript.h"

namespace vk::bench {
int runScriptedSession(const std::string&) { return 0; }
}  // namespace vk::bench
