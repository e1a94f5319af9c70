#pragma once
// The steps a ship battle and a planet battle share: the turn order, the
// round loop, the menu reader, the player's fire order, the player's
// retreat and the end of a fight. What differs (the targets, the planet's
// shields and defenses, bombing) stays in ShipBattle.cpp and PlanetBattle.cpp.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "game/Game.h"

namespace vk {

// The battle state of a combatant that takes part in the fight.
inline constexpr const char* kInBattle = "In Battle";

// A ship with hull left that is still "In Battle".
bool inBattle(const Ship& ship);

// Adds the next combatant to the fight's turn order; its place is the
// number of entries before it.
void enterTurnOrder(Battle& fight, const std::string& name, std::int32_t initiative);
// Sorts the turn order by initiative, highest first. Stable: neighbours swap
// only when the first has the strictly lower initiative, so equals keep the
// order they were entered in.
void sortTurnOrder(std::vector<TurnEntry>& order);

// The combat rounds: every entry of the turn order is served in turn, round
// after round, until `over` (asked after every entry) says the battle is
// over. Each round starts with the player's turn unused. A turn order
// without entries cannot end by itself and ends at once.
void combatRounds(Battle& fight, const std::function<void(const TurnEntry&)>& serve,
                  const std::function<bool()>& over);

// Shows a numbered menu with `show`, prints its prompt, reads the choice
// and accepts it when `valid`. Anything else prints message 5 and counts as
// 1; where the rules ask again, the menu is shown and asked again instead
// (the end of the input still ends the game at the read).
template <typename Show, typename Valid>
int readMenuChoice(Game& game, Show show, Valid valid) {
    std::ostream& out = game.console.out();
    while (true) {
        show();
        out << "> ";
        const int choice = game.console.readChoice();
        out << '\n';
        if (valid(choice)) return choice;
        sayInvalidChoice(game);
        if (!game.rules.reaskAtGameAndBattleMenus) return 1;
    }
}
// A menu of the choices 1..last.
template <typename Show>
int readMenuChoice(Game& game, Show show, int last) {
    return readMenuChoice(game, show, [last](int c) { return c >= 1 && c <= last; });
}

// The yes/no question of a target offer: the question, "(Y/y)es/(N/n)o" and
// the prompt; true for "Y" or "y". Every other character is no; where the
// rules ask again, only "N" or "n" is, and any other entry prints message 5
// and asks the question again.
bool askTargetQuestion(Game& game, const char* question);

// The player's fire order for a choice of the fire menu (or, with `bombs`,
// of the bomb menu): sets the fire mode and prepares the player's weapons.
// False, with "Cannot attack..." printed, when nothing can fire; the caller
// fires at its target otherwise.
// `menu` is the fire menu the choice came from: where the rules let Cancel in
// the spread list go back, it is shown again and its new choice taken.
bool preparePlayerFire(Battle& fight, int choice, bool bombs, int (*menu)(Game&));

// The player's retreat roll in the pre-battle menu: on success the player
// gets away and the battle is over.
void preBattleRetreat(Battle& fight);
// The retreat of the combat rounds: the same, and the turn is used either way.
void combatRetreat(Battle& fight);

// What every fight puts back when it ends, whatever its ending: the shields
// of the player's side (when the rules recharge them), and on the player's
// ship and every wingman's the states that last only for one battle.
void finishBattle(Battle& fight);
// The per-battle states of one ship of the player's side: the EM-pulse
// switches and turns of the weapons, `disabled`, `disabledAux`, `downtime`
// and the running napalm and nanite effects. A saved game keeps none of
// these, so play and a save and load agree.
void clearBattleStates(Ship& ship);

}  // namespace vk
