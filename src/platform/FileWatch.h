#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct io_uring_sqe;
struct io_uring_cqe;

namespace vk {

// Tells whether anything has happened since a moment that could change what
// a path names: the file's content or attributes, an entry of a folder on
// its way, or the mounts. Used before every lookup of the static file that
// the game keeps open, so the question must cost next to nothing when the
// answer is "nothing happened".
class FileWatch {
public:
    virtual ~FileWatch() = default;
    // Starts watching `path` anew, from now on. False when this path cannot be
    // watched exactly; `unchanged` then answers false until the next `watch`.
    virtual bool watch(const std::string& path) = 0;
    // True only when nothing that could change the file `path` names has
    // happened since `watch`. False once anything may have: the caller then
    // looks at the file itself (and calls `watch` again to go on watching).
    virtual bool unchanged() = 0;
    // Stops watching; `unchanged` answers false until the next `watch`.
    virtual void stop() = 0;
};

// The watch on Linux. inotify watches the file and every folder on its path
// (for the entry of the next name, and for the folder itself), and
// /proc/self/mountinfo is polled for changes of the mounts. The kernel queues
// such an event inside the system call that makes the change, and an
// io_uring poll on the two descriptors marks the ring's shared memory at the
// same moment, so `unchanged` reads two numbers and makes no system call.
// Events about other names in the folders (the save, the log) are read and
// dropped, and the watch goes on.
//
// Not watched exactly, so `watch` refuses them and the caller checks the file
// every time: paths with "." or ".." or a symbolic link on the way, a missing
// file, and files on file systems other than ext2/3/4, XFS, Btrfs, F2FS and
// tmpfs (a network file system hears nothing of changes made elsewhere). A
// relative path is watched from the working folder it was resolved in; the
// game never changes its working folder.
class InotifyFileWatch final : public FileWatch {
public:
    InotifyFileWatch() = default;
    ~InotifyFileWatch() override;
    InotifyFileWatch(const InotifyFileWatch&) = delete;
    InotifyFileWatch& operator=(const InotifyFileWatch&) = delete;

    // Whether this system has what the watch needs (inotify and io_uring);
    // a path may still be refused.
    static bool systemCanWatch();

    bool watch(const std::string& path) override;
    bool unchanged() override {
        if (!watching_) return false;
        return ringQuiet() || settle();
    }
    void stop() override;

private:
    // No completion is waiting and no completion work is pending.
    bool ringQuiet() const {
        return (__atomic_load_n(sqFlags_, __ATOMIC_ACQUIRE) & kTaskRunFlag) == 0 &&
               __atomic_load_n(cqTail_, __ATOMIC_ACQUIRE) == *cqHead_;
    }
    // Reads what woke the ring: true when none of it concerns the path (the
    // polls that fired are armed again), false otherwise (the watch stops).
    bool settle();
    // Makes the descriptors and the ring, once; false when the system has none.
    bool open();
    void close();
    bool setUpRing();
    // Takes the completions and throws away the events queued so far.
    bool forgetWhatHappened();
    // Takes the polls' completions; false when a poll failed.
    bool takeCompletions(bool& mountsChanged);
    // Arms the polls that fired.
    bool armPolls();
    bool addPoll(int fd, unsigned events, unsigned long long tag);
    bool submit(unsigned count);
    // Reads every queued inotify event; true when none concerns the path.
    bool drainInotify();

    static constexpr unsigned kTaskRunFlag = 1U << 1;  // IORING_SQ_TASKRUN
    static constexpr unsigned long long kInotifyTag = 1;
    static constexpr unsigned long long kMountsTag = 2;
    // Rounds of reading while events keep coming during the reading.
    static constexpr int kSettleRounds = 4;

    bool watching_ = false;
    bool inotifyArmed_ = false;
    bool mountsArmed_ = false;
    int inotifyFd_ = -1;
    int mountsFd_ = -1;
    int fileWd_ = -1;
    // Each watched folder and the name on the path inside it.
    struct Folder {
        int wd;
        std::string next;
    };
    std::vector<Folder> folders_;

    int ringFd_ = -1;
    void* sqRing_ = nullptr;
    std::size_t sqRingSize_ = 0;
    void* cqRing_ = nullptr;
    std::size_t cqRingSize_ = 0;
    io_uring_sqe* sqes_ = nullptr;
    std::size_t sqesSize_ = 0;
    unsigned* sqFlags_ = nullptr;
    unsigned* sqTail_ = nullptr;
    unsigned* sqArray_ = nullptr;
    unsigned sqMask_ = 0;
    unsigned* cqHead_ = nullptr;
    unsigned* cqTail_ = nullptr;
    unsigned cqMask_ = 0;
    io_uring_cqe* cqes_ = nullptr;
};

}  // namespace vk
