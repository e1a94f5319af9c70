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

// Checks that the static database at `path` can be opened and read, holds
// the twelve tables and the required rows. Returns an empty text when it
// does, otherwise one line: the file, the cause (missing, permission denied,
// not a database, missing tables or rows) and what the player can do. The
// file is opened read-only as immutable, as the game reads it, so another
// program holding a lock on it does not keep the game from starting.
std::string checkStaticDatabase(const std::string& path, const std::vector<RequiredRows>& required = {});

}  // namespace vk
