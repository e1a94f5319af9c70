#pragma once
// The hall of fame: the careers that have ended, best score first, in a text
// file of its own beside the save (never inside the save, which a new game
// replaces), and the final account of each captain in a file the player can
// keep.
//
// The file is written whole to a new file that then takes the old one's
// place, so a crash while it is written leaves the old hall of fame as it
// was. A file that is broken, hostile or too large is read as far as its
// lines make sense, and never stops the game.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk {

struct Game;
struct Player;

inline constexpr const char* kHallOfFameFileName = "vkHallOfFame.txt";
// The most captains the hall keeps, and shows on the start menu.
inline constexpr std::size_t kHallOfFameSize = 100;
inline constexpr std::size_t kHallOfFameShown = 5;
// More than this is not read: the hall of fame is a few kilobytes.
inline constexpr std::size_t kHallOfFameMaxBytes = 256 * 1024;

struct HallOfFameEntry {
    std::int64_t score = 0;
    std::string name;
    std::string rank;
    std::int32_t level = 0;
    std::int32_t battles = 0;
    std::int32_t won = 0;
    std::int64_t kills = 0;
    std::int32_t planets = 0;
    std::int64_t xarnEarned = 0;
    std::string ending;  // "died" or "retired"
    std::string date;    // YYYY-MM-DD

    bool operator==(const HallOfFameEntry&) const = default;
};

// The entry of a career that ends now.
HallOfFameEntry entryOf(const Player& player, const std::string& ending, const std::string& date);

// The entries of the hall-of-fame file at `path`, best first; a missing,
// unreadable or broken file gives what can be read of it (nothing at worst).
// Lines that do not make sense are skipped; texts lose their control
// characters and are cut to a sensible length.
std::vector<HallOfFameEntry> readHallOfFame(const std::string& path);

// The file's text for the entries (a header, then one line a captain).
std::string hallOfFameText(const std::vector<HallOfFameEntry>& entries);

// A stand-in for a crash while a file is written: the write stops after
// this many bytes and nothing after it happens (no rename, no cleanup),
// just as when the program is killed there. Tests only.
struct WriteCrash {
    std::size_t afterBytes = 0;
};

// Writes `text` to `path` through a new file beside it that is flushed to
// the disk and then renamed over `path`. Returns an empty text on success,
// otherwise what went wrong; `path` is then as it was.
std::string writeFileSafely(const std::string& path, const std::string& text,
                            std::optional<WriteCrash> crash = std::nullopt);

// Adds `entry` to the hall of fame at `path`: the best kHallOfFameSize stay.
// Returns an empty text on success, otherwise what went wrong. A file that
// is there but cannot be read is not replaced.
std::string addToHallOfFame(const std::string& path, const HallOfFameEntry& entry,
                            std::optional<WriteCrash> crash = std::nullopt);

// One line of the start menu's list (at most 80 columns): "1. 4,321 Kor,
// Admiral, 137 battles, died 2026-12-31".
std::string hallOfFameLine(std::size_t place, const HallOfFameEntry& entry);

// Where the game keeps the hall of fame: beside its save file.
std::string hallOfFamePath(const Game& game);

// The start menu's list of the best captains, printed when the rules keep a
// hall of fame and it has entries.
void printBestCaptains(Game& game);

// A career has ended (`ending`: "died" or "retired"): the final account is
// shown, written to a file of its own beside the save, and the captain goes
// into the hall of fame. A file that cannot be written is named in one line
// and the game goes on.
void endCareer(Game& game, const std::string& ending);

}  // namespace vk
