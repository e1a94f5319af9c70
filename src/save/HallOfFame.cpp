/*
 * Keeps a ranked list of ended careers in a tab-separated text file and writes each captain's
 * final account to a file of its own. Reading goes from raw bytes through line parsing to a
 * sorted, shortened list; adding an entry repeats that reading, sorts the newcomer in and writes
 * the whole file anew. Both kinds of file go through writeFileSafely, which reports trouble as a
 * text, empty on success, so that endCareer can print it and carry on.
 */
#include "save/HallOfFame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "game/Amounts.h"
#include "game/Game.h"
#include "game/RecordScreen.h"
#include "model/CaptainRecord.h"
#include "platform/ControlCharacters.h"

namespace vk {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "Varkanthorium hall of fame, version 1";
constexpr const char* kColumns =
    "# score, name, rank, level, battles, won, kills, planets, Xarn earned, ending, date; one tab between";
// Must match the columns named above, the order hallOfFameText writes and the indexes parseLine
// reads; a line with another number of fields is skipped.
constexpr std::size_t kFieldCount = 11;
constexpr std::size_t kMaxTextCharacters = 40;

// A text fit for a field: no control characters (the tab and the line
// break would break the line), cut to a sensible length.
std::string cleanText(std::string_view text) {
    std::string clean = removeControlCharacters(text);
    clean.erase(std::remove(clean.begin(), clean.end(), '\t'), clean.end());
    return firstCharacters(clean, kMaxTextCharacters);
}

// The whole text has to be a number in the range of T: an empty text, "12x", " 12" and a value too
// large all give nothing.
template <class T>
std::optional<T> number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

// Empty fields are kept, so two tabs in a row still count as three fields and later ones keep
// their index. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t tab = line.find('\t');
        parts.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return parts;
        line.remove_prefix(tab + 1);
    }
}

std::optional<HallOfFameEntry> parseLine(std::string_view line) {
    // Lines are split at the line feed alone, so a file saved with CR LF endings leaves a carriage
    // return that would otherwise belong to the date.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> f = fields(line);
    if (f.size() != kFieldCount) return std::nullopt;
    HallOfFameEntry e;
    const auto score = number<std::int64_t>(f[0]);
    const auto level = number<std::int32_t>(f[3]);
    const auto battles = number<std::int32_t>(f[4]);
    const auto won = number<std::int32_t>(f[5]);
    const auto kills = number<std::int64_t>(f[6]);
    const auto planets = number<std::int32_t>(f[7]);
    const auto xarn = number<std::int64_t>(f[8]);
    if (!score || !level || !battles || !won || !kills || !planets || !xarn) return std::nullopt;
    if (*score < 0 || *battles < 0 || *won < 0 || *kills < 0 || *planets < 0 || *xarn < 0) return std::nullopt;
    e.score = *score;
    e.name = cleanText(f[1]);
    e.rank = cleanText(f[2]);
    e.level = *level;
    e.battles = *battles;
    e.won = *won;
    e.kills = *kills;
    e.planets = *planets;
    e.xarnEarned = *xarn;
    e.ending = cleanText(f[9]);
    e.date = cleanText(f[10]);
    // Checked after cleaning, since a name of nothing but control characters ends up empty too.
    // entryOf puts in a substitute name, so its entries do not fail here.
    if (e.name.empty()) return std::nullopt;
    return e;
}

// The sort is stable: among equal scores the earlier entry stays ahead. A new entry is appended
// before sorting, so one that only ties with the last of a full hall drops out.
void sortBestFirst(std::vector<HallOfFameEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HallOfFameEntry& a, const HallOfFameEntry& b) { return a.score > b.score; });
    if (entries.size() > kHallOfFameSize) entries.resize(kHallOfFameSize);
}

std::string systemError(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Writes all of `text` to `fd`; false with errno set on failure.
bool writeAll(int fd, const char* text, std::size_t size) {
    while (size > 0) {
        // A write may take only part of the bytes; the pointer and the size move on by what was
        // taken. An interrupted call is simply tried again.
        const ssize_t n = ::write(fd, text, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOfPath(const std::string& path) {
    // A bare file name has no parent, and an empty path could not be opened as a folder; "." names
    // the current one.
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The day is taken in UTC, like the time in stamp, so the local time zone does not affect it.
std::string today(Game& game) {
    const std::time_t now = game.clock.now();
    std::tm parts{};
    if (::gmtime_r(&now, &parts) == nullptr) return "unknown";
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

std::string stamp(Game& game) {
    const std::time_t now = game.clock.now();
    std::tm parts{};
    if (::gmtime_r(&now, &parts) == nullptr) return "0";
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// The captain's name as part of a file name: letters, digits, '-' and '_'.
std::string fileWord(const std::string& name) {
    // Other characters are dropped rather than replaced, so "Jean Luc" becomes "JeanLuc". No slash
    // or dot can get through, which keeps the name from changing the folder of the account.
    std::string word;
    for (char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            word += c;
        if (word.size() >= kMaxTextCharacters) break;
    }
    return word.empty() ? "captain" : word;
}

}  // namespace

HallOfFameEntry entryOf(const Player& player, const std::string& ending, const std::string& date) {
    HallOfFameEntry e;
    e.score = captainScore(player);
    e.name = cleanText(player.captainName);
    if (e.name.empty()) e.name = "Nameless";
    e.rank = cleanText(player.captainRank);
    e.level = player.CEXPLvl;
    e.battles = player.record.battles;
    e.won = player.record.won;
    e.kills = totalKills(player);
    e.planets = player.record.planetsTaken;
    e.xarnEarned = player.record.xarnEarned;
    e.ending = cleanText(ending);
    e.date = cleanText(date);
    return e;
}

namespace {

// The file's first kHallOfFameMaxBytes. A missing file, or one that is no
// regular file (a folder, a device, a pipe), gives an empty text; a file
// that is there but cannot be opened or read gives `trouble`.
std::string hallOfFameBytes(const std::string& path, std::string& trouble) {
    // Opened without following a link to a device or a pipe that would
    // never end: only a regular file is read, and only its first part.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is no trouble: the first career to end has to be able to start the hall.
        if (errno != ENOENT) trouble = systemError(path, errno);
        return {};
    }
    struct stat info {};
    // The check is made on the open descriptor, so it concerns the very file that is read below,
    // even if the path is changed meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {};
    }
    // The size is held between 0 and the limit: a file of 300000 bytes is read up to 262144.
    std::string text(std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)),
                                            kHallOfFameMaxBytes),
                     '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        // Bytes read before the error stay in the text. readHallOfFame still uses them, while
        // addToHallOfFame stops at the trouble.
        if (n < 0) trouble = systemError(path, errno);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // The file may have become shorter since its size was taken; the unread zero bytes are
    // dropped.
    text.resize(got);
    return text;
}

std::vector<HallOfFameEntry> entriesOf(const std::string& text) {
    std::vector<HallOfFameEntry> entries;
    std::string_view rest(text);
    // A text that fills the limit may have more behind it. A line cut within its date would still
    // have all its fields and pass parseLine, so it has to be told apart here.
    bool lastCut = text.size() >= kHallOfFameMaxBytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // A line cut off by the size limit is not read.
        if (rest.empty() && lastCut && end == std::string_view::npos) break;
        if (line.empty() || line.front() == '#' || line == kHeader) continue;
        if (std::optional<HallOfFameEntry> entry = parseLine(line)) entries.push_back(std::move(*entry));
        // Bounds the work on an overlong file: reading stops at the 401st entry, before the sort.
        // A file written here has its best entries first and at most 100 of them.
        if (entries.size() > 4 * kHallOfFameSize) break;
    }
    sortBestFirst(entries);
    return entries;
}

}  // namespace

std::vector<HallOfFameEntry> readHallOfFame(const std::string& path) {
    std::string trouble;
    return entriesOf(hallOfFameBytes(path, trouble));
}

std::string hallOfFameText(const std::vector<HallOfFameEntry>& entries) {
    std::ostringstream out;
    out << kHeader << '\n' << kColumns << '\n';
    for (const HallOfFameEntry& e : entries) {
        // Texts are cleaned again because an entry need not come from entryOf; a tab in a name
        // would shift the fields after it.
        out << e.score << '\t' << cleanText(e.name) << '\t' << cleanText(e.rank) << '\t' << e.level << '\t'
            << e.battles << '\t' << e.won << '\t' << e.kills << '\t' << e.planets << '\t' << e.xarnEarned << '\t'
            << cleanText(e.ending) << '\t' << cleanText(e.date) << '\n';
    }
    return out.str();
}

std::string writeFileSafely(const std::string& path, const std::string& text, std::optional<WriteCrash> crash) {
    // The new file lies in the same folder because a rename replaces a file in one step only
    // within one file system.
    const std::string fresh = path + ".new";
    // A new file left by an earlier crash is replaced; a link in its place
    // is removed, not followed.
    if (::unlink(fresh.c_str()) != 0 && errno != ENOENT) return systemError(fresh, errno);
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return systemError(fresh, errno);
    if (crash) {
        // The program "dies" here: what was written stays, nothing else
        // happens.
        writeAll(fd, text.data(), std::min(crash->afterBytes, text.size()));
        ::close(fd);
        return "crashed while writing " + fresh;
    }
    // The bytes must be on the disk before the rename; otherwise a power loss could leave `path`
    // naming a file whose contents never arrived.
    if (!writeAll(fd, text.data(), text.size()) || ::fsync(fd) != 0) {
        // Saved first, since close and unlink may change errno.
        const int error = errno;
        ::close(fd);
        ::unlink(fresh.c_str());
        return systemError(fresh, error);
    }
    // Closing can still report a failed write, so the old file is not replaced until it has
    // succeeded.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        return systemError(fresh, error);
    }
    if (::rename(fresh.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(fresh.c_str());
        return systemError(path, error);
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(folderOfPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported: the new file has already taken its place.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

std::string addToHallOfFame(const std::string& path, const HallOfFameEntry& entry, std::optional<WriteCrash> crash) {
    // A hall of fame that is there but cannot be read is left as it is:
    // writing the new entry alone would put it in the place of every
    // captain the file holds.
    std::string trouble;
    std::vector<HallOfFameEntry> entries = entriesOf(hallOfFameBytes(path, trouble));
    if (!trouble.empty()) return trouble + "; it is left as it was";
    entries.push_back(entry);
    sortBestFirst(entries);
    // The file is rewritten even when the new entry ranked below the last place and was cut; that
    // counts as success too.
    return writeFileSafely(path, hallOfFameText(entries), crash);
}

std::string hallOfFameLine(std::size_t place, const HallOfFameEntry& e) {
    std::string line = std::to_string(place) + ". " + groupedNumber(e.score) + "  " + e.name + ", " + e.rank + ", " +
                       groupedNumber(e.battles) + (e.battles == 1 ? " battle, " : " battles, ") + e.ending + " " +
                       e.date;
    return firstCharacters(line, kRecordWidth);
}

std::string hallOfFamePath(const Game& game) {
    const fs::path save(game.data.files.save);
    return (save.parent_path() / kHallOfFameFileName).string();
}

void printBestCaptains(Game& game) {
    if (!game.rules.hallOfFame) return;
    // Trouble in reading is not shown here: a file that gives no entries prints nothing, not even
    // the heading.
    const std::vector<HallOfFameEntry> entries = readHallOfFame(hallOfFamePath(game));
    if (entries.empty()) return;
    std::ostream& out = game.console.out();
    out << "Hall of fame:\n";
    for (std::size_t i = 0; i < entries.size() && i < kHallOfFameShown; ++i)
        out << hallOfFameLine(i + 1, entries[i]) << '\n';
}

void endCareer(Game& game, const std::string& ending) {
    std::ostream& out = game.console.out();
    const Player& player = game.player;
    const std::string account =
        finalAccount(player, ending == "retired" ? "Retired." : "Lost to the sea of stars.");
    // Shown before any file is touched, so the player sees the account even if both writes fail.
    out << '\n' << account;
    const fs::path folder = fs::path(game.data.files.save).parent_path();
    // The time in the name keeps the accounts of captains with the same name apart; two within one
    // second would share a file, and the later would replace the earlier.
    const std::string accountPath =
        (folder / ("vkCaptain-" + fileWord(player.captainName) + "-" + stamp(game) + ".txt")).string();
    const std::string accountTrouble = writeFileSafely(accountPath, account);
    if (accountTrouble.empty()) out << wrapped("The final account is kept in " + accountPath + ".") << '\n';
    else out << wrapped("The final account could not be written (" + accountTrouble + ").") << '\n';
    const std::string path = hallOfFamePath(game);
    // Tried whether or not the account was written: the two files fail independently, each with
    // its own message.
    const std::string trouble = addToHallOfFame(path, entryOf(player, ending, today(game)));
    if (trouble.empty()) {
        out << wrapped(player.captainName + " has entered the hall of fame with a score of " +
                       groupedNumber(captainScore(player)) + ".")
            << '\n';
    } else {
        out << wrapped("The hall of fame could not be written (" + trouble + ").") << '\n';
    }
}

}  // namespace vk
