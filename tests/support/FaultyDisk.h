#pragma once
// A disk that fills up: an SQLite file layer laid over the normal one that
// lets writes to files inside one folder through until a byte budget is used
// up and then refuses them as a full disk does (SQLITE_FULL). While it
// exists it is SQLite's default file layer, so the game's own connections go
// through it; files of other folders are passed through untouched.
#include <cstdint>
#include <memory>
#include <string>

namespace vk::test {

class FaultyDisk {
public:
    explicit FaultyDisk(std::string folder);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // From now on this many bytes may be written before the disk is full;
    // negative: no limit. Starts the count of written bytes again.
    void allowBytes(std::int64_t budget);
    // Bytes written into the folder's files since the last allowBytes.
    std::int64_t bytesWritten() const;
    // Writes refused (wholly or in part) for lack of room.
    int refusedWrites() const;

    struct Layer;

private:
    std::unique_ptr<Layer> layer_;
};

}  // namespace vk::test
