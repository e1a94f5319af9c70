// The weapon spread editor on a hand-armed player ship.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Ship.h"
#include "station/SpreadEditor.h"
#include "support/TestGame.h"

namespace vk {
namespace {

// Every weapon made here gets the same ID, 1, so the tests tell weapons apart by name in the
// output and by mount in a stored spread.
Weapon weapon(const std::string& name, int minDamage, int maxDamage, int minRange, int maxRange,
              int minOpt, int maxOpt, const std::string& damageType) {
    Weapon w;
    w.Name = name;
    w.MinDamage = minDamage;
    w.MaxDamage = maxDamage;
    w.MinRange = minRange;
    w.MaxRange = maxRange;
    w.MinOptRange = minOpt;
    w.MaxOptRange = maxOpt;
    w.DamageType = damageType;
    w.ID = 1;
    return w;
}

// Holds a test game fed with the whole scripted input; the output adds up over all calls made on
// it. The spread limit is set in the constructor body because ship() needs t to exist already.
struct Editor {
    explicit Editor(const std::string& input, std::int32_t maxSpreads = kNewShipMaxWeaponSpreads) : t(input) {
        ship().Max_Weapon_Spreads = maxSpreads;
    }
    Game& game() { return *t.game; }
    Player& ship() { return t.game->player; }
    std::string msg(int n) { return game().data.messages.text(n) + "\n"; }
    std::string out() const { return t.transcript(); }
    // Counts without overlap over everything printed so far. The text must not be empty, because
    // each search starts one text length after the last hit.
    int count(const std::string& text) const {
        const std::string s = out();
        int n = 0;
        for (auto at = s.find(text); at != std::string::npos; at = s.find(text, at + text.size())) ++n;
        return n;
    }
    // Appends a mount of that kind holding `w`; an empty mount when `w` is
    // a default weapon. Returns the mount's ID.
    std::int32_t arm(WeaponType type, const Weapon& w = Weapon{}) {
        std::vector<Hardpoint>& mounts = ship().mountsOf(type);
        Hardpoint mount;
        // Taken before the mount is added, so the ID equals the index within its own kind. IDs
        // repeat across kinds, which is why a spread entry pairs the ID with the kind's word.
        mount.ID = static_cast<std::int32_t>(mounts.size());
        mount.Weap_Type = std::string(weaponTypeWordOf(type));
        mount.weapon = w;
        mounts.push_back(mount);
        // The counters are separate from the mount list and must be kept in step by hand: each
        // mount raises the first, only an armed one the second.
        ++ship().mountCountOf(type);
        if (!w.isEmpty()) ++ship().usedCountOf(type);
        return mount.ID;
    }
    // Two lasers (one empty mount between them), a missile, a rail gun, a bomb.
    void armFullShip() {
        // The lasers get mount IDs 0, 1 and 2, with 1 empty; the missile, rail gun and bomb each
        // get 0 in their own kind. The expected spreads below rely on these numbers, so a new
        // mount belongs at the end of its kind.
        arm(WeaponType::Laser, weapon("Phaser", 12, 18, 0, 180, 30, 70, "null"));
        arm(WeaponType::Laser);
        arm(WeaponType::Laser, weapon("Coil Laser", 20, 31, 0, 180, 40, 90, "null"));
        arm(WeaponType::Missile, weapon("Warhawk", 30, 45, 0, 105, 0, 0, "null"));
        arm(WeaponType::Rail, weapon("Mass Driver", 40, 60, 5, 200, 50, 150, "kinetic"));
        arm(WeaponType::Bomb, weapon("Destructor", 50, 80, 0, 0, 0, 0, "null"));
    }
    test::TestGame t;
};

const std::string kEmptyListHeader = "Please choose one of the following empty weapon spreads: \n\n";
const std::string kKindHeader = "Please choose from the following weapon types: \n";

std::string offerText(const std::string& name, const std::string& figures) {
    return "Weapon Name: " + name + "\n" + figures +
           "\n\nDo you want to use this weapon in your weapon spread?\n(Y/y)es|(N/n)o\n>";
}

TEST(SpreadEditor, OfferShowsTheFiguresAndAsks) {
    Editor e("y\nn\n");
    const Weapon laser = weapon("Coil Laser", 20, 31, 0, 180, 40, 90, "nanite3");
    EXPECT_TRUE(offerWeapon(e.game(), laser));
    const std::string shown =
        offerText("Coil Laser",
                  "Weapon Damage Range: 20-31\nWeapon Min/Max Range: 0KM - 180\n"
                  "Weapon Min/Max Optimum Range: 40KM - 90\nWeapon Damage Type: nanite3\n");
    EXPECT_EQ(e.out(), shown);
    EXPECT_FALSE(offerWeapon(e.game(), laser));
    // One script answers both offers. Nothing follows the prompt after a yes, while a no adds the
    // line break seen at the end here.
    EXPECT_EQ(e.out(), shown + shown + "\n");
}

// The script reads: spread 3, kind 2, yes to the Warhawk, kind 1, no to the Phaser, yes to the
// Coil Laser, 0 for done. No answer is spent on the empty laser mount, and taking a weapon leads
// back to the choice of kind.
TEST(SpreadEditor, NewSpreadHoldsTheChosenWeaponsInOrderAndEndsTheEditor) {
    // Spread 3; a missile first, then the second laser (the first is declined).
    Editor e("3\n2\ny\n1\nn\ny\n0\n");
    e.armFullShip();
    spreadEditor(e.game());
    const WeaponSpread expected = {{0, "missile"}, {2, "laser"}};
    EXPECT_EQ(e.ship().spreads[3], expected);
    EXPECT_EQ(e.ship().selectedSpread, 3);
    EXPECT_TRUE(e.ship().editorDone);
    for (int n : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(e.ship().spreads[static_cast<std::size_t>(n)].empty());

    const std::string out = e.out();
    // A hit at position 0 means the output starts with this text. Heavy Weapon is missing although
    // the ship carries a bomb, since bombs do not count as heavy weapons.
    EXPECT_EQ(out.find(kEmptyListHeader +
                       "1) Weapon Spread 1\n2) Weapon Spread 2\n3) Weapon Spread 3\n4) Weapon Spread 4\n"
                       "5) Weapon Spread 5\n6) Weapon Spread 6\n7) Weapon Spread 7\n8) Weapon Spread 8\n"
                       "0) Cancel\n>\n\n" +
                       kKindHeader + "1) Laser\n2) Missile\n3) Rail Gun\n0) Done\n>\n\n"),
              0u);
    EXPECT_EQ(e.count("Weapon Name: Phaser\n"), 1);
    EXPECT_EQ(e.count("Weapon Name: Coil Laser\n"), 1);
    EXPECT_EQ(e.count("Weapon Name: Destructor\n"), 0);
    const std::string tail = kKindHeader + "1) Laser\n2) Missile\n3) Rail Gun\n0) Done\n>\n\n"
                             "Completing weapon spread creation...\n";
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    EXPECT_EQ(e.count("Please choose from the following:\n"), 0);  // no editor menu
}

TEST(SpreadEditor, SameWeaponTwiceIsAskedAboutThenRefused) {
    // Phaser taken; then the Phaser is offered again (yes, refused) and the
    // Coil Laser declined.
    Editor e("1\n1\ny\n1\ny\nn\n0\n");
    e.armFullShip();
    createSpread(e.game());
    const WeaponSpread expected = {{0, "laser"}};
    EXPECT_EQ(e.ship().spreads[1], expected);
    EXPECT_EQ(e.count("Weapon Name: Phaser\n"), 2);
    const std::string refusal = std::string(kAlreadyInSpread) + "\n\n";
    EXPECT_EQ(e.count(refusal), 1);
    // The refusal follows the second question about the Phaser.
    const auto secondOffer = e.out().rfind("Weapon Name: Phaser\n");
    const auto refusalAt = e.out().find(refusal);
    EXPECT_GT(refusalAt, secondOffer);
    // The Coil Laser must be offered after the refusal without a new choice of kind: a taken
    // weapon ends the walk over the mounts, a refused one does not.
    EXPECT_LT(refusalAt, e.out().find("Weapon Name: Coil Laser\n", refusalAt));
}

TEST(SpreadEditor, RefusedWeaponWalksOnToTheNextMount) {
    // Phaser taken; offered again and declined, it is still refused and the
    // walk goes on to the Coil Laser, which is taken.
    Editor e("1\n1\ny\n1\nn\ny\n0\n");
    e.armFullShip();
    createSpread(e.game());
    const WeaponSpread expected = {{0, "laser"}, {2, "laser"}};
    EXPECT_EQ(e.ship().spreads[1], expected);
    EXPECT_EQ(e.count(std::string(kAlreadyInSpread)), 1);
}

TEST(SpreadEditor, CompletingAtOnceStoresNothing) {
    Editor e("3\n0\n");
    e.armFullShip();
    // Starts at 5 so that the reset to 0 can be seen. Spread 3 was chosen, but with no weapon in
    // it no spread stays selected, while the editor still ends as after a full creation.
    e.ship().selectedSpread = 5;
    spreadEditor(e.game());
    EXPECT_EQ(e.ship().selectedSpread, 0);
    EXPECT_TRUE(e.ship().editorDone);
    for (const WeaponSpread& s : e.ship().spreads) EXPECT_TRUE(s.empty());
    EXPECT_EQ(e.count("Completing weapon spread creation...\n"), 1);
    EXPECT_EQ(e.count("Please choose from the following:\n"), 0);
}

// A kind not in use costs one message 5 and leads to the next number, wrapping from 4 to 1,
// without asking again. Entry 7 prints one message for being out of range and becomes 1, then
// three more for kinds 1, 2 and 3 before stopping at 4, so four in all. With nothing in use the
// result is 0 without a message.
TEST(SpreadEditor, WeaponKindCycleSkipsKindsNotInUse) {
    struct Case {
        std::string entry;
        std::array<std::int32_t, 4> inUse;  // lasers, missiles, rails, heavies
        int result;
        int invalidMessages;
    };
    const std::vector<Case> cases = {
        {"1", {0, 0, 0, 1}, 4, 3},   // heavy weapons only
        {"3", {0, 2, 0, 0}, 2, 3},   // rails, heavies, lasers missing
        {"2", {1, 1, 0, 0}, 2, 0},
        {"4", {1, 0, 0, 0}, 1, 1},   // round from the last kind to the first
        {"0", {1, 1, 1, 1}, 0, 0},
        {"7", {0, 0, 0, 1}, 4, 4},   // out of range counts as 1
        {"-3", {0, 1, 0, 0}, 2, 2},
        {"x", {1, 0, 0, 0}, 1, 1},
        {"2", {0, 0, 0, 0}, 0, 0},   // nothing in use: done, no endless round
    };
    for (const Case& c : cases) {
        Editor e(c.entry + "\n");
        const int k = chooseWeaponKind(e.game(), c.inUse[0], c.inUse[1], c.inUse[2], c.inUse[3]);
        EXPECT_EQ(k, c.result) << c.entry;
        EXPECT_EQ(e.count(e.msg(5) + "\n"), c.invalidMessages) << c.entry;
    }
    // Kinds keep their numbers when others are hidden, so heavy weapons alone are still listed as
    // 4.
    Editor listing("0\n");
    chooseWeaponKind(listing.game(), 0, 0, 0, 2);
    EXPECT_EQ(listing.out(), kKindHeader + "4) Heavy Weapon\n0) Done\n>\n\n");
}

// Unlike bombs, heavy mounts can fill a spread. The 1 asks for lasers, and passing 1, 2 and 3 on
// the way to 4 costs one message each; the offer follows directly, with no second prompt for a
// kind.
TEST(SpreadEditor, HeavyWeaponsOnlyGetMessage5ThreeTimesThenTheirOffer) {
    Editor e("2\n1\ny\n0\n");
    e.arm(WeaponType::Heavy, weapon("Siege Cannon", 100, 150, 10, 300, 80, 200, "explosive"));
    createSpread(e.game());
    const std::string five = e.msg(5) + "\n";
    EXPECT_NE(e.out().find(kKindHeader + "4) Heavy Weapon\n0) Done\n>\n\n" + five + five + five +
                           "Weapon Name: Siege Cannon\n"),
              std::string::npos);
    const WeaponSpread expected = {{0, "heavy"}};
    EXPECT_EQ(e.ship().spreads[2], expected);
}

TEST(SpreadEditor, BombsNeverGoIntoASpread) {
    // Bombs alone: message 27, no spread, and the editor's menu follows.
    Editor bombs("1\n4\n");
    bombs.arm(WeaponType::Bomb, weapon("Destructor", 50, 80, 0, 0, 0, 0, "null"));
    spreadEditor(bombs.game());
    EXPECT_EQ(bombs.out(), kEmptyListHeader +
                               "1) Weapon Spread 1\n2) Weapon Spread 2\n3) Weapon Spread 3\n"
                               "4) Weapon Spread 4\n5) Weapon Spread 5\n6) Weapon Spread 6\n"
                               "7) Weapon Spread 7\n8) Weapon Spread 8\n0) Cancel\n>\n\n" +
                               bombs.msg(27) + "\n\n" +
                               "Please choose from the following:\n1) Create a new weapon spread\n"
                               "2) Delete a weapon spread\n3) Edit an existing weapon spread\n4) Done \n>\n\n");
    EXPECT_TRUE(bombs.ship().spreads[1].empty());
    // No creation was completed, so the editor stays open and the 4 is needed to leave its menu.
    // The chosen number remains selected, unlike after completing an empty spread, which resets it
    // to 0.
    EXPECT_FALSE(bombs.ship().editorDone);
    EXPECT_EQ(bombs.ship().selectedSpread, 1);
}

// The 9 is held back by its number and not for being the limit: with a limit of 5, spread 5 can be
// filled, while 9 under a limit of 9 leads to a second question. The other unusable numbers cancel
// at once.
TEST(SpreadEditor, SpreadNumberChoices) {
    struct Case {
        std::int32_t max;
        std::string input;
        std::int32_t chosen;  // the spread the creation fills, 0 for cancelled
        int asked;            // times the empty-spread list was shown
    };
    // Spread 1 already holds a weapon.
    const std::vector<Case> cases = {
        {9, "1\n", 0, 1},        // taken: the creation is cancelled
        {9, "9\n2\n", 2, 2},     // the fire order's spread: asked again
        {9, "10\n", 0, 1},       // above the limit
        {9, "-1\n", 0, 1},
        {9, "abc\n", 0, 1},
        {5, "5\n", 5, 1},        // the limit itself may be typed in
        {0, "3\n", 0, 1},        // nothing offered, any answer cancels
        {0, "0\n", 0, 1},
    };
    // The answers added to each input pick the laser kind, accept the Phaser and finish. A
    // cancelled creation leaves them unread, so one ending suits both outcomes.
    for (const Case& c : cases) {
        // When a spread is chosen, the Phaser goes into it.
        Editor e(c.input + "1\ny\n0\n", c.max);
        e.armFullShip();
        e.ship().spreads[1] = {{0, "laser"}};
        createSpread(e.game());
        EXPECT_EQ(e.count(kEmptyListHeader), c.asked) << c.input;
        const bool created = e.count("Completing weapon spread creation...\n") == 1;
        EXPECT_EQ(created, c.chosen != 0) << c.input;
        if (created) {
            EXPECT_EQ(e.ship().selectedSpread, c.chosen) << c.input;
            const WeaponSpread expected = {{0, "laser"}};
            EXPECT_EQ(e.ship().spreads[static_cast<std::size_t>(c.chosen)], expected) << c.input;
        }
        // Holds for the case that types 1 as well: a taken spread is neither overwritten nor
        // extended.
        EXPECT_EQ(e.ship().spreads[1].size(), 1u) << c.input;
    }
    // A limit of 0 hides even the Cancel line, so the prompt follows the header directly.
    Editor none("3\n", 0);
    EXPECT_EQ(chooseEmptySpread(none.game(), 0), 0);
    EXPECT_EQ(none.out(), kEmptyListHeader + ">\n\n");
}

// Deleting empties the slot and moves nothing, so spread 3 is still listed and chosen as 3 once
// spread 2 is gone.
TEST(SpreadEditor, DeletingASpreadKeepsTheOthersAndTheirNumbers) {
    // Cancel the creation, delete spread 2, then decline deleting spread 3, then done.
    Editor e("0\n2\n2\ny\n2\n3\nn\n4\n");
    e.armFullShip();
    e.ship().spreads[1] = {{0, "laser"}};
    e.ship().spreads[2] = {{2, "laser"}, {0, "missile"}};
    e.ship().spreads[3] = {{0, "rail"}};
    spreadEditor(e.game());
    EXPECT_TRUE(e.ship().spreads[2].empty());
    EXPECT_EQ(e.ship().spreads[1].size(), 1u);
    EXPECT_EQ(e.ship().spreads[3].size(), 1u);
    const std::string out = e.out();
    // The names are looked up from the stored mounts: laser 2 gives Coil Laser and missile 0 gives
    // Warhawk. A comma and a space follow the last name too.
    EXPECT_NE(out.find("Please choose a spread to clear:\n0) Cancel\n1) Weapon Spread 1\n2) Weapon Spread 2\n"
                       "3) Weapon Spread 3\n>\n\n"
                       "Are you sure you wish to delete this weapon spread?\n\n"
                       "Weapons in this spread: Coil Laser, Warhawk, \n\n(Y/y)es|(N/n)o\n>"),
              std::string::npos);
    EXPECT_NE(out.find("Please choose a spread to clear:\n0) Cancel\n1) Weapon Spread 1\n3) Weapon Spread 3\n"
                       ">\n\nAre you sure you wish to delete this weapon spread?\n\n"
                       "Weapons in this spread: Mass Driver, \n\n(Y/y)es|(N/n)o\n>Canceling deletion...\n\n"),
              std::string::npos);
}

// Only spread 1 is stored. An empty spread such as 4 gets the same answer as the cancel choice, a
// number no spread has and text that is no number, so a caller has just 0 to handle.
TEST(SpreadEditor, DeletionOfNoStoredSpreadIsCancelled) {
    for (const char* entry : {"0", "-1", "10", "4", "x"}) {
        Editor e(std::string(entry) + "\n");
        e.ship().spreads[1] = {{0, "laser"}};
        EXPECT_EQ(chooseSpreadToClear(e.game(), e.ship().Max_Weapon_Spreads), 0) << entry;
        const std::string tail = ">\n\nCanceling deletion...\n";
        EXPECT_EQ(e.out().substr(e.out().size() - tail.size()), tail) << entry;
    }
}

// The editor starts with a creation before its menu appears, so the first 0 answers that one. The
// empty-spread list is therefore counted twice: once at the start and once for the 7.
TEST(SpreadEditor, MenuShowsTheSpreadsOnThreeAndTreatsOtherNumbersAsCreate) {
    // Cancel, 3 (spread list, cancel there), 7 (message 5, a creation: cancel), done.
    Editor e("0\n3\n0\n7\n0\n4\n");
    e.armFullShip();
    e.ship().spreads[2] = {{0, "laser"}};
    spreadEditor(e.game());
    EXPECT_NE(e.out().find("Please choose one of the following weapon spreads: \n\n0) Cancel\n"
                           "2) Weapon Spread 2\n>\n\n" + e.msg(2001)),
              std::string::npos);
    EXPECT_NE(e.out().find("4) Done \n>\n\n" + e.msg(5) + kEmptyListHeader), std::string::npos);
    EXPECT_EQ(e.count(kEmptyListHeader), 2);
    EXPECT_EQ(e.ship().spreads[2].size(), 1u);
}

}  // namespace
}  // namespace vk
