/*
 * Sets up a game in its own temporary folder: the folder is made first, the content database is
 * copied in if asked for, and the game is built last on that folder's files.
 */
#include "support/TestGame.h"

#include <stdexcept>

#include <stdlib.h>

namespace vk::test {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestGame::TestGame(std::string input, std::vector<int> rolls, bool withContent)
    : terminal(std::move(input)), random(std::move(rolls)) {
    if (withContent)
        std::filesystem::copy_file(VK_CONTENT_DB, folder.file("vkDatabase.sqlite"));
    game = std::make_unique<Game>(console, random, clock, DataFiles::inFolder(folder.path().string()));
}

}  // namespace vk::test
