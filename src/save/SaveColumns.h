#pragma once
// How a save column is described once and then written, read, declared and
// copied from that one description.
//
// Every row record of a save table (SaveRows.h) lists its columns through
// `columns(visitor)`, which hands each column's name and field to the
// visitor, in column order. Tables whose rows are game objects (the player,
// a ship, a mission, a station, a planet) list them from a table of column
// descriptors bound to the object's own fields (`Column`, `AddedColumn`,
// `DerivedColumn`), so the converters between game and rows copy through
// the same table (copyColumns) and never name a field themselves.
//
// Field types pick the column type: int -> integer, std::int64_t -> 64-bit
// integer, bool -> integer 0 or 1 (any other number is refused), float -> real, std::string -> text, and
// a FlagValue (Save_Flags) -> an integer or a word.
//
// An added column is one this game adds to the tables of the written save
// layout: it may be missing from a save, or hold NULL. A std::optional field
// is then left empty; an AddedColumn keeps the game object's own default.
#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vk {

// ---- Column descriptors ----------------------------------------------------

// A column held by a field of a game object.
template <class Model, class Field>
struct Column {
    const char* name;
    Field Model::*field;
};

// An added column held by a field of a game object; a save without it
// leaves the field at the object's default.
template <class Model, class Field>
struct AddedColumn {
    const char* name;
    Field Model::*field;
};

// A column the save writes from a value the game computes (`get`) and the
// load checks for its type and then passes over, because the game computes
// it again.
template <class Model, class Field>
struct DerivedColumn {
    const char* name;
    Field (Model::*get)() const;
};

// Deduction guides: the descriptor tables name a column by its name and its
// member pointer alone (compilers that do not deduce an aggregate's
// arguments by themselves need these).
template <class Model, class Field>
Column(const char*, Field Model::*) -> Column<Model, Field>;
template <class Model, class Field>
AddedColumn(const char*, Field Model::*) -> AddedColumn<Model, Field>;
template <class Model, class Field>
DerivedColumn(const char*, Field (Model::*)() const) -> DerivedColumn<Model, Field>;

// The field of an AddedColumn while it is visited: the object's field, left
// as it is when the save holds nothing for it.
template <class T>
struct AddedField {
    T& value;
};

// A value of Save_Flags: a number, or a word (the rule set's name).
using FlagValue = std::variant<int, std::string>;

namespace detail {

template <class T>
struct DescriptorKind;
template <class M, class F>
struct DescriptorKind<Column<M, F>> {
    static constexpr int kind = 0;
};
template <class M, class F>
struct DescriptorKind<AddedColumn<M, F>> {
    static constexpr int kind = 1;
};
template <class M, class F>
struct DescriptorKind<DerivedColumn<M, F>> {
    static constexpr int kind = 2;
};

}  // namespace detail

// Hands each column of `object` to `v(name, field)`, in the order of the
// descriptor table.
template <class Columns, class Object, class V>
void visitColumns(const Columns& columns, Object& object, V&& v) {
    std::apply(
        [&](const auto&... c) {
            auto one = [&](const auto& column) {
                constexpr int kind = detail::DescriptorKind<std::decay_t<decltype(column)>>::kind;
                if constexpr (kind == 0) {
                    v(column.name, object.*column.field);
                } else if constexpr (kind == 1) {
                    AddedField<std::decay_t<decltype(object.*column.field)>> added{object.*column.field};
                    v(column.name, added);
                } else {
                    auto computed = (object.*column.get)();
                    v(column.name, computed);
                }
            };
            (one(c), ...);
        },
        columns);
}

// Copies the fields of the descriptor table from one game object to
// another; computed columns are left to the game.
template <class Columns, class From, class To>
void copyColumns(const Columns& columns, const From& from, To& to) {
    std::apply(
        [&](const auto&... c) {
            auto one = [&](const auto& column) {
                constexpr int kind = detail::DescriptorKind<std::decay_t<decltype(column)>>::kind;
                if constexpr (kind != 2) to.*column.field = from.*column.field;
            };
            (one(c), ...);
        },
        columns);
}

// The name of the column that holds `field` in the descriptor table.
template <class Columns, class Model, class Field>
const char* columnName(const Columns& columns, Field Model::*field) {
    const char* found = "";
    std::apply(
        [&](const auto&... c) {
            auto one = [&](const auto& column) {
                constexpr int kind = detail::DescriptorKind<std::decay_t<decltype(column)>>::kind;
                if constexpr (kind != 2) {
                    if constexpr (std::is_same_v<decltype(column.field), Field Model::*>)
                        if (column.field == field) found = column.name;
                }
            };
            (one(c), ...);
        },
        columns);
    return found;
}

// ---- Field types -----------------------------------------------------------

// An added column (see the top of this file).
template <class T>
struct IsAddedColumn : std::false_type {};
template <class T>
struct IsAddedColumn<std::optional<T>> : std::true_type {};
template <class T>
struct IsAddedColumn<AddedField<T>> : std::true_type {};

// The stored type of a field: the value type of an added column.
template <class T>
struct StoredType {
    using type = T;
};
template <class T>
struct StoredType<std::optional<T>> {
    using type = T;
};
template <class T>
struct StoredType<AddedField<T>> {
    using type = T;
};

template <class T>
constexpr const char* sqlType() {
    using V = typename StoredType<T>::type;
    if constexpr (std::is_same_v<V, std::string>) return "TEXT";
    else if constexpr (std::is_same_v<V, float>) return "REAL";
    else return "INTEGER";  // a FlagValue's word is kept as text all the same
}

// ---- Lists of a row record's columns ---------------------------------------

// The column names of a row record, in order.
template <class Row>
std::vector<std::string> columnNames() {
    std::vector<std::string> names;
    Row row;
    row.columns([&](const char* name, auto&) { names.emplace_back(name); });
    return names;
}

// The column list of a table: "name TYPE" in column order.
template <class Row>
std::vector<std::pair<std::string, std::string>> columnDeclarations() {
    std::vector<std::pair<std::string, std::string>> columns;
    Row row;
    row.columns([&](const char* name, auto& field) {
        columns.emplace_back(name, sqlType<std::decay_t<decltype(field)>>());
    });
    return columns;
}

// "Insert Into T (a, b, ...) Values (?,?,...);" for the row record's columns.
template <class Row>
std::string insertStatement(const char* table) {
    std::string names;
    std::string marks;
    for (const std::string& name : columnNames<Row>()) {
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ",?";
    }
    return std::string("Insert Into ") + table + " (" + names + ") Values (" + marks + ");";
}

// ---- Writing ---------------------------------------------------------------

namespace detail {

template <class T>
int bindValue(sqlite3_stmt* statement, int index, const T& field) {
    if constexpr (std::is_same_v<T, std::optional<typename StoredType<T>::type>>) {
        if (!field) return sqlite3_bind_null(statement, index);
        return bindValue(statement, index, *field);
    } else if constexpr (IsAddedColumn<T>::value) {
        return bindValue(statement, index, field.value);
    } else if constexpr (std::is_same_v<T, FlagValue>) {
        if (const int* number = std::get_if<int>(&field)) return bindValue(statement, index, *number);
        return bindValue(statement, index, std::get<std::string>(field));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return sqlite3_bind_text(statement, index, field.c_str(), static_cast<int>(field.size()),
                                 SQLITE_TRANSIENT);
    } else if constexpr (std::is_same_v<T, float>) {
        return sqlite3_bind_double(statement, index, static_cast<double>(field));
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return sqlite3_bind_int64(statement, index, field);
    } else if constexpr (std::is_same_v<T, bool>) {
        return sqlite3_bind_int(statement, index, field ? 1 : 0);
    } else {
        return sqlite3_bind_int(statement, index, field);
    }
}

}  // namespace detail

// Binds every column of the row to the statement, from parameter 1 on.
// Returns SQLITE_OK or the first binder's error.
template <class Row>
int bindRow(sqlite3_stmt* statement, Row& row) {
    int index = 1;
    int result = SQLITE_OK;
    row.columns([&](const char*, auto& field) {
        const int rc = detail::bindValue(statement, index, field);
        if (result == SQLITE_OK) result = rc;
        ++index;
    });
    return result;
}

// ---- Reading ---------------------------------------------------------------

// What a stored value is, in the words of the load's log entries.
inline const char* storedKind(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "bytes";
        default: return "NULL";
    }
}

// Where each column of the row record stands in the statement's result, by
// name (as SQLite compares names: ignoring letter case); -1 for a column the
// result lacks. Columns the record does not know are never read.
template <class Row>
std::vector<int> columnPositions(sqlite3_stmt* statement) {
    const int count = sqlite3_column_count(statement);
    std::vector<int> positions;
    for (const std::string& name : columnNames<Row>()) {
        int found = -1;
        for (int i = 0; i < count && found < 0; ++i) {
            const char* stored = sqlite3_column_name(statement, i);
            if (stored != nullptr && sqlite3_stricmp(stored, name.c_str()) == 0) found = i;
        }
        positions.push_back(found);
    }
    return positions;
}

namespace detail {

// Reads one stored value into a field that is not an added column; returns
// what is wrong with it, or nullptr when it fits.
template <class T>
const char* readValue(sqlite3_stmt* statement, int column, int stored, T& field,
                      std::string& problem) {
    if constexpr (std::is_same_v<T, FlagValue>) {
        if (stored == SQLITE_TEXT) {
            std::string word;
            readValue(statement, column, stored, word, problem);
            field = std::move(word);
            return nullptr;
        }
        int number = 0;
        const char* bad = readValue(statement, column, stored, number, problem);
        field = number;
        return bad;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (stored == SQLITE_BLOB) {
            field.clear();
            problem = "bytes where text belongs";
            return problem.c_str();
        }
        const unsigned char* text = sqlite3_column_text(statement, column);
        field.assign(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    } else if constexpr (std::is_same_v<T, float>) {
        if (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT) {
            field = 0.0f;
            problem = std::string(storedKind(stored)) + " where a real belongs";
            return problem.c_str();
        }
        const double value = sqlite3_column_double(statement, column);
        // Infinity, or a number no 32-bit float holds, is no point value.
        if (!(value >= -std::numeric_limits<float>::max() &&
              value <= std::numeric_limits<float>::max())) {
            field = 0.0f;
            problem = "a real beyond what the game holds";
            return problem.c_str();
        }
        field = static_cast<float>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        // Kept as the integer 0 or 1.
        int number = 0;
        const char* bad = readValue(statement, column, stored, number, problem);
        field = number != 0;
        if (bad == nullptr && number != 0 && number != 1) {
            problem = std::to_string(number) + " where 0 or 1 belongs";
            return problem.c_str();
        }
        return bad;
    } else {
        if (stored != SQLITE_INTEGER) {
            field = 0;
            problem = std::string(storedKind(stored)) + " where an integer belongs";
            return problem.c_str();
        }
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        if constexpr (!std::is_same_v<T, std::int64_t>) {
            if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
                field = 0;
                problem = "an integer beyond 32 bits";
                return problem.c_str();
            }
        }
        field = static_cast<T>(value);
    }
    return nullptr;
}

}  // namespace detail

// Reads the current result row into the record, each column from the result
// position `positions` gives it (see columnPositions).
// A column the result lacks, or a NULL, leaves its field empty or zero and
// calls onNull(column name, whether the column is missing) -- except for the
// added columns, which are then left empty (or at the object's default)
// without a call. A value that its field cannot hold calls
// onWrongType(column name, what the column holds): text or bytes in a
// number column, a fraction or a number beyond 32 bits in an integer column,
// a real beyond 32-bit floats, bytes in a text column. Numbers in a text
// column are taken as their text.
template <class Row, class OnNull, class OnWrongType>
void readRow(sqlite3_stmt* statement, const std::vector<int>& positions, Row& row,
             OnNull&& onNull, OnWrongType&& onWrongType) {
    std::size_t index = 0;
    row.columns([&](const char* name, auto& field) {
        using T = std::decay_t<decltype(field)>;
        const int column = index < positions.size() ? positions[index] : -1;
        ++index;
        const int stored = column >= 0 ? sqlite3_column_type(statement, column) : SQLITE_NULL;
        std::string problem;
        if constexpr (std::is_same_v<T, AddedField<typename StoredType<T>::type>>) {
            if (stored == SQLITE_NULL) return;
            typename StoredType<T>::type value{};
            if (detail::readValue(statement, column, stored, value, problem) != nullptr)
                onWrongType(name, problem);
            else
                field.value = std::move(value);
        } else if constexpr (IsAddedColumn<T>::value) {
            field.reset();
            if (stored == SQLITE_NULL) return;
            typename StoredType<T>::type value{};
            if (detail::readValue(statement, column, stored, value, problem) != nullptr)
                onWrongType(name, problem);
            else
                field = std::move(value);
        } else {
            if (stored == SQLITE_NULL) {
                field = T{};
                onNull(name, column < 0);
                return;
            }
            if (detail::readValue(statement, column, stored, field, problem) != nullptr)
                onWrongType(name, problem);
        }
    });
}

}  // namespace vk
