// Whole games under both rule sets, played from the start menu through the
// main loop with the game's own 15-bit generator, as the replay tool plays
// them: a simulated captain travels from station to station and fights
// every fleet that stops it. The battles are recorded as they end, so the
// tests can look at the fleets met and the ship that came back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../bench/Captain.h"
#include "battle/Fleet.h"
#include "battle/ShipBattle.h"
#include "game/Game.h"
#include "model/Catalog.h"
#include "save/SaveGame.h"
#include "save/SaveTestSupport.h"
#include "shell/MainLoop.h"
#include "shell/NewGame.h"
#include "shell/Replay.h"

namespace vk {
namespace {

using testing::PlayFolderTest;
using testing::queryInt;

// The captain of these sessions: starts a new game (or continues the saved
// one), then travels to the first station of every list, departs at once
// when it arrives and fights when stopped; after `battlesWanted` battles it
// saves (when asked to) and quits.
class TravellingCaptain final : public bench::CaptainTerminal {
public:
    TravellingCaptain(bool continueGame, int battlesWanted, bool saveAtEnd)
        : continue_(continueGame), battlesWanted_(battlesWanted), saveAtEnd_(saveAtEnd) {
        planetTurnLimit = 0;
    }

    int battles = 0;  // ship battles so far, counted by the session
    int trips = 0;    // trips begun
    std::string transcript;

protected:
    std::string otherAnswer(const std::string& screen) override {
        transcript += screen;
        if (++answers_ > kAnswerLimit) return "";
        if (endsWith(screen, "3) Quit\n> ") && bench::contains(screen, "2) Continue Game"))
            return continue_ ? "2\n" : "1\n";
        if (endsWith(screen, "Please enter your name: \n> ")) return "Jorun\n";
        if (bench::contains(screen, "Choose your starting ship:")) return "1\n";
        if (bench::contains(screen, "Choose your starting laser:")) return "1\n";
        if (bench::contains(screen, "Choose your starting missile:")) return "31\n";
        if (bench::contains(screen, "Choose your starting bomb:")) return "102\n";
        if (endsWithMenu(screen, "7) Quit\n", "> ") && bench::contains(screen, "1) Show planets within 50LY")) {
            turns = 0;
            gaveUp = false;
            if (battles < battlesWanted_) {
                ++trips;
                return "2\n";
            }
            if (saveAtEnd_ && !saved_) {
                saved_ = true;
                return "5\n";
            }
            return "7\n";
        }
        if (bench::contains(screen, "to travel to:\n0) Cancel\n")) return "1\n";
        if (endsWith(screen, "(Y/y)es|(N/n)o\n>")) return "y\n";
        if (endsWithMenu(screen, "8) Depart\n", "\n>") || endsWithMenu(screen, "9) Resource Exchange\n", "\n>"))
            return "8\n";
        // Quitting a game that was not saved (the career rules ask).
        if (endsWith(screen, "Quit without saving? (y/n) ")) return "y\n";
        return "0\n";
    }

private:
    // A menu's last line and prompt, with or without the help line the
    // career rules add below it.
    static bool endsWithMenu(const std::string& screen, const std::string& last, const std::string& prompt) {
        return endsWith(screen, last + prompt) || endsWith(screen, last + "h) Help\n" + prompt);
    }

    static constexpr long kAnswerLimit = 200000;
    bool continue_;
    int battlesWanted_;
    bool saveAtEnd_;
    bool saved_ = false;
    long answers_ = 0;
};

// What one ship battle left behind.
struct BattleRecord {
    std::string rankAtStart;
    std::vector<int> shipTypes;        // of every enemy ship
    std::vector<std::string> ranks;    // of every enemy captain
    BattleResult word = BattleResult::None;
    float shields = 0.0f, maxShields = 0.0f, hull = 0.0f;
};

struct CareerSession {
    CareerSession(const std::string& folder, Rules rules, std::uint32_t seed, bool continueGame, int battles,
                  bool saveAtEnd)
        : terminal(continueGame, battles, saveAtEnd), console(terminal), random(seed), clock(1700000000),
          game(console, random, clock, DataFiles::inFolder(folder), rules) {}

    // Plays the session; `prepare` runs on the captain right after the new
    // game or the load.
    int play(const std::function<void(Game&)>& prepare) {
        MainLoopSteps steps = standardSteps();
        const auto newGameStep = steps.newGame;
        const auto loadStep = steps.load;
        steps.newGame = [=](Game& g) {
            newGameStep(g);
            prepare(g);
        };
        steps.load = [=](Game& g) {
            loadStep(g);
            prepare(g);
        };
        steps.shipBattle = [this](Game& g) {
            BattleRecord record;
            record.rankAtStart = g.player.captainRank;
            record.word = ShipBattle(g);
            auto note = [&](const Ship& enemy) {
                record.shipTypes.push_back(enemy.shipTypeId);
                record.ranks.push_back(enemy.captainRank);
            };
            note(g.state.leadEnemy);
            for (const Ship& enemy : g.state.extraEnemies) note(enemy);
            record.shields = g.player.SPoints;
            record.maxShields = g.player.MSPoints;
            record.hull = g.player.HPoints;
            records.push_back(record);
            ++terminal.battles;
            return record.word;
        };
        return runGame(game, steps);
    }

    TravellingCaptain terminal;
    Console console;
    LcgRandom random;
    FixedClock clock;
    Game game;
    std::vector<BattleRecord> records;
};

// The captain flies a destroyer with its mounts filled, which wins nearly
// every fight of the first two ranks, and is `short` experience points
// short of level 2.
std::function<void(Game&)> destroyerCaptain(int shortOfLevel) {
    return [=](Game& g) {
        Player& p = g.player;
        buildShip(p, g.data.shipData, 6);  // Gallant: 2 lasers, 2 missiles, a railgun
        for (int i = 0; i < 2; ++i) installWeapon(p, g.data.weaponData, 10, "laser");
        for (int i = 0; i < 2; ++i) installWeapon(p, g.data.weaponData, 41, "missile");
        installWeapon(p, g.data.weaponData, 128, "rail");
        p.CEXP = p.CEXPTNL - shortOfLevel;
    };
}

// Whether every enemy of the battle fits the fleet table's row of `rank`.
bool fleetFitsRow(const BattleRecord& b, const std::string& rank) {
    const auto row = fleetRowFor(rank);
    if (!row) return false;
    for (std::size_t i = 0; i < b.shipTypes.size(); ++i) {
        if (b.shipTypes[i] < row->shipTypes.low || b.shipTypes[i] > row->shipTypes.high) return false;
        const auto at = std::find(kRankWords.begin(), kRankWords.end(), b.ranks[i]);
        if (at == kRankWords.end() || at - kRankWords.begin() >= row->enemyRankHigh) return false;
    }
    return true;
}

class CareerSessionTest : public PlayFolderTest {};

TEST_F(CareerSessionTest, ALevelGainedPromotesAndTheNextFleetsComeFromTheNewRow) {
    CareerSession s(folder(), Rules::careerRules(), 4242, false, 10, false);
    EXPECT_EQ(s.play(destroyerCaptain(5)), 0);
    ASSERT_EQ(s.records.size(), 10u) << s.terminal.transcript.substr(0, 2000);
    // The first battle that paid experience promoted the captain.
    std::size_t promotedAfter = s.records.size();
    for (std::size_t i = 0; i + 1 < s.records.size(); ++i) {
        if (s.records[i + 1].rankAtStart != s.records[i].rankAtStart) {
            promotedAfter = i;
            break;
        }
    }
    ASSERT_LT(promotedAfter + 1, s.records.size()) << "no promotion within ten battles";
    EXPECT_EQ(s.game.player.captainRank, "Private First Class");
    EXPECT_EQ(s.game.player.CEXPLvl, 2);
    const std::string& t = s.terminal.transcript;
    const std::size_t promoted = t.find("Jorun has been promoted to Private First Class.\n");
    ASSERT_NE(promoted, std::string::npos);
    EXPECT_NE(t.find("Jorun has reached C.E. level 2.\nJorun has been promoted to Private First Class.\n"),
              std::string::npos);
    EXPECT_EQ(t.find("has been promoted", promoted + 20), std::string::npos) << "one level, one promotion";

    bool beyondPrivateRow = false;
    for (std::size_t i = 0; i < s.records.size(); ++i) {
        const BattleRecord& b = s.records[i];
        if (i <= promotedAfter) {
            EXPECT_EQ(b.rankAtStart, "Private");
            EXPECT_TRUE(fleetFitsRow(b, "Private")) << "battle " << i;
        } else {
            EXPECT_EQ(b.rankAtStart, "Private First Class");
            EXPECT_TRUE(fleetFitsRow(b, "Private First Class")) << "battle " << i;
            beyondPrivateRow = beyondPrivateRow || !fleetFitsRow(b, "Private");
        }
    }
    EXPECT_TRUE(fleetFitsRow(s.records[promotedAfter + 1], "Private First Class"));
    EXPECT_TRUE(beyondPrivateRow) << "the fleets after the promotion never left the Private row";
}

TEST_F(CareerSessionTest, UnderTheWrittenRulesALevelGainedKeepsTheRankAndTheFleets) {
    CareerSession s(folder(), Rules::written(), 4242, false, 4, false);
    EXPECT_EQ(s.play(destroyerCaptain(5)), 0);
    ASSERT_EQ(s.records.size(), 4u);
    EXPECT_EQ(s.game.player.CEXPLvl, 2);
    EXPECT_EQ(s.game.player.captainRank, "Private");
    for (const BattleRecord& b : s.records) EXPECT_TRUE(fleetFitsRow(b, "Private"));
    EXPECT_EQ(s.terminal.transcript.find("has been promoted"), std::string::npos);
    EXPECT_EQ(s.terminal.transcript.find("has reached C.E. level"), std::string::npos);
}

TEST_F(CareerSessionTest, ShieldsAreFullAfterEveryBattleUnderCareerRulesAndStayDownUnderWrittenRules) {
    for (bool career : {true, false}) {
        CareerSession s(folder(), career ? Rules::careerRules() : Rules::written(), 77, false, 12, false);
        EXPECT_EQ(s.play(destroyerCaptain(100000)), 0);
        ASSERT_EQ(s.records.size(), 12u);
        int belowMaximum = 0;
        float before = s.records[0].maxShields;
        for (const BattleRecord& b : s.records) {
            ASSERT_GT(b.hull, 0.0f);
            EXPECT_EQ(b.word, BattleResult::Won);
            if (b.shields < b.maxShields) ++belowMaximum;
            if (!career) {
                EXPECT_LE(b.shields, before) << "nothing brings shields back under the written rules";
                before = b.shields;
            }
        }
        const std::string line = "The shields of your ships are back at full strength.\n";
        if (career) {
            EXPECT_EQ(belowMaximum, 0);
            EXPECT_NE(s.terminal.transcript.find(line), std::string::npos) << "no battle touched the shields";
        } else {
            EXPECT_GT(belowMaximum, 0);
            EXPECT_EQ(s.terminal.transcript.find(line), std::string::npos);
        }
    }
}

// The career game above, saved after its promotion, continued through the
// replay tool's session without the switch: the rank is kept, and saving it
// again still records the career rules.
TEST_F(CareerSessionTest, ACareerSaveContinuesAsACareerGameWithItsRank) {
    {
        CareerSession s(folder(), Rules::careerRules(), 4242, false, 10, true);
        EXPECT_EQ(s.play(destroyerCaptain(5)), 0);
        ASSERT_EQ(s.game.player.captainRank, "Private First Class");
        ASSERT_TRUE(s.game.state.saved);
    }
    // Continue, the captain's record, leave the screens, save, quit.
    const ReplayResult replay = replaySession(5, "2\n3\n1\n9\n5\n7\n", folder(), Rules::written());
    EXPECT_EQ(replay.status, 0);
    EXPECT_EQ(replay.transcript.find("Career"), std::string::npos) << "the title showed the command line's rules";
    EXPECT_NE(replay.transcript.find("Rank:\t\t\t\t\tPrivate First Class\n"), std::string::npos) << replay.transcript;
    EXPECT_NE(replay.transcript.find("C.E. Level:\t\t\t\t2\n"), std::string::npos);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Rules' AND Flag_Value = 'career'"), 1);
}

TEST_F(CareerSessionTest, AWrittenSaveContinuedWithTheSwitchStaysAWrittenRulesGame) {
    {
        CareerSession s(folder(), Rules::written(), 4242, false, 0, true);
        EXPECT_EQ(s.play([](Game&) {}), 0);
        ASSERT_TRUE(s.game.state.saved);
    }
    // Continued under --career, one level gained: no promotion, and the
    // trips are stopped as rarely as under the written rules.
    CareerSession s(folder(), Rules::careerRules(), 4242, true, 3, true);
    EXPECT_EQ(s.play(destroyerCaptain(5)), 0);
    ASSERT_EQ(s.records.size(), 3u);
    EXPECT_FALSE(s.game.rules.career());
    EXPECT_EQ(s.game.player.CEXPLvl, 2);
    EXPECT_EQ(s.game.player.captainRank, "Private");
    EXPECT_EQ(s.terminal.transcript.find("has been promoted"), std::string::npos);
    EXPECT_GT(s.terminal.trips, 5 * s.terminal.battles) << "stopped as often as under career rules";
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Career'"), 0);
}

}  // namespace
}  // namespace vk
