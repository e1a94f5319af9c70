/*
 * Registers a pass-through SQLite file layer that cuts off writes at a byte budget, so tests can
 * see how the game copes when storage runs out partway through a save. SQLite calls openFile for
 * each file, which decides once whether that file counts towards the budget and opens the normal
 * layer's file directly behind its own header. Later calls on the file find their way through that
 * header, and writeFile alone can turn one down by itself. The budget and its counters sit in one
 * Layer shared by every open file, so a database and its journal in the folder draw on the same
 * allowance.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace vk::test {

// SQLite and the open files keep raw pointers to this object and its tables, so it must stay at
// one address while registered; the unique_ptr sees to that.
struct FaultyDisk::Layer {
    std::string folder;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    std::int64_t budget = -1;
    std::int64_t written = 0;
    // Counts from construction on; allowBytes does not set it back.
    int refused = 0;
};

namespace {

using Layer = FaultyDisk::Layer;

// An open file of the layer: SQLite's header, then the normal layer's file.
struct File {
    // Must stay the first member: SQLite only knows the sqlite3_file pointer, which is cast to
    // File and back.
    sqlite3_file base;
    Layer* layer;
    bool watched;  // inside the folder whose writes count
};
static_assert(sizeof(File) % 8 == 0, "the normal layer's file must stay aligned");

// The normal layer's file starts right after the File header, in the same block that SQLite
// allocates.
sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
}
const sqlite3_io_methods& realMethods(sqlite3_file* file) { return *real(file)->pMethods; }

// Without methods the normal layer's file never opened, so there is nothing to close.
int closeFile(sqlite3_file* f) {
    return real(f)->pMethods ? realMethods(f).xClose(real(f)) : SQLITE_OK;
}
int readFile(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return realMethods(f).xRead(real(f), data, amount, offset);
}
// With a budget of 100 and 90 bytes written, a 16-byte write puts its first 10 bytes on disk,
// raises the count to 100 and returns SQLITE_FULL. From then on room is 0 and nothing more reaches
// the file.
int writeFile(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    File& file = *reinterpret_cast<File*>(f);
    Layer& layer = *file.layer;
    if (!file.watched || layer.budget < 0) {
        if (file.watched) layer.written += amount;
        return realMethods(f).xWrite(real(f), data, amount, offset);
    }
    const std::int64_t room = layer.budget - layer.written;
    if (room >= amount) {
        layer.written += amount;
        return realMethods(f).xWrite(real(f), data, amount, offset);
    }
    // What fits is written, as on a real disk that runs full mid-write.
    ++layer.refused;
    if (room > 0) {
        layer.written += room;
        realMethods(f).xWrite(real(f), data, static_cast<int>(room), offset);
    }
    return SQLITE_FULL;
}
// Shrinking a file gives no budget back: the count is of bytes written, not of space in use, so
// rewriting the same page counts again.
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    return realMethods(f).xTruncate(real(f), size);
}
int syncFile(sqlite3_file* f, int flags) { return realMethods(f).xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realMethods(f).xFileSize(real(f), size);
}
int lockFile(sqlite3_file* f, int level) { return realMethods(f).xLock(real(f), level); }
int unlockFile(sqlite3_file* f, int level) { return realMethods(f).xUnlock(real(f), level); }
int checkReserved(sqlite3_file* f, int* result) {
    return realMethods(f).xCheckReservedLock(real(f), result);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return realMethods(f).xFileControl(real(f), op, arg);
}
int sectorSize(sqlite3_file* f) { return realMethods(f).xSectorSize(real(f)); }
int deviceCharacteristics(sqlite3_file* f) {
    return realMethods(f).xDeviceCharacteristics(real(f));
}

Layer& layerOf(sqlite3_vfs* vfs) { return *static_cast<Layer*>(vfs->pAppData); }
sqlite3_vfs* realVfs(sqlite3_vfs* vfs) { return layerOf(vfs).real; }

int openFile(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    Layer& layer = layerOf(v);
    File& file = *reinterpret_cast<File*>(f);
    file.base.pMethods = nullptr;
    file.layer = &layer;
    // SQLite passes no name for a temporary file, which then goes unwatched. The test compares
    // leading text, so the folder must be spelled as in the full paths SQLite opens.
    file.watched = name != nullptr && std::strncmp(name, layer.folder.c_str(), layer.folder.size()) == 0;
    const int rc = layer.real->xOpen(layer.real, name, real(f), flags, outFlags);
    // SQLite closes a file whose methods are set, also after a failed open.
    if (real(f)->pMethods != nullptr) file.base.pMethods = &layer.methods;
    return rc;
}
int deleteFile(sqlite3_vfs* v, const char* name, int syncDir) {
    return realVfs(v)->xDelete(realVfs(v), name, syncDir);
}
int accessFile(sqlite3_vfs* v, const char* name, int flags, int* result) {
    return realVfs(v)->xAccess(realVfs(v), name, flags, result);
}
int fullPathname(sqlite3_vfs* v, const char* name, int size, char* out) {
    return realVfs(v)->xFullPathname(realVfs(v), name, size, out);
}
void* dlOpen(sqlite3_vfs* v, const char* name) { return realVfs(v)->xDlOpen(realVfs(v), name); }
void dlError(sqlite3_vfs* v, int size, char* out) { realVfs(v)->xDlError(realVfs(v), size, out); }
void (*dlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void) {
    return realVfs(v)->xDlSym(realVfs(v), handle, symbol);
}
void dlClose(sqlite3_vfs* v, void* handle) { realVfs(v)->xDlClose(realVfs(v), handle); }
int randomness(sqlite3_vfs* v, int size, char* out) {
    return realVfs(v)->xRandomness(realVfs(v), size, out);
}
int sleepFor(sqlite3_vfs* v, int micros) { return realVfs(v)->xSleep(realVfs(v), micros); }
int currentTime(sqlite3_vfs* v, double* now) { return realVfs(v)->xCurrentTime(realVfs(v), now); }
int lastError(sqlite3_vfs* v, int size, char* out) {
    return realVfs(v)->xGetLastError(realVfs(v), size, out);
}
int currentTime64(sqlite3_vfs* v, sqlite3_int64* now) {
    return realVfs(v)->xCurrentTimeInt64(realVfs(v), now);
}

}  // namespace

FaultyDisk::FaultyDisk(std::string folder) : layer_(std::make_unique<Layer>()) {
    Layer& l = *layer_;
    l.folder = std::move(folder);
    // Must come before the registration below, after which the default would be this layer itself
    // and every call would loop.
    l.real = sqlite3_vfs_find(nullptr);
    if (l.real == nullptr) throw std::runtime_error("SQLite has no default file layer");

    l.methods.iVersion = 1;  // no shared memory, no memory mapping: the rollback journal only
    l.methods.xClose = closeFile;
    l.methods.xRead = readFile;
    l.methods.xWrite = writeFile;
    l.methods.xTruncate = truncateFile;
    l.methods.xSync = syncFile;
    l.methods.xFileSize = fileSize;
    l.methods.xLock = lockFile;
    l.methods.xUnlock = unlockFile;
    l.methods.xCheckReservedLock = checkReserved;
    l.methods.xFileControl = fileControl;
    l.methods.xSectorSize = sectorSize;
    l.methods.xDeviceCharacteristics = deviceCharacteristics;

    // Version 2 is what makes SQLite use xCurrentTimeInt64; the normal layer must offer it too,
    // since currentTime64 hands the call on.
    l.vfs.iVersion = 2;
    // SQLite allocates this many bytes per file, enough for the header and the normal layer's file
    // behind it.
    l.vfs.szOsFile = static_cast<int>(sizeof(File)) + l.real->szOsFile;
    l.vfs.mxPathname = l.real->mxPathname;
    l.vfs.zName = "vk-faulty-disk";
    l.vfs.pAppData = &l;
    l.vfs.xOpen = openFile;
    l.vfs.xDelete = deleteFile;
    l.vfs.xAccess = accessFile;
    l.vfs.xFullPathname = fullPathname;
    l.vfs.xDlOpen = dlOpen;
    l.vfs.xDlError = dlError;
    l.vfs.xDlSym = dlSym;
    l.vfs.xDlClose = dlClose;
    l.vfs.xRandomness = randomness;
    l.vfs.xSleep = sleepFor;
    l.vfs.xCurrentTime = currentTime;
    l.vfs.xGetLastError = lastError;
    l.vfs.xCurrentTimeInt64 = currentTime64;
    if (sqlite3_vfs_register(&l.vfs, 1) != SQLITE_OK)
        throw std::runtime_error("cannot register the faulty disk");
}

// Runs before layer_ is freed, so SQLite lets go of the table first. Connections opened through
// the layer must be closed by then, as they still use its methods.
FaultyDisk::~FaultyDisk() { sqlite3_vfs_unregister(&layer_->vfs); }

// A budget of 0 refuses the next write of even one byte. Resetting the count gives files that are
// already open the new allowance as well.
void FaultyDisk::allowBytes(std::int64_t budget) {
    layer_->budget = budget;
    layer_->written = 0;
}
std::int64_t FaultyDisk::bytesWritten() const { return layer_->written; }
int FaultyDisk::refusedWrites() const { return layer_->refused; }

}  // namespace vk::test
