/*
 * Checks how ships are placed, measured and moved in battle by feeding fixed random numbers and
 * typed entries into the code and comparing positions, flags and printed text. The rolls call
 * queues the numbers that the code then takes in order, and drawn tells how many it took, so the
 * tests also pin the order and count of draws. Input for the menus goes in through start, which
 * also clears the transcript between the cases of a loop. Player moves are driven through a typed
 * direction and distance, computer moves through six rolls at most.
 */
#include "battle/Movement.h"

#include <gtest/gtest.h>

#include "battle/CombatFixture.h"

namespace vk::combat_test {
namespace {

// The comparison is exact, so each result has to be the very float nearest to the two-decimal
// value. From (0,0,0) to (60,1,0) the root of 3601 is 60.0083, which rounds to 60.01. The last
// case spans more than a 32-bit integer holds, so the subtraction needs a wider type.
TEST(ShipDistanceTest, RoundsToHundredthsWithTheGamesSteps) {
    struct Case {
        Position a, b;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 5.00f},
        {{3, 4, 0}, {0, 0, 0}, 5.00f},
        {{0, 0, 0}, {1, 1, 1}, 1.73f},
        {{-50, -50, -50}, {50, 50, 50}, 173.21f},
        {{0, 0, 0}, {60, 1, 0}, 60.01f},
        {{7, 7, 7}, {7, 7, 7}, 0.0f},
        // Opposite ends of the coordinates: 2^32 - 1 apart, as a float.
        {{2147483647, 0, 0}, {-2147483647 - 1, 0, 0}, 4294967296.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shipDistance(c.a, c.b), c.expected)
            << c.a.x << "," << c.a.y << "," << c.a.z << " to " << c.b.x << "," << c.b.y << "," << c.b.z;
    }
}

class MovementTest : public CombatFixture {};

// Each cluster takes nine numbers here: three for the anchor, three for the follower's spreads,
// three for its offsets. An anchor number has 50 taken off, so 60 becomes 10. A spread is the
// number plus 1, and an offset is the number less the spread. The offsets are drawn z first and x
// last, unlike the anchor, so swapping two draws changes the positions.
TEST_F(MovementTest, PlacesTheTwoClustersInRollOrder) {
    Game& g = *game;
    g.player.Wingmen.resize(1);
    g.state.extraEnemies.resize(1);
    rolls({
        60, 50, 40,  // player's anchor: 10, 0, -10
        4, 0, 2,     // wingman's spreads: a=5, b=1, c=3
        6, 0, 10,    // z = -10 - 3 + 6, y = 0 - 1 + 0, x = 10 - 5 + 10
        0, 100, 99,  // enemy anchor: -50, 50, 49
        0, 0, 0,     // spreads 1, 1, 1
        2, 1, 0,     // z = 49 - 1 + 2, y = 50 - 1 + 1, x = -50 - 1 + 0
    });
    placeCombatants(g);
    EXPECT_EQ(g.player.position, (Position{10, 0, -10}));
    EXPECT_EQ(g.player.Wingmen[0].position, (Position{15, -1, -7}));
    EXPECT_EQ(g.state.leadEnemy.position, (Position{-50, 50, 49}));
    EXPECT_EQ(g.state.extraEnemies[0].position, (Position{-51, 50, 50}));
    // Two clusters of nine draws each; an extra draw would shift the numbers for what follows.
    EXPECT_EQ(drawn(), 18u);
}

TEST_F(MovementTest, ShowsBothPositionsAndTheDistance) {
    Game& g = *game;
    g.player.position = {3, 4, 0};
    Ship target;
    target.position = {0, 0, 0};
    showPositions(g, target);
    EXPECT_EQ(transcript(),
              "Your position: 3, 4, 0\n"
              "Target's position: 0, 0, 0\n"
              "Current distance to target: 5.00\n");
}

// An entry outside the menu gives the same 7 as choosing to return, so a caller can tell the two
// apart just by message 5 in the output.
TEST_F(MovementTest, MoveMenuReturnsTheDirectionOrSevenForAnInvalidEntry) {
    const std::string menu =
        "Sir, we have 10 Kilometers left to move before the engines need to be recharged.  Which "
        "direction do you want to go?\n1) Up \n2) Forward\n3) Backward\n4) Left\n5) Right\n6) Down\n"
        "7) Return to Battle\n> ";
    start("3\n");
    EXPECT_EQ(moveMenu(*game, 10), 3);
    EXPECT_EQ(transcript(), menu + "\n");
    for (const char* entry : {"8\n", "0\n", "x\n"}) {
        start(entry);
        EXPECT_EQ(moveMenu(*game, 10), 7) << entry;
        EXPECT_EQ(transcript(), menu + "\n" + msg(5) + "\n") << entry;
    }
}

// With MInit 0 the move ends before a menu is shown and needs no input. moveDone stays false,
// since it marks a return by choice and not a spent allowance.
TEST_F(MovementTest, AShipWithoutInitiativeCannotMove) {
    Ship& p = game->player;
    p.MInit = 0;
    Ship target;
    playerMove(*game, p, target);
    EXPECT_EQ(transcript(), msg(40) + "\n\n");
    EXPECT_FALSE(p.moveDone);
}

// Going up 4 leaves 6 of the 10, so 11 is too far and -1 is below the range. A refusal repeats the
// distance question and keeps the direction already chosen, which is why 6 still goes to the
// right. The move then ends by itself, without a 7 being typed.
TEST_F(MovementTest, SpendingTheWholeAllowanceEndsTheMove) {
    // 4 up, then 11 and -1 refused, then 6 right: the allowance is spent.
    start("1\n4\n5\n11\n-1\n6\n");
    Ship& p = game->player;
    p.MInit = 10;
    p.position = {0, 0, 0};
    Ship target;
    playerMove(*game, p, target);
    EXPECT_EQ(p.position, (Position{6, 0, 4}));
    EXPECT_EQ(p.moveLeft, 0);
    EXPECT_FALSE(p.moveDone);
    const std::string out = transcript();
    EXPECT_NE(out.find("Sir, we have 10 Kilometers"), std::string::npos);
    EXPECT_NE(out.find("Sir, we have 6 Kilometers"), std::string::npos);
    // Two refusals between the asks for the second distance.
    const std::string secondAsk = msg(36) + "\n> \n" + msg(38) + "\n" + msg(36) + "\n> \n" + msg(38) +
                                  "\n" + msg(36) + "\n> \n" + msg(37) + "\n";
    EXPECT_NE(out.find(secondAsk), std::string::npos) << out;
    // The text has to end with the spent-allowance message, and the message for returning by
    // choice must be absent.
    EXPECT_EQ(out.substr(out.size() - (msg(40).size() + 2)), msg(40) + "\n\n");
    EXPECT_EQ(out.find(msg(39)), std::string::npos);
}

// The distance asked for at the move menu: a number beyond the engines gets
// their line (38), a word or a number with letters after it is no distance
// at all: the written rules give it the engines' line as well, the career
// rules the invalid-entry message (5). Either way the distance is asked again
// and the next entry, 3 forward, is taken.
TEST_F(MovementTest, ADistanceThatIsNotANumberIsAnInvalidEntryUnderTheCareerRules) {
    struct Case {
        const char* entry;
        bool career;
        int refusal;  // the message between the two asks
    };
    const Case cases[] = {
        {"abc", true, 5}, {"4km", true, 5}, {"2.5", true, 5}, {"11", true, 38}, {"-1", true, 38},
        {"abc", false, 38}, {"11", false, 38},
    };
    for (const Case& c : cases) {
        // Forward is chosen, the entry is refused, 3 is accepted, and 7 leaves the menu with 10 -
        // 3 = 7 kilometers unspent.
        start(std::string("2\n") + c.entry + "\n3\n7\n");
        // The rules are set after start, and the later cases without career rely on start having
        // brought the written rules back.
        if (c.career) game->rules = Rules::careerRules();
        Ship& p = game->player;
        p.MInit = 10;
        p.position = {0, 0, 0};
        Ship target;
        playerMove(*game, p, target);
        EXPECT_EQ(p.position, (Position{0, 3, 0})) << c.entry;
        EXPECT_EQ(p.moveLeft, 7) << c.entry;
        const std::string out = transcript();
        const std::string asks = msg(36) + "\n> \n" + msg(c.refusal) + "\n" + msg(36) + "\n> \n" + msg(37) + "\n";
        EXPECT_NE(out.find(asks), std::string::npos) << c.entry << "\n" << out;
        // The other refusal message must not appear, so the two kinds of bad entry stay distinct.
        EXPECT_EQ(out.find(msg(c.refusal == 5 ? 38 : 5)), std::string::npos) << c.entry << "\n" << out;
    }
}

TEST_F(MovementTest, DirectionsChangeTheirAxisAndZeroIsAccepted) {
    struct Case {
        const char* direction;
        Position expected;
    };
    const Case cases[] = {{"1", {0, 0, 2}}, {"2", {0, 2, 0}}, {"3", {0, -2, 0}},
                          {"4", {-2, 0, 0}}, {"5", {2, 0, 0}}, {"6", {0, 0, -2}}};
    for (const Case& c : cases) {
        // A distance of 0 has to lead back to the menu. Were it refused, the second direction
        // would be read as a distance: for direction 1 the ship would go up 1 and not 2.
        start(std::string(c.direction) + "\n0\n" + c.direction + "\n2\n7\n");
        Ship& p = game->player;
        p.MInit = 5;
        p.position = {0, 0, 0};
        Ship target;
        playerMove(*game, p, target);
        EXPECT_EQ(p.position, c.expected) << c.direction;
        EXPECT_EQ(p.moveLeft, 3) << c.direction;
        EXPECT_TRUE(p.moveDone);
        EXPECT_NE(transcript().find(msg(39) + "\n\n"), std::string::npos);
    }
}

// The coordinate is clamped while the full distance is still charged, so moveLeft reaches 0. Left
// from -5 would give -2147483652, below the smallest 32-bit value, and stops at that value.
// Backward from 5 gives -2147483642, which fits and is not clamped.
TEST_F(MovementTest, AVastAllowanceStopsAtTheEdgeOfTheCoordinates) {
    struct Case {
        const char* direction;
        Position expected;
    };
    const Case cases[] = {{"1", {-5, 5, 2147483647}}, {"4", {-2147483647 - 1, 5, 5}},
                          {"2", {-5, 2147483647, 5}}, {"3", {-5, -2147483642, 5}}};
    for (const Case& c : cases) {
        start(std::string(c.direction) + "\n2147483647\n");
        Ship& p = game->player;
        p.MInit = 2147483647;
        p.position = {-5, 5, 5};
        Ship target;
        playerMove(*game, p, target);
        EXPECT_EQ(p.position, c.expected) << c.direction;
        EXPECT_EQ(p.moveLeft, 0);
    }
}

// The first call reads just the 7 and sets moveDone. The second call must clear the flag and read
// 2 and 3, which spends the allowance of 3 and leaves moveDone false.
TEST_F(MovementTest, ReturningToBattleDoesNotBlockALaterMove) {
    start("7\n2\n3\n");
    Ship& p = game->player;
    p.MInit = 3;
    Ship target;
    playerMove(*game, p, target);
    EXPECT_TRUE(p.moveDone);
    playerMove(*game, p, target);
    EXPECT_EQ(p.position.y, 3);
    EXPECT_FALSE(p.moveDone);
}

// Far ships step away and near ones step closer, 1 km along the rolled axis. In the middle band
// the fourth and fifth rolls decide: 3 with 12 and 1 with 18 turn the ship away, while 4 with 12
// and 3 with 19 still bring it closer.
TEST_F(MovementTest, ComputerShipsStepByDistanceBand) {
    struct Case {
        Position mover;
        int r4, r5;  // the fourth and fifth rolls
        Position expected;
        const char* what;
    };
    // The target sits at the origin; the axis roll picks x.
    const Case cases[] = {
        {{20, 0, 0}, 5, 5, {21, 0, 0}, "20 km: away"},
        {{5, 0, 0}, 5, 5, {4, 0, 0}, "5 km: closer"},
        {{-5, 0, 0}, 5, 5, {-4, 0, 0}, "5 km on the other side: closer"},
        {{10, 0, 0}, 5, 5, {9, 0, 0}, "10 km: closer"},
        {{10, 0, 0}, 3, 12, {11, 0, 0}, "10 km with the rare rolls: away"},
        {{10, 0, 0}, 1, 18, {11, 0, 0}, "10 km, other edge of the rare rolls: away"},
        {{10, 0, 0}, 4, 12, {9, 0, 0}, "r4 just outside: closer"},
        {{10, 0, 0}, 3, 19, {9, 0, 0}, "r5 just outside: closer"},
        {{13, 0, 0}, 5, 5, {12, 0, 0}, "13 km belongs to the middle band"},
    };
    for (const Case& c : cases) {
        Ship mover;
        mover.position = c.mover;
        Ship target;
        // A roll is the queued number plus 1, hence the - 1 here; the last 0 is the axis roll and
        // gives axis 1, x.
        rolls({0, 0, 0, c.r4 - 1, c.r5 - 1, 0});
        aiMove(*game, mover, target, MoveMode::Enemy);
        EXPECT_EQ(mover.position, c.expected) << c.what;
        EXPECT_EQ(mover.moveRolls, (std::array<std::int32_t, 5>{1, 1, 1, c.r4, c.r5})) << c.what;
        EXPECT_EQ(mover.moveAxis, 1) << c.what;
        EXPECT_EQ(drawn(), 6u) << c.what;
    }
}

// Five rolls are taken before the distance is acted on, and the sixth number stays in the queue
// because a ship that holds needs no axis.
TEST_F(MovementTest, AtExactlyEightKilometersTheShipHolds) {
    Ship mover;
    mover.position = {8, 0, 0};
    Ship target;
    rolls({0, 1, 2, 3, 4, 0});
    aiMove(*game, mover, target, MoveMode::WingmanShip);
    EXPECT_EQ(mover.position, (Position{8, 0, 0}));
    EXPECT_EQ(mover.moveDistance, 8.0f);
    EXPECT_EQ(drawn(), 5u);  // no axis roll
}

TEST_F(MovementTest, TheAxisRollPicksTheCoordinateAndEqualCoordinatesStay) {
    Ship target;
    target.position = {0, 5, 0};
    Ship mover;
    mover.position = {20, 5, 0};
    // Axis 2 (y): both at 5, nothing moves.
    rolls({0, 0, 0, 0, 0, 1});
    aiMove(*game, mover, target, MoveMode::Enemy);
    EXPECT_EQ(mover.moveAxis, 2);
    EXPECT_EQ(mover.position, (Position{20, 5, 0}));
    EXPECT_EQ(mover.moveDistance, 20.0f);
    // Axis 3 (z): both at 0 as well.
    rolls({0, 0, 0, 0, 0, 2});
    aiMove(*game, mover, target, MoveMode::Enemy);
    EXPECT_EQ(mover.moveAxis, 3);
    EXPECT_EQ(mover.position, (Position{20, 5, 0}));
    // A step away on z when the target is above.
    target.position = {20, 5, 30};
    // The distance is now 30, all of it on z, so the ship steps away from a target above it: z
    // goes from 0 to -1.
    rolls({0, 0, 0, 0, 0, 2});
    aiMove(*game, mover, target, MoveMode::Enemy);
    EXPECT_EQ(mover.position, (Position{20, 5, -1}));
}

}  // namespace
}  // namespace vk::combat_test
