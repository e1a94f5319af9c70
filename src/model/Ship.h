#pragma once
// Vessels: weapon kinds, ship classes, weapons, mounts, spreads and the
// ship-with-captain record that the player, the wingmen and every enemy use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Adjust.h"

namespace vk {

class GameDatabase;
struct WeaponRow;

// ---------------------------------------------------------------------------
// Weapon kinds. The word is the key used everywhere (mount kind, spread
// entries, save rows, fire orders); the number is the catalog's TypeCode.
enum class WeaponType : std::int32_t { Laser = 1, Missile = 2, Bomb = 3, Rail = 4, Heavy = 5 };

inline constexpr std::string_view kLaserWord = "laser";
inline constexpr std::string_view kMissileWord = "missile";
inline constexpr std::string_view kBombWord = "bomb";
inline constexpr std::string_view kRailWord = "rail";
inline constexpr std::string_view kHeavyWord = "heavy";
// In kind-code order: kWeaponTypeWords[code - 1].
inline constexpr std::array<std::string_view, 5> kWeaponTypeWords = {
    kLaserWord, kMissileWord, kBombWord, kRailWord, kHeavyWord};
inline constexpr std::array<WeaponType, 5> kAllWeaponTypes = {
    WeaponType::Laser, WeaponType::Missile, WeaponType::Bomb, WeaponType::Rail, WeaponType::Heavy};

// The kind of an exact, case-sensitive word; nullopt for any other word.
std::optional<WeaponType> weaponTypeOf(std::string_view word);
// The kind of a code 1..5; nullopt for any other number.
std::optional<WeaponType> weaponTypeOf(int code);
std::string_view weaponTypeWordOf(WeaponType type);

// A weapon's figures as the lists show them to the player: "17-25 dmg, best
// at 30-70 km, plain" (a laser's optimum band, a missile's reach, a bomb for
// planets only; the content's "null" damage reads "plain").
std::string weaponFiguresText(std::optional<WeaponType> type, std::int32_t minDamage, std::int32_t maxDamage,
                              std::int32_t minOptRange, std::int32_t maxOptRange, std::int32_t maxRange,
                              const std::string& damageType);
inline std::int32_t kindCode(WeaponType type) { return static_cast<std::int32_t>(type); }

// ---------------------------------------------------------------------------
// Ship class words. Ships, battles, loot and kill records use the first
// seven; the weapon catalog spells two of them in one word ("Battlecruiser",
// "Commandship"). Every comparison of class words goes through
// `sameShipClass`, so both spellings name one class.
namespace ShipClass {
inline constexpr std::string_view Frigate = "Frigate";
inline constexpr std::string_view Destroyer = "Destroyer";
inline constexpr std::string_view Cruiser = "Cruiser";
inline constexpr std::string_view BattleCruiser = "Battle Cruiser";
inline constexpr std::string_view Battleship = "Battleship";
inline constexpr std::string_view Mothership = "Mothership";
inline constexpr std::string_view Titan = "Titan";
// The class menu's word for class 6, which no ship of the catalog has yet.
inline constexpr std::string_view CommandShip = "Command Ship";
// The weapon catalog's spellings.
inline constexpr std::string_view EmporiumBattlecruiser = "Battlecruiser";
inline constexpr std::string_view EmporiumCommandship = "Commandship";
inline constexpr std::string_view CommandShipMenuLine = "6) Command Ship";
// The seven classes the battle, loot and enemy-generation code knows, in order.
inline constexpr std::array<std::string_view, 7> kBattleClasses = {
    Frigate, Destroyer, Cruiser, BattleCruiser, Battleship, Mothership, Titan};
// The eight words of the emporium's required-class check, in order.
inline constexpr std::array<std::string_view, 8> kEmporiumClasses = {
    Frigate, Destroyer, Cruiser, EmporiumBattlecruiser, Battleship, EmporiumCommandship,
    Mothership, Titan};
}  // namespace ShipClass

// The class word in the ships' spelling: "Battlecruiser" reads "Battle
// Cruiser" and "Commandship" reads "Command Ship"; any other word as it is.
std::string_view canonicalShipClass(std::string_view word);
// True when the two words name the same ship class (exact otherwise).
inline bool sameShipClass(std::string_view a, std::string_view b) {
    return canonicalShipClass(a) == canonicalShipClass(b);
}

// ---------------------------------------------------------------------------
inline constexpr std::string_view kNoWeaponInstalled = "No Weapon Installed";

// One weapon as installed in a mount: the catalog row's fields the game uses.
struct Weapon {
    std::int32_t MinRange = 0;
    std::int32_t MaxRange = 0;
    std::int32_t MinOptRange = 0;
    std::int32_t MaxOptRange = 0;
    std::int32_t MinDamage = 0;  // catalog value truncated toward zero
    std::int32_t MaxDamage = 0;
    std::string DamageType;
    std::string Name{kNoWeaponInstalled};
    std::int32_t TLevel = 0;
    std::string ShipClassReq;
    bool empDisabled = false;  // switched off by an EM pulse
    std::int32_t empTurns = 0;
    std::int32_t ID = -1;      // -1 in an empty mount
    std::int32_t Weight = 0;   // bombs only, truncated

    // A mount is empty exactly when its weapon carries this name.
    bool isEmpty() const { return Name == kNoWeaponInstalled; }
};

// One weapon mount.
struct Hardpoint {
    std::int32_t ID = 0;     // the mount's number within its kind
    std::string Weap_Type;   // the kind word
    Weapon weapon;

    bool isEmpty() const { return weapon.isEmpty(); }
    bool isArmed() const { return !weapon.isEmpty(); }
};

// One member of a spread: names a mount by its ID and kind word.
struct SpreadEntry {
    std::int32_t ID = 0;
    std::string HPWeapType;

    bool operator==(const SpreadEntry&) const = default;
};

// An ordered list of mounts fired together.
using WeaponSpread = std::vector<SpreadEntry>;

// Spread 0 is the editor's working list, 1..8 the stored spreads, 9 the
// mounts of the current fire order.
inline constexpr int kSpreadCount = 10;
inline constexpr int kEditorSpread = 0;
inline constexpr int kFireOrderSpread = 9;
// The spread limit a new ship gets (spreads 1..8 can be made and chosen).
inline constexpr std::int32_t kNewShipMaxWeaponSpreads = 9;

// A running napalm or nanite effect on a ship.
struct DamageEffect {
    float amount = 0.0f;        // napalm: damage per tick; nanite: fraction per tick
    std::int32_t turnsLeft = 0;
    std::string effectName;     // "Napalm" or "Nanite"
    std::string component;      // napalm only: "Armor", then "Hull"
};

struct Position {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    bool operator==(const Position&) const = default;
};

// ---------------------------------------------------------------------------
// The record of one vessel with its captain. A new Ship has empty lists and
// texts, false flags and zero numbers.
struct Ship {
    std::array<WeaponSpread, kSpreadCount> spreads;
    std::vector<Hardpoint> bombHolds;
    std::vector<Hardpoint> heavyBays;
    std::vector<Hardpoint> laserBanks;
    std::vector<Hardpoint> missileTurrets;
    std::vector<Hardpoint> railgunMounts;
    std::vector<DamageEffect> activeEffects;
    bool disabled = false;
    bool disabledAux = false;  // a second disabled switch, cleared with `disabled`
    bool editorDone = false;   // the spread editor's loop is finished
    float APoints = 0.0f;      // armor points now
    std::int32_t BH = 0;       // bomb holds (mounts) of the ship type
    std::int32_t UBH = 0;      // bomb holds with a bomb in use
    float HPoints = 0.0f;      // hull points now (0 or less: the ship is lost)
    std::int32_t HWB = 0;      // heavy weapon bays (mounts)
    std::int32_t UHWB = 0;     // heavy weapon bays in use
    std::int32_t LB = 0;       // laser banks (mounts)
    std::int32_t ULB = 0;      // laser banks in use
    float MAPoints = 0.0f;     // maximum armor points
    float MHPoints = 0.0f;     // maximum hull points
    std::int32_t MInit = 0;    // initiative: the turn order sorts by it, and the km a move may take
    float MSPoints = 0.0f;     // maximum shield points
    std::int32_t MT = 0;       // missile turrets (mounts)
    std::int32_t UMT = 0;      // missile turrets in use
    std::int32_t RM = 0;       // railgun mounts
    std::int32_t URM = 0;      // railgun mounts in use
    float SPoints = 0.0f;      // shield points now
    std::int32_t TLevel = 0;   // technology level of the ship type
    std::int32_t WHP = 0;      // weapon hardpoints: all mounts of the ship type together
    std::int32_t downtime = 0;
    std::int32_t Max_Weapon_Spreads = 0;
    std::int32_t selectedSpread = 0;
    std::string Class;
    std::string Name;
    std::int32_t shipTypeId = 0;  // the Ship_Data ID the ship was built from (0: none)

    // Movement in a ship battle.
    Position position;
    std::int32_t moveChoice = 0;
    std::int32_t moveAmount = 0;
    std::int32_t moveLeft = 0;
    bool moveDone = false;
    std::array<std::int32_t, 5> moveRolls{};
    std::int32_t moveAxis = 0;
    float moveDistance = 0.0f;

    // Working lists of the weapon selections, one per kind in kind-code
    // order (index = code - 1).
    std::array<std::vector<Hardpoint>, 5> candidateLists;

    // Captain.
    std::string captainName;
    std::string captainRace;
    std::string captainRank;
    std::string captainNote;  // not read by the game logic
    std::string affiliation;
    std::string battleState;

    // Cargo, in storage order.
    std::int32_t Xarn = 0;
    std::int32_t Rubies = 0;
    std::int32_t Diamonds = 0;
    std::int32_t Draconic = 0;
    std::int32_t Lithium = 0;
    std::int32_t Uranium = 0;
    std::int32_t Plutonium = 0;
    std::int32_t Platinum = 0;
    std::int32_t Nuclear_Waste = 0;

    std::int32_t expValue = 0;  // Combat EXP an enemy ship is worth

    // Access by kind.
    std::vector<Hardpoint>& mountsOf(WeaponType type);
    const std::vector<Hardpoint>& mountsOf(WeaponType type) const;
    std::int32_t& mountCountOf(WeaponType type);  // LB, MT, BH, RM, HWB
    std::int32_t& usedCountOf(WeaponType type);   // ULB, UMT, UBH, URM, UHWB
    std::vector<Hardpoint>& candidatesOf(WeaponType type) {
        return candidateLists[static_cast<std::size_t>(kindCode(type) - 1)];
    }

    // Cargo adjusters (model/Adjust.h). No bounds are applied.
    void adjustXarn(std::int32_t amount, Op op);
    void adjustRubies(std::int32_t amount, Op op);
    void adjustDiamonds(std::int32_t amount, Op op);
    void adjustDraconic(std::int32_t amount, Op op);
    void adjustLithium(std::int32_t amount, Op op);
    void adjustPlatinum(std::int32_t amount, Op op);
    void adjustUranium(std::int32_t amount, Op op);
    void adjustPlutonium(std::int32_t amount, Op op);
    void adjustNuclear_Waste(std::int32_t amount, Op op);
};

// ---------------------------------------------------------------------------
// Ship operations. Catalog lookups go through the given GameDatabase.

// Sets the type values from Ship_Data row `shipId` and appends its empty
// mounts. A missing row leaves the ship as it was.
void buildShip(Ship& ship, GameDatabase& db, std::int32_t shipId);
// Gives a ship the type values and full points of its catalog type again,
// keeping its mounts (used when a given-up ship is recovered). False when the
// type has no catalog row; the ship is then unchanged.
bool restoreShipType(Ship& ship, GameDatabase& db);
// Puts weapon `weaponId` into the first empty mount of the kind `kindWord`.
// A missing catalog row leaves the mount empty.
void installWeapon(Ship& ship, GameDatabase& db, std::int32_t weaponId, std::string_view kindWord);
// Appends a mount with the given ID, filled from Weapon_Data (ID -1 or a
// missing row gives an empty mount). In-use counts are not changed.
void restoreHardpoint(Ship& ship, GameDatabase& db, std::int32_t mountId, std::int32_t weaponId,
                      std::string_view kindWord);
// Copies the fields that the kind uses from a Weapon_Data row; the other
// fields keep their values. Any other word changes nothing (returns false).
bool fillWeapon(Weapon& weapon, const WeaponRow& row, std::string_view kindWord);

// Spreads 1..9; any other number does nothing (or counts as empty).
void addSpreadEntry(Ship& ship, int n, std::int32_t mountId, std::string_view kindWord);
std::int32_t spreadSize(const Ship& ship, int n);
WeaponSpread spreadCopy(const Ship& ship, int n);
void clearSpread(Ship& ship, int n);

// Number of mounts in the list of that kind code (0 for a code outside 1..5).
std::int32_t hardpointCount(const Ship& ship, int kindCode);
// DamageType of mount i (0-based list position) of that kind; empty text for
// an unknown word or a position outside the list.
std::string damageTypeAt(const Ship& ship, std::string_view kindWord, std::size_t i);

// Any laser, missile, railgun or heavy weapon in use (bombs do not count).
bool hasShipWeapons(const Ship& ship);

// Point adjusters (model/Adjust.h); no clamping.
void adjustSPoints(Op op, Ship& ship, float value);
void adjustAPoints(Op op, Ship& ship, float value);
void adjustHPoints(Op op, Ship& ship, float value);
void adjustMSPoints(Op op, Ship& ship, float value);
void adjustMAPoints(Op op, Ship& ship, float value);
void adjustMHPoints(Op op, Ship& ship, float value);

// Blanks the type values of a ship (the player's, when surrendering).
// The name (and class) a ship is left with once its captain gives it up.
inline constexpr const char* kGivenUpShipName = " ";
void clearShip(Ship& ship);

}  // namespace vk
