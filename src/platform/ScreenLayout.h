#pragma once
#include <string>
#include <vector>

namespace vk {

// Sets a list of one-line entries in columns, filled down and then across,
// so that it takes at most `rows` lines of at most `columns` characters.
// Returns the entries unchanged, one per line, when they fit in `rows`
// already, when `rows` is not positive, or when no columns fit the width.
std::vector<std::string> fitInColumns(const std::vector<std::string>& entries, int rows, int columns);

// Sets a list within `rows` lines of at most `columns` characters, given
// its entries in several forms, the fullest first: one entry per line in
// the first form that fits so, else in columns in the first form whose
// columns fit, else in columns of the last form with each entry cut to its
// column's width (marked ".."). Returns the first form one per line when
// the screen is unknown or too narrow even for cut columns.
std::vector<std::string> fitOnScreen(const std::vector<std::vector<std::string>>& forms, int rows, int columns);

// How many screen rows a line of `length` characters takes on a screen of
// `columns` columns (at least one).
int rowsOfLine(std::size_t length, int columns);

}  // namespace vk
