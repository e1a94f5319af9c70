#pragma once
#include <string>

namespace vk {

// Where the data layer finds its three files. The game uses the working
// directory; tests point the folder at a scratch directory.
struct DataFiles {
    std::string gameData = "vkDatabase.sqlite";  // the static game database
    std::string save = "vkSave.sqlite";          // the saved game
    std::string log = "./VK_Log.txt";            // the appended error log

    // The same three file names inside `folder` (empty: the working directory).
    static DataFiles inFolder(const std::string& folder) {
        if (folder.empty()) return DataFiles{};
        std::string base = folder;
        if (base.back() != '/') base += '/';
        return DataFiles{base + "vkDatabase.sqlite", base + "vkSave.sqlite", base + "VK_Log.txt"};
    }
};

}  // namespace vk
