#include "save/SaveTransaction.h"

#include <sqlite3.h>

#include "save/SaveConnection.h"

namespace vk {

SaveTransaction::SaveTransaction(Game& game, const char* begin, FailureCause& cause)
    : game_(game), cause_(cause) {
    open_ = execute(game_, begin, __LINE__, cause_);
}

SaveTransaction::~SaveTransaction() {
    // Without a commit the previous save is put back. A rollback that fails
    // leaves nothing to do: SQLite rolls an unfinished transaction back when
    // the connection closes, or from its journal at the next open.
    if (open_) sqlite3_exec(saveHandle(game_), "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
}

bool SaveTransaction::commit() {
    if (!open_) return false;
    if (!execute(game_, "COMMIT TRANSACTION", __LINE__, cause_)) return false;
    open_ = false;
    return true;
}

}  // namespace vk
