/*
 * Turns SQLite codes, errno values and the state of the files on disk into one FailureCause, and a
 * cause into the line the player reads. absentSaveFile looks at the path before an open,
 * inspectSaveFile queries the connection after one, and setAsideFile renames a file out of the
 * way. Where rights are lacking, the folder is examined before the file. A cause of None means no
 * trouble was found, and causeLine has no words for it.
 */
#include "save/SaveFailure.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "data/DbConnection.h"
#include "platform/ControlCharacters.h"

namespace vk {

namespace fs = std::filesystem;

namespace {

// Whether this process may write `path`, judged with its effective rights.
bool writable(const std::string& path) {
    // AT_EACCESS asks with the effective user and group; without it the real ones would be used. A
    // path that does not exist also gives false, so causeOfSqliteFailure checks for existence
    // before it calls something read-only.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// EROFS is a file system mounted read-only, where the permission bits alone may look fine.
bool isNotWritableError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// No room for the write: a full disk, a full quota, or the file-size limit
// of the process (EFBIG), which the player meets as a full disk.
bool isNoRoomError(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// The cause of a failed file operation of the save's own (not SQLite's).
FailureCause causeOfSystemError(int error, const std::string& path) {
    if (isNotWritableError(error)) {
        // Renaming changes the folder's entries, so the folder's rights matter first, even when
        // the file itself can be written.
        if (!writable(folderOf(path))) return {SaveTrouble::FolderNotWritable, ""};
        return {SaveTrouble::FileNotWritable, ""};
    }
    if (isNoRoomError(error)) return {SaveTrouble::DiskFull, ""};
    return {SaveTrouble::Other, std::strerror(error)};
}

// rename() that never replaces an existing file: -1 with errno EEXIST when
// `to` is taken. Falls back to a hard link and an unlink where the file
// system lacks the no-replace rename.
int renameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks and renames in one step, so a file that appears at `to` in the meantime is
    // not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL means the file system does not know the flag, ENOSYS that the kernel lacks the call.
    // Other errors, EEXIST among them, go back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // link() also refuses a taken name with EEXIST, so the fallback keeps the no-replace rule. On
    // Linux it does not follow a symbolic link, so the link itself gets the new name.
    if (::link(from.c_str(), to.c_str()) != 0) return -1;
    return ::unlink(from.c_str());
}

bool pathExists(const std::string& path) {
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is missing still counts as
    // something at that path.
    return fs::exists(fs::symlink_status(path, ignored));
}

std::string fileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

std::string SaveProblem::describe() const {
    std::string text = "table " + table;
    if (row > 0) text += ", row " + std::to_string(row);
    if (!column.empty()) text += ", column " + column;
    return text + " " + what;
}

FailureCause absentSaveFile(const std::string& path) {
    std::error_code error;
    // Looks at the name itself without following it, which separates three cases: nothing there, a
    // plain file or folder, and a link that needs a second look.
    const fs::file_status link = fs::symlink_status(path, error);
    if (!fs::exists(link)) return {SaveTrouble::NoSave, ""};
    if (!fs::is_symlink(link)) return {};
    // Anything but a target that is not there (a folder on the way that
    // cannot be searched, say) is named by the open itself.
    if (fs::status(path, error).type() != fs::file_type::not_found) return {};
    std::error_code unreadable;
    // This is the text stored in the link, so it may be a relative path.
    const fs::path target = fs::read_symlink(path, unreadable);
    if (unreadable) return {};
    return {SaveTrouble::DanglingLink, target.string()};
}

std::string folderOf(const std::string& path) {
    std::error_code ignored;
    // Made absolute first, because a bare "game.db" has an empty parent. In /play it becomes
    // /play/game.db and the result is /play. The normalizing works on the text alone and removes
    // parts such as "./".
    fs::path absolute = fs::absolute(fs::path(path), ignored).lexically_normal();
    return absolute.parent_path().string();
}

FailureCause causeOfSqliteFailure(int extendedCode, int systemErrno, const std::string& said,
                                  const std::string& savePath) {
    // The error of a damaged file may quote its text, line breaks and all:
    // the player reads it as one line of sensible length.
    constexpr std::size_t kQuotedCharacters = 120;
    const std::string message = oneLine(said, kQuotedCharacters);
    // The low byte of an extended code is the primary code. SQLITE_IOERR_WRITE is 778, that is 3 *
    // 256 + 10, and the mask leaves 10, SQLITE_IOERR.
    switch (extendedCode & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {SaveTrouble::Locked, ""};
        case SQLITE_FULL:
            return {SaveTrouble::DiskFull, ""};
        case SQLITE_NOTADB:
            return {SaveTrouble::NotASave, "it is not a database"};
        case SQLITE_CORRUPT:
            return {SaveTrouble::NotASave, "it is damaged: " + message};
        case SQLITE_IOERR:
            if (isNoRoomError(systemErrno)) return {SaveTrouble::DiskFull, ""};
            // An I/O error says little by itself, so errno decides: no room is a full disk,
            // missing rights go on to the checks below, and the rest keeps SQLite's message.
            if (!isNotWritableError(systemErrno)) break;
            [[fallthrough]];
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: {
            std::error_code ignored;
            // These codes tell that access was refused but not by what, so the disk is asked, in a
            // fixed order: a folder in the save's place, then the folder around it, then the file.
            // If none of them explains the error, SQLite's message is used.
            if (fs::is_directory(savePath, ignored))
                return {SaveTrouble::Other, fileName(savePath) + " is a folder, not a file"};
            const std::string folder = folderOf(savePath);
            // A folder that does not exist fails the first test, so it is not reported as
            // read-only.
            if (fs::is_directory(folder, ignored) && !writable(folder))
                return {SaveTrouble::FolderNotWritable, ""};
            if (pathExists(savePath) && !writable(savePath)) return {SaveTrouble::FileNotWritable, ""};
            break;
        }
        default:
            break;
    }
    return {SaveTrouble::Other, message};
}

namespace {

// SQLite's verdict on a damaged file as one line: without the heading that
// names the schema ("*** in database main ***") and its lines joined.
std::string damageDetail(const std::string& verdict) {
    constexpr std::string_view kHeading = "*** in database main ***";
    std::string text = verdict;
    // rfind with position 0 only tests the start of the text, so the heading is not removed from
    // further inside.
    if (text.rfind(kHeading, 0) == 0) text.erase(0, kHeading.size());
    std::string line;
    std::size_t start = 0;
    // The `<=` gives the text after the last line break its turn, even when it is empty; `start`
    // then becomes size + 1 and the loop ends. Blank parts are dropped, so "\nfirst \n\nsecond"
    // becomes "first; second".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\r')) part.erase(part.begin());
        while (!part.empty() && (part.back() == ' ' || part.back() == '\r')) part.pop_back();
        if (!part.empty()) line += (line.empty() ? "" : "; ") + part;
        start = end + 1;
    }
    return line.empty() ? "its pages do not fit together" : line;
}

}  // namespace

FailureCause inspectSaveFile(DbConnection& db, bool opened, bool checkPages) {
    const std::string& path = db.files.save;
    if (!opened) return causeOfSqliteFailure(db.errorCode(), db.systemErrno(), db.errorMessage(), path);
    sqlite3* handle = db.db.get();
    // Reads the connection's error at the moment it is called, so it has to run before further SQL
    // on this handle.
    auto failure = [&] {
        return causeOfSqliteFailure(sqlite3_extended_errcode(handle), sqlite3_system_errno(handle),
                                    sqlite3_errmsg(handle), path);
    };

    std::set<std::string> tables;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, "Select name From sqlite_master Where type = 'table'", -1,
                                &statement, nullptr);
    // `rc` steers the loop: a row sets it back to SQLITE_OK to go on, SQLITE_DONE is the normal
    // end, and another value is an error. A failed prepare skips the loop and keeps its code.
    // SQLite reads the file only when it first needs it, so a file that is not a database shows up
    // here and not at the open.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(statement, 0);
        if (name != nullptr) tables.insert(reinterpret_cast<const char*>(name));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return failure();

    if (tables.empty()) return {};  // a new, empty save file
    // One of the two tables is enough; the file is turned down only when both are missing.
    if (tables.count("Player_Data") == 0 && tables.count("Save_Flags") == 0)
        return {SaveTrouble::NotASave, "it holds none of the save's tables"};
    if (!checkPages) return {};

    std::string verdict;
    // The argument 1 stops the check at the first problem, so one step fetches the whole verdict;
    // a sound file gives the single row "ok". quick_check leaves out the comparison of indexes
    // with their tables, which makes it faster than integrity_check.
    rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        // The one row needed has been read, so it is turned into the normal end for the test after
        // the finalize. A prepare or step that failed keeps its own code.
        rc = SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return failure();
    if (verdict != "ok") return {SaveTrouble::NotASave, "it is damaged: " + damageDetail(verdict)};
    return {};
}

std::optional<std::string> setAsideFile(const std::string& path, std::time_t now,
                                        FailureCause& cause) {
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and the closing zero, so it fits.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    // The first try carries no number, the second ends in "-2", so two files set aside within the
    // same second get different names.
    for (int n = 1; n <= 1000; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        // The rename itself finds out whether the name is free; a separate test beforehand could
        // be outdated by the time of the move.
        if (renameNoReplace(path, candidate) != 0) {
            if (errno == EEXIST) continue;
            // errno still belongs to the failed rename, as nothing has been called since.
            cause = causeOfSystemError(errno, path);
            return std::nullopt;
        }
        // A journal of the old file must not be mistaken for one of the new
        // save: it goes along.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            // SQLite finds these files by the database's name plus the suffix, so they take the
            // candidate's name with the same suffix and still belong to the moved file.
            if (pathExists(path + suffix)) renameNoReplace(path + suffix, candidate + suffix);
        }
        return candidate;
    }
    // Reached only when all 1000 names are taken, since every other outcome returns inside the
    // loop.
    cause = {SaveTrouble::Other, "no free name to keep " + fileName(path) + " under"};
    return std::nullopt;
}

std::string causeLine(const FailureCause& cause, const std::string& savePath, bool saving,
                      bool& folderReported, bool logUnwritten, const std::string& logPath) {
    std::string line;
    switch (cause.kind) {
        case SaveTrouble::None:
            break;
        case SaveTrouble::Locked:
            line = "The save file " + savePath +
                   " is locked by another program (another game saving, or a database tool). "
                   "Close it, or wait a moment, and try again.";
            break;
        case SaveTrouble::FolderNotWritable:
            // The flag belongs to the caller and outlives this call; printCause passes the one
            // kept in `game.data`, so saves and loads share it and the long text comes once.
            if (folderReported) {
                line = "The play folder is still read-only.";
            } else {
                line = "The play folder " + folderOf(savePath) + " is read-only, so the game cannot " +
                       (saving ? "save" : "load") +
                       " there. Make it writable, or play from another folder.";
                folderReported = true;
            }
            break;
        case SaveTrouble::FileNotWritable:
            line = "The save file " + savePath + " is read-only. Make it writable and try again.";
            break;
        case SaveTrouble::DiskFull:
            line = "The disk that holds " + folderOf(savePath) +
                   " is full. Free some space and try again.";
            break;
        case SaveTrouble::NotASave:
            // `detail` has to read as a clause inside the brackets, as in "is not a save of this
            // game (it is not a database)."
            line = "The file " + savePath + " is not a save of this game (" + cause.detail + ").";
            break;
        case SaveTrouble::BadValue:
            line = "Problem in the save: " + cause.detail + ".";
            break;
        case SaveTrouble::NoSave:
            // The file's name alone: the line is the same in every play folder.
            line = "There is no saved game in " + fileName(savePath) +
                   " yet; \"5) Save Game\" writes one.";
            break;
        case SaveTrouble::DanglingLink:
            line = "The save file " + savePath + " is a link to " + cause.detail +
                   ", which does not exist; the game makes no file there.";
            break;
        case SaveTrouble::Other:
            line = std::string(saving ? "The save could not be written: "
                                      : "The save could not be read: ") +
                   cause.detail + ".";
            break;
    }
    // Independent of the cause: for None this note is the whole line and needs no space before it.
    // With neither a cause nor a lost entry the result is empty, and printCause prints nothing.
    if (logUnwritten) {
        if (!line.empty()) line += " ";
        line += "The game log " + logPath + " could not be written either.";
    }
    return line;
}

}  // namespace vk
