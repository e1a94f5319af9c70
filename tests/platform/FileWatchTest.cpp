// The watch that lets the held static file go unchecked between lookups:
// every change that could make the path name another file, or the file read
// otherwise, must be heard at once; the game's other files in the folder
// and reads of the file must not stop the watch.
#include "platform/FileWatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/DataTestSupport.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file two folders deep in a scratch folder, watched.
struct Watched {
    Watched() {
        fs::create_directories(folder.file("play/data"));
        write(path(), "content");
    }
    std::string path() const { return folder.file("play/data/vkDatabase.sqlite"); }
    std::string in(const std::string& name) const { return folder.file(name); }
    TempFolder folder;
    InotifyFileWatch watch;
};

// Skips the test where this system has no inotify or io_uring (the game
// then checks the file before every lookup, which other tests cover).
#define WATCH_OR_SKIP(w)                                                                           \
    if (!InotifyFileWatch::systemCanWatch()) GTEST_SKIP() << "this system cannot watch files";  \
    ASSERT_TRUE((w).watch.watch((w).path())) << (w).path()

TEST(FileWatchTest, EveryChangeThatCouldChangeWhatThePathNamesIsHeardAtOnce) {
    struct Change {
        std::string what;
        std::function<void(Watched&)> make;
    };
    const std::vector<Change> changes = {
        {"written in place", [](Watched& w) { std::ofstream(w.path(), std::ios::in | std::ios::binary) << "C"; }},
        {"appended to", [](Watched& w) { std::ofstream(w.path(), std::ios::app) << "more"; }},
        {"truncated", [](Watched& w) { fs::resize_file(w.path(), 2); }},
        {"rewritten to the same bytes", [](Watched& w) { write(w.path(), "content"); }},
        {"made unreadable", [](Watched& w) { ::chmod(w.path().c_str(), 0); }},
        {"its times set", [](Watched& w) { fs::last_write_time(w.path(), fs::file_time_type::clock::now()); }},
        {"removed", [](Watched& w) { fs::remove(w.path()); }},
        {"renamed away", [](Watched& w) { fs::rename(w.path(), w.in("play/data/old.sqlite")); }},
        {"replaced by a rename",
         [](Watched& w) {
             write(w.in("play/data/new.sqlite"), "other");
             fs::rename(w.in("play/data/new.sqlite"), w.path());
         }},
        {"given a second name", [](Watched& w) { fs::create_hard_link(w.path(), w.in("play/second")); }},
        {"its folder renamed", [](Watched& w) { fs::rename(w.in("play/data"), w.in("play/moved")); }},
        {"its folder's folder renamed", [](Watched& w) { fs::rename(w.in("play"), w.in("elsewhere")); }},
        {"its folder replaced",
         [](Watched& w) {
             fs::rename(w.in("play/data"), w.in("play/old"));
             fs::create_directories(w.in("play/data"));
             write(w.path(), "content");
         }},
        {"its folder made unsearchable", [](Watched& w) { ::chmod(w.in("play/data").c_str(), 0); }},
        {"a folder on its way made unsearchable", [](Watched& w) { ::chmod(w.in("play").c_str(), 0); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Watched w;
        WATCH_OR_SKIP(w);
        EXPECT_TRUE(w.watch.unchanged());
        change.make(w);
        EXPECT_FALSE(w.watch.unchanged());
        // Once it has heard of a change it stays stopped until watched anew.
        EXPECT_FALSE(w.watch.unchanged());
        ::chmod(w.in("play").c_str(), 0755);
        ::chmod(w.in("play/data").c_str(), 0755);
    }
}

TEST(FileWatchTest, ReadsAndTheOtherFilesOfTheFoldersLeaveTheWatchGoingOn) {
    Watched w;
    WATCH_OR_SKIP(w);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(read(w.path()), "content");
        write(w.in("play/data/vkSave.sqlite"), "save " + std::to_string(round));
        std::ofstream(w.in("play/data/VK_Log.txt"), std::ios::app) << "entry\n";
        fs::rename(w.in("play/data/vkSave.sqlite"), w.in("play/data/vkSave.old"));
        fs::remove(w.in("play/data/vkSave.old"));
        fs::create_directories(w.in("play/other"));
        fs::remove(w.in("play/other"));
        write(w.in("beside.txt"), "x");
        EXPECT_TRUE(w.watch.unchanged());
    }
    // And it still hears a change after all that.
    write(w.path(), "changed");
    EXPECT_FALSE(w.watch.unchanged());
}

// Other programs make and remove entries in the folders on the way (the
// system's scratch folder above all) at any moment, also while the watch
// reads what it heard: an entry that comes in the middle of a look must not
// make the watch answer "changed".
TEST(FileWatchTest, OtherFilesMadeWhileTheWatchLooksLeaveItGoingOn) {
    Watched w;
    WATCH_OR_SKIP(w);
    constexpr int kEntries = 2000;
    std::atomic<int> made{0};
    std::atomic<int> looks{0};
    std::thread others([&] {
        // At most a few entries between two looks, so the queue of events
        // stays short however the two threads are scheduled.
        int seen = -1;
        int sinceLook = 0;
        while (made.load() < kEntries) {
            const int now = looks.load();
            if (now != seen) {
                seen = now;
                sinceLook = 0;
            }
            if (sinceLook >= 16) {
                std::this_thread::yield();
                continue;
            }
            const std::string name = made.load() % 2 == 0 ? "play/data/vkSave.sqlite-journal" : "play/beside";
            write(w.in(name), "x");
            fs::remove(w.in(name));
            ++sinceLook;
            ++made;
        }
    });
    int changed = 0;
    for (; made.load() < kEntries; ++looks)
        if (!w.watch.unchanged()) ++changed;
    others.join();
    EXPECT_EQ(changed, 0) << "of " << looks.load() << " looks";
    write(w.path(), "changed");
    EXPECT_FALSE(w.watch.unchanged());
}

TEST(FileWatchTest, WatchingAnewStartsFromNowAndStopEnds) {
    Watched w;
    WATCH_OR_SKIP(w);
    write(w.path(), "changed");
    EXPECT_FALSE(w.watch.unchanged());
    ASSERT_TRUE(w.watch.watch(w.path()));
    EXPECT_TRUE(w.watch.unchanged());
    w.watch.stop();
    EXPECT_FALSE(w.watch.unchanged());
}

TEST(FileWatchTest, PathsItCannotFollowExactlyAreRefused) {
    Watched w;
    WATCH_OR_SKIP(w);
    fs::create_symlink(w.path(), w.in("link.sqlite"));
    fs::create_directory_symlink(w.in("play/data"), w.in("linked"));
    const std::vector<std::string> refused = {
        w.in("link.sqlite"),                        // the file is a symbolic link
        w.in("linked/vkDatabase.sqlite"),           // a folder on the way is one
        w.in("play/data/../data/vkDatabase.sqlite"),  // a way that goes back
        w.in("play/./data/vkDatabase.sqlite"),
        w.in("play/data/missing.sqlite"),           // no file to watch
        w.in("play/data"),                          // a folder, not a file
        "",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(w.watch.watch(path));
        EXPECT_FALSE(w.watch.unchanged());
    }
}

TEST(FileWatchTest, ARelativePathIsWatchedFromTheWorkingFolder) {
    Watched w;
    WATCH_OR_SKIP(w);
    const fs::path before = fs::current_path();
    fs::current_path(w.in("play"));
    const bool watched = w.watch.watch("data/vkDatabase.sqlite");
    fs::current_path(before);
    ASSERT_TRUE(watched);
    write(w.in("play/data/VK_Log.txt"), "entry");
    EXPECT_TRUE(w.watch.unchanged());
    fs::rename(w.in("play/data"), w.in("play/moved"));
    EXPECT_FALSE(w.watch.unchanged());
}

}  // namespace
}  // namespace vk
