#pragma once
// A transaction on the save file that is rolled back unless committed.
#include <string>

#include "save/SaveFailure.h"

namespace vk {

struct Game;

// Begins a transaction on the open save file when made, and rolls it back
// when it goes out of scope without a successful commit(): every path out
// of a write that failed (or returned early) puts the previous save back.
// The connection must stay open for the transaction's whole life.
class SaveTransaction {
public:
    // `begin` is the statement that opens it, e.g. "BEGIN IMMEDIATE TRANSACTION".
    // A failure is logged and kept in `cause`; see begun().
    SaveTransaction(Game& game, const char* begin, FailureCause& cause);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // Whether the transaction is open.
    bool begun() const { return open_; }
    // Commits; true when the changes are in the file. A failed commit is
    // logged, kept in the cause, and rolled back when the transaction ends.
    bool commit();

private:
    Game& game_;
    FailureCause& cause_;
    bool open_ = false;
};

}  // namespace vk
