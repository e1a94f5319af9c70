#include "battle/Movement.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "battle/CombatText.h"
#include "battle/Tactics.h"
#include "game/Game.h"
#include "model/Saturating.h"

namespace vk {

namespace {

// Message numbers of the player's move.
constexpr int kAskDistanceMessage = 36;
constexpr int kDistanceAcceptedMessage = 37;
// Also printed when the entry is not a number.
constexpr int kDistanceRefusedMessage = 38;
constexpr int kReturnToBattleMessage = 39;
constexpr int kEnginesSpentMessage = 40;

// The distance bands of a computer-controlled step.
constexpr float kFleeAbove = 13.0f;
// Compared for equality with a distance rounded to hundredths. That can match because 8.0 is exact
// in a float.
constexpr float kHoldAt = 8.0f;

// -50..50: the next number modulo 101, minus 50.
std::int32_t anchorCoordinate(Random& random) { return random.next() % 101 - 50; }

// Anchor - spread + (next modulo (2 spread + 1)): within `spread` of the anchor.
std::int32_t offsetCoordinate(Random& random, std::int32_t anchor, std::int32_t spread) {
    // With anchor 10 and spread 3 this is 7 plus 0..6, so 7..13.
    return anchor - spread + random.next() % (2 * spread + 1);
}

Position rollAnchor(Random& random) {
    // Separate statements fix the order of the three random numbers as x, y, z.
    Position p;
    p.x = anchorCoordinate(random);
    p.y = anchorCoordinate(random);
    p.z = anchorCoordinate(random);
    return p;
}

// Puts a ship of a cluster around the anchor: spreads for x, y, z, then the
// offsets in the order z, y, x.
void placeAround(Random& random, Ship& ship, const Position& anchor) {
    const std::int32_t a = random.roll(5);
    const std::int32_t b = random.roll(5);
    const std::int32_t c = random.roll(5);
    // No axis ends up more than 5 from the anchor. Nothing keeps two ships of a cluster off the
    // same point.
    ship.position.z = offsetCoordinate(random, anchor.z, c);
    ship.position.y = offsetCoordinate(random, anchor.y, b);
    ship.position.x = offsetCoordinate(random, anchor.x, a);
}

// Returns a reference so that aiMove can step the coordinate in place. Any axis other than 1 or 2
// means z, and the const overload must use the same mapping.
std::int32_t& axisOf(Position& p, std::int32_t axis) {
    if (axis == 1) return p.x;
    if (axis == 2) return p.y;
    return p.z;
}

std::int32_t axisOf(const Position& p, std::int32_t axis) {
    if (axis == 1) return p.x;
    if (axis == 2) return p.y;
    return p.z;
}

}  // namespace

float shipDistance(const Position& a, const Position& b) {
    // The differences in 64 bits: two coordinates at opposite ends of the
    // 32-bit range are further apart than 32 bits can count.
    const float dx = static_cast<float>(std::int64_t{a.x} - b.x);
    const float dy = static_cast<float>(std::int64_t{a.y} - b.y);
    const float dz = static_cast<float>(std::int64_t{a.z} - b.z);
    const float s = dx * dx + dy * dy + dz * dz;
    const float d = static_cast<float>(std::sqrt(static_cast<double>(s)));
    // This product is rounded to float before the half is added. Doing it in double could move a
    // result by a hundredth, and with it the comparisons in aiMove. Example: (0,0,0) to (1,1,1)
    // gives 173.205, floor(173.705) = 173, so 1.73.
    const float scaled = d * 100.0f;
    return static_cast<float>(std::floor(static_cast<double>(scaled) + 0.5) / 100.0);
}

float shipDistance(const Ship& a, const Ship& b) { return shipDistance(a.position, b.position); }

// Needs the fleet to exist already: generateFleet replaces the enemy records, and positions set
// before it would be lost.
void placeCombatants(Game& game) {
    Random& random = game.random;
    const Position home = rollAnchor(random);
    game.player.position = home;
    for (Player& wingman : game.player.Wingmen) placeAround(random, wingman, home);

    // Rolled independently of the player's anchor, so the two sides may start close together or
    // far apart.
    const Position enemy = rollAnchor(random);
    game.state.leadEnemy.position = enemy;
    for (Ship& ship : game.state.extraEnemies) placeAround(random, ship, enemy);
}

void showPositions(Game& game, const Ship& target) {
    std::ostream& out = game.console.out();
    const Position& own = game.player.position;
    const Position& other = target.position;
    out << "Your position: " << own.x << ", " << own.y << ", " << own.z << '\n';
    out << "Target's position: " << other.x << ", " << other.y << ", " << other.z << '\n';
    out << "Current distance to target: " << twoDecimals(shipDistance(own, other)) << '\n';
}

Position movedPosition(const Position& from, std::int32_t direction, std::int32_t km) {
    // A ship with a vast allowance (from a save) stops at the edge of the
    // coordinates rather than wrapping to the other side.
    Position p = from;
    switch (direction) {
        case 1: p.z = saturatingAdd(p.z, km); break;
        case 2: p.y = saturatingAdd(p.y, km); break;
        case 3: p.y = saturatingSub(p.y, km); break;
        case 4: p.x = saturatingSub(p.x, km); break;
        case 5: p.x = saturatingAdd(p.x, km); break;
        case 6: p.z = saturatingSub(p.z, km); break;
        default: break;
    }
    return p;
}

namespace {

constexpr const char* kDirectionWords[] = {"Up", "Forward", "Backward", "Left", "Right", "Down"};

// "2) Forward: closer, 66.20 -> 58.31 km; yours 1 -> 2, its 2 -> 2": what
// moving `km` that way does to the distance to the target and to the
// number of weapons in best range, the mover's of the target and the
// target's of the mover.
std::string directionLine(std::int32_t direction, const MoveView& view, std::int32_t km) {
    const float before = shipDistance(*view.mover, *view.target);
    const float after = shipDistance(movedPosition(view.mover->position, direction, km), view.target->position);
    const int yoursBefore = bestRangeAt(*view.mover, before).bestTotal();
    const int yoursAfter = bestRangeAt(*view.mover, after).bestTotal();
    const int itsBefore = bestRangeAt(*view.target, before).bestTotal();
    const int itsAfter = bestRangeAt(*view.target, after).bestTotal();
    const char* way = after < before ? "closer" : after > before ? "further" : "as far";
    std::string line = std::to_string(direction) + ") " + kDirectionWords[direction - 1] + ": " + way + ", " +
                       twoDecimals(before) + " -> " + twoDecimals(after) + " km; yours " +
                       std::to_string(yoursBefore) + " -> " + std::to_string(yoursAfter) + ", its " +
                       std::to_string(itsBefore) + " -> " + std::to_string(itsAfter);
    if (line.size() > 80) line.resize(80);
    return line;
}

}  // namespace

std::int32_t moveMenu(Game& game, std::int32_t kilometersLeft) { return moveMenu(game, kilometersLeft, MoveView{}); }

std::int32_t moveMenu(Game& game, std::int32_t kilometersLeft, const MoveView& view) {
    std::ostream& out = game.console.out();
    while (true) {
        out << "Sir, we have " << kilometersLeft
            << " Kilometers left to move before the engines need to be recharged.  Which direction do "
               "you want to go?\n";
        if (view.mover && view.target) {
            std::string heading = "Moving all " + std::to_string(kilometersLeft) + " km: distance to Target " +
                                  std::to_string(view.targetNumber) + ", weapons in best range (yours, its)";
            if (heading.size() > 80) heading.resize(80);
            out << heading << '\n';
            for (std::int32_t direction = 1; direction <= 6; ++direction)
                out << directionLine(direction, view, kilometersLeft) << '\n';
            out << "7) Return to Battle\n"
                << "> ";
        } else {
            out << "1) Up \n"
                << "2) Forward\n"
                << "3) Backward\n"
                << "4) Left\n"
                << "5) Right\n"
                << "6) Down\n"
                << "7) Return to Battle\n"
                << "> ";
        }
        const int choice = game.console.readChoice();
        out << '\n';
        if (choice >= 1 && choice <= 7) return choice;
        sayInvalidChoice(game);
        // Where the rules ask again, the directions come back.
        if (!game.rules.reaskAtGameAndBattleMenus) return 7;
    }
}

bool playerMove(Game& game, Ship& player, const Ship& target, int targetNumber) {
    std::ostream& out = game.console.out();
    player.moveLeft = player.MInit;
    player.moveChoice = 0;
    player.moveAmount = 0;
    player.moveDone = false;
    bool moved = false;
    MoveView view;
    if (game.rules.moveEffectsShown) view = MoveView{&player, &target, targetNumber};

    for (;;) {
        // A negative allowance can buy nothing either.
        if (player.moveLeft <= 0) {
            printCatalogMessage(game, kEnginesSpentMessage);
            break;
        }
        showPositions(game, target);
        player.moveChoice = moveMenu(game, player.moveLeft, view);
        if (player.moveChoice == 7) {
            printCatalogMessage(game, kReturnToBattleMessage);
            player.moveDone = true;
            break;
        }
        // Ask for the distance until one within the allowance is given.
        for (;;) {
            printCatalogMessage(game, kAskDistanceMessage);
            out << "> ";
            const std::optional<int> amount = game.console.readInt();
            out << '\n';
            if (amount && *amount >= 0 && *amount <= player.moveLeft) {
                player.moveAmount = *amount;
                break;
            }
            // A word is not a distance the engines refuse: it is no entry at all.
            if (!amount && game.rules.moveDistanceNotANumberInvalid)
                sayInvalidChoice(game);
            else
                printCatalogMessage(game, kDistanceRefusedMessage);
            player.moveAmount = 0;
        }
        printCatalogMessage(game, kDistanceAcceptedMessage);
        player.position = movedPosition(player.position, player.moveChoice, player.moveAmount);
        if (player.moveAmount > 0) moved = true;
        player.moveLeft -= player.moveAmount;
    }
    out << '\n';
    return moved;
}

void aiMove(Game& game, Ship& mover, const Ship& other, MoveMode /*mode*/) {
    Random& random = game.random;
    // All five rolls are taken and stored on every call, though only the fourth and fifth affect
    // the step below.
    mover.moveRolls[0] = random.roll(20);
    mover.moveRolls[1] = random.roll(10);
    mover.moveRolls[2] = random.roll(6);
    mover.moveRolls[3] = random.roll(10);
    mover.moveRolls[4] = random.roll(20);
    const std::int32_t r4 = mover.moveRolls[3];
    const std::int32_t r5 = mover.moveRolls[4];

    const float d = shipDistance(mover, other);
    // This is the distance before the step; it is not updated afterwards.
    mover.moveDistance = d;

    bool away = false;
    if (d > kFleeAbove) {
        away = true;
    } else if (d > kHoldAt) {
        // Between 8 and 13 the ship usually closes in. It backs off with a chance of 3/10 x 7/20,
        // about 10 %.
        away = r4 >= 1 && r4 <= 3 && r5 >= 12 && r5 <= 18;
    } else if (d == kHoldAt) {
        return;  // exactly at the holding distance: no step
    }

    // Rolled only once a step is due, so a ship at the holding distance uses five random numbers
    // instead of six and keeps its old moveAxis.
    mover.moveAxis = random.roll(3);
    std::int32_t& own = axisOf(mover.position, mover.moveAxis);
    const std::int32_t theirs = axisOf(other.position, mover.moveAxis);
    // Level on the rolled axis means no step this turn, even if the ships differ on the others.
    if (own == theirs) return;
    // From 3 with the other ship at 9, toward is 1: closing in gives 4, backing off gives 2.
    const std::int32_t toward = theirs > own ? 1 : -1;
    own += away ? -toward : toward;
}

}  // namespace vk
