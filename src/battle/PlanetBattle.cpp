/*
 * Fights one planet from its first reaction to the stored result. A very hostile planet starts the
 * fight at once, any other goes through the pre-battle menu; then the turn order is built and
 * combatRounds hands its entries to serveEntry and asks endOfTurnCheck whether to stop. Turns of
 * the player and the wingmen go for shields, defenses or population by what still stands, with
 * targets, counts and flags shared in the PlanetFight. The planet is changed in place, so its
 * state at the start is noted first, and the outcome afterwards pays by comparison.
 */
#include "battle/PlanetBattle.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleSteps.h"
#include "battle/CombatText.h"
#include "battle/Hailing.h"
#include "battle/Outcome.h"
#include "battle/PlanetOutcome.h"
#include "battle/ShipBattle.h"
#include "battle/WeaponFire.h"
#include "battle/Wingmen.h"
#include "model/MissionRules.h"
#include "model/Saturating.h"
#include "game/Game.h"
#include "game/StatusLine.h"

namespace vk {

namespace {

// A defense falls in two steps: its Integrity reaches zero first, and this word is set later, when
// it is written off. Code that needs a working defense tests the integrity; code that offers,
// counts down or pays looks at the word.
constexpr const char* kDestroyed = "Destroyed";

bool defenseLive(const PlanetaryDefense& defense) { return defense.Integrity > 0.0f; }

// Gives null for an index outside the list, including the -1 of an unset target, so callers test
// the pointer instead of checking ranges themselves.
template <typename T>
T* at(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

// Goes by the down flag alone and not by Strength; a planet without shields gives false.
bool anyShieldUp(const Planet& planet) {
    for (const PlanetaryShield& shield : planet.shields) {
        if (!shield.down) return true;
    }
    return false;
}

int preBattleMenu(Game& game) {
    std::ostream& out = game.console.out();
    const auto show = [&] {
        printStatusLine(game);
        out << "1) Hail the planet\n";
        out << "2) Prepare to Fire\n";
        out << "3) Enemy Armament Information\n";
        out << "4) Retreat\n";
    };
    return readMenuChoice(game, show, 4);
}

int shieldMenu(Game& game) {
    std::ostream& out = game.console.out();
    const auto show = [&] {
        printStatusLine(game);
        out << "1) Attack Shield\n";
        out << "2) Check Ship Status\n";
        out << "3) Check Current Target Status\n";
        out << "4) Retreat\n";
    };
    return readMenuChoice(game, show, 4);
}

int defenseMenu(Game& game, int extraEnemyCount) {
    std::ostream& out = game.console.out();
    // The numbers do not move up when the second line is hidden, so the cases in defensePhase stay
    // valid: with one counted defense the accepted choices are 1, 3, 4 and 5.
    const bool canChange = extraEnemyCount > 1;
    const auto show = [&] {
        printStatusLine(game);
        out << "1) Attack Targeted Defense\n";
        if (canChange) out << "2) Change Target\n";
        out << "3) Check Ship Status\n";
        out << "4) Check Current Target Status\n";
        out << "5) Retreat\n";
    };
    return readMenuChoice(game, show, [canChange](int c) { return c >= 1 && c <= 5 && (c != 2 || canChange); });
}

int bombingMenu(Game& game) {
    std::ostream& out = game.console.out();
    const auto show = [&] {
        printStatusLine(game);
        out << "1) Hail the planet\n";
        out << "2) Planetary Information\n";
        out << "3) Launch bombs\n";
        out << "4) Retreat\n";
    };
    return readMenuChoice(game, show, 4);
}

int bombMenu(Game& game) {
    std::ostream& out = game.console.out();
    const auto show = [&] {
        printStatusLine(game);
        out << "1) Fire all bombs\n";
        out << "2) Fire weapon spread\n";
        out << "3) Fire specific weapon system\n";
        out << "4) Fire specific weapons\n";
    };
    return readMenuChoice(game, show, 4);
}

void statusDisplay(Game& game) {
    if (!game.player.Wingmen.empty()) showFleetStatus(game);
    else showOwnStatus(game);
}

// The menu comes back until something sets turnDone. The status choices leave it unset and so cost
// nothing, while for a retreat this loop relies on combatRetreat to end the turn.
void shieldPhase(PlanetFight& fight, Planet& planet) {
    Game& game = fight.game;
    while (!fight.turnDone) {
        switch (shieldMenu(game)) {
            case 1:
                planetFireOrder(fight, planet, fireMenu(game), PlanetPhase::Shields);
                // Set even when planetFireOrder returned without a shot, so choosing to attack
                // uses the turn either way.
                fight.playerAttacked = true;
                fight.turnDone = true;
                break;
            case 2: showOwnStatus(game); break;
            case 3:
                if (PlanetaryShield* shield = at(planet.shields, fight.shieldTarget)) showShieldStatus(game, *shield);
                break;
            default: combatRetreat(fight); break;
        }
    }
}

void defensePhase(PlanetFight& fight, Planet& planet) {
    Game& game = fight.game;
    const PlanetaryDefense* target = at(planet.defenses, fight.defenseTarget);
    // Asks for a new target before the menu when the index is out of range or the defense is
    // written off. A target with no integrity left that is not yet marked is kept, and serveEntry
    // writes it off later.
    if (target == nullptr || target->battleState == kDestroyed) fight.defenseTarget = chooseDefense(game, planet);
    while (!fight.turnDone) {
        switch (defenseMenu(game, fight.extraEnemyCount)) {
            case 1:
                planetFireOrder(fight, planet, fireMenu(game), PlanetPhase::Defenses);
                fight.playerAttacked = true;
                fight.turnDone = true;
                break;
            // Changing the target leaves turnDone unset, so the player can still attack in the
            // same turn.
            case 2: fight.defenseTarget = chooseDefense(game, planet); break;
            case 3: showOwnStatus(game); break;
            case 4:
                if (PlanetaryDefense* defense = at(planet.defenses, fight.defenseTarget))
                    showDefenseStatus(game, *defense);
                break;
            default: combatRetreat(fight); break;
        }
    }
}

void bombingPhase(PlanetFight& fight, Planet& planet) {
    Game& game = fight.game;
    while (!fight.turnDone) {
        switch (bombingMenu(game)) {
            case 1:
                // During the fight the hail's flags change nothing; the turn
                // is used.
                hailPlanet(fight, game.player, planet.Race, planet.Affiliation);
                fight.turnDone = true;
                break;
            case 2: showPlanetInfo(game, planet); break;
            case 3:
                planetFireOrder(fight, planet, bombMenu(game), PlanetPhase::Bombing);
                fight.playerAttacked = true;
                fight.turnDone = true;
                break;
            default: combatRetreat(fight); break;
        }
    }
}

// The phase is worked out anew on each turn and can go backwards. With both shields down and three
// defenses counted the player gets the defense menu, but if shieldUpkeep brings a shield back, the
// next turn is a shield turn again.
void playerPlanetTurn(PlanetFight& fight, Planet& planet) {
    fight.turnDone = false;
    // The call also moves shieldTarget to a shield that is up, which shieldPhase relies on because
    // it chooses no target itself.
    if (!planet.shields.empty() && refreshShieldTarget(fight, planet)) {
        shieldPhase(fight, planet);
    } else if (fight.extraEnemyCount > 0) {
        defensePhase(fight, planet);
    } else {
        bombingPhase(fight, planet);
    }
}

// Serves the turn-order entry: whoever it stands for acts or loses the turn
// to the downtime countdown; the player's defense target is written off
// once it has no integrity left. An entry is matched by the place it was
// built from (player 0, wingmen 1.., defenses after them), so that two
// defenses of one planet sharing a name still act once each.
void serveEntry(PlanetFight& fight, Planet& planet, const TurnEntry& entry) {
    Game& game = fight.game;
    Player& player = game.player;
    const int wingmen = static_cast<int>(player.Wingmen.size());
    // Entries with a negative combatant carry no place and are matched by name instead. For the
    // others the numbers run on through the lists: with two wingmen, the player is 0, the wingmen
    // 1 and 2, and defenses[0] is 3. Taking a wingman out of the list during the rounds would
    // shift the later numbers.
    auto is = [&](int combatant, const std::string& name) {
        return entry.combatant >= 0 ? entry.combatant == combatant : entry.captainName == name;
    };
    const bool playersEntry = is(0, player.captainName);
    if (playersEntry) {
        if (!player.disabled) playerPlanetTurn(fight, planet);
        else downtimeCountdown(player);
    }
    for (int w = 0; w < wingmen; ++w) {
        Player& wingman = player.Wingmen[static_cast<std::size_t>(w)];
        // A wingman no longer in the battle keeps an entry in the order, which passes without an
        // action or a countdown.
        if (!is(1 + w, wingman.captainName) || !inBattle(wingman)) continue;
        if (!wingman.disabled) wingmanPlanetTurn(fight, wingman, planet);
        else downtimeCountdown(wingman);
    }
    // This loop runs for the entries of ships too. After the player's own action it can therefore
    // write off the target that has just fallen, within the same entry.
    if (fight.extraEnemyCount > 0) {
        for (std::size_t i = 0; i < planet.defenses.size(); ++i) {
            PlanetaryDefense& defense = planet.defenses[i];
            // A live defense that acts ends the loop, so a fallen target further down the list
            // waits for a later entry to be written off.
            if (is(1 + wingmen + static_cast<int>(i), defense.Name) && defenseLive(defense)) {
                defenseDecision(fight, defense);
                break;
            }
            // The check on battleState lets each defense lower the count once. With three counted
            // and the target at index 1 shot down, the count goes to 2; a defense felled by a
            // wingman stays counted until it is the player's target.
            if (static_cast<int>(i) == fight.defenseTarget && !defenseLive(defense) &&
                defense.battleState != kDestroyed) {
                defense.battleState = kDestroyed;
                fight.extraEnemyCount -= 1;
                break;
            }
        }
    }
    // The shields' upkeep follows the captain's entry; where the rules let
    // the shields of a planet without people rest, a wiped-out planet has
    // none (its battle ends with this entry).
    const bool resting = game.rules.shieldsRestAfterWipeOut && planet.Current_Pop <= 0;
    // Tied to the player's entry so that the shields get one upkeep for it and not one per
    // combatant. A disabled player's entry brings the upkeep too.
    if (playersEntry && !planet.shields.empty() && !resting) shieldUpkeep(game, planet);
}

// Losing its shields and defenses does not end the planet's battle; an empty population does, as
// do the player's destruction, surrender or capture. A battleOver raised earlier in the turn is
// kept and ends the rounds as well.
bool endOfTurnCheck(PlanetFight& fight, const Planet& planet) {
    const Player& player = fight.game.player;
    if (planet.Current_Pop <= 0) fight.battleOver = true;
    if (player.HPoints <= 0.0f || player.battleState == "Surrendered" || player.battleState == "Captured")
        fight.battleOver = true;
    if (fight.battleOver) {
        fight.game.state.battleResult = BattleResult::BattleOver;
        return true;
    }
    return false;
}

// With Ended, battleOver is set and battleResult is already stored, so the caller can skip the
// rounds.
enum class PreBattleEnd { Fight, Ended };

// The pre-battle menu until the fight begins or the encounter ends. Sets
// `surrendered` when the planet gave in to a demand of surrender.
PreBattleEnd preBattle(PlanetFight& fight, Planet& planet, bool& surrendered) {
    Game& game = fight.game;
    GameState& state = game.state;
    Player& player = game.player;
    while (true) {
        switch (preBattleMenu(game)) {
            case 1: hailPlanet(fight, player, planet.Race, planet.Affiliation); break;
            case 2:
                fight.battleOver = false;
                fight.planetFight = true;
                break;
            case 3: showPlanetInfo(game, planet); break;
            default:
                preBattleRetreat(fight);
                // One try per encounter: a failed retreat starts the fight,
                // so the planet's defenses cannot be outwaited by retrying.
                if (!fight.battleOver && game.rules.retreatOnce) {
                    fight.battleOver = false;
                    fight.planetFight = true;
                }
                break;
        }
        // The checks below depend on their order. Surrender comes first so that a planet which
        // gave in cannot open fire through the affinity check that follows.
        if (fight.hailSurrender) {
            fight.battleOver = true;
            state.battleResult = BattleResult::NoBattle;
            surrendered = true;
            return PreBattleEnd::Ended;
        }
        // A hostile enough planet opens fire whatever the player chose, also
        // after a retreat that succeeded.
        const std::int32_t affinity = relationAffinity(player, game.random, planet.Affiliation);
        // Holds from -23 downwards; -22 leaves the choice standing. Clearing battleOver is what
        // undoes a successful retreat, because the escape check below then fails and planetFight
        // leads into the fight. A concluded hail is checked in between and still ends the
        // encounter.
        if (affinity <= -23) {
            fight.battleOver = false;
            fight.planetFight = true;
        }
        if (fight.hailConcluded) {
            fight.battleOver = true;
            state.battleResult = BattleResult::NoBattle;
            return PreBattleEnd::Ended;
        }
        if (fight.battleOver) {
            // Remembered apart from battleResult, since PlanetBattle needs it later for the
            // captain's record and for the outcome.
            fight.escaped = true;
            state.battleResult = BattleResult::Escaped;
            return PreBattleEnd::Ended;
        }
        // If no check has applied, as after reading the planet's information at a mild affinity,
        // the menu is shown again.
        if (fight.planetFight) return PreBattleEnd::Fight;
    }
}

}  // namespace

// Counts by integrity, because battleState may still be out of date from an earlier visit. The
// count decides the phase: at zero, and with no shield up, the player's turn goes to bombing.
void rollExtraEnemyCount(PlanetFight& fight, const Planet& planet) {
    std::int32_t live = 0;
    for (const PlanetaryDefense& defense : planet.defenses) {
        if (defenseLive(defense)) ++live;
    }
    fight.extraEnemyCount = live;
}

void buildPlanetTurnOrder(PlanetFight& fight, Planet& planet) {
    Player& player = fight.game.player;
    fight.turnOrder.clear();
    enterTurnOrder(fight, player.captainName, player.MInit);
    // Replaces whatever an earlier battle left here. PlanetBattle reads this word at the end for
    // surrender, capture and retreat, so an old value would give a wrong ending.
    player.battleState = kInBattle;
    for (Player& wingman : player.Wingmen) {
        enterTurnOrder(fight, wingman.captainName, wingman.MInit);
        wingman.battleState = kInBattle;
    }
    for (PlanetaryDefense& defense : planet.defenses) {
        // Fallen defenses are entered as well, so that an entry's place matches the index in
        // planet.defenses. With one wingman, defenses[2] has place 4 even when defenses[0] is
        // gone.
        enterTurnOrder(fight, defense.Name, 0);
        // A fallen defense keeps its old word; marking it as in battle would make chooseDefense
        // offer it again.
        if (defenseLive(defense)) defense.battleState = kInBattle;
    }
    // Equals keep the order player, wingmen, defenses.
    sortTurnOrder(fight.turnOrder);
}

// The player cannot leave without a target: refusing all the offers starts them over. The result
// counts from zero, while the printed number counts from one.
int chooseDefense(Game& game, const Planet& planet) {
    std::ostream& out = game.console.out();
    printCatalogMessage(game, 26);
    const std::size_t count = planet.defenses.size();
    bool anyOffered = false;
    for (const PlanetaryDefense& defense : planet.defenses) {
        if (defense.battleState != kDestroyed) anyOffered = true;
    }
    // Nothing to offer: without this the offers would go round for ever.
    if (!anyOffered) return 0;
    while (true) {
        for (std::size_t i = 0; i < count; ++i) {
            const PlanetaryDefense& defense = planet.defenses[i];
            // Skipped defenses keep their number, so with the first of three destroyed the offers
            // begin at "Target 2 of 3".
            if (defense.battleState == kDestroyed) continue;
            const std::string& x = defense.Name;
            out << "Target " << (i + 1) << " of " << count << '\n';
            out << x << "'s Status\n";
            out << '\n';
            out << x << "'s Structural Integrity: " << twoDecimals(percentOf(defense.Integrity, defense.MaxIntegrity))
                << "% (" << twoDecimals(defense.Integrity) << " / " << twoDecimals(defense.MaxIntegrity) << ")\n";
            out << "\n\n";
            if (askTargetQuestion(game, "Do you wish to target this defense?")) return static_cast<int>(i);
        }
    }
}

void showFleetStatus(Game& game) {
    std::ostream& out = game.console.out();
    printShipStatus(out, game.player);
    for (const Player& wingman : game.player.Wingmen) printShipStatus(out, wingman);
    // One pause after the last ship, so the whole fleet stays on the screen together.
    pauseThenClear(game);
}

void showShieldStatus(Game& game, const PlanetaryShield& shield) {
    std::ostream& out = game.console.out();
    const std::string& x = shield.Name;
    out << x << "'s Status\n";
    out << '\n';
    out << x << "'s Strength Points: " << twoDecimals(percentOf(shield.Strength, shield.MaxStrength)) << "% ("
        << twoDecimals(shield.Strength) << " / " << twoDecimals(shield.MaxStrength) << ")\n";
    out << x << "'s State: " << (shield.down ? "Disabled" : "Active") << '\n';
    if (shield.down) out << x << " is disabled for " << shield.downTurns << " turns.\n";
    pauseThenClear(game);
}

void showDefenseStatus(Game& game, const PlanetaryDefense& defense) {
    std::ostream& out = game.console.out();
    const std::string& x = defense.Name;
    out << x << "'s Status\n";
    out << '\n';
    out << x << "'s Structural Integrity: " << twoDecimals(percentOf(defense.Integrity, defense.MaxIntegrity))
        << "% (" << twoDecimals(defense.Integrity) << " / " << twoDecimals(defense.MaxIntegrity) << ")\n";
    out << x << "'s State: " << defense.battleState << '\n';
    pauseThenClear(game);
}

// The structure and shield figures are the lengths of the lists, so fallen defenses and shields
// that are down are included and the numbers do not shrink during a fight.
void showPlanetInfo(Game& game, const Planet& planet) {
    std::ostream& out = game.console.out();
    const std::string& p = planet.Name;
    const float current = static_cast<float>(planet.Current_Pop);
    const float maximum = static_cast<float>(planet.Max_Pop);
    out << p << "'s Status\n";
    out << '\n';
    out << p << "'s EKS Rating: " << twoDecimals(planet.EKS) << '\n';
    out << p << "'s Size: " << twoDecimals(planet.Planet_Size) << '\n';
    out << p << " has " << planet.defenses.size() << " defensive structures\n";
    out << p << " has " << planet.shields.size() << " planetary shields\n";
    out << p << "'s Population: " << twoDecimals(percentOf(current, maximum)) << "% (" << twoDecimals(current)
        << " / " << twoDecimals(maximum) << ")\n";
    pauseThenClear(game);
}

// The player's and the wingmen's turns both come through here and share one shieldTarget, so they
// fire at the same shield. With shield 0 down and 1 and 2 up, a target of 0 moves to 1, while a
// target of 2 stays.
bool refreshShieldTarget(PlanetFight& fight, const Planet& planet) {
    // The range tests must stand before the lookup, as they keep an unset or too large index from
    // reaching the list.
    const bool targetUsable = fight.shieldTarget >= 0 &&
                              static_cast<std::size_t>(fight.shieldTarget) < planet.shields.size() &&
                              !planet.shields[static_cast<std::size_t>(fight.shieldTarget)].down;
    if (!targetUsable) {
        for (std::size_t i = 0; i < planet.shields.size(); ++i) {
            if (!planet.shields[i].down) {
                fight.shieldTarget = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    return anyShieldUp(planet);
}

void planetFireOrder(PlanetFight& fight, Planet& planet, int choice, PlanetPhase mode) {
    Player& player = fight.game.player;
    const bool bombing = mode == PlanetPhase::Bombing;
    // The menu function handed over is the one the choice came from, because the same number means
    // different things in the bomb menu and the fire menu. If no fire could be prepared, nothing
    // is shot.
    if (!preparePlayerFire(fight, choice, bombing, bombing ? bombMenu : fireMenu)) return;
    if (mode == PlanetPhase::Shields) {
        if (PlanetaryShield* shield = at(planet.shields, fight.shieldTarget))
            fireAtShield(fight, player, *shield, planet);
    } else if (mode == PlanetPhase::Defenses) {
        if (PlanetaryDefense* defense = at(planet.defenses, fight.defenseTarget))
            fireAtDefense(fight, player, *defense, planet);
    } else if (mode == PlanetPhase::Bombing) {
        bombPopulation(fight, player, planet);
    }
}

// A shield takes one of three paths per call: up, just gone down, or counting down. The order of
// the tests matters, since justDown is looked at only for a shield that is down.
void shieldUpkeep(Game& game, Planet& planet) {
    std::ostream& out = game.console.out();
    // Under the written rules a shield may regenerate past its maximum.
    auto capped = [&game](const PlanetaryShield& shield, float strength) {
        return game.rules.capPlanetShields ? std::min(strength, shield.MaxStrength) : strength;
    };
    for (PlanetaryShield& shield : planet.shields) {
        if (!shield.down) {
            // Without the cap, a shield at 195 of 200 with a regeneration of 10 goes to 205 and
            // then stays there, because at or above the maximum nothing more is added. With the
            // cap it stops at 200.
            if (shield.Strength < shield.MaxStrength)
                shield.Strength = capped(shield, shield.Strength + shield.Regeneration);
        } else if (shield.justDown) {
            // The upkeep that first finds the shield down does not count as one of its turns. With
            // downTurns at 3, this call clears the mark, the next ones leave 2 and 1, and the
            // fourth reaches 0 and brings the shield back.
            shield.justDown = false;
        } else {
            shield.downTurns = saturatingSub(shield.downTurns, 1);
            if (shield.downTurns == 0) {
                shield.down = false;
                // For a maximum of 200 and a regeneration of 10 this gives 30 + 10 = 40. The old
                // Strength plays no part.
                shield.Strength = capped(shield, shield.MaxStrength * 0.15f + shield.Regeneration);
                out << planet.Name << "'s planetary shield system, " << shield.Name << ", has reactivated.\n";
                out << '\n';
            }
        }
    }
}

// Follows the same order of phases as playerPlanetTurn, except that with nobody left to bomb the
// wingman does nothing.
void wingmanPlanetTurn(PlanetFight& fight, Player& wingman, Planet& planet) {
    Game& game = fight.game;
    if (!planet.shields.empty() && refreshShieldTarget(fight, planet)) {
        planetWingmanDecision(fight, wingman, planet, PlanetPhase::Shields);
        return;
    }
    if (fight.extraEnemyCount > 0) {
        // A target that has fallen is given up for a live one.
        const PlanetaryDefense* held = at(planet.defenses, fight.wingmanDefenseTarget);
        // -1 stands for no target. The field belongs to the fight and not to one wingman, so the
        // first to draw a target sets it for the others, and it is held over the turns until that
        // defense falls.
        if (held == nullptr || !defenseLive(*held)) fight.wingmanDefenseTarget = -1;
        if (fight.wingmanDefenseTarget == -1) {
            bool anyLive = false;
            for (const PlanetaryDefense& defense : planet.defenses) {
                if (defenseLive(defense)) anyLive = true;
            }
            // Every defense may already be gone while the count still holds
            // one the player has not written off; then there is nothing to
            // draw and the wingman waits.
            if (!anyLive) return;
            const int count = static_cast<int>(planet.defenses.size());
            while (fight.wingmanDefenseTarget == -1) {
                // A fallen defense leads to another draw, so the number of random values used
                // varies. If only index 2 of three is live, the loop draws until it gets 2; the
                // check for a live defense above is what lets it end.
                const int r = game.random.next() % count;
                if (defenseLive(planet.defenses[static_cast<std::size_t>(r)])) fight.wingmanDefenseTarget = r;
            }
        }
        planetWingmanDecision(fight, wingman, planet, PlanetPhase::Defenses);
    } else if (planet.Current_Pop > 0) {
        planetWingmanDecision(fight, wingman, planet, PlanetPhase::Bombing);
    }
}

BattleResult PlanetBattle(Game& game, Planet& planet) {
    PlanetFight fight(game);
    return PlanetBattle(fight, planet);
}

BattleResult PlanetBattle(PlanetFight& fight, Planet& planet) {
    Game& game = fight.game;
    GameState& state = game.state;
    Player& player = game.player;

    // What this battle changes, so the outcome pays only for what is new. A
    // planet the player already owns pays no spoils again.
    const bool populatedAtStart = planet.Current_Pop > 0;
    const bool ownedAtStart = planet.Player_Owned;
    // Defenses that are down but not yet marked are noted here too. The marking before the rounds
    // would otherwise look like a kill of this battle and be paid for below.
    std::vector<bool> writtenOffBefore;
    for (const PlanetaryDefense& defense : planet.defenses)
        writtenOffBefore.push_back(defense.battleState == kDestroyed || !defenseLive(defense));
    bool surrendered = false;
    noteBattleBegun(player.record);

    fight.planetFight = true;
    const std::int32_t affinity = relationAffinity(player, game.random, planet.Affiliation);
    bool fights = true;
    // At -75 or lower the player gets no menu and so no chance to hail or retreat first. From -74
    // upwards the menu is shown, and preBattle applies its own limit after each choice.
    if (affinity <= -75) {
        fight.battleOver = false;
    } else {
        fight.planetFight = false;
        fights = preBattle(fight, planet, surrendered) == PreBattleEnd::Fight;
    }

    if (fights) {
        rollExtraEnemyCount(fight, planet);
        buildPlanetTurnOrder(fight, planet);
        // A defense destroyed in an earlier visit but never written off (a
        // wingman's kill the player got away from) is not counted above; it
        // is written off now so that it cannot be written off, and taken
        // from the count, a second time.
        for (PlanetaryDefense& defense : planet.defenses) {
            if (!defenseLive(defense)) defense.battleState = kDestroyed;
        }
    }
    statusDisplay(game);
    // A pre-battle ending has already set battleOver, so after the status display it goes straight
    // to the settlement.
    if (!fight.battleOver) {
        combatRounds(
            fight, [&](const TurnEntry& entry) { serveEntry(fight, planet, entry); },
            [&] { return endOfTurnCheck(fight, planet); });
    }

    // A planet that was empty from the start does not count as wiped out, so a second visit is not
    // credited again.
    const bool wipedOut = populatedAtStart && planet.Current_Pop <= 0;
    if (wipedOut) {
        // A planet emptied by this battle is taken: it leaves the travel
        // lists and never pays again.
        planet.Is_Destroyed = true;
        player.adjustPlanetsDestroyed(1, Op::Add);
    }

    // The ending as the captain's record counts it; read before the battle
    // flags are cleared.
    const bool captainGaveUp = player.battleState == "Surrendered" || player.battleState == "Captured";
    // The first match wins: a captain who empties the planet but loses the ship or gives up has
    // lost, and a surrender by a planet already owned is not a win. Talked is what remains, such
    // as a concluded hail.
    BattleEnding ending = player.HPoints <= 0.0f || captainGaveUp ? BattleEnding::Lost
                          : wipedOut || (surrendered && !ownedAtStart) ? BattleEnding::Won
                          : fight.escaped ? BattleEnding::Fled
                                          : BattleEnding::Talked;
    if (ending == BattleEnding::Won) player.record.planetsTaken = saturatingAdd(player.record.planetsTaken, 1);

    // The loss of the ship is settled before anything else, so planetBattleOutcome is not called
    // and a surrendered planet is not handed over, even if a clone saves the player.
    if (player.HPoints <= 0.0f) {
        state.battleResult = takeStoredClone(game) ? BattleResult::UsedClone : BattleResult::Destroyed;
    } else if (fight.battleOver) {
        if (surrendered) planet.Player_Owned = true;
        PlanetGains gains;
        // Uses the ownership noted at the start, because the line above may just have set
        // Player_Owned and the first payment would then be lost.
        gains.resources = !ownedAtStart && (wipedOut || surrendered);
        for (std::size_t i = 0; i < planet.defenses.size(); ++i) {
            const bool before = i < writtenOffBefore.size() && writtenOffBefore[i];
            // Adds one entry per defense, in list order, true where the defense was written off
            // during this battle. If the first of three was already down and the second was
            // written off now, the list reads false, true, false.
            gains.defenseWrittenOff.push_back(!before && planet.defenses[i].battleState == kDestroyed);
        }
        planetBattleOutcome(game, planet, gains, fight.escaped);
    }
    noteBattleEnded(player.record, ending, player.Xarn);
    loseDestroyedWingmen(game);
    finishBattle(fight);

    const BattleResult result = state.battleResult;
    // Any other result becomes Won, so to the caller it means little more than that the player
    // came through. A hail that ended in talk is stored as NoBattle before and returned as Won
    // here, while the captain's record keeps it as Talked.
    if (result != BattleResult::Destroyed && result != BattleResult::UsedClone &&
        player.battleState != "Captured" && player.battleState != "Retreated")
        state.battleResult = BattleResult::Won;
    return state.battleResult;
}

}  // namespace vk
