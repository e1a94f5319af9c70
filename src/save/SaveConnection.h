#pragma once
// The save's use of the shared connection: the steps that saving, reading
// and restoring share (running a statement, logging a failure, keeping the
// cause of the first one).
#include <functional>
#include <string>

#include "save/SaveFailure.h"

struct sqlite3;

namespace vk {

struct Game;
class DbConnection;
class GameDatabase;

// The connection saves and loads run on, and the store of their flags.
DbConnection& saveDb(Game& game);
GameDatabase& saveStore(Game& game);
sqlite3* saveHandle(Game& game);

// One log entry of the save layer ("SQL Code N"), at source line `line`.
void logBug(Game& game, const char* code, const std::string& description, int line);
// SQLite's message for the open connection ("no open database" without one).
std::string sqliteMessage(Game& game);

// Prepares a statement into the connection's read slot; false when it
// could not be prepared (the slot then holds nothing to run).
bool prepareOnReadSlot(Game& game, const char* sql);

// Keeps the cause of the first failure of a save, read from the open
// connection right after the failed call.
void noteFailure(Game& game, FailureCause& cause);

// Runs one statement without results; false (with a log entry and the
// cause kept) on failure.
bool execute(Game& game, const std::string& sql, int line, FailureCause& cause);

// Whether the open save file has a table of that name.
bool tableExists(Game& game, const char* name);

// The line after a failed save's (`saving`) or load's failure line; none
// when the cause is not known. `unwrittenBefore`: the log entries that could
// not be written before the save or load began.
void printCause(Game& game, const FailureCause& cause, bool saving, int unwrittenBefore);

// What the player reads of one save or load from the game menu.
struct SaveStepWords {
    const char* beginning;  // the first line
    const char* opening;    // the line that the save file is opened
    const char* succeeded;  // the line after a complete save or load
    const char* failed;     // the line after one that did not complete
};

// A save (`saving`) or a load from the game menu: its first lines, then
// `run`, whose result goes to `completed`; after a complete one the progress
// the game holds counts as saved, after one that did not complete its cause
// is told. Then a pause and a clear screen.
void runSaveStep(Game& game, bool saving, const SaveStepWords& words, bool& completed,
                 const std::function<bool(FailureCause&)>& run);

}  // namespace vk
