#pragma once
// The start-up check of the static database: the game refuses to start on a
// file it cannot play, with one line that names the file, what is wrong with
// it and how to get a good one.
#include <string>
#include <vector>

namespace vk {

// An inclusive range of row IDs.
struct IdSpan {
    int first = 0;
    int last = 0;
};

// Rows of one static table that the game cannot run without: every ID of
// `ids`, and at least `atLeast` rows in all.
struct RequiredRows {
    std::string table;
    std::string what;  // how the start-up line names them ("messages", "ranks")
    std::vector<IdSpan> ids;
    int atLeast = 0;
};

// The values a numeric column of a static table may hold: the range the
// game's arithmetic holds (a 32-bit counter, a price that a station's
// multiplier and a quantity still keep in range, a mount count the save
// loader accepts too), always finite.
struct ValueRange {
    const char* table;
    int column;       // position in the row, as the game reads it
    double low;       // inclusive
    double high;      // inclusive
    bool whole;       // read as an integer: a fraction is cut, the range is of the integer
};

// The ranges of every numeric column the game reads.
const std::vector<ValueRange>& catalogValueRanges();

// Checks that the static database at `path` can be opened and read, holds
// the twelve tables and the required rows, and that every value of `ranges`
// is a number within its range. Returns an empty text when it does,
// otherwise one line: the file, the cause (missing, permission denied, not a
// database, missing tables or rows, the first value out of range with its
// table, row and column, and how many more there are) and what the player
// can do. The file is opened read-only as immutable, as the game reads it,
// so another program holding a lock on it does not keep the game from
// starting.
std::string checkStaticDatabase(const std::string& path, const std::vector<RequiredRows>& required = {},
                                const std::vector<ValueRange>& ranges = catalogValueRanges());

}  // namespace vk
