// Replays a session for a bug report or a golden transcript: runs the game
// with a fixed seed and an input file in a scratch copy of a play folder and
// prints the transcript, with "CLS" and "Pause" shown as markers.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <stdlib.h>

#include "shell/Replay.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: vkreplay SEED INPUT_FILE PLAY_FOLDER [--write EXPECTED_FILE]\n"
                 "  PLAY_FOLDER holds vkDatabase.sqlite and, optionally, vkSave.sqlite;\n"
                 "  it is copied to a scratch folder first and never changed.\n";
    return 2;
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::stringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--write")) return usage();
    std::uint32_t seed = static_cast<std::uint32_t>(std::stoul(argv[1]));
    std::string input;
    if (!readFile(argv[2], input)) {
        std::cerr << "cannot read " << argv[2] << '\n';
        return 1;
    }
    std::string scratch = (fs::temp_directory_path() / "vk-replay-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        std::cerr << "cannot create a scratch folder\n";
        return 1;
    }
    for (const char* name : {"vkDatabase.sqlite", "vkSave.sqlite", "VK_Log.txt"}) {
        fs::path from = fs::path(argv[3]) / name;
        if (fs::exists(from)) fs::copy_file(from, fs::path(scratch) / name);
    }
    vk::ReplayResult result = vk::replaySession(seed, input, scratch);
    fs::remove_all(scratch);
    if (argc == 6) {
        std::ofstream expected(argv[5], std::ios::binary);
        expected << result.transcript;
    } else {
        std::cout << result.transcript;
    }
    return result.status;
}
