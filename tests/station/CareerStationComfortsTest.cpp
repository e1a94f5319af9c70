// The career rules' comforts at a station: prices beside the emporium's
// rows, the shortfall named, one line for every purchase, installation,
// storage and repair, and the second question before a bought ship is
// boarded or stored. Under the written rules none of it is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "station/Emporium.h"
#include "station/RepairDocks.h"
#include "station/StationHarness.h"
#include "station/Storage.h"

namespace vk {
namespace {

using test::StationHarness;

// A captain on the fixture's "Hull 1" at a station with free compartments;
// the fixture's hull N costs 1000 x N Xarn and 10 x N Rubies.
struct Shop {
    Shop(std::string input, bool career, float multiplier = 1.0f) : h(std::move(input)) {
        if (career) h.game.rules = Rules::careerRules();
        h.giveShip(1);
        station = StationHarness::freshStation(multiplier);
        addFreeSlots(station, 5);
        Player& p = h.game.player;
        p.Xarn = 10000;
        p.Rubies = 100;
    }
    std::string text() const { return h.transcript(); }
    bool has(const std::string& part) const { return text().find(part) != std::string::npos; }
    bool storesShip(int id) const {
        for (const StationInventoryItem& slot : station.inventory)
            if (slot.Type == "Ship" && slot.IID == id) return true;
        return false;
    }
    StationHarness h;
    Station station;
};

// Ships of class 2 ("Destroyer"): IDs 6 to 10. Emporium: 2) Ships, then
// the list, the purchase question, board or store, the second question and,
// for a boarding, the equipment question.
TEST(CareerStationComforts, ABoughtShipIsBoardedOrStoredOnlyAfterASecondYes) {
    struct Case {
        const char* what;
        const char* input;
        const char* question;
        char answer;
    };
    const Case cases[] = {
        {"board, no", "2\n6\n1\n1\nn\n4\n", "Board the Hull 6 for 6,000 Xarn and 60 Rubies? (y/n) ", 'n'},
        {"board, yes", "2\n6\n1\n1\ny\n1\n4\n", "Board the Hull 6 for 6,000 Xarn and 60 Rubies? (y/n) ", 'y'},
        {"store, no", "2\n6\n1\n2\nx\n4\n",
         "Store the Hull 6 at this station for 6,000 Xarn and 60 Rubies? (y/n) ", 'n'},
        {"store, yes", "2\n6\n1\n2\nY\n4\n",
         "Store the Hull 6 at this station for 6,000 Xarn and 60 Rubies? (y/n) ", 'y'},
    };
    for (const Case& c : cases) {
        Shop s(c.input, true);
        emporium(s.h.game, s.station, 2);
        const Player& p = s.h.game.player;
        EXPECT_TRUE(s.has(c.question)) << c.what << "\n" << s.text();
        const bool boarding = c.input[6] == '1';
        if (c.answer == 'n') {
            // Nothing is bought: the price comes back and nothing changes hands.
            EXPECT_EQ(p.Xarn, 10000) << c.what;
            EXPECT_EQ(p.Rubies, 100) << c.what;
            EXPECT_EQ(p.Name, "Hull 1") << c.what;
            EXPECT_FALSE(s.storesShip(6)) << c.what;
            EXPECT_TRUE(s.has("You did not buy the Hull 6.\n")) << c.what;
            EXPECT_FALSE(s.has("You bought")) << c.what;
            continue;
        }
        EXPECT_EQ(p.Xarn, 4000) << c.what;
        EXPECT_EQ(p.Rubies, 40) << c.what;
        EXPECT_TRUE(s.has("You bought the Hull 6 for 6,000 Xarn and 60 Rubies.\n")) << c.what << s.text();
        if (boarding) {
            EXPECT_EQ(p.Name, "Hull 6") << c.what;
            EXPECT_TRUE(s.storesShip(1)) << c.what;
            EXPECT_TRUE(s.has("You are now aboard the Hull 6.  Your old Hull 1 is kept at Tessaly Station.\n"))
                << c.what << s.text();
        } else {
            EXPECT_EQ(p.Name, "Hull 1") << c.what;
            EXPECT_TRUE(s.storesShip(6)) << c.what;
            EXPECT_TRUE(s.has("The Hull 6 is stored at Tessaly Station.\n")) << c.what << s.text();
        }
    }
}

TEST(CareerStationComforts, WrittenRulesBoardABoughtShipWithoutASecondQuestion) {
    Shop s("2\n6\n1\n1\n1\n4\n", false);
    emporium(s.h.game, s.station, 2);
    EXPECT_EQ(s.h.game.player.Name, "Hull 6");
    EXPECT_EQ(s.h.game.player.Xarn, 4000);
    EXPECT_FALSE(s.has("(y/n)"));
    EXPECT_FALSE(s.has("You bought"));
    EXPECT_FALSE(s.has("aboard"));
}

// 1) Weapons, 1) Lasers, weapon 1 (100 Xarn), yes, then install or store.
TEST(CareerStationComforts, BuyingInstallingAndStoringAWeaponEachSayWhatHappened) {
    struct Case {
        bool career;
        const char* choice;  // 1 install, 2 store
        const char* line;    // the line after the purchase's own
    };
    const Case cases[] = {
        {true, "1", "The Weapon 1 is installed in laser bank 1 of 2 on your Hull 1.\n"},
        {true, "2", "The Weapon 1 is stored at Tessaly Station.\n"},
        {false, "1", nullptr},
        {false, "2", nullptr},
    };
    for (const Case& c : cases) {
        Shop s(std::string("1\n1\n1\n1\n") + c.choice + "\n6\n4\n", c.career);
        emporium(s.h.game, s.station, 1);
        EXPECT_EQ(s.h.game.player.Xarn, 9900) << c.choice;
        const bool installed = s.h.game.player.laserBanks[0].weapon.ID == 1;
        EXPECT_EQ(installed, c.choice[0] == '1') << c.choice;
        if (!c.career) {
            EXPECT_FALSE(s.has("You bought")) << s.text();
            EXPECT_FALSE(s.has("is installed")) << s.text();
            EXPECT_FALSE(s.has("is stored")) << s.text();
            continue;
        }
        EXPECT_TRUE(s.has("You bought the Weapon 1 for 100 Xarn.\n")) << s.text();
        EXPECT_TRUE(s.has(c.line)) << s.text();
    }
}

// A purchase that finds no room (the player buys no compartment) comes back
// with a line saying so, after the line of the purchase itself.
TEST(CareerStationComforts, APurchaseThatCannotBeStoredSaysWhatCameBack) {
    Shop s("1\n1\n1\n1\n2\n0\n6\n4\n", true);
    s.station.inventory.clear();
    emporium(s.h.game, s.station, 1);
    EXPECT_EQ(s.h.game.player.Xarn, 10000);
    const std::string text = s.text();
    const std::size_t bought = text.find("You bought the Weapon 1 for 100 Xarn.\n");
    const std::size_t back = text.find(s.h.line(18) + "The Weapon 1 was not kept; you got back 100 Xarn.\n");
    ASSERT_NE(bought, std::string::npos) << text;
    ASSERT_NE(back, std::string::npos) << text;
    EXPECT_LT(bought, back);
}

// The fixture's weapon 5, "Pulse Lance", is priced in all eight resources;
// at a multiplier of 1.25 its Xarn price is 1,250.
TEST(CareerStationComforts, ListRowsShowTheirPriceAndARefusalNamesTheShortfall) {
    Shop s("1\n1\n5\n6\n4\n", true, 1.25f);
    Player& p = s.h.game.player;
    p.Xarn = 1000;
    p.Rubies = 0;
    emporium(s.h.game, s.station, 1);
    const std::string text = s.text();
    // The row shows the class the weapon needs and the price the offer
    // screen shows, marked as too dear; a row the player can pay carries no
    // mark; one the ship cannot mount says so first. The prices line up.
    EXPECT_NE(text.find("5) Pulse Lance                       Frigate         1,250 Xarn  (cannot afford)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Xarn:\t\t\t1250\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1) Weapon 1                          Frigate           125 Xarn\n"), std::string::npos) << text;
    EXPECT_NE(text.find("9) Weapon 9                          Battlecruiser     125 Xarn  (cannot mount)\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("You do not have enough resources to purchase this item.\n"
                        "You are short of 250 Xarn, 62 Rubies, 50 Diamonds, 37 Draconic, 25 Lithium,\n"
                        "12 Uranium, 6 Plutonium and 3 Nuclear Waste.\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(p.Xarn, 1000);
}

// The list's numbers are catalog IDs, one to three digits wide; the price
// column stays in one place whatever the width of the number before it.
TEST(CareerStationComforts, ListPricesLineUpWhateverTheWidthOfTheNumber) {
    Shop s("1\n1\n12\n6\n4\n", true);
    emporium(s.h.game, s.station, 1);
    const std::string text = s.text();
    const auto priceColumn = [&](const std::string& row) {
        const std::size_t at = text.find("\n" + row);
        if (at == std::string::npos) return std::string::npos;
        return text.find(" Xarn", at + 1) - (at + 1);
    };
    const std::size_t one = priceColumn("1) Weapon 1 ");
    ASSERT_NE(one, std::string::npos) << text;
    EXPECT_EQ(priceColumn("10) Weapon 10 "), one) << text;
}

// A weapon of a kind the ship has no mounts for cannot be mounted either,
// whatever its class; no row is wider than 80 columns.
TEST(CareerStationComforts, AWeaponOfAKindTheShipLacksIsMarkedAndRowsFitEightyColumns) {
    Shop s("1\n5\n", true);  // the railgun list, then the input ends
    Player& p = s.h.game.player;
    p.railgunMounts.clear();
    EXPECT_THROW(emporium(s.h.game, s.station, 1), EndOfInput);
    const std::string text = s.text();
    std::istringstream lines(text);
    int marked = 0;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.find("Frigate") != std::string::npos && line.find("(cannot mount)") != std::string::npos) ++marked;
    }
    EXPECT_GT(marked, 0) << text;
}

TEST(CareerStationComforts, WrittenRulesListNamesOnlyAndRefuseWithoutAShortfall) {
    Shop s("1\n1\n5\n6\n4\n", false, 1.25f);
    s.h.game.player.Xarn = 1000;
    emporium(s.h.game, s.station, 1);
    EXPECT_TRUE(s.has("5) Pulse Lance\n"));
    EXPECT_TRUE(s.has("You do not have enough resources to purchase this item.\n"));
    EXPECT_FALSE(s.has("short of"));
    EXPECT_FALSE(s.has(" Xarn  (cannot afford)"));
}

// Armor 30 of 100 at a standing of 10: 70 points at 8, 5, 4 and 10 each.
TEST(CareerStationComforts, RepairSaysWhatItCostOrWhatIsShort) {
    struct Case {
        const char* what;
        int xarn;
        const char* line;
    };
    const Case cases[] = {
        {"paid", 600, "Armor repaired to full strength for 560 Xarn, 350 Rubies, 280 Diamonds and\n700 Draconic.\n"},
        {"short", 559, "You are short of 1 Xarn.\n"},
    };
    for (const Case& c : cases) {
        StationHarness h("1\ny\n");
        h.game.rules = Rules::careerRules();
        h.giveShip(1);
        Station station = StationHarness::freshStation();
        Player& p = h.game.player;
        p.Relations.push_back({"Visar Collectorate", 10});
        p.APoints = 30;
        p.MAPoints = 100;
        p.Xarn = c.xarn;
        p.Rubies = 350;
        p.Diamonds = 280;
        p.Draconic = 700;
        repairDocks(h.game, station);
        EXPECT_NE(h.transcript().find(c.line), std::string::npos) << c.what << "\n" << h.transcript();
        EXPECT_FLOAT_EQ(p.APoints, c.xarn >= 560 ? 100.0f : 30.0f) << c.what;
    }
}

// The widest line of a text, in columns (UTF-8 continuation bytes take
// none).
std::size_t widestLine(std::string_view text) {
    std::size_t widest = 0, n = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, n);
            n = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return std::max(widest, n);
}

// The lines of the transcript from the sentence to the end of its line,
// whatever line breaks it was printed with; empty when it is not there.
std::string linesHolding(const std::string& text, const std::string& sentence) {
    std::string flowed = text;
    std::replace(flowed.begin(), flowed.end(), '\n', ' ');
    const std::size_t at = flowed.find(sentence);
    if (at == std::string::npos) return {};
    // The sentence starts a line on the console: the transcript does not echo
    // the answer typed after the prompt before it.
    const std::size_t to = text.find('\n', at + sentence.size());
    return text.substr(at, (to == std::string::npos ? text.size() : to) - at);
}

// The career rules' own lines name whole prices: with all eight resources
// and a long station name they run past 80 columns unless they are broken
// at spaces. Every line stays within 80 and says all it said.
TEST(CareerStationComforts, ConfirmationLinesFitAnEightyColumnConsole) {
    struct Case {
        const char* what;
        const char* input;
        bool tooDear;
        const char* sentence;
    };
    const Case cases[] = {
        {"weapon bought", "1\n1\n5\n1\n1\n6\n4\n", false,
         "You bought the Pulse Lance for 1,250 Xarn, 62 Rubies, 50 Diamonds, 37 Draconic, 25 Lithium, "
         "12 Uranium, 6 Plutonium and 3 Nuclear Waste."},
        {"weapon too dear", "1\n1\n5\n6\n4\n", true,
         "You are short of 250 Xarn, 62 Rubies, 50 Diamonds, 37 Draconic, 25 Lithium, 12 Uranium, "
         "6 Plutonium and 3 Nuclear Waste."},
        {"ship boarded", "2\n6\n1\n1\ny\n1\n4\n", false,
         "You are now aboard the Hull 6.  Your old Hull 1 is kept at Coldwater Rise of the Far Reaches Delta "
         "Station."},
        {"ship stored", "2\n6\n1\n2\ny\n4\n", false,
         "The Hull 6 is stored at Coldwater Rise of the Far Reaches Delta Station."},
    };
    for (const Case& c : cases) {
        Shop s(c.input, true, 1.25f);
        s.station.Name = "Coldwater Rise of the Far Reaches Delta";
        Player& p = s.h.game.player;
        const std::int32_t held = c.tooDear ? 0 : 100000;
        p.Rubies = p.Diamonds = p.Draconic = p.Lithium = p.Uranium = p.Plutonium = p.Nuclear_Waste = held;
        p.Xarn = c.tooDear ? 1000 : held;
        emporium(s.h.game, s.station, c.input[0] == '2' ? 2 : 1);
        const std::string lines = linesHolding(s.text(), c.sentence);
        EXPECT_FALSE(lines.empty()) << c.what << "\n" << s.text();
        EXPECT_LE(widestLine(lines), 80u) << c.what << "\n" << lines;
    }
}

// Armor 30 of 100 at a standing of 10, paid in all four resources.
TEST(CareerStationComforts, ARepairLineFitsAnEightyColumnConsole) {
    StationHarness h("1\ny\n");
    h.game.rules = Rules::careerRules();
    h.giveShip(1);
    Station station = StationHarness::freshStation();
    Player& p = h.game.player;
    p.Relations.push_back({"Visar Collectorate", 10});
    p.APoints = 30;
    p.MAPoints = 100;
    p.Xarn = p.Rubies = p.Diamonds = p.Draconic = 100000;
    repairDocks(h.game, station);
    const std::string lines = linesHolding(
        h.transcript(), "Armor repaired to full strength for 560 Xarn, 350 Rubies, 280 Diamonds and 700 Draconic.");
    EXPECT_FALSE(lines.empty()) << h.transcript();
    EXPECT_LE(widestLine(lines), 80u) << lines;
}

}  // namespace
}  // namespace vk
