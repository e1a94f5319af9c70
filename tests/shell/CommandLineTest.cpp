/*
 * Checks how a list of arguments becomes an action, a rule set and a problem text, and then what
 * the help, error and version texts say. The parsing cases are rows of a table, and one
 * parameterized test runs them all, so a new case needs only a new row. The text tests call their
 * functions directly and look for fragments, apart from the error text, which is compared whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace vk {
namespace {

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandLine::Action action;
    // Checked on every row, also where the action is not Play: {"--career", "x"} ends in
    // UsageError but still expects true, so a switch already read keeps its effect on the rules.
    bool career;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ArgumentsChooseTheAction) {
    const CommandLineCase& c = GetParam();
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.rules.career(), c.career);
    // The problem text must be filled exactly when the action is UsageError; usageErrorText is
    // built from it alone.
    EXPECT_EQ(line.problem.empty(), c.action != CommandLine::Action::UsageError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"none", {}, CommandLine::Action::Play, false},
        CommandLineCase{"career", {"--career"}, CommandLine::Action::Play, true},
        CommandLineCase{"careerTwice", {"--career", "--career"}, CommandLine::Action::Play, true},
        CommandLineCase{"shortHelp", {"-h"}, CommandLine::Action::Help, false},
        CommandLineCase{"longHelp", {"--help"}, CommandLine::Action::Help, false},
        CommandLineCase{"helpWinsOverLaterJunk", {"--help", "--bogus"}, CommandLine::Action::Help, false},
        CommandLineCase{"shortVersion", {"-V"}, CommandLine::Action::Version, false},
        CommandLineCase{"longVersion", {"--version"}, CommandLine::Action::Version, false},
        CommandLineCase{"unknownOption", {"--carer"}, CommandLine::Action::UsageError, false},
        CommandLineCase{"stray word", {"play"}, CommandLine::Action::UsageError, false},
        CommandLineCase{"emptyArgument", {""}, CommandLine::Action::UsageError, false},
        CommandLineCase{"junkAfterCareer", {"--career", "x"}, CommandLine::Action::UsageError, true}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique: "stray word" becomes "stray_word".
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(CommandLineTextTest, UsageNamesTheSwitchesTheFilesAndTheManualPage) {
    const std::string usage = gameUsage();
    for (const char* part : {"--career", "--help", "--version", "vkDatabase.sqlite", "vkSave.sqlite",
                             "VK_Log.txt"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    // The manual page as installed, and as it lies in the source folder
    // (where "man 6 varkanthorium" finds nothing).
    EXPECT_NE(usage.find("\"man varkanthorium\" once the game is\ninstalled"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\"man -l docs/varkanthorium.6\" in the source folder"), std::string::npos) << usage;
}

TEST(CommandLineTextTest, UsageErrorIsOneLineNamingTheArgumentAndWhereTheHelpIs) {
    const CommandLine line = parseCommandLine({"--carer"});
    EXPECT_EQ(usageErrorText(line.problem),
              "varkanthorium: unknown argument '--carer'\n"
              "Try 'varkanthorium --help'.\n");
}

TEST(CommandLineTextTest, UsageDescribesBothRuleSetsAndThatASaveKeepsItsRules) {
    const std::string usage = gameUsage();
    for (const char* part : {"the classic game  (the default)", "the career        (--career)",
                             "promotes the captain", "recharge",
                             "Continue Game and Load Game play it under the", "rules it was saved with"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    // The rule sets go by the names a player knows them by.
    EXPECT_EQ(usage.find("written rules"), std::string::npos);
    // Every line fits a terminal of 80 columns.
    std::size_t start = 0;
    // Measures each line without its line break. For "ab\ncd" the first line is 2 - 0 = 2 wide,
    // start moves to 3, and the last line is measured to the end of the text, 5 - 3 = 2.
    while (start < usage.size()) {
        const std::size_t end = usage.find('\n', start);
        EXPECT_LE((end == std::string::npos ? usage.size() : end) - start, 80u) << usage.substr(start, end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

TEST(CommandLineTextTest, VersionLineCarriesTheProjectVersion) {
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(versionLine().rfind("varkanthorium ", 0), 0u);
    EXPECT_NE(versionLine(), "varkanthorium 0.0.0");
}

}  // namespace
}  // namespace vk
