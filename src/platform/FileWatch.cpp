#include "platform/FileWatch.h"

#include <fcntl.h>
#include <linux/io_uring.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vk {

namespace {

// What changes a folder on the path: an entry made, removed or renamed (the
// next name on the path among them), its own attributes (a folder that can
// no longer be searched), the folder itself moved or removed.
constexpr unsigned kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MOVE_SELF |
                                   IN_DELETE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
// What changes the file: a write or a truncation, its attributes (mode,
// owner, times, links), the file moved or removed.
constexpr unsigned kFileEvents = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF | IN_DONT_FOLLOW;

// File systems whose every change to a file goes through this kernel, so
// inotify hears of all of them.
bool localFileSystem(const std::string& path) {
    struct statfs status {};
    if (::statfs(path.c_str(), &status) != 0) return false;
    switch (static_cast<unsigned long>(status.f_type)) {
        case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 share it
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
        case TMPFS_MAGIC:
            return true;
        default:
            return false;
    }
}

int ringEnter(int ringFd, unsigned toSubmit, unsigned flags) {
    return static_cast<int>(::syscall(__NR_io_uring_enter, ringFd, toSubmit, 0U, flags, nullptr, 0));
}

}  // namespace

InotifyFileWatch::~InotifyFileWatch() { close(); }

void InotifyFileWatch::stop() { watching_ = false; }

bool InotifyFileWatch::systemCanWatch() {
    InotifyFileWatch probe;
    return probe.open();
}

void InotifyFileWatch::close() {
    watching_ = false;
    folders_.clear();
    fileWd_ = -1;
    if (sqes_ != nullptr) ::munmap(sqes_, sqesSize_);
    if (cqRing_ != nullptr && cqRing_ != sqRing_) ::munmap(cqRing_, cqRingSize_);
    if (sqRing_ != nullptr) ::munmap(sqRing_, sqRingSize_);
    sqes_ = nullptr;
    cqRing_ = nullptr;
    sqRing_ = nullptr;
    // Closing the ring ends its polls, which lets go of the two descriptors.
    if (ringFd_ >= 0) ::close(ringFd_);
    if (inotifyFd_ >= 0) ::close(inotifyFd_);
    if (mountsFd_ >= 0) ::close(mountsFd_);
    ringFd_ = inotifyFd_ = mountsFd_ = -1;
}

bool InotifyFileWatch::open() {
    if (ringFd_ >= 0) return true;
    inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    mountsFd_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    inotifyArmed_ = mountsArmed_ = false;
    if (inotifyFd_ < 0 || mountsFd_ < 0 || !setUpRing() || !armPolls()) {
        close();
        return false;
    }
    return true;
}

bool InotifyFileWatch::takeCompletions(bool& mountsChanged) {
    // Lets the kernel finish the work of the polls that fired, so their
    // completions are in the ring, and takes them.
    mountsChanged = false;
    if (ringEnter(ringFd_, 0, IORING_ENTER_GETEVENTS) < 0) return false;
    bool sound = true;
    unsigned head = *cqHead_;
    const unsigned tail = __atomic_load_n(cqTail_, __ATOMIC_ACQUIRE);
    for (; head != tail; ++head) {
        const io_uring_cqe& done = cqes_[head & cqMask_];
        if (done.res < 0) sound = false;
        if (done.user_data == kInotifyTag) inotifyArmed_ = false;
        if (done.user_data == kMountsTag) {
            mountsArmed_ = false;
            mountsChanged = true;
        }
    }
    __atomic_store_n(cqHead_, head, __ATOMIC_RELEASE);
    return sound;
}

bool InotifyFileWatch::armPolls() {
    unsigned polls = 0;
    if (!inotifyArmed_ && addPoll(inotifyFd_, POLLIN, kInotifyTag)) ++polls;
    if (!mountsArmed_ && addPoll(mountsFd_, POLLPRI, kMountsTag)) ++polls;
    if (polls > 0 && !submit(polls)) return false;
    inotifyArmed_ = mountsArmed_ = true;
    return true;
}

bool InotifyFileWatch::forgetWhatHappened() {
    // The polls' completions first, then the events: an event queued after
    // the reading wakes the poll armed again after it.
    bool mountsChanged = false;
    if (!takeCompletions(mountsChanged)) return false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(inotifyFd_, buffer, sizeof buffer);
        if (got > 0) continue;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        return false;
    }
    return armPolls();
}

bool InotifyFileWatch::setUpRing() {
    io_uring_params params{};
    // Completion work waits for the game's next system call instead of
    // interrupting it, and the ring's flags show at once that some is waiting.
    params.flags = IORING_SETUP_COOP_TASKRUN | IORING_SETUP_TASKRUN_FLAG;
    ringFd_ = static_cast<int>(::syscall(__NR_io_uring_setup, 4U, &params));
    if (ringFd_ < 0) return false;
    sqRingSize_ = params.sq_off.array + params.sq_entries * sizeof(unsigned);
    cqRingSize_ = params.cq_off.cqes + params.cq_entries * sizeof(io_uring_cqe);
    const bool oneMap = (params.features & IORING_FEAT_SINGLE_MMAP) != 0;
    if (oneMap && cqRingSize_ > sqRingSize_) sqRingSize_ = cqRingSize_;
    void* sq = ::mmap(nullptr, sqRingSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ringFd_,
                      IORING_OFF_SQ_RING);
    if (sq == MAP_FAILED) return false;
    sqRing_ = sq;
    if (oneMap) {
        cqRing_ = sqRing_;
    } else {
        void* cq = ::mmap(nullptr, cqRingSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ringFd_,
                          IORING_OFF_CQ_RING);
        if (cq == MAP_FAILED) return false;
        cqRing_ = cq;
    }
    sqesSize_ = params.sq_entries * sizeof(io_uring_sqe);
    void* sqes = ::mmap(nullptr, sqesSize_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ringFd_,
                        IORING_OFF_SQES);
    if (sqes == MAP_FAILED) return false;
    sqes_ = static_cast<io_uring_sqe*>(sqes);
    auto* sqBytes = static_cast<char*>(sqRing_);
    auto* cqBytes = static_cast<char*>(cqRing_);
    sqFlags_ = reinterpret_cast<unsigned*>(sqBytes + params.sq_off.flags);
    sqTail_ = reinterpret_cast<unsigned*>(sqBytes + params.sq_off.tail);
    sqArray_ = reinterpret_cast<unsigned*>(sqBytes + params.sq_off.array);
    sqMask_ = *reinterpret_cast<unsigned*>(sqBytes + params.sq_off.ring_mask);
    cqHead_ = reinterpret_cast<unsigned*>(cqBytes + params.cq_off.head);
    cqTail_ = reinterpret_cast<unsigned*>(cqBytes + params.cq_off.tail);
    cqMask_ = *reinterpret_cast<unsigned*>(cqBytes + params.cq_off.ring_mask);
    cqes_ = reinterpret_cast<io_uring_cqe*>(cqBytes + params.cq_off.cqes);
    return true;
}

bool InotifyFileWatch::addPoll(int fd, unsigned events, unsigned long long tag) {
    const unsigned tail = *sqTail_;
    const unsigned index = tail & sqMask_;
    io_uring_sqe& entry = sqes_[index];
    std::memset(&entry, 0, sizeof entry);
    entry.opcode = IORING_OP_POLL_ADD;
    entry.fd = fd;
    entry.poll32_events = events;
    entry.user_data = tag;
    sqArray_[index] = index;
    __atomic_store_n(sqTail_, tail + 1, __ATOMIC_RELEASE);
    return true;
}

bool InotifyFileWatch::submit(unsigned count) {
    return ringEnter(ringFd_, count, 0) == static_cast<int>(count);
}

bool InotifyFileWatch::watch(const std::string& path) {
    watching_ = false;
    std::vector<std::string> names;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    if (names.empty()) return false;
    for (const std::string& name : names)
        if (name == "." || name == "..") return false;
    // The descriptors and the ring are kept from one watch to the next (an
    // inotify descriptor that held watches takes the kernel milliseconds to
    // close); what happened before now is forgotten.
    if (ringFd_ >= 0 && !forgetWhatHappened()) close();
    if (!open()) return false;

    // Each folder from the start of the path, then the file. A folder or
    // file already watched keeps its watch (and its number); a folder or
    // file met twice on one path (a bind mount into itself) would share one.
    std::vector<Folder> folders;
    int fileWd = -1;
    std::vector<std::string> walked;
    std::string folder = path.front() == '/' ? "/" : ".";
    auto taken = [&](int wd) {
        if (wd == fileWd) return true;
        for (const Folder& f : folders)
            if (f.wd == wd) return true;
        return false;
    };
    bool added = true;
    for (std::size_t i = 0; i < names.size() && added; ++i) {
        const int wd = ::inotify_add_watch(inotifyFd_, folder.c_str(), kFolderEvents);
        added = wd >= 0 && !taken(wd);
        if (added) folders.push_back({wd, names[i]});
        walked.push_back(folder);
        folder = folder == "/" ? "/" + names[i] : folder + "/" + names[i];
    }
    if (added) {
        const int wd = ::inotify_add_watch(inotifyFd_, folder.c_str(), kFileEvents);
        added = wd >= 0 && !taken(wd);
        if (added) fileWd = wd;
        walked.push_back(folder);
    }
    // Watches the path no longer passes through are removed (the kernel
    // then queues an event for them, which the ring's reader drops).
    for (const Folder& old : folders_)
        if (!taken(old.wd)) ::inotify_rm_watch(inotifyFd_, old.wd);
    if (fileWd_ >= 0 && !taken(fileWd_)) ::inotify_rm_watch(inotifyFd_, fileWd_);
    folders_ = std::move(folders);
    fileWd_ = fileWd;
    if (!added) return false;
    // Checked once the watches are set, so a change after the check is heard.
    for (std::size_t i = 0; i < walked.size(); ++i) {
        struct stat status {};
        const bool isFile = i + 1 == walked.size();
        if (::lstat(walked[i].c_str(), &status) != 0 || S_ISLNK(status.st_mode) ||
            (isFile ? !S_ISREG(status.st_mode) : !S_ISDIR(status.st_mode)) || !localFileSystem(walked[i]))
            return false;
    }
    watching_ = true;
    return true;
}

bool InotifyFileWatch::settle() {
    // The first round reads every event queued before this call. Other
    // programs make and remove entries in the folders on the way at any
    // moment (the system's scratch folder above all), and an event that
    // comes during a round wakes the poll armed again at its end: the next
    // round reads it and judges it by its name like the others, so an entry
    // of another name never stops the watch, and a change of the path that
    // came meanwhile is still answered now.
    for (int round = 0; round < kSettleRounds; ++round) {
        bool mountsChanged = false;
        if (!takeCompletions(mountsChanged)) {
            close();
            return false;
        }
        // The poll's completion was taken before the events are read, so an
        // event queued after the reading wakes the poll armed again below.
        if (mountsChanged || !drainInotify() || !armPolls()) {
            stop();
            return false;
        }
        if (ringQuiet()) return true;
    }
    // Events keep coming: all of them came after this call began, and the
    // ring stays marked, so the next call reads them.
    return true;
}

bool InotifyFileWatch::drainInotify() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(inotifyFd_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        if (got == 0) return false;
        for (ssize_t at = 0; at < got;) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            if ((event.mask & IN_Q_OVERFLOW) != 0 || event.wd == fileWd_) return false;
            const Folder* folder = nullptr;
            for (const Folder& f : folders_)
                if (f.wd == event.wd) folder = &f;
            // A watch the path no longer passes through.
            if (folder == nullptr) continue;
            // The folder itself, or the entry of the next name on the path.
            if (event.len == 0 || folder->next == name) return false;
        }
    }
}

}  // namespace vk
