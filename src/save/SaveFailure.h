#pragma once
// Why a save or a load failed, in words a player can act on, and what the
// save does with a file in its place that is not a save.
#include <ctime>
#include <optional>
#include <string>

namespace vk {

class DbConnection;

// What went wrong with the save file or its folder.
enum class SaveTrouble {
    None,
    Locked,             // another program (or another game) holds the file
    FolderNotWritable,  // the play folder cannot be written
    FileNotWritable,    // the save file itself is read-only
    DiskFull,
    NotASave,           // not a database, a damaged one, or another program's
    BadValue,           // a table, row or column of the save that cannot be loaded
    NoSave,             // a load found no saved game: no file, or an empty one
    DanglingLink,       // the save's name is a link to a file that does not exist
    Other,              // anything else; `detail` holds SQLite's words
};

struct FailureCause {
    SaveTrouble kind = SaveTrouble::None;
    // NotASave: what the file is; BadValue: where and what ("table T, row
    // R, column C holds ..."); Other: SQLite's message.
    std::string detail;

    explicit operator bool() const { return kind != SaveTrouble::None; }
};

// One thing of a save that the load cannot use: its table and, where there
// is one, its row (counted from 1 in the table's order) and column.
struct SaveProblem {
    std::string table;
    int row = 0;  // 0: the table as a whole
    std::string column;
    std::string what;  // e.g. "holds text where an integer belongs"

    // "table T, row R, column C holds ..." (row and column where known).
    std::string describe() const;
};

// The cause behind a failed SQLite call on the save file at `savePath`.
FailureCause causeOfSqliteFailure(int extendedCode, int systemErrno, const std::string& message,
                                  const std::string& savePath);

// Inspects the save file behind `db`. When the open failed (`opened` is
// false), the connection's error tells the cause. Otherwise the file is
// this game's save when it holds no tables yet or holds Player_Data or
// Save_Flags; with `checkPages` the pages of such a file are checked too, so
// a file cut short counts as not a save. None when the file is fit.
FailureCause inspectSaveFile(DbConnection& db, bool opened, bool checkPages);

// What stands at the save's place before a load would open it, found
// without opening (so without making) anything: NoSave when nothing is
// there, DanglingLink (`detail`: where the link points) for a link to a file
// that does not exist; None when there is a file (or a link to one) to open.
FailureCause absentSaveFile(const std::string& path);

// The folder that holds `path`, as an absolute path.
std::string folderOf(const std::string& path);

// Moves the file (or the link itself) at `path` out of the way, to
// "<name>.broken-<YYYYMMDD-HHMMSS>" beside it, with "-2", "-3", ... added
// when that name is taken; never over an existing file. A journal left
// beside it goes along under the new name. The new path, or nullopt with
// the cause when the file could not be moved.
std::optional<std::string> setAsideFile(const std::string& path, std::time_t now,
                                        FailureCause& cause);

// The line naming the cause, printed after the failure line of a save
// (`saving`) or a load. The read-only play folder is named in full the
// first time (`folderReported` false; it is then set), and briefly after.
// `logUnwritten` adds that the game log could not be written either.
std::string causeLine(const FailureCause& cause, const std::string& savePath, bool saving,
                      bool& folderReported, bool logUnwritten, const std::string& logPath);

}  // namespace vk
