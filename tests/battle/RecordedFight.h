#pragma once
// Whole ship battles of a simulated captain who always fires all weapons,
// with everything the fight printed kept: a new Private in the first
// frigate, its laser banks filled with the Lightron Blaster (piercing) and
// its missile turrets with one missile, against the fleet the seed rolls.
#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "../../bench/Captain.h"
#include "battle/Battle.h"
#include "battle/ShipBattle.h"
#include "game/Game.h"
#include "model/Catalog.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"

namespace vk::recorded {

// Writes to two stream buffers at once.
class TeeBuffer : public std::streambuf {
public:
    TeeBuffer(std::streambuf* first, std::streambuf* second) : first_(first), second_(second) {}

protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        first_->sputc(traits_type::to_char_type(ch));
        second_->sputc(traits_type::to_char_type(ch));
        return ch;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        first_->sputn(text, count);
        second_->sputn(text, count);
        return count;
    }

private:
    std::streambuf* first_;
    std::streambuf* second_;
};

// The simulated captain, with everything the fight printed kept; `beforeAnswer`
// runs each time he is about to answer a prompt.
class RecordingCaptain : public bench::CaptainTerminal {
public:
    RecordingCaptain() : tee_(bench::CaptainTerminal::out().rdbuf(), log_.rdbuf()), out_(&tee_) {
        applyNumberFormat(out_);
    }
    std::ostream& out() override { return out_; }
    std::string log() const { return log_.str(); }
    std::function<void()> beforeAnswer;

protected:
    std::string ownAnswer(const std::string&) override {
        if (beforeAnswer) beforeAnswer();
        return "";
    }

private:
    std::ostringstream log_;
    TeeBuffer tee_;
    std::ostream out_;
};

// Counts the numbers drawn, so two fights can be compared draw for draw.
class CountingRandom final : public Random {
public:
    explicit CountingRandom(std::uint32_t seed) : inner_(seed) {}
    int next() override {
        ++drawn;
        return inner_.next();
    }
    std::size_t drawn = 0;

private:
    LcgRandom inner_;
};

// What a ship was at one moment of the fight.
struct ShipState {
    std::string captain, shipClass, battleState;
    float shields = 0.0f, armor = 0.0f, hull = 0.0f;
    bool disabled = false;
    int downtime = 0;
    bool operator==(const ShipState&) const = default;
};

inline ShipState stateOf(const Ship& ship) {
    return ShipState{ship.captainName, ship.Class, ship.battleState, ship.SPoints, ship.APoints,
                     ship.HPoints,     ship.disabled, ship.downtime};
}

inline std::vector<ShipState> fleetOf(const GameState& state) {
    std::vector<ShipState> fleet{stateOf(state.leadEnemy)};
    for (const Ship& ship : state.extraEnemies) fleet.push_back(stateOf(ship));
    return fleet;
}

struct Fought {
    std::string log;
    std::vector<ShipState> fleet;                   // the enemy ships at the end
    std::vector<std::vector<ShipState>> snapshots;  // the fleet at each answer of the captain
    ShipState player;                               // the captain's ship at the end
    BattleResult result = BattleResult::NoBattle;
    std::size_t drawn = 0;  // random numbers taken by the whole fight
    std::int64_t xarn = 0;
};

// One fight under `rules`; `missile` is the catalog ID of the missile in
// every turret (35, the Bloodhawk Lite, napalm, reach 90 km), `laser` that
// of the laser in every bank (6, the Lightron Blaster, piercing).
inline Fought fight(std::uint32_t seed, Rules rules = Rules::careerRules(), int missile = 35, int laser = 6) {
    RecordingCaptain terminal;
    Console console(terminal);
    CountingRandom random(seed);
    FixedClock clock(0);
    Game game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "recorded-fight-log.txt"},
              rules);
    Player& p = game.player;
    p.captainName = "Captain";
    p.captainRank = "Private";
    buildShip(p, game.data.shipData, 1);
    for (int bank = 0; bank < p.LB; ++bank) installWeapon(p, game.data.weaponData, laser, "laser");
    for (int turret = 0; turret < p.MT; ++turret) installWeapon(p, game.data.weaponData, missile, "missile");
    p.CEXPLvl = 1;
    p.CEXPTNL = 1 << 30;
    Fought result;
    terminal.beforeAnswer = [&] { result.snapshots.push_back(fleetOf(game.state)); };
    result.result = ShipBattle(game);
    terminal.beforeAnswer = nullptr;
    result.log = terminal.log();
    result.fleet = fleetOf(game.state);
    result.player = stateOf(game.player);
    result.drawn = random.drawn;
    result.xarn = game.player.Xarn;
    return result;
}

}  // namespace vk::recorded
