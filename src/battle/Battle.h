#pragma once
// One fight: the working values a ship battle or a planet battle keeps while
// it runs. A fight is made when the battle starts and is gone when it ends,
// so the next battle starts from fresh values without anything being reset.
//
// What the game keeps after a fight stays in GameState: the enemy fleet
// (until the next battle), the ships' battle states, `lastRoll` and
// `battleResult`, and of course the damage the ships took.
//
// A battle step takes the fight it works on (`Battle&`, or `ShipFight&` /
// `PlanetFight&` when it needs what only that kind has) and reaches the rest
// of the game through `fight.game`.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/CombatText.h"
#include "model/Ship.h"

namespace vk {

struct Game;

// How the attack in progress fires: every weapon (in a rolled kind order),
// a spread (a stored one or a rolled one), one weapon system, or one weapon.
// None before the first attack of a fight.
enum class FireMode { None, AllOut, Spread, System, Single };

// One place in a battle's turn order.
struct TurnEntry {
    std::string captainName;
    std::int32_t MInit = 0;
    // Which combatant the entry belongs to, by its place when the order was
    // built (player, wingmen, lead enemy, extra enemies), so that two
    // captains of the same name still get one turn each; -1: by name only.
    std::int32_t combatant = -1;
};

// Working values of the attack in progress (one attack runs at a time).
struct VolleyState {
    float volleyDamage = 0.0f;   // rolled so far, still to be applied
    float bonusDamage = 0.0f;    // piercing bonus of the current hit
    float pendingDamage = 0.0f;  // handed to the apply step
    float hitDamage = 0.0f;      // damage of the weapon being processed
    std::string currentDamageType;
    float bombDamage = 0.0f;      // a bomb's extra damage against a planetary target
    float targetDistance = 0.0f;  // km, rounded to two decimals
    bool targetDestroyed = false;
};

// What every fight has, whichever kind it is.
struct Battle {
    explicit Battle(Game& owner) : game(owner) {}
    virtual ~Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    Game& game;

    // The number of enemies besides the first: the extra ships of a ship
    // battle, the live defenses of a planet battle (counted down as the
    // player writes them off).
    std::int32_t extraEnemyCount = 0;
    std::vector<TurnEntry> turnOrder;
    std::string currentActor;  // captain (or defense) of the entry being served
    bool battleOver = false;
    bool escaped = false;  // the player's own retreat succeeded
    bool turnDone = false;  // the player's turn of this round is used
    bool playerAttacked = false;
    // The hail of the pre-battle menu: answered at all, the talk is over,
    // the other side gave in.
    bool hailAnswered = false;
    bool hailConcluded = false;
    bool hailSurrender = false;
    // Weapon fire and damage.
    FireMode fireMode = FireMode::None;
    std::vector<SpreadEntry> fireList;
    VolleyState volley;
    // What the damage rules found in the attack in progress, still to be
    // told (battle/CombatText.h).
    CombatReport report;
};

// A ship battle: the player's side against the lead enemy and its extra
// ships (GameState::leadEnemy, GameState::extraEnemies).
struct ShipFight : Battle {
    using Battle::Battle;
    std::int32_t targetIndex = 0;  // 0 leadEnemy, i the i-th extra enemy
    bool fightStarted = false;     // "2) Prepare to Fire" was chosen
    bool enemiesEngaged = false;   // the extra ships take their turns
    bool movedThisTurn = false;    // the player's ship has moved in this turn
};

// A planet battle: the player's side against one planet's shields, defenses
// and population.
struct PlanetFight : Battle {
    using Battle::Battle;
    bool planetFight = false;        // the fight begins (chosen or forced)
    std::int32_t shieldTarget = -1;  // -1: none
    std::int32_t defenseTarget = -1;
    std::int32_t wingmanDefenseTarget = -1;
};

}  // namespace vk
