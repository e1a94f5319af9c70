#pragma once
#include <string>

namespace vk::bench {

// Runs the scripted session of the memory benchmark in `folder` (which
// holds a copy of the content database); returns the exit status.
int runScriptedSession(const std::string& folder);

}  // namespace vk::bench
