#pragma once
// Saving the running game into vkSave.sqlite and loading it back. The
// writer is SaveWriter.cpp, the table reader SaveTableReader.h, the
// restorers of the load SaveRestore.cpp, the fingerprint of unsaved
// progress ProgressFingerprint.cpp; the tables' columns are listed in
// SaveRows.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveFailure.h"
#include "save/SaveRows.h"

namespace vk {

struct Game;
class DbConnection;

// The game menu's "Save Game": prints the opening lines, saves, prints the
// outcome (kept in the game state's `saved`; a failure is followed by a line
// naming its cause), then pauses and clears.
void save(Game& game);
// The game menu's "Load Game" and the start menu's "Continue Game": prints
// the opening lines, loads, prints the outcome (kept in the game state's
// `loaded`), then pauses and clears. Only a load without problems replaces
// the running game; otherwise the game stays as it was.
void load(Game& game);

// Copies the whole game into the save tables. False when the save file
// cannot be opened or any write failed; the previous save is then kept and
// `cause` says why. A file in the save's place that is not a save (not a
// database, a damaged one, another program's database) is first kept under
// a new name beside it (see setAsideFile), with a line saying so.
bool saveGame(Game& game);
bool saveGame(Game& game, FailureCause& cause);
// Writes every table of the row lists inside one transaction: either all of
// them are replaced or none. Returns whether the write was committed.
bool writeTables(Game& game, SaveTables& tables);
bool writeTables(Game& game, SaveTables& tables, FailureCause& cause);
// Reads the save into a fresh player and world and, when no problem was
// reported, puts them in place of the running game. True when no problem
// was reported; otherwise `cause` names the first one (the file, or the
// table, row and column).
bool loadGame(Game& game);
bool loadGame(Game& game, FailureCause& cause);

// For "Continue Game" when the save file could not be opened or counted on
// `db` (`opened`: whether the open itself worked): the line naming why, or
// an empty text when it is not known.
std::string continueTroubleLine(Game& game, DbConnection& db, bool opened);

// Whether there is a save file to load, found without opening, and so
// without making, anything. When there is none, or only a link to a file
// that does not exist, this is logged once and its cause returned (NoSave
// or DanglingLink); otherwise none.
FailureCause missingSaveFile(Game& game);
// The line naming the cause of a load that could not be done.
std::string loadTroubleLine(Game& game, const FailureCause& cause);

// A fingerprint of everything a save would write: two games with the same
// fingerprint save the same tables.
std::uint64_t progressFingerprint(const Game& game);
// Whether the game holds progress that no save keeps: nothing was saved or
// loaded yet, or the game has changed since the last successful save or load.
bool unsavedProgress(const Game& game);

// The value of the first flag with exactly that name; 0 when there is none
// (or it holds a word).
int flagValue(const std::vector<SaveFlag>& flags, std::string_view name);
// The flag's number; 0 when it holds a word.
int flagNumber(const SaveFlag& flag);
// The rule set a save was played under: the word of its "Rules" row, else
// the career rules of an older save's "Career" row of 1, else the written
// rules.
RuleSet savedRuleSet(const std::vector<SaveFlag>& flags);

}  // namespace vk
