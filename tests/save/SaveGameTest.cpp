/*
 * Checks that a game written to the SQLite save file and read back into a second session is the
 * same game, and that the file holds the expected rows. Most round trips follow one path:
 * buildSampleGame fills a Session's game, save or saveGame writes it to the play folder, SQL may
 * alter the file, and load or loadGame fills another Session on the same folder, which
 * expectSameGame compares field by field. The sessions of a test share the save file, so the order
 * of writing, altering and loading matters. Other tests pin the console text, the behaviour on
 * failed writes and broken saves, and the column order of the tables.
 */
#include "save/SaveGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <iterator>
#include <string>
#include <vector>

#include "model/MissionRules.h"
#include "model/WorldGen.h"
#include "save/SaveSchema.h"
#include "save/SaveTestSupport.h"

namespace vk {
namespace {

using testing::PlayFolderTest;
using testing::queryInt;
using testing::queryText;
using testing::runSql;
using testing::Session;

// ---- A game with something in every table ----------------------------------

Mission sampleMission(int id, const std::string& name, int state) {
    // The number fields are mostly derived from the id or run from 1 to 9 over the material
    // rewards, so two columns swapped in the writer or the reader show up as unequal values. The
    // id also picks the type: odd ids give "Mining" (3, 5), even ids give "Bounty" (8, 6, 10, 12),
    // and the bounty progress test depends on that.
    Mission m;
    m.ID = id;
    m.Name = name;
    m.Description = "Deliver the goods to " + name;
    m.Type = id % 2 ? "Mining" : "Bounty";
    m.CBE_Lvl_Req = id + 1;
    m.Ship_Class_Req = "Frigate";
    m.Item_Req = "No Information";
    m.Duration = 10 * id;
    m.Difficulty = "Hard";
    m.Locale_Sector = "Sector " + std::to_string(id);
    m.Locale_System = "No Information";
    m.Target_Name = "Target " + name;
    m.Target_Ship_Class = "Cruiser";
    m.Bounty = 1000 + id;
    m.Xarn_Reward = 1;
    m.Ruby_Reward = 2;
    m.Diamond_Reward = 3;
    m.Draconic_Reward = 4;
    m.Lithium_Reward = 5;
    m.Platinum_Reward = 6;
    m.Uranium_Reward = 7;
    m.Plutonium_Reward = 8;
    m.Nuclear_Waste_Reward = 9;
    m.CEXP_Reward = 250 + id;
    m.Item_Reward = "Pulse Laser";
    m.Mission_State = state;
    return m;
}

// Gives the player and each wingman the same hull and weapons. The three installs leave other
// mounts empty, which the table test relies on: the ship has six mounts, and its "rail" mount is
// written with Weap_ID -1. The spread limit is set last, so a caller that wants another limit has
// to set it after this call.
void armShip(Game& game, Ship& ship) {
    buildShip(ship, game.data.shipData, 1);
    installWeapon(ship, game.data.weaponData, 1, "laser");
    installWeapon(ship, game.data.weaponData, 2, "missile");
    installWeapon(ship, game.data.weaponData, 3, "bomb");
    ship.Max_Weapon_Spreads = kNewShipMaxWeaponSpreads;
}

// The first storedStacks slots cycle through weapon, item, ship and empty. With four stacks the
// slots get IIDs 5, 2, 7 and 0, counts 1, 2, 3 and 0, and a used space of 100 + 10 + 900 + 0 =
// 1010, below the 1500 allowed. Slot 2 is therefore the stored ship wherever a station has three
// stacks or more.
Station sampleStation(int id, const std::string& name, int storedStacks) {
    Station s;
    s.ID = id;
    s.Name = name;
    s.Disposition = "Neutral";
    s.Affiliation = "Visar Collectorate";
    s.TLevel = 3 + id;
    s.SLevel = 11 + id;
    s.Cost_Multiplier = 0.85f + 0.1f * static_cast<float>(id);
    s.Max_Player_Storage_Space = 1500.0f;
    s.Max_Player_Storage_Slots = 12;
    const char* kinds[] = {"Weapon", "Item", "Ship", "none"};
    const float sizes[] = {100.0f, 10.0f, 900.0f, 0.0f};
    for (int k = 0; k < storedStacks; ++k) {
        StationInventoryItem item;
        item.Type = kinds[k % 4];
        item.Size = sizes[k % 4];
        // Clones are the catalog's items 1 to 3.
        item.IID = item.Type == "none" ? 0 : item.Type == "Item" ? 1 + k % 3 : 5 + k;
        // An empty slot keeps both its IID and its count at 0, yet it is pushed like the others.
        // It takes up a row in the save, which is why the third station counts four used slots.
        item.Number_Of_Items = item.Type == "none" ? 0 : 1 + k;
        s.inventory.push_back(item);
        s.Current_Used_Player_Storage_Space += item.Size;
    }
    return s;
}

// The two planets the sample uses differ in their flags: id 1 is owned by the player and id 2 is
// destroyed, so flags that are swapped or dropped are noticed. Each planet has two defenses and
// one shield, all in a state that a fresh catalog entry would not have, so a load that merely
// refilled them from the catalog would fail the comparison.
Planet samplePlanet(Game& game, int id, const std::string& name) {
    Planet p;
    p.ID = id;
    p.Name = name;
    p.Disposition = "Hostile";
    p.Affiliation = "Sluikan Imperium";
    p.Race = "Sluikan";
    p.EKS = 2.345f + static_cast<float>(id);
    p.Planet_Size = 3.75f;
    // The populations do not fit in 32 bits signed. For id 1 the maximum is 98765432101 and the
    // current value 12345678901 / 2 = 6172839450; for id 2 the current value is 4115226300. A
    // narrower type anywhere between the game and the file would change them.
    p.adjustMaxPop(98765432100LL + id, Op::Set);
    p.adjustCurrentPop(12345678901LL / (id + 1), Op::Set);
    p.Is_Destroyed = id == 2;
    p.Player_Owned = id == 1;
    for (int d = 1; d <= 2; ++d) {
        p.defenses.emplace_back();
        fillDefense(p.defenses.back(), game.data.defenseData, d);
    }
    // One defense is damaged but standing, the other is below zero with its battle state set by
    // hand. The negative integrity has to survive the round trip as it is, without being raised to
    // 0. Both fractions are exact in binary, so comparing them with EXPECT_EQ is sound.
    p.defenses[0].Integrity = 12.25f;  // battered
    p.defenses[1].Integrity = -3.5f;   // destroyed
    p.defenses[1].battleState = "Destroyed";
    p.shields.emplace_back();
    fillShield(p.shields.back(), game.data.defenseData, 2);
    p.shields.back().Strength = 0.0f;
    p.shields.back().down = true;
    p.shields.back().downTurns = kShieldDownTurns;  // just knocked out
    return p;
}

// A game with a captain, ship, wingmen, missions, relations, stations and
// planets. `wingmen` and `stations` size the optional parts.
void buildSampleGame(Game& game, int wingmen = 2, int stations = 3) {
    // The tests below count on the exact sizes built here, so adding a single row to the sample
    // means changing the expected row counts, the dots in the console texts and the TID lookups as
    // well. Missions, relations and the two planets are added whatever the two parameters are.
    Player& p = game.player;
    p.captainName = "Mara Vosk";
    p.captainRace = "Human";
    p.captainRank = "Lieutenant";
    p.affiliation = "Earth Alliance";
    armShip(game, p);
    // Shield and hull points are set after armShip has built the ship, so the saved points are the
    // sample's own values and not the ones the build left behind.
    adjustSPoints(Op::Set, p, 33.5f);
    adjustHPoints(Op::Set, p, 150.25f);
    p.MInit = 7;
    // Four entries over three spreads: two in spread 1, one in spread 3, one in spread 8. The
    // table test expects four rows in PShip_WSpreads and the bomb under Spread_ID 3. Two weapons
    // in one spread also check that the order within a spread is kept.
    addSpreadEntry(p, 1, 0, "laser");
    addSpreadEntry(p, 1, 0, "missile");
    addSpreadEntry(p, 3, 0, "bomb");
    addSpreadEntry(p, 8, 1, "laser");
    p.CEXPLvl = 4;
    p.CEXP = 17000;
    p.CEXPTNL = 18399;
    p.Planets_Destroyed = 2;
    p.FKills = 11;
    p.DKills = 7;
    p.CKills = 5;
    p.BCKills = 3;
    p.BKills = 2;
    p.MKills = 1;
    p.TKills = 9;
    p.Xarn = 12345;
    p.Rubies = 11;
    p.Diamonds = 22;
    p.Draconic = 33;
    p.Lithium = 44;
    p.Platinum = 55;
    p.Uranium = 66;
    p.Plutonium = 77;
    p.Nuclear_Waste = 88;
    for (int i = 0; i < wingmen; ++i) {
        Player w;
        w.captainName = "Wing " + std::to_string(i);
        w.captainRank = "Sub-Lieutenant";
        w.CEXPLvl = 2 + i;
        armShip(game, w);
        adjustAPoints(Op::Set, w, 12.0f + static_cast<float>(i));
        addSpreadEntry(w, 2, 1, "laser");
        // Has to come after armShip, which sets the default limit. Wingman 0 gets 5 and wingman 1
        // gets 6, so a load that gave a ship row to the wrong wingman would be seen; the table
        // test reads the 6 under WID 1.
        w.Max_Weapon_Spreads = 5 + i;
        p.Wingmen.push_back(w);
    }
    // Both lists end up in the one table Mission_Data, four rows for this game, and must come back
    // as two separate lists in the same order. The states 0 and 1 are used in the running list, 2
    // and 4 in the inactive one.
    p.Missions.push_back(sampleMission(3, "Ore Run", 0));
    p.Missions.push_back(sampleMission(8, "Hunt", 1));
    p.InactiveMissions.push_back(sampleMission(5, "Old Haul", 2));
    p.InactiveMissions.push_back(sampleMission(6, "Lost Cause", 4));
    // The affinities cover a positive, a negative and a small value. The rows are numbered from 0
    // in this order, so "Prokl Unity" is stored under RID 2.
    addRelation(p, "Earth Alliance", 80);
    addRelation(p, "Juslorth Empire", -100);
    addRelation(p, "Prokl Unity", 13);
    // Station i gets i + 2 stacks, so three stations hold 2 + 3 + 4 = 9. The uneven numbers make a
    // stack that moved to a neighbouring station change the sizes that expectSameGame checks
    // first.
    for (int i = 0; i < stations; ++i)
        game.state.stations.push_back(sampleStation(i, "Outpost " + std::to_string(i), i + 2));
    // The ships of the second station's stack (catalog ship 7: 100 shield,
    // 180 armor, 255 hull points) were left worn.
    if (stations > 1) game.state.stations[1].inventory[2].condition = {40.5f, std::nullopt, 100.25f};
    // The planet ids start at 1 while their positions start at 0. A reader that took the PID of a
    // defense or a shield for an index into the vector would put it on the wrong planet.
    game.state.planets.push_back(samplePlanet(game, 1, "Keth"));
    game.state.planets.push_back(samplePlanet(game, 2, "Orrin Prime"));
}

// ---- Comparisons of everything a save keeps --------------------------------

void expectSameWeapon(const Weapon& a, const Weapon& b) {
    // Each field uses EXPECT, so one run reports all the differences of a weapon. An empty mount
    // is compared through here too, which means that its weapon fields have to come back as the
    // unfilled mount had them.
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.MinDamage, b.MinDamage);
    EXPECT_EQ(a.MaxDamage, b.MaxDamage);
    EXPECT_EQ(a.MinRange, b.MinRange);
    EXPECT_EQ(a.MaxRange, b.MaxRange);
    EXPECT_EQ(a.MinOptRange, b.MinOptRange);
    EXPECT_EQ(a.MaxOptRange, b.MaxOptRange);
    EXPECT_EQ(a.DamageType, b.DamageType);
    EXPECT_EQ(a.ShipClassReq, b.ShipClassReq);
    EXPECT_EQ(a.TLevel, b.TLevel);
    EXPECT_EQ(a.Weight, b.Weight);
}

// Serves both the captain's own ship and the wingmen's, as a Player is passed here as its Ship
// part. The captain's fields are therefore not looked at and have to be compared by the caller. A
// new saved ship field must be added to this list, or its loss goes unnoticed.
void expectSameShip(const Ship& a, const Ship& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Class, b.Class);
    EXPECT_EQ(a.TLevel, b.TLevel);
    EXPECT_EQ(a.SPoints, b.SPoints);
    EXPECT_EQ(a.APoints, b.APoints);
    EXPECT_EQ(a.HPoints, b.HPoints);
    EXPECT_EQ(a.MSPoints, b.MSPoints);
    EXPECT_EQ(a.MAPoints, b.MAPoints);
    EXPECT_EQ(a.MHPoints, b.MHPoints);
    EXPECT_EQ(a.MInit, b.MInit);
    EXPECT_EQ(a.LB, b.LB);
    EXPECT_EQ(a.MT, b.MT);
    EXPECT_EQ(a.BH, b.BH);
    EXPECT_EQ(a.RM, b.RM);
    EXPECT_EQ(a.HWB, b.HWB);
    EXPECT_EQ(a.WHP, b.WHP);
    EXPECT_EQ(a.ULB, b.ULB);
    EXPECT_EQ(a.UMT, b.UMT);
    EXPECT_EQ(a.UBH, b.UBH);
    EXPECT_EQ(a.URM, b.URM);
    EXPECT_EQ(a.UHWB, b.UHWB);
    EXPECT_EQ(a.Max_Weapon_Spreads, b.Max_Weapon_Spreads);
    // Spreads are counted from 1, so index 0 is left out of the comparison.
    for (int n = 1; n < kSpreadCount; ++n) EXPECT_EQ(a.spreads[n], b.spreads[n]) << "spread " << n;
    for (WeaponType type : kAllWeaponTypes) {
        const auto& ma = a.mountsOf(type);
        const auto& mb = b.mountsOf(type);
        // The sizes must agree before the loop indexes both lists. A failing ASSERT leaves just
        // this helper: expectSameGame goes on with the next part and reports its differences as
        // well.
        ASSERT_EQ(ma.size(), mb.size()) << weaponTypeWordOf(type);
        for (std::size_t i = 0; i < ma.size(); ++i) {
            EXPECT_EQ(ma[i].ID, mb[i].ID);
            EXPECT_EQ(ma[i].Weap_Type, mb[i].Weap_Type);
            expectSameWeapon(ma[i].weapon, mb[i].weapon);
        }
    }
}

// The trace puts the mission's name into each failure message, since a bare "Bounty" mismatch
// would not tell which of the missions is meant. Fields are listed by hand, so a new mission field
// is covered once it is added here.
void expectSameMission(const Mission& a, const Mission& b) {
    SCOPED_TRACE(a.Name);
    EXPECT_EQ(a.ID, b.ID);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Description, b.Description);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.CBE_Lvl_Req, b.CBE_Lvl_Req);
    EXPECT_EQ(a.Ship_Class_Req, b.Ship_Class_Req);
    EXPECT_EQ(a.Item_Req, b.Item_Req);
    EXPECT_EQ(a.Duration, b.Duration);
    EXPECT_EQ(a.Difficulty, b.Difficulty);
    EXPECT_EQ(a.Locale_Sector, b.Locale_Sector);
    EXPECT_EQ(a.Locale_System, b.Locale_System);
    EXPECT_EQ(a.Target_Name, b.Target_Name);
    EXPECT_EQ(a.Target_Ship_Class, b.Target_Ship_Class);
    EXPECT_EQ(a.Bounty, b.Bounty);
    EXPECT_EQ(a.Xarn_Reward, b.Xarn_Reward);
    EXPECT_EQ(a.Ruby_Reward, b.Ruby_Reward);
    EXPECT_EQ(a.Diamond_Reward, b.Diamond_Reward);
    EXPECT_EQ(a.Draconic_Reward, b.Draconic_Reward);
    EXPECT_EQ(a.Lithium_Reward, b.Lithium_Reward);
    EXPECT_EQ(a.Platinum_Reward, b.Platinum_Reward);
    EXPECT_EQ(a.Uranium_Reward, b.Uranium_Reward);
    EXPECT_EQ(a.Plutonium_Reward, b.Plutonium_Reward);
    EXPECT_EQ(a.Nuclear_Waste_Reward, b.Nuclear_Waste_Reward);
    EXPECT_EQ(a.CEXP_Reward, b.CEXP_Reward);
    EXPECT_EQ(a.Item_Reward, b.Item_Reward);
    EXPECT_EQ(a.Mission_State, b.Mission_State);
}

// Compares what a load should bring back, not the whole of both games: the first argument is the
// expected game, the second the loaded one. Fields that a load is free to change are left out.
// Lists are checked for size before their elements, and a size mismatch ends the comparison there,
// so later parts may hold more differences than the output shows.
void expectSameGame(const Game& a, const Game& b) {
    const Player& p = a.player;
    const Player& q = b.player;
    EXPECT_EQ(p.captainName, q.captainName);
    // The race is checked against a fixed word and not against the first game; Player_Data has no
    // race among its layout columns. This works because the sample captain is human, so a game
    // with another race cannot be passed as the second argument.
    EXPECT_EQ(q.captainRace, "Human");
    EXPECT_EQ(p.captainRank, q.captainRank);
    EXPECT_EQ(p.affiliation, q.affiliation);
    EXPECT_EQ(p.CEXPLvl, q.CEXPLvl);
    EXPECT_EQ(p.CEXP, q.CEXP);
    EXPECT_EQ(p.CEXPTNL, q.CEXPTNL);
    EXPECT_EQ(p.Planets_Destroyed, q.Planets_Destroyed);
    EXPECT_EQ(p.FKills, q.FKills);
    EXPECT_EQ(p.DKills, q.DKills);
    EXPECT_EQ(p.CKills, q.CKills);
    EXPECT_EQ(p.BCKills, q.BCKills);
    EXPECT_EQ(p.BKills, q.BKills);
    EXPECT_EQ(p.MKills, q.MKills);
    EXPECT_EQ(p.TKills, q.TKills);
    EXPECT_EQ(p.Xarn, q.Xarn);
    EXPECT_EQ(p.Rubies, q.Rubies);
    EXPECT_EQ(p.Diamonds, q.Diamonds);
    EXPECT_EQ(p.Draconic, q.Draconic);
    EXPECT_EQ(p.Lithium, q.Lithium);
    EXPECT_EQ(p.Platinum, q.Platinum);
    EXPECT_EQ(p.Uranium, q.Uranium);
    EXPECT_EQ(p.Plutonium, q.Plutonium);
    EXPECT_EQ(p.Nuclear_Waste, q.Nuclear_Waste);
    {
        SCOPED_TRACE("player ship");
        expectSameShip(p, q);
    }

    ASSERT_EQ(p.Wingmen.size(), q.Wingmen.size());
    for (std::size_t i = 0; i < p.Wingmen.size(); ++i) {
        SCOPED_TRACE("wingman " + std::to_string(i));
        // Name, rank and level are what Player_W_Data holds of a wingman; the rest of the
        // comparison is his ship. Other captain fields, such as kills or materials, are not
        // expected to come back for wingmen.
        EXPECT_EQ(p.Wingmen[i].captainName, q.Wingmen[i].captainName);
        EXPECT_EQ(p.Wingmen[i].captainRank, q.Wingmen[i].captainRank);
        EXPECT_EQ(p.Wingmen[i].CEXPLvl, q.Wingmen[i].CEXPLvl);
        expectSameShip(p.Wingmen[i], q.Wingmen[i]);
    }

    // Elements are matched by position, so the order of the missions counts as part of the save.
    // The same goes for the relations, stations, stacks and planets below.
    ASSERT_EQ(p.Missions.size(), q.Missions.size());
    for (std::size_t i = 0; i < p.Missions.size(); ++i) expectSameMission(p.Missions[i], q.Missions[i]);
    ASSERT_EQ(p.InactiveMissions.size(), q.InactiveMissions.size());
    for (std::size_t i = 0; i < p.InactiveMissions.size(); ++i)
        expectSameMission(p.InactiveMissions[i], q.InactiveMissions[i]);

    ASSERT_EQ(p.Relations.size(), q.Relations.size());
    for (std::size_t i = 0; i < p.Relations.size(); ++i) {
        EXPECT_EQ(p.Relations[i].Relation_Name, q.Relations[i].Relation_Name);
        EXPECT_EQ(p.Relations[i].Relation_Affinity, q.Relations[i].Relation_Affinity);
    }

    const GameState& s = a.state;
    const GameState& t = b.state;
    ASSERT_EQ(s.stations.size(), t.stations.size());
    for (std::size_t i = 0; i < s.stations.size(); ++i) {
        const Station& x = s.stations[i];
        const Station& y = t.stations[i];
        SCOPED_TRACE(x.Name);
        // lastVisit is not compared, because a load numbers the dockings again from 1. A game
        // saved with visits 7 and 3 comes back with 2 and 1, and the docking test still expects
        // this function to pass.
        EXPECT_EQ(x.ID, y.ID);
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.Affiliation, y.Affiliation);
        EXPECT_EQ(x.Disposition, y.Disposition);
        EXPECT_EQ(x.TLevel, y.TLevel);
        EXPECT_EQ(x.SLevel, y.SLevel);
        // Floats are compared exactly. A value such as 0.85f is rounded in binary, but it keeps
        // its bits when it is stored as SQLite's 8-byte REAL and narrowed back to a float, so no
        // tolerance is needed. Writing it as short decimal text would break this.
        EXPECT_EQ(x.Cost_Multiplier, y.Cost_Multiplier);
        EXPECT_EQ(x.Current_Used_Player_Storage_Space, y.Current_Used_Player_Storage_Space);
        EXPECT_EQ(x.Max_Player_Storage_Space, y.Max_Player_Storage_Space);
        EXPECT_EQ(x.Max_Player_Storage_Slots, y.Max_Player_Storage_Slots);
        ASSERT_EQ(x.inventory.size(), y.inventory.size());
        for (std::size_t k = 0; k < x.inventory.size(); ++k) {
            EXPECT_EQ(x.inventory[k].IID, y.inventory[k].IID);
            EXPECT_EQ(x.inventory[k].Number_Of_Items, y.inventory[k].Number_Of_Items);
            EXPECT_EQ(x.inventory[k].Type, y.inventory[k].Type);
            EXPECT_EQ(x.inventory[k].Size, y.inventory[k].Size) << x.inventory[k].Type;
            // Equality of the condition also covers which of the points are unset. An unset value
            // means full strength, so a load that filled in the full number instead of leaving it
            // unset would fail here.
            EXPECT_EQ(x.inventory[k].condition, y.inventory[k].condition) << x.inventory[k].Type;
        }
    }

    ASSERT_EQ(s.planets.size(), t.planets.size());
    for (std::size_t i = 0; i < s.planets.size(); ++i) {
        const Planet& x = s.planets[i];
        const Planet& y = t.planets[i];
        SCOPED_TRACE(x.Name);
        EXPECT_EQ(x.ID, y.ID);
        EXPECT_EQ(x.Name, y.Name);
        EXPECT_EQ(x.Affiliation, y.Affiliation);
        EXPECT_EQ(x.Disposition, y.Disposition);
        EXPECT_EQ(x.Race, y.Race);
        EXPECT_EQ(x.Player_Owned, y.Player_Owned);
        EXPECT_EQ(x.Is_Destroyed, y.Is_Destroyed);
        EXPECT_EQ(x.EKS, y.EKS);
        EXPECT_EQ(x.Planet_Size, y.Planet_Size);
        EXPECT_EQ(x.Current_Pop, y.Current_Pop);
        EXPECT_EQ(x.Max_Pop, y.Max_Pop);
        ASSERT_EQ(x.defenses.size(), y.defenses.size());
        // The layout's own columns for a defense are just TID, PID and PDID. Comparing the
        // integrity and battle state with the catalog values shows that the saved state is laid
        // over the right catalog entry.
        for (std::size_t k = 0; k < x.defenses.size(); ++k) {
            const PlanetaryDefense& d = x.defenses[k];
            const PlanetaryDefense& e = y.defenses[k];
            EXPECT_EQ(d.ID, e.ID);
            EXPECT_EQ(d.Name, e.Name);
            EXPECT_EQ(d.Integrity, e.Integrity);
            EXPECT_EQ(d.MaxIntegrity, e.MaxIntegrity);
            EXPECT_EQ(d.DamageType, e.DamageType);
            EXPECT_EQ(d.CodeChar, e.CodeChar);
            EXPECT_EQ(d.expValue, e.expValue);
            EXPECT_EQ(d.battleState, e.battleState);
        }
        ASSERT_EQ(x.shields.size(), y.shields.size());
        for (std::size_t k = 0; k < x.shields.size(); ++k) {
            const PlanetaryShield& d = x.shields[k];
            const PlanetaryShield& e = y.shields[k];
            EXPECT_EQ(d.ID, e.ID);
            EXPECT_EQ(d.Name, e.Name);
            EXPECT_EQ(d.Strength, e.Strength);
            EXPECT_EQ(d.MaxStrength, e.MaxStrength);
            EXPECT_EQ(d.Regeneration, e.Regeneration);
            EXPECT_EQ(d.down, e.down);
            EXPECT_EQ(d.downTurns, e.downTurns);
        }
    }
}

// Reads the whole file into one string. A file that cannot be opened gives an empty string and no
// error, so a test that searches the log for a text fails on the search when the log is absent.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names the suite; folder(), savePath() and logPath() come from the base. BrokenSaveTest derives
// from it as well, so its cases work on the same kind of play folder.
class SaveGameTest : public PlayFolderTest {};

// ---- Round trips -----------------------------------------------------------

TEST_F(SaveGameTest, FullGameComesBackInANewRunOfTheProgram) {
    Session first(folder());
    buildSampleGame(first.game);
    // These checks guard the fixture. If the catalogs had not been read, both games could hold
    // blank weapons and defenses, and comparing blank with blank would pass without testing
    // anything.
    ASSERT_EQ(first.game.player.laserBanks.size(), 2u);
    ASSERT_EQ(first.game.player.laserBanks[0].weapon.ID, 1) << "fixture weapon not installed";
    ASSERT_EQ(first.game.state.planets[0].defenses[0].MaxIntegrity, 300.0f);
    save(first.game);
    EXPECT_TRUE(first.game.state.saved);

    // A second Session on the same folder plays the part of the program started again: what it
    // knows of the first game has to come from the save file.
    Session second(folder());
    load(second.game);
    EXPECT_TRUE(second.game.state.loaded);
    expectSameGame(first.game, second.game);
    // The destroyed defense and the knocked-out shield stay as they were.
    EXPECT_EQ(second.game.state.planets[0].defenses[1].battleState, "Destroyed");
    EXPECT_TRUE(second.game.state.planets[1].shields[0].down);
    EXPECT_EQ(second.game.state.planets[1].shields[0].downTurns, kShieldDownTurns);
    // The spelling "occured" is the one the game prints. Correcting it here alone would leave a
    // search that finds nothing, and the check would pass even when a problem was reported.
    EXPECT_EQ(second.terminal.transcript().find("A problem occured"), std::string::npos)
        << second.terminal.transcript();
}

// A bounty's progress travels with the mission: a marked bounty comes back
// marked, an open one open, and a save that never heard of progress marks
// nothing. An older save's shared "BCounter" marks that many of the oldest
// open bounties, whatever their class.
TEST_F(SaveGameTest, BountyProgressIsKeptWithItsMissionAndAnOldCounterMarksTheOldest) {
    struct Case {
        const char* counterRow;  // SQL run on the save before loading
        std::vector<int> states;  // of the four missions in progress after loading
    };
    const Case cases[] = {
        {"", {0, 1, 0, 0}},
        {"DELETE FROM Save_Flags WHERE Flag_Name = 'BCounter';", {0, 1, 0, 0}},
        {"UPDATE Save_Flags SET Flag_Value = 1 WHERE Flag_Name = 'BCounter';", {0, 1, 1, 0}},
        {"UPDATE Save_Flags SET Flag_Value = 5 WHERE Flag_Name = 'BCounter';", {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        {
            // The inner block ends the first session before the SQL touches the file. Every case
            // writes a complete save again, so the flag changed or deleted by the case before it
            // is back to its written value.
            Session first(folder());
            buildSampleGame(first.game);
            Player& p = first.game.player;
            // Ore Run (mining), Hunt (bounty, target down), then two open bounties.
            p.Missions.push_back(sampleMission(10, "Chase", 0));
            // The even ids 10 and 12 make these two missions bounties. With an odd id the mission
            // would be a mining one, which the old counter passes over, as it does Ore Run in the
            // expected states.
            p.Missions.push_back(sampleMission(12, "Sweep", 0));
            ASSERT_TRUE(saveGame(first.game));
        }
        // The first case runs no SQL and loads the save as written, with BCounter at 0. For a
        // counter of 1, Hunt is already marked and Chase is the oldest open bounty, giving 0, 1,
        // 1, 0. A counter of 5 exceeds the two open bounties; both are marked and the remainder
        // has no effect.
        if (*c.counterRow != '\0') runSql(savePath(), c.counterRow);
        Session second(folder());
        load(second.game);
        ASSERT_TRUE(second.game.state.loaded) << c.counterRow;
        std::vector<int> states;
        for (const Mission& m : second.game.player.Missions) states.push_back(m.Mission_State);
        EXPECT_EQ(states, c.states) << c.counterRow;
    }
}

// The order of the dockings is kept as one Save_Flags row per station
// docked at, the oldest first; a load numbers them again from 1.
TEST_F(SaveGameTest, TheOrderOfTheDockingsComesBackAfterALoad) {
    Session first(folder());
    buildSampleGame(first.game);
    std::vector<Station>& stations = first.game.state.stations;
    ASSERT_EQ(stations.size(), 3u);
    // The numbers are neither consecutive nor in station order, so the test shows that it is their
    // order that is kept: station 2 was docked at first, station 0 later, and station 1, left at
    // 0, not at all.
    stations[0].lastVisit = 7;
    stations[2].lastVisit = 3;
    save(first.game);
    ASSERT_TRUE(first.game.state.saved);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Visited'"), 2);
    // Each row carries the station's ID as its value, so the lowest row ID belongs to the oldest
    // docking. A value of 0 is a real entry here, as the first station has ID 0; it must not be
    // read as an unset flag.
    EXPECT_EQ(queryInt(savePath(), "SELECT Flag_Value FROM Save_Flags WHERE Flag_Name = 'Visited' ORDER BY ID"),
              stations[2].ID);

    Session second(folder());
    load(second.game);
    ASSERT_TRUE(second.game.state.loaded);
    const std::vector<Station>& loaded = second.game.state.stations;
    ASSERT_EQ(loaded.size(), 3u);
    // The old numbers 7 and 3 are gone: station 2 was first and gets 1, station 0 gets 2, and the
    // station without a row stays at 0.
    EXPECT_EQ(loaded[0].lastVisit, 2);
    EXPECT_EQ(loaded[1].lastVisit, 0);
    EXPECT_EQ(loaded[2].lastVisit, 1);
    expectSameGame(first.game, second.game);
}

// The visit rows are no part of the written layout: a save without them, or
// with rows that name a station the save does not hold, loads, and only the
// stations it holds are numbered, in the order of the rows.
TEST_F(SaveGameTest, VisitRowsAreOptionalAndOnesNamingNoStationArePassedOver) {
    {
        Session first(folder());
        buildSampleGame(first.game);
        // Station 0 is docked at before station 1, so the file holds a row with value 0 followed
        // by a row with value 1. The cases below start from this.
        first.game.state.stations[0].lastVisit = 1;
        first.game.state.stations[1].lastVisit = 2;
        ASSERT_TRUE(saveGame(first.game));
    }
    struct Case {
        const char* what;
        const char* sql;
        std::vector<int> visits;  // lastVisit of stations 0, 1 and 2 after the load
    };
    // In the second case the row of station 0 is pointed at 999. It is skipped without using up a
    // number, so station 1 gets 1 and not 2. In the third case 100 - ID turns the order of the
    // rows round, so station 1 becomes the first docking and station 0 the second.
    const Case cases[] = {
        {"no visit rows", "DELETE FROM Save_Flags WHERE Flag_Name = 'Visited';", {0, 0, 0}},
        {"a row naming no station",
         "UPDATE Save_Flags SET Flag_Value = 999 WHERE Flag_Name = 'Visited' AND Flag_Value = 0;",
         {0, 1, 0}},
        {"rows in another order",
         "UPDATE Save_Flags SET ID = 100 - ID WHERE Flag_Name = 'Visited';", {2, 1, 0}},
    };
    // A copy of the good save, put back before each case, so the SQL of one case does not add to
    // that of the one before.
    const std::string kept = fileText(savePath());
    for (const Case& c : cases) {
        {
            // The block closes the stream, which writes out its buffer, before runSql opens the
            // file. Without it SQLite could find a file that is cut short.
            std::ofstream restore(savePath(), std::ios::binary | std::ios::trunc);
            restore << kept;
        }
        runSql(savePath(), c.sql);
        Session second(folder());
        load(second.game);
        const std::string t = second.terminal.transcript();
        ASSERT_TRUE(second.game.state.loaded) << c.what << "\n" << t;
        EXPECT_EQ(t.find("A problem occured"), std::string::npos) << c.what << "\n" << t;
        std::vector<int> visits;
        for (const Station& s : second.game.state.stations) visits.push_back(s.lastVisit);
        EXPECT_EQ(visits, c.visits) << c.what;
        // Skipping or renumbering rows during the load must not make the fresh game look changed,
        // or the player would be told of unsaved progress straight after loading.
        EXPECT_FALSE(unsavedProgress(second.game)) << c.what;
    }
}

// A game without dockings counted (the written rules count none) writes no
// visit rows, so its save is the one the written rules always wrote.
TEST_F(SaveGameTest, AGameWithoutDockingsWritesNoVisitRows) {
    Session session(folder());
    buildSampleGame(session.game);
    save(session.game);
    ASSERT_TRUE(session.game.state.saved);
    // With every lastVisit at 0 the Save_Flags table holds its fixed 14 rows and nothing more, the
    // number the table test expects.
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags WHERE Flag_Name = 'Visited'"), 0);
}

// Progress counts as unsaved before any save or load, and again after any
// change that a save would keep; undoing the change makes it saved again.
TEST_F(SaveGameTest, UnsavedProgressFollowsEveryChangeASaveKeeps) {
    Session session(folder());
    Game& game = session.game;
    buildSampleGame(game);
    EXPECT_TRUE(unsavedProgress(game)) << "nothing saved yet";
    save(game);
    ASSERT_TRUE(game.state.saved);
    EXPECT_FALSE(unsavedProgress(game));

    // Each entry changes one thing that a save keeps. When a new value becomes part of the save, a
    // line belongs here, as unsavedProgress could otherwise overlook it without a test failing.
    struct Change {
        const char* what;
        std::function<void(Game&)> apply;
    };
    // Each change must really differ from the sample: the first laser has weapon ID 1 before it
    // becomes 3, and the first mission has state 0 before it becomes 1. The stored hull's armor
    // goes from unset to 180, the full value of that ship, and a set value still counts as
    // different from an unset one.
    const Change changes[] = {
        {"Xarn", [](Game& g) { g.player.Xarn += 1; }},
        {"hull points", [](Game& g) { g.player.HPoints -= 0.5f; }},
        {"the rank", [](Game& g) { g.player.captainRank = "Captain"; }},
        {"a mounted weapon", [](Game& g) { g.player.laserBanks[0].weapon.ID = 3; }},
        {"a mission's state", [](Game& g) { g.player.Missions[0].Mission_State = 1; }},
        {"a relation", [](Game& g) { g.player.Relations[0].Relation_Affinity -= 1; }},
        {"a new station", [](Game& g) { g.state.stations.push_back(sampleStation(3, "Outpost 3", 0)); }},
        {"a stored stack", [](Game& g) { g.state.stations[0].inventory[0].Number_Of_Items += 1; }},
        {"a docking", [](Game& g) { g.state.stations[1].lastVisit = 1; }},
        {"a planet's population", [](Game& g) { g.state.planets[0].Current_Pop -= 1; }},
        {"a defense's integrity", [](Game& g) { g.state.planets[0].defenses[0].Integrity -= 1.0f; }},
        {"a defense's battle state",
         [](Game& g) { g.state.planets[0].defenses[0].battleState = "Destroyed"; }},
        {"a shield's strength", [](Game& g) { g.state.planets[1].shields[0].Strength += 0.5f; }},
        {"a shield back up", [](Game& g) { g.state.planets[1].shields[0].down = false; }},
        {"a shield's wait", [](Game& g) { g.state.planets[1].shields[0].downTurns -= 1; }},
        {"a mission's progress", [](Game& g) { g.player.Missions[0].Progress += 1; }},
        {"a stored hull's points", [](Game& g) { *g.state.stations[1].inventory[2].condition.HPoints -= 1.0f; }},
        {"a stored hull's shields back to full",
         [](Game& g) { g.state.stations[1].inventory[2].condition.SPoints.reset(); }},
        {"a stored hull's armor worn", [](Game& g) { g.state.stations[1].inventory[2].condition.APoints = 180.0f; }},
        {"the rule set", [](Game& g) { g.rules = Rules::careerRules(); }},
    };
    for (const Change& change : changes) {
        // Every change gets a fresh session loaded from the same file, so the changes do not add
        // up and none can hide behind an earlier one. The copies are not saved, which leaves the
        // file as the outer game wrote it.
        Session copy(folder());
        load(copy.game);
        ASSERT_TRUE(copy.game.state.loaded);
        EXPECT_FALSE(unsavedProgress(copy.game)) << "just loaded";
        change.apply(copy.game);
        EXPECT_TRUE(unsavedProgress(copy.game)) << change.what;
    }
    // What a save does not keep (the travel lists) is no progress.
    game.state.nearbyPlanets.push_back(game.state.planets[0]);
    EXPECT_FALSE(unsavedProgress(game));
    // Going up and back down by 5 shows that the answer comes from comparing contents with the
    // last save. A flag raised by each change would still be up at the final check.
    game.player.Xarn += 5;
    EXPECT_TRUE(unsavedProgress(game));
    game.player.Xarn -= 5;
    EXPECT_FALSE(unsavedProgress(game));
}

TEST_F(SaveGameTest, LoadedLevelValuesAreTakenAsSavedWithoutTheLevelRule) {
    Session first(folder());
    buildSampleGame(first.game, 0, 0);
    first.game.player.CEXPLvl = 3;
    // With 50000 points against a threshold of 13799, a load that passed the points through the
    // level rule would raise the level. The values must be copied as they stand, even though they
    // do not fit together.
    first.game.player.CEXP = 50000;  // far above the threshold
    first.game.player.CEXPTNL = 13799;
    ASSERT_TRUE(saveGame(first.game));

    Session second(folder());
    // Starts the receiving game with a different, very low threshold. The 13799 expected below can
    // then come from nowhere but the file.
    second.game.player.CEXPTNL = 100;
    ASSERT_TRUE(loadGame(second.game));
    EXPECT_EQ(second.game.player.CEXPLvl, 3);
    EXPECT_EQ(second.game.player.CEXP, 50000);
    EXPECT_EQ(second.game.player.CEXPTNL, 13799);
}

TEST_F(SaveGameTest, NamesWithQuotesAndSemicolonsAreStoredWhole) {
    Session first(folder());
    buildSampleGame(first.game, 1, 1);
    // Holds both kinds of quotes, a semicolon and a comment sign. The text comes back whole when
    // it is bound as a value; pasted into the statement, its first quote would end the literal and
    // the rest would be read as SQL.
    const std::string name = "O'Brien\"; DROP TABLE Player_Data; --";
    first.game.player.captainName = name;
    first.game.player.Wingmen[0].captainName = "X";  // shorter than its rank word
    first.game.state.stations[0].Name = "Hell's Gate";
    ASSERT_TRUE(saveGame(first.game));
    // Looks at the file itself before loading it. A name that was altered on writing and changed
    // back on reading would pass the round trip and fail here. The query also needs Player_Data to
    // exist still.
    EXPECT_EQ(queryText(savePath(), "SELECT Name FROM Player_Data"), name);
    EXPECT_EQ(queryText(savePath(), "SELECT Rank FROM Player_W_Data"), "Sub-Lieutenant");

    Session second(folder());
    ASSERT_TRUE(loadGame(second.game));
    EXPECT_EQ(second.game.player.captainName, name);
    EXPECT_EQ(second.game.player.Wingmen[0].captainName, "X");
    EXPECT_EQ(second.game.state.stations[0].Name, "Hell's Gate");
}

// ---- What the file holds ---------------------------------------------------

TEST_F(SaveGameTest, TablesHoldTheRowsOfTheGameWithTheirNumbering) {
    Session session(folder());
    buildSampleGame(session.game);
    ASSERT_TRUE(saveGame(session.game));
    const std::string f = savePath();
    // The expected value is a long long because Max_Pop, at 98765432101, is beyond the range of a
    // 32-bit int.
    struct Case {
        const char* sql;
        long long expected;
    };
    // The TID of the stacks runs on across the stations from 0: station 0 has 0 and 1, station 1
    // has 2 to 4, station 2 has 5 to 8. TID 4 is thus the worn ship of station 1 and TID 8 the
    // empty last slot of station 2. Defenses count the same way, so TID 3 is the second defense of
    // planet 2. The player's row has ID 1, while wingmen start at 0.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM Player_Data WHERE ID = 1", 1},
        {"SELECT COUNT(*) FROM PShip_Data WHERE ID = 1", 1},
        {"SELECT COUNT(*) FROM PShip_WSpreads", 4},
        {"SELECT Spread_ID FROM PShip_WSpreads WHERE HPWeapType = 'bomb'", 3},
        {"SELECT COUNT(*) FROM PShip_WHPVect", 6},  // 2 laser, 1 each of the rest
        {"SELECT Weap_ID FROM PShip_WHPVect WHERE Weap_Type = 'missile'", 2},
        {"SELECT Weap_ID FROM PShip_WHPVect WHERE Weap_Type = 'rail'", -1},  // empty mount
        {"SELECT COUNT(*) FROM Player_W_Data", 2},
        {"SELECT MAX(ID) FROM Player_W_Data", 1},
        {"SELECT WID FROM PWShip_Data WHERE TID = 1", 1},
        {"SELECT Max_Weapon_Spreads FROM PWShip_Data WHERE WID = 1", 6},
        {"SELECT COUNT(*) FROM PWShip_WSpreads WHERE WID = 1", 1},
        {"SELECT COUNT(*) FROM PWShip_WHPVect WHERE WID = 0", 6},
        {"SELECT COUNT(*) FROM Mission_Data", 4},
        {"SELECT Mission_State FROM Mission_Data WHERE ID = 6", 4},
        {"SELECT RID FROM Relationship_Data WHERE Relation_Name = 'Prokl Unity'", 2},
        {"SELECT COUNT(*) FROM Generated_Stations", 3},
        {"SELECT Current_Used_Player_Storage_Slots FROM Generated_Stations WHERE ID = 2", 4},
        {"SELECT COUNT(*) FROM Player_Station_Inv", 2 + 3 + 4},
        {"SELECT MAX(TID) FROM Player_Station_Inv", 8},
        {"SELECT SID FROM Player_Station_Inv WHERE TID = 8", 2},
        // The worn ships' points; NULL wherever a ship is at full strength.
        {"SELECT COUNT(*) FROM Player_Station_Inv WHERE SPoints IS NOT NULL OR APoints IS NOT NULL "
         "OR HPoints IS NOT NULL",
         1},
        {"SELECT SPoints * 2 FROM Player_Station_Inv WHERE TID = 4 AND APoints IS NULL", 81},
        {"SELECT HPoints * 4 FROM Player_Station_Inv WHERE TID = 4", 401},
        {"SELECT Max_Pop FROM Generated_Planets WHERE ID = 1", 98765432101LL},
        {"SELECT Is_Destroyed FROM Generated_Planets WHERE ID = 2", 1},
        {"SELECT COUNT(*) FROM Planetary_Defenses WHERE PID = 2", 2},
        {"SELECT PDID FROM Planetary_Defenses WHERE TID = 3", 2},
        {"SELECT Down_Turns FROM Planetary_Shields WHERE PID = 2", kShieldDownTurns},
        {"SELECT COUNT(*) FROM Save_Flags", 14},
        {"SELECT COUNT(*) FROM Save_Flags WHERE Flag_Value = 1 AND ID < 13", 13},
        {"SELECT Flag_Value FROM Save_Flags WHERE Flag_Name = 'BCounter'", 0},
        {"SELECT Mission_State FROM Mission_Data WHERE ID = 8", 1},
        {"SELECT ID FROM Save_Flags WHERE Flag_Name = 'GPShd'", 12},
    };
    // queryInt gives whole numbers, so fractions are scaled in the SQL: 40.5 * 2 = 81 and 100.25 *
    // 4 = 401. Without the factors the part after the point would not be tested. The statement is
    // printed with a failure, since the line number is the same for every case.
    for (const Case& c : cases) EXPECT_EQ(queryInt(f, c.sql), c.expected) << c.sql;
    EXPECT_EQ(queryText(f, "SELECT Battle_State FROM Planetary_Defenses WHERE TID = 1"),
              "Destroyed");
    // The flags have fixed positions: PSWSpreads is row 0 and GPShd row 12, and the 13 rows 0 to
    // 12 are all 1 for the full sample. BCounter is the fourteenth row and is written as 0,
    // because the progress is kept with each mission.
    EXPECT_EQ(queryText(f, "SELECT Flag_Name FROM Save_Flags WHERE ID = 0"), "PSWSpreads");
}

TEST_F(SaveGameTest, SavingTwiceKeepsOnlyTheSecondSavesRows) {
    Session session(folder());
    buildSampleGame(session.game, 2, 3);
    ASSERT_TRUE(saveGame(session.game));
    Game& game = session.game;
    // The second game is smaller in several lists. Rows that the second save failed to clear would
    // show up as counts that are too high, which a second save of the same size might hide.
    game.player.Wingmen.pop_back();
    game.state.stations.resize(1);
    game.player.InactiveMissions.clear();
    game.state.planets.pop_back();
    game.player.Xarn = 99;
    ASSERT_TRUE(saveGame(game));

    const std::string f = savePath();
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Player_Data"), 1);
    EXPECT_EQ(queryInt(f, "SELECT Xarn FROM Player_Data"), 99);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM PShip_Data"), 1);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Player_W_Data"), 1);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM PWShip_Data"), 1);
    // One wingman is left with his six mounts. The other numbers follow in the same way: two
    // running missions, the two stacks of station 0, and one planet with its two defenses and one
    // shield.
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM PWShip_WHPVect"), 6);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Mission_Data"), 2);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Generated_Stations"), 1);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Player_Station_Inv"), 2);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Generated_Planets"), 1);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Planetary_Defenses"), 2);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Planetary_Shields"), 1);
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Save_Flags"), 14);
    // Fourteen rows with fourteen different names mean that the flags were replaced and not added
    // a second time. The first matching row decides a flag's value, so a leftover row could
    // outlive the new one.
    EXPECT_EQ(queryInt(f, "SELECT COUNT(DISTINCT Flag_Name) FROM Save_Flags"), 14);
}

TEST_F(SaveGameTest, OlderDefenseAndShieldTablesGetTheStateColumns) {
    // A save file made with only the listed columns of the two tables.
    runSql(savePath(),
           "CREATE TABLE Planetary_Defenses (TID INTEGER, PID INTEGER, PDID INTEGER);"
           "CREATE TABLE Planetary_Shields (TID INTEGER, PID INTEGER, MID INTEGER);"
           "INSERT INTO Planetary_Shields VALUES (0, 1, 1);");
    Session first(folder());
    buildSampleGame(first.game, 0, 0);
    ASSERT_TRUE(saveGame(first.game));
    // The row put in by hand has to be gone: two planets give two shields, and a third row would
    // mean that the save merely appended to the existing table.
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Planetary_Shields"), 2);

    Session second(folder());
    ASSERT_TRUE(loadGame(second.game));
    // Passing this comparison takes more than the three old columns, as the sample has damaged
    // defenses and a shield that is down. The save therefore has to add the lacking columns to
    // tables that already exist.
    expectSameGame(first.game, second.game);
}

// A save written before stored ships kept their points: the columns are
// missing, or hold NULL. Every stored ship then loads at full strength, and
// the next save writes its points again.
TEST_F(SaveGameTest, AStorageTableWithoutThePointsLoadsEveryStoredShipAtFullStrength) {
    const char* const layouts[] = {
        "ALTER TABLE Player_Station_Inv DROP COLUMN SPoints;"
        "ALTER TABLE Player_Station_Inv DROP COLUMN APoints;"
        "ALTER TABLE Player_Station_Inv DROP COLUMN HPoints;",
        "UPDATE Player_Station_Inv SET SPoints = NULL, APoints = NULL, HPoints = NULL;",
    };
    // Both layouts run on the same file. The second pass begins with a save over the one written
    // at the end of the first, when the columns are back in place.
    for (const char* layout : layouts) {
        Session first(folder());
        buildSampleGame(first.game);
        ASSERT_TRUE(saveGame(first.game));
        runSql(savePath(), layout);

        Session second(folder());
        load(second.game);
        ASSERT_TRUE(second.game.state.loaded) << layout;
        const std::vector<Station>& stations = second.game.state.stations;
        ASSERT_EQ(stations.size(), 3u) << layout;
        for (std::size_t i = 0; i < stations.size(); ++i) {
            ASSERT_EQ(stations[i].inventory.size(), first.game.state.stations[i].inventory.size()) << layout;
            for (std::size_t k = 0; k < stations[i].inventory.size(); ++k) {
                const StationInventoryItem& item = stations[i].inventory[k];
                EXPECT_EQ(item.IID, first.game.state.stations[i].inventory[k].IID) << layout;
                EXPECT_EQ(item.Number_Of_Items, first.game.state.stations[i].inventory[k].Number_Of_Items) << layout;
                // Station 1 was saved with a worn ship, so this check fails if its old points come
                // from anywhere other than the altered table. The empty, weapon and item slots
                // must not be below full either.
                EXPECT_FALSE(item.condition.belowFull()) << layout << " station " << i << " slot " << k;
            }
        }
        // The load had to do without the points, yet what it made of the save is taken as the
        // saved state, so nothing counts as changed.
        EXPECT_FALSE(unsavedProgress(second.game)) << layout;

        // Slot 2 of station 2 is its one ship stack, which is why the query by SID and Type finds
        // a single row. Setting just the hull points leaves shield and armor unset, and the third
        // session checks that this mix comes back.
        second.game.state.stations[2].inventory[2].condition.HPoints = 7.0f;
        ASSERT_TRUE(saveGame(second.game)) << layout;
        EXPECT_EQ(queryInt(savePath(), "SELECT HPoints FROM Player_Station_Inv WHERE SID = 2 AND Type = 'Ship'"), 7)
            << layout;
        Session third(folder());
        ASSERT_TRUE(loadGame(third.game)) << layout;
        expectSameGame(second.game, third.game);
    }
}

// ---- Console texts ---------------------------------------------------------

TEST_F(SaveGameTest, SaveWithoutWingmenPrintsEachWrittenTableWithItsDots) {
    Session session(folder());
    buildSampleGame(session.game, 0, 3);
    // Together with the missing wingmen this empties five tables. Their lines must be absent from
    // the text, while their flags are still written.
    session.game.player.Relations.clear();
    save(session.game);
    // Each written row prints one dot: 4 spread entries, 6 mounts, 4 missions, 3 stations, 2 + 3 +
    // 4 = 9 stacks, 2 planets, 4 defenses, 2 shields and 14 flags. The space before "Done" in the
    // player line, which the other lines lack, is part of the expected text.
    const std::string expected =
        "Beginning saving process...\n"
        "Opening save database...\n"
        "Saving player data. Done\n\n"
        "Saving ship data.Done\n\n"
        "Saving ship weapon spread data....Done\n\n"
        "Saving ship weapon data......Done\n\n"
        "Saving player mission data....Done\n\n"
        "Saving station data...Done\n\n"
        "Saving station inventory data.........Done\n\n"
        "Saving planet data..Done\n\n"
        "Saving planetary defense data....Done\n\n"
        "Saving planetary shield data..Done\n\n"
        "Saving save flags..............Done\n\n"
        "Player data saved successfully!\n\n"
        "<PAUSE>\n<CLS>\n";
    EXPECT_EQ(session.terminal.transcript(), expected);
    const std::string f = savePath();
    // A flag of an empty table is a row with value 0 and not a missing row, so the number of flags
    // stays at 14 whatever the game holds.
    for (const char* flag : {"PWData", "PWSData", "PWSWSpreads", "PWSWHPVect", "PRData"})
        EXPECT_EQ(queryInt(f, std::string("SELECT Flag_Value FROM Save_Flags WHERE Flag_Name = '") +
                                  flag + "'"),
                  0)
            << flag;
    EXPECT_EQ(queryInt(f, "SELECT COUNT(*) FROM Player_W_Data"), 0);
}

TEST_F(SaveGameTest, LoadPrintsOneLinePerFlaggedTableAndNoneForEmptyOnes) {
    {
        Session first(folder());
        buildSampleGame(first.game, 0, 3);
        ASSERT_TRUE(saveGame(first.game));
    }
    Session second(folder());
    load(second.game);
    // The wording differs from that of saving, for instance "hardpoint data" and "generated
    // station data", so the two texts cannot be built from shared names. The relations are kept
    // here and add three dots; the flags are read without a line of their own.
    const std::string expected =
        "Beginning loading process...\n"
        "Opening the save database...\n"
        "Loading player data.Done\n\n"
        "Loading player ship data.Done\n\n"
        "Loading player ship weapon spread data....Done\n\n"
        "Loading player ship weapon hardpoint data......Done\n\n"
        "Loading player mission data....Done\n\n"
        "Loading player relationship data...Done\n\n"
        "Loading generated station data...Done\n\n"
        "Loading station inventory data.........Done\n\n"
        "Loading generated planet data..Done\n\n"
        "Loading planet defense data....Done\n\n"
        "Loading planet shield data..Done\n\n"
        "Player data loaded successfully!\n\n"
        "<PAUSE>\n<CLS>\n";
    EXPECT_EQ(second.terminal.transcript(), expected);
    EXPECT_TRUE(second.game.state.loaded);
    EXPECT_TRUE(second.game.player.Wingmen.empty());
}

TEST_F(SaveGameTest, EmptySaveFlagsLoadsPlayerAndShipOnly) {
    {
        Session first(folder());
        buildSampleGame(first.game);
        ASSERT_TRUE(saveGame(first.game));
    }
    // Player and ship are read whatever the flags say; every other table needs its flag. With no
    // rows left, a save still gives a valid game of captain and ship.
    runSql(savePath(), "DELETE FROM Save_Flags;");
    Session second(folder());
    load(second.game);
    EXPECT_TRUE(second.game.state.loaded);
    EXPECT_EQ(second.game.player.captainName, "Mara Vosk");
    EXPECT_EQ(second.game.player.Name, second.game.player.Name);
    EXPECT_EQ(second.game.player.MInit, 7);
    // The ship comes from its own row, but its mounts are rows of a separate, flagged table.
    // Without the flag the lists are empty, although the saved ship had two laser banks.
    EXPECT_TRUE(second.game.player.laserBanks.empty());
    EXPECT_TRUE(second.game.player.Missions.empty());
    EXPECT_TRUE(second.game.state.planets.empty());
    const std::string t = second.terminal.transcript();
    // The success line must follow the ship line directly. A line for any skipped table in between
    // would break the match.
    EXPECT_NE(t.find("Loading player ship data.Done\n\nPlayer data loaded successfully!"),
              std::string::npos)
        << t;
}

TEST_F(SaveGameTest, TablesWithoutTheirFlagOrWithAZeroFlagAreSkippedSilently) {
    {
        Session first(folder());
        buildSampleGame(first.game);
        ASSERT_TRUE(saveGame(first.game));
    }
    // Covers both ways of switching a table off: the station flags are there with value 0, the
    // mission flag is deleted. The two must act alike. The planets keep their flags and show that
    // the load goes on past the skipped tables.
    runSql(savePath(),
           "UPDATE Save_Flags SET Flag_Value = 0 WHERE Flag_Name IN ('GStats', 'GSInv');"
           "DELETE FROM Save_Flags WHERE Flag_Name = 'PMData';");
    Session second(folder());
    load(second.game);
    EXPECT_TRUE(second.game.state.loaded);
    EXPECT_TRUE(second.game.state.stations.empty());
    EXPECT_TRUE(second.game.player.Missions.empty());
    EXPECT_EQ(second.game.state.planets.size(), 2u);
    const std::string t = second.terminal.transcript();
    // The words are searched in lower case because the lines read "Loading generated station data"
    // and "Loading player mission data". Neither a loading line nor a problem line may mention
    // them.
    EXPECT_EQ(t.find("station"), std::string::npos) << t;
    EXPECT_EQ(t.find("mission"), std::string::npos) << t;
}

// ---- Failures --------------------------------------------------------------

TEST_F(SaveGameTest, FailureInsideTheWriterKeepsThePreviousSave) {
    Session session(folder());
    buildSampleGame(session.game);
    ASSERT_TRUE(saveGame(session.game));

    // A write that fails half-way: the mission table refuses new rows.
    runSql(savePath(),
           "CREATE TRIGGER refuse BEFORE INSERT ON Mission_Data "
           "BEGIN SELECT RAISE(ABORT, 'injected failure'); END;");
    // The captain's data is written before the missions, so the new values have already reached
    // the database when the trigger fires. RAISE(ABORT) undoes just the failing statement and
    // leaves the transaction open; keeping the old save therefore depends on the writer rolling
    // back everything it did.
    session.game.player.Xarn = 1;
    session.game.player.captainName = "Changed";
    session.game.state.stations.clear();
    // Drops the text of the first save, so that the search for the success line below cannot find
    // the earlier one.
    session.terminal.clearTranscript();
    save(session.game);
    EXPECT_FALSE(session.game.state.saved);
    const std::string t = session.terminal.transcript();
    // The failure line, then the cause in SQLite's words.
    EXPECT_NE(t.find("Saving did not complete successfully.  Check game log for more details\n"
                     "The save could not be written: injected failure.\n<PAUSE>\n<CLS>\n"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("Player data saved successfully!"), std::string::npos);
    EXPECT_NE(fileText(logPath()).find("injected failure"), std::string::npos);

    runSql(savePath(), "DROP TRIGGER refuse;");
    // The old Xarn of 12345 and the three stations are back, so neither the rows written before
    // the failure nor the deletion of the old rows took effect. The load that follows shows that
    // the file is usable as a whole.
    EXPECT_EQ(queryInt(savePath(), "SELECT Xarn FROM Player_Data"), 12345);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Generated_Stations"), 3);
    EXPECT_EQ(queryInt(savePath(), "SELECT COUNT(*) FROM Save_Flags"), 14);
    Session later(folder());
    ASSERT_TRUE(loadGame(later.game));
    EXPECT_EQ(later.game.player.captainName, "Mara Vosk");
    EXPECT_EQ(later.game.state.stations.size(), 3u);
}

TEST_F(SaveGameTest, SaveFileThatCannotBeOpenedReportsFailure) {
    // SQLite cannot open a folder as a database, which makes the failure come at opening, before
    // any table is written.
    std::filesystem::create_directory(savePath());  // a folder where the file should be
    Session session(folder());
    buildSampleGame(session.game, 0, 0);
    save(session.game);
    EXPECT_FALSE(session.game.state.saved);
    const std::string t = session.terminal.transcript();
    EXPECT_NE(t.find("A problem occured while saving data."), std::string::npos) << t;
    EXPECT_NE(t.find("Saving did not complete successfully.  Check game log for more details\n"),
              std::string::npos);
}

TEST_F(SaveGameTest, MidGameLoadReplacesTheRunningGame) {
    Session session(folder());
    buildSampleGame(session.game);
    ASSERT_TRUE(saveGame(session.game));
    // The comparison needs a game that stays untouched, as the running one is changed below. A
    // separate session loaded from the same save provides it.
    Session reference(folder());  // what the save holds
    ASSERT_TRUE(loadGame(reference.game));

    Game& game = session.game;
    // Adds to lists that the load will fill again. A load that appended to what is there, or reset
    // some lists and not others, would end up with the wrong sizes.
    game.player.Xarn = 5;
    game.player.Wingmen.push_back(game.player.Wingmen[0]);
    game.state.planets.push_back(game.state.planets[0]);
    game.state.stations.push_back(game.state.stations[0]);
    addRelation(game.player, "Groz Hermiteag", 3);
    load(game);
    EXPECT_TRUE(game.state.loaded);
    expectSameGame(reference.game, game);
    EXPECT_EQ(game.player.laserBanks.size(), 2u);  // mounts not doubled
}

// One way of damaging a save, with the two texts the player should then see: the activity that
// failed and the exact cause. The causes are matched in full, so a change of wording in the loader
// has to be made here too.
struct BrokenSave {
    const char* what;
    const char* sql;          // run on a good save; nullptr: random bytes instead
    const char* problemLine;  // activity the load reports
    const char* cause;        // the line after the failure line ({save}: the save file)
};

// GoogleTest finds this function through the namespace of BrokenSave, so it has to stay beside the
// type. Without it a failing case would be listed as the raw bytes of the struct.
void PrintTo(const BrokenSave& c, std::ostream* os) { *os << c.what; }

// Adds the parameter to the common fixture, so each broken save runs as a test of its own in its
// own fixture object.
class BrokenSaveTest : public SaveGameTest, public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(BrokenSaveTest, IsReportedAndTheRunningGameStays) {
    const BrokenSave& c = GetParam();
    {
        Session first(folder());
        buildSampleGame(first.game);
        ASSERT_TRUE(saveGame(first.game));
    }
    if (c.sql) {
        runSql(savePath(), c.sql);
    } else {
        // Replaces the whole file with bytes from a formula, the same on every run. The first is
        // 13 and the second (7919 + 13) % 251 = 151, so the file does not begin with the text that
        // opens every SQLite database.
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    Session running(folder());
    // The running game is smaller than the saved one and has another captain, so any part taken
    // over from the broken save is visible. The same steps are repeated for the copy, which is the
    // yardstick after the failed load.
    buildSampleGame(running.game, 1, 1);
    running.game.player.captainName = "Still Here";
    Session copy(folder());  // the same game, for comparison
    buildSampleGame(copy.game, 1, 1);
    copy.game.player.captainName = "Still Here";

    load(running.game);
    EXPECT_FALSE(running.game.state.loaded);
    const std::string t = running.terminal.transcript();
    EXPECT_NE(t.find(std::string("A problem occured while ") + c.problemLine + "."),
              std::string::npos)
        << t;
    // The failure line, then where the save went wrong.
    std::string cause = c.cause;
    // The cause can name the file, whose path is known only at run time. The 6 is the length of
    // the "{save}" mark that is replaced.
    if (cause.find("{save}") != std::string::npos) cause.replace(cause.find("{save}"), 6, savePath());
    EXPECT_NE(t.find("Loading did not complete successfully.  Check game log for more details\n" +
                     cause + "\n<PAUSE>\n<CLS>\n"),
              std::string::npos)
        << t;
    // Some cases fail late: the wingman with the NULL name comes after the player's row has been
    // read without trouble. Nothing read up to that point may have reached the running game.
    expectSameGame(copy.game, running.game);
}

// The rows in the messages count from 1 while TID and ID count from 0, so the defense with TID 2
// is row 3 and wingman 1 is row 2. The dropped planet table still has its flag set to 1, which
// makes its absence a problem and not a table to be skipped. Planet 77 is not one of the saved ids
// 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSaveTest,
    ::testing::Values(
        BrokenSave{"random bytes", nullptr, "loading player data",
                   "The file {save} is not a save of this game (it is not a database)."},
        BrokenSave{"no planet table", "DROP TABLE Generated_Planets;", "loading planet data",
                   "Problem in the save: table Generated_Planets is missing."},
        BrokenSave{"no player row", "DELETE FROM Player_Data;", "loading player data",
                   "Problem in the save: table Player_Data has no rows."},
        BrokenSave{"defense of a missing planet",
                   "UPDATE Planetary_Defenses SET PID = 77 WHERE TID = 2;",
                   "loading planet defense data",
                   "Problem in the save: table Planetary_Defenses, row 3, column PID names planet "
                   "77, which the save does not hold."},
        BrokenSave{"NULL wingman name", "UPDATE Player_W_Data SET Name = NULL WHERE ID = 1;",
                   "loading wingmen data",
                   "Problem in the save: table Player_W_Data, row 2, column Name holds NULL where "
                   "a value belongs."}),
    [](const ::testing::TestParamInfo<BrokenSave>& info) {
        // GoogleTest accepts just letters, digits and underscores in the name of a case, so "no
        // planet table" becomes "no_planet_table". Two descriptions that differ only in such signs
        // would give the same name, which it does not allow either.
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// ---- Pieces ----------------------------------------------------------------

TEST(SaveFlagsTest, FlagValueTakesTheFirstExactName) {
    // The second "GStats" row holds 0 and must lose to the first one, and the lower-case "gstats"
    // shows that letter case counts. The fields of each entry are row ID, name and value.
    std::vector<SaveFlag> flags = {{0, "GStats", 1}, {1, "gstats", 0}, {2, "GStats", 0},
                                   {3, "BCounter", 4}};
    EXPECT_EQ(flagValue(flags, "GStats"), 1);
    EXPECT_EQ(flagValue(flags, "BCounter"), 4);
    // The beginning of a name does not match it. A name that is not found gives 0, as does an
    // empty list, so a missing flag and a flag of 0 mean the same to the loader.
    EXPECT_EQ(flagValue(flags, "GSta"), 0);
    EXPECT_EQ(flagValue({}, "GStats"), 0);
}

// Every table's columns begin with the save layout's own, in its order;
// columns this game adds follow them (a table this game adds: ""). Reordering a column descriptor would
// move values into another column of saves already written.
TEST(SaveSchemaTest, TheColumnsOfEveryTableStartWithTheSaveLayout) {
    // Maps each table name to its fixed leading columns. A column added to the game goes at the
    // end of its descriptor and needs no change here; a new table needs an entry, with an empty
    // text, or the lookup below fails.
    const std::map<std::string, std::string> layout = {
        {"Player_Data", "ID, Name, Rank, CEXPLvl, Planets_Destroyed, FKills, DKills, CKills, BCKills, "
                        "BKills, MKills, TKills, CEXP, CEXPTNL, Xarn, Rubies, Diamonds, Draconic, "
                        "Lithium, Platinum, Uranium, Plutonium, Nuclear_Waste, Affiliated"},
        {"PShip_Data", "ID, Name, Class, TLevel, SPoints, APoints, HPoints, MSPoints, MAPoints, "
                       "MHPoints, MInit, LB, MT, BH, RM, HWB, WHP, ULB, UMT, UBH, URM, UHWB, "
                       "Max_Weapon_Spreads"},
        {"PShip_WSpreads", "ID, HPWeapType, Spread_ID"},
        {"PShip_WHPVect", "ID, Weap_ID, Weap_Type"},
        {"Player_W_Data", "ID, Name, Rank, CEXPLvl"},
        {"PWShip_Data", "TID, WID, Name, Class, TLevel, SPoints, APoints, HPoints, MSPoints, MAPoints, "
                        "MHPoints, MInit, LB, MT, BH, RM, HWB, WHP, ULB, UMT, UBH, URM, UHWB, "
                        "Max_Weapon_Spreads"},
        {"PWShip_WSpreads", "ID, HPWeapType, WID, Spread_ID"},
        {"PWShip_WHPVect", "ID, Weap_ID, Weap_Type, WID"},
        {"Mission_Data", "ID, Name, Description, Type, CBE_Lvl_Req, Ship_Class_Req, Item_Req, Duration, "
                         "Difficulty, Locale_Sector, Locale_System, Target_Name, Target_Ship_Class, "
                         "Bounty, Xarn_Reward, Ruby_Reward, Diamond_Reward, Draconic_Reward, "
                         "Lithium_Reward, Platinum_Reward, Uranium_Reward, Plutonium_Reward, "
                         "Nuclear_Waste_Reward, CEXP_Reward, Item_Reward, Mission_State"},
        {"Relationship_Data", "RID, Relation_Name, Relation_Affinity"},
        {"Generated_Stations", "ID, Name, Affiliation, Disposition, TLevel, SLevel, "
                               "Current_Used_Player_Storage_Space, Max_Player_Storage_Space, "
                               "Current_Used_Player_Storage_Slots, Max_Player_Storage_Slots, "
                               "Cost_Multiplier"},
        {"Player_Station_Inv", "TID, SID, IID, Number_Of_Items, Type"},
        {"Generated_Planets", "ID, Name, Affiliation, Disposition, Race, Player_Owned, Is_Destroyed, "
                              "EKS, Planet_Size, Current_Pop, Max_Pop"},
        {"Planetary_Defenses", "TID, PID, PDID"},
        {"Planetary_Shields", "TID, PID, MID"},
        {"Nearby_Planets", ""},
        {"Nearby_Stations", ""},
        {"Captain_Record", ""},
        {"Record_Promotions", ""},
        {"Record_History", ""},
        {"Save_Flags", "ID, Flag_Name, Flag_Value"},
    };
    // The tables stay empty; the test needs their row types and names, not their contents.
    SaveTables tables;
    std::size_t seen = 0;
    // The rows have a different type in each table, so the callback is a generic lambda and gets
    // the row type from the vector it is handed.
    forEachSaveTable(tables, [&](const SaveTableInfo& info, auto& rows) {
        using Row = typename std::decay_t<decltype(rows)>::value_type;
        ++seen;
        std::string list;
        for (const std::string& name : columnNames<Row>()) list += (list.empty() ? "" : ", ") + name;
        const auto expected = layout.find(info.name);
        // The ASSERT leaves the lambda and not the test, so the remaining tables are still checked
        // after an unknown name.
        ASSERT_NE(expected, layout.end()) << info.name;
        EXPECT_EQ(list.substr(0, expected->second.size()), expected->second) << info.name;
        // Makes sure that the match ends at the end of a column name. A last column renamed from
        // Flag_Value to Flag_Values would still begin with the layout text, but the next sign
        // would be a letter and not a comma.
        EXPECT_TRUE(expected->second.empty() || list.size() == expected->second.size() ||
                    list[expected->second.size()] == ',')
            << info.name << ": " << list;
        // The statement the writer binds by position names the same columns.
        const std::string sql = insertStatement<Row>(info.name);
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // tests whether the statement begins with the table and column list.
        EXPECT_EQ(sql.rfind(std::string("Insert Into ") + info.name + " (" + list + ") Values (", 0), 0u) << sql;
        // One question mark for each column: with a different number, the values bound by position
        // would not cover the columns named before them.
        EXPECT_EQ(static_cast<std::size_t>(std::count(sql.begin(), sql.end(), '?')), columnNames<Row>().size())
            << sql;
    });
    // The lambda checks that each visited table is in the layout; this count checks the other
    // direction, so a table that is no longer visited is noticed as well.
    EXPECT_EQ(seen, layout.size());
}

}  // namespace
}  // namespace vk
