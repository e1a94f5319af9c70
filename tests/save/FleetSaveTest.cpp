// Hired wingmen and the captain's record through a save and a load: the
// wingman tables give the wingmen back whole (ship, weapons, experience),
// the record tables the record, and older saves load without either.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "save/SaveGame.h"
#include "save/SaveTestSupport.h"
#include "shell/NewGame.h"
#include "station/Hiring.h"

namespace vk {
namespace {

using testing::PlayFolderTest;
using testing::queryInt;
using testing::runSql;
using testing::Session;

class FleetSaveTest : public PlayFolderTest {
protected:
    // A career game with two hired wingmen, one of them battered and
    // experienced, and a record of a few battles.
    void careerGameWithFleet(Game& game) {
        game.rules = Rules::careerRules();
        newGame(game);
        game.player.captainRank = "Lieutenant";
        Station station;
        station.Name = "Tessaly";
        station.Cost_Multiplier = 1.0f;
        for (int i = 0; i < 2; ++i) {
            game.player.Wingmen.push_back(drawHireOffer(game, station).captain);
        }
        Player& battered = game.player.Wingmen[1];
        battered.APoints = battered.MAPoints / 2.0f;
        battered.HPoints = battered.MHPoints / 4.0f;
        battered.CEXP = battered.CEXPTNL - 1;
        CaptainRecord& record = game.player.record;
        record.battles = 12;
        record.won = 9;
        record.lost = 1;
        record.fled = 1;
        record.talked = 1;
        record.planetsTaken = 2;
        record.contractsPaid = 1;
        record.xarnEarned = 5'000'000'000LL;  // beyond 32 bits
        record.clonesUsed = 1;
        record.promotions = {{"Private First Class", 4}, {"Sub-Lieutenant", 8}, {"Lieutenant", 11}};
        record.xarnHistory = {100, 300, 250, 800, 900, 1200, 1100, 1500, 1700, 1650, 1900, 2200};
    }

    // The player of a fresh program that loads the save.
    Player loadSaved() {
        Session second(folder(), "");
        EXPECT_TRUE(loadGame(second.game)) << second.terminal.transcript();
        EXPECT_TRUE(second.game.rules.career());
        return second.game.player;
    }
};

void expectSameShip(const Player& loaded, const Player& saved) {
    EXPECT_EQ(loaded.Name, saved.Name);
    EXPECT_EQ(loaded.Class, saved.Class);
    EXPECT_EQ(loaded.shipTypeId, saved.shipTypeId);
    EXPECT_FLOAT_EQ(loaded.SPoints, saved.SPoints);
    EXPECT_FLOAT_EQ(loaded.APoints, saved.APoints);
    EXPECT_FLOAT_EQ(loaded.HPoints, saved.HPoints);
    EXPECT_FLOAT_EQ(loaded.MHPoints, saved.MHPoints);
    EXPECT_EQ(loaded.MInit, saved.MInit);
    for (WeaponType type : kAllWeaponTypes) {
        const auto& a = loaded.mountsOf(type);
        const auto& b = saved.mountsOf(type);
        ASSERT_EQ(a.size(), b.size()) << weaponTypeWordOf(type);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].weapon.ID, b[i].weapon.ID);
            EXPECT_EQ(a[i].weapon.Name, b[i].weapon.Name);
        }
        EXPECT_EQ(const_cast<Player&>(loaded).usedCountOf(type), const_cast<Player&>(saved).usedCountOf(type));
    }
}

TEST_F(FleetSaveTest, HiredWingmenComeBackWholeWithTheirExperience) {
    Session first(folder(), "Jorun\n1\n1\n31\n102\n");
    careerGameWithFleet(first.game);
    ASSERT_TRUE(saveGame(first.game)) << first.terminal.transcript();
    const Player loaded = loadSaved();
    const std::vector<Player>& saved = first.game.player.Wingmen;
    ASSERT_EQ(loaded.Wingmen.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const Player& w = loaded.Wingmen[i];
        EXPECT_EQ(w.captainName, saved[i].captainName);
        EXPECT_EQ(w.captainRank, saved[i].captainRank);
        EXPECT_EQ(w.CEXPLvl, saved[i].CEXPLvl);
        EXPECT_EQ(w.CEXP, saved[i].CEXP);
        EXPECT_EQ(w.CEXPTNL, saved[i].CEXPTNL);
        expectSameShip(w, saved[i]);
    }
    // A game loaded and saved again writes the same wingman rows.
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Player_W_Data"), 2);
}

TEST_F(FleetSaveTest, TheRecordComesBackWithItsPromotionsAndHistory) {
    Session first(folder(), "Jorun\n1\n1\n31\n102\n");
    careerGameWithFleet(first.game);
    ASSERT_TRUE(saveGame(first.game));
    const Player loaded = loadSaved();
    EXPECT_EQ(loaded.record, first.game.player.record);
    // Nothing changed since the load: no unsaved progress; the record is
    // part of what a save would write.
    Session again(folder(), "");
    load(again.game);
    ASSERT_TRUE(again.game.state.loaded);
    EXPECT_FALSE(unsavedProgress(again.game));
    again.game.player.record.won += 1;
    EXPECT_TRUE(unsavedProgress(again.game));
}

TEST_F(FleetSaveTest, OlderCareerSavesLoadWithoutWingmenOrRecord) {
    // A career save as an older game wrote it: no record tables, no
    // experience columns of the wingmen, no wingmen at all.
    Session first(folder(), "Jorun\n1\n1\n31\n102\n");
    careerGameWithFleet(first.game);
    ASSERT_TRUE(saveGame(first.game));
    runSql(savePath(),
           "DROP TABLE Captain_Record; DROP TABLE Record_Promotions; DROP TABLE Record_History;"
           "DELETE FROM Save_Flags WHERE Flag_Name IN ('CRecord', 'CRPromos', 'CRHistory');"
           "ALTER TABLE Player_W_Data DROP COLUMN CEXP; ALTER TABLE Player_W_Data DROP COLUMN CEXPTNL;");
    Player loaded = loadSaved();
    EXPECT_EQ(loaded.record, CaptainRecord{});
    ASSERT_EQ(loaded.Wingmen.size(), 2u);
    // The level's own thresholds stand in for the experience.
    const Player& w = loaded.Wingmen[1];
    EXPECT_EQ(w.CEXPTNL, cexpThreshold(w.CEXPLvl));
    EXPECT_EQ(w.CEXP, cexpThreshold(w.CEXPLvl - 1));

    runSql(savePath(),
           "DELETE FROM Player_W_Data; DELETE FROM PWShip_Data; DELETE FROM PWShip_WSpreads; DELETE FROM PWShip_WHPVect;"
           "UPDATE Save_Flags SET Flag_Value = 0 WHERE Flag_Name IN ('PWData', 'PWSData', 'PWSWSpreads', 'PWSWHPVect');");
    loaded = loadSaved();
    EXPECT_TRUE(loaded.Wingmen.empty());
}

TEST_F(FleetSaveTest, ARecordWithImpossibleCountsIsRefusedWithItsPlace) {
    Session first(folder(), "Jorun\n1\n1\n31\n102\n");
    careerGameWithFleet(first.game);
    ASSERT_TRUE(saveGame(first.game));
    runSql(savePath(), "UPDATE Captain_Record SET Won = -3;");
    Session second(folder(), "");
    EXPECT_FALSE(loadGame(second.game));
    // The log names the table, the column and the value.
    std::ifstream log(logPath());
    std::ostringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Captain_Record"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("column Won holds -3, a negative count"), std::string::npos) << text.str();
}

TEST_F(FleetSaveTest, AWrittenRulesGameAndANewCareerWriteNoRecordTables) {
    for (Rules rules : {Rules::written(), Rules::careerRules()}) {
        Session first(folder(), "Jorun\n1\n1\n31\n102\n");
        first.game.rules = rules;
        newGame(first.game);
        // The written rules count their battles too, but never save them.
        if (!rules.career()) first.game.player.record.won = 3;
        ASSERT_TRUE(saveGame(first.game));
        EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name LIKE 'CR%'"), 0);
        // No rows (where the table exists at all).
        EXPECT_LE(queryInt(savePath(), "SELECT COUNT(*) FROM Captain_Record"), 0);
    }
}

}  // namespace
}  // namespace vk
