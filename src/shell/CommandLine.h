#pragma once
// The game's command line: no arguments plays the classic game (the written
// rules); --career starts a new game under the career rules; --help and
// --version print and exit; anything else is a usage error.
#include <string>
#include <vector>

#include "game/Rules.h"

namespace vk {

struct CommandLine {
    enum class Action { Play, Help, Version, UsageError };
    Action action = Action::Play;
    Rules rules;            // the rules of a new game
    std::string problem;    // what was wrong, for a usage error
};

// `arguments` without the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The help printed by --help.
std::string gameUsage();
// What a usage error prints on the error output: the problem in one line,
// then where to find the help.
std::string usageErrorText(const std::string& problem);
// "varkanthorium <version>".
std::string versionLine(const std::string& program = "varkanthorium");

}  // namespace vk
