// A save that meets the process's file-size limit (ulimit -f) fails as a
// full disk does, in one line, and the game goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/FileSizeLimit.h"
#include "save/SaveGame.h"
#include "save/SaveTestSupport.h"
#include "shell/NewGame.h"

namespace vk {
namespace {

using testing::PlayFolderTest;
using testing::Session;

// The limit: far below what a save of a new game takes (a page per table).
constexpr rlim_t kLimitBytes = 8 * 1024;

class FileSizeLimitTest : public PlayFolderTest {
protected:
    // In a child process: a new game saved under the limit. Exits 0 when the
    // save failed with the full-disk line and the game could go on to print
    // its next line; otherwise names what went wrong and exits 1.
    [[noreturn]] void saveUnderTheLimit() {
        Session session(folder(), "Jorun\n1\n1\n31\n102\n");
        newGame(session.game);
        const rlimit limit{kLimitBytes, kLimitBytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
        keepRunningAtTheFileSizeLimit();
        save(session.game);
        session.console.out() << "the game goes on" << '\n';
        const std::string t = session.terminal.transcript();
        const std::string expected =
            "Saving did not complete successfully.  Check game log for more details\n"
            "The disk that holds " + folderOf(savePath()) + " is full. Free some space and try again.";
        const bool failedAsAFullDisk = t.find(expected) != std::string::npos;
        const bool wentOn = t.find("<CLS>\nthe game goes on\n") != std::string::npos;
        if (!failedAsAFullDisk || !wentOn || session.game.state.saved) {
            std::cerr << t;
            std::_Exit(1);
        }
        std::_Exit(0);
    }
};

TEST_F(FileSizeLimitTest, TheSaveFailsAsAtAFullDiskAndTheGameGoesOn) {
    // Killed by SIGXFSZ, the child would not exit at all.
    EXPECT_EXIT(saveUnderTheLimit(), ::testing::ExitedWithCode(0), "");
    // Nothing of the failed save stayed behind beyond the limit.
    std::error_code ignored;
    const auto size = std::filesystem::file_size(savePath(), ignored);
    EXPECT_LE(ignored ? 0 : size, kLimitBytes);
}

}  // namespace
}  // namespace vk
