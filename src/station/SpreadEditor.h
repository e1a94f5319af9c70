#pragma once
// The weapon spread editor of the repair docks: stored groups of the
// player's weapon mounts (spreads 1 to 8) are put together and removed here.
// A new spread is gathered in the ship's working list (spread 0) and copied
// into the chosen spread when the creation completes.
#include <cstdint>
#include <string_view>

namespace vk {

struct Game;
struct Weapon;

// Catalog messages of the editor.
inline constexpr int kMsgNoSpreadWeapons = 27;
inline constexpr int kMsgSpreadEditingClosed = 2001;

inline constexpr std::string_view kAlreadyInSpread =
    "This weapon has already been included in this weapon spread.  Please choose a different weapon.";

// The editor: one creation, then the editor's menu until a creation
// completes or "4) Done " is chosen.
void spreadEditor(Game& game);

// One creation on the player's ship. Bombs are never offered.
void createSpread(Game& game);

// 1 create, 2 delete, 3 show the spreads, 4 done; any other entry prints
// message 5 and counts as 1.
int editorMenu(Game& game);

// The free spread number typed in (0 to `max`), or 0 for cancel, a spread
// that is taken or a number out of range.
std::int32_t chooseEmptySpread(Game& game, std::int32_t max);

// 1 laser, 2 missile, 3 rail gun, 4 heavy weapon, 0 done. A kind that is not
// in use prints message 5 and the next kind is tried, round to the first;
// a number outside 0 to 4 starts that round at the first kind. With no kind
// in use the result is 0.
int chooseWeaponKind(Game& game, std::int32_t lasers, std::int32_t missiles, std::int32_t rails,
                     std::int32_t heavies);

// Shows the weapon's figures and asks whether to use it.
bool offerWeapon(Game& game, const Weapon& weapon);

// The stored spread to delete, confirmed; 0 when cancelled.
std::int32_t chooseSpreadToClear(Game& game, std::int32_t max);

}  // namespace vk
