#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// How a column of a result row is read.
enum class ColumnType {
    Integer,    // 32-bit int
    Integer64,  // 64-bit int
    Real,       // read as double (stored as float or double by the field)
    Text,       // text; a NULL value is logged and leaves the field empty
};

// One value read from a column, in the form its ColumnType asks for. The
// text is the reader's copy of the cell, valid while the field is stored.
struct ColumnValue {
    std::int64_t integer = 0;
    double real = 0.0;
    std::string_view text;
};

// Where one column of a table goes in its row record.
template <class Row>
struct ColumnField {
    int column = 0;
    ColumnType type = ColumnType::Integer;
    std::function<void(Row&, const ColumnValue&)> store;
};

// The column map of a table: which column index is read, as what, into which
// field, in ascending column order with each column named once. Columns the
// map does not name are skipped.
template <class Row>
using ColumnMap = std::vector<ColumnField<Row>>;

// Builders for the usual field kinds.
template <class Row>
ColumnField<Row> intColumn(int column, int Row::*field) {
    return {column, ColumnType::Integer,
            [field](Row& row, const ColumnValue& v) { row.*field = static_cast<int>(v.integer); }};
}

template <class Row, std::size_t N>
ColumnField<Row> intColumn(int column, std::array<int, N> Row::*field, std::size_t element) {
    return {column, ColumnType::Integer, [field, element](Row& row, const ColumnValue& v) {
                (row.*field)[element] = static_cast<int>(v.integer);
            }};
}

template <class Row>
ColumnField<Row> int64Column(int column, std::int64_t Row::*field) {
    return {column, ColumnType::Integer64,
            [field](Row& row, const ColumnValue& v) { row.*field = v.integer; }};
}

template <class Row>
ColumnField<Row> realColumn(int column, float Row::*field) {
    return {column, ColumnType::Real,
            [field](Row& row, const ColumnValue& v) { row.*field = static_cast<float>(v.real); }};
}

template <class Row>
ColumnField<Row> realColumn(int column, double Row::*field) {
    return {column, ColumnType::Real, [field](Row& row, const ColumnValue& v) { row.*field = v.real; }};
}

template <class Row>
ColumnField<Row> textColumn(int column, std::string Row::*field) {
    return {column, ColumnType::Text,
            [field](Row& row, const ColumnValue& v) { row.*field = v.text; }};
}

// For tables cached as plain texts: the column is the whole record.
inline ColumnField<std::string> wholeTextColumn(int column) {
    return {column, ColumnType::Text, [](std::string& row, const ColumnValue& v) { row = v.text; }};
}

}  // namespace vk
