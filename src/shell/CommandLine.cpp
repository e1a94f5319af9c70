/*
 * Turns the program's arguments into one CommandLine value and builds the texts for the outcomes
 * that only print. parseCommandLine settles the action and the rules of a new game; the other
 * functions return strings and print nothing, so their caller picks the output stream. The problem
 * text is filled only for a usage error, and usageErrorText wraps such a text for display.
 */
#include "shell/CommandLine.h"

#ifndef VK_VERSION
// Used when the build defines no version. It has to be a quoted literal, because versionLine joins
// it to another literal.
#define VK_VERSION "0.0.0"
#endif

namespace vk {

// Reads from left to right and stops at the first argument that settles the action. "--help
// --bogus" gives Help without looking at the second word, while "--bogus --help" gives UsageError.
// An empty list returns the defaults, Play among them.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (const std::string& argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument == "-V" || argument == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        if (argument == "--career") {
            // Changes only the rules and reads on, so a later --help, --version or unknown word
            // still decides the action; repeating --career changes nothing.
            line.rules = Rules::careerRules();
            continue;
        }
        line.action = CommandLine::Action::UsageError;
        line.problem = "unknown argument '" + argument + "'";
        return line;
    }
    return line;
}

// Written by hand, separately from the parser, so an argument added to parseCommandLine needs its
// line here too.
std::string gameUsage() {
    return "Usage: varkanthorium [--career]\n"
           "       varkanthorium --help | --version\n"
           "\n"
           "A single-player, text-only space game: create a captain, pick a ship and\n"
           "weapons, travel between planets and stations, fight ship and planet battles,\n"
           "trade, take missions and save the game.\n"
           "\n"
           "  --career       start a new game of the career (below)\n"
           "  -h, --help     show this help and exit\n"
           "  -V, --version  show the version and exit\n"
           "\n"
           "Two ways to play:\n"
           "  the classic game  (the default) the captain's rank never changes, shields\n"
           "                    come back only with a new ship or a clone, few trips\n"
           "                    are stopped by an enemy fleet\n"
           "  the career        (--career) each level gained promotes the captain one\n"
           "                    rank and the enemy fleets grow with the rank; the\n"
           "                    shields of your ships recharge after every battle your\n"
           "                    ship comes out of; about three trips in ten are stopped;\n"
           "                    a failed retreat says so; Earth Alliance contracts can\n"
           "                    be finished and pay their rewards; a status line, prices\n"
           "                    and help (h) at the menus, and a question before\n"
           "                    quitting with unsaved changes (\"Career\" shows on the\n"
           "                    title screen)\n"
           "  A saved game keeps its rules: Continue Game and Load Game play it under the\n"
           "  rules it was saved with, whatever the command line says.\n"
           "\n"
           "Files, in the folder the game is started in:\n"
           "  vkDatabase.sqlite  the game's content (read only)\n"
           "  vkSave.sqlite      the saved game\n"
           "  VK_Log.txt         the error log\n"
           "The installed launcher starts the game in $XDG_DATA_HOME/varkanthorium\n"
           "(~/.local/share/varkanthorium when XDG_DATA_HOME is not set).\n"
           "\n"
           "How to play: the manual page, \"man varkanthorium\" once the game is\n"
           "installed, or \"man -l docs/varkanthorium.6\" in the source folder; the\n"
           "guide docs/playing.md there says the same at more length.\n";
}

std::string usageErrorText(const std::string& problem) {
    return "varkanthorium: " + problem + "\nTry 'varkanthorium --help'.\n";
}

// The space and VK_VERSION are joined at compile time, giving "varkanthorium 0.0.0" with the
// fallback. Unlike the two texts above, it ends without a newline.
std::string versionLine(const std::string& program) { return program + " " VK_VERSION; }

}  // namespace vk
