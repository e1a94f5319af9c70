#pragma once
// A game wired to a scripted terminal, a scripted random sequence and the
// real content database, for the battle tests.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Random.h"
#include "platform/ScriptedTerminal.h"
#include "game/Game.h"

namespace vk::test {

// Hands out the queued numbers first, then always the same fallback number,
// so a test scripts the rolls it cares about and the rest stay predictable.
class QueuedRandom final : public Random {
public:
    explicit QueuedRandom(std::vector<int> numbers = {}, int fallback = 0)
        : queue_(numbers.begin(), numbers.end()), fallback_(fallback) {}
    int next() override {
        ++drawn_;
        if (queue_.empty()) return fallback_;
        int value = queue_.front();
        queue_.pop_front();
        return value;
    }
    void push(std::vector<int> numbers) { queue_.insert(queue_.end(), numbers.begin(), numbers.end()); }
    void setFallback(int value) { fallback_ = value; }
    std::size_t left() const { return queue_.size(); }
    std::size_t drawn() const { return drawn_; }

private:
    std::deque<int> queue_;
    int fallback_;
    std::size_t drawn_ = 0;
};

// The number that makes roll(n) come out as r (1..n).
inline int forRoll(int r) { return r - 1; }
// The number that makes between(a, b) come out as v.
inline int forBetween(int a, int v) { return v - a; }

struct BattleFixture {
    explicit BattleFixture(std::string input = "", std::vector<int> numbers = {}, int fallback = 0)
        : terminal(std::move(input)),
          console(terminal),
          random(std::move(numbers), fallback),
          clock(0),
          game(console, random, clock, DataFiles{VK_CONTENT_DB, "unused-save.sqlite", "battle-test-log.txt"}) {}

    // The catalog text of a message, as the game prints it (with its line break).
    std::string message(int number) { return game.data.messages.text(number) + "\n"; }
    std::string transcript() const { return terminal.transcript(); }

    ScriptedTerminal terminal;
    Console console;
    QueuedRandom random;
    FixedClock clock;
    Game game;
    ShipFight fight{game};  // the fight the battle steps work on
};

// A level-1 captain "Hero" in the first starting ship with the first laser
// and 200 Xarn.
inline void startingCaptain(Game& game) {
    Player& p = game.player;
    p.captainName = "Hero";
    buildShip(p, game.data.shipData, 1);
    installWeapon(p, game.data.weaponData, 1, "laser");
    p.Max_Weapon_Spreads = 9;
    p.CEXPLvl = 1;
    p.CEXPTNL = 4599;
    p.Xarn = 200;
}

// A laser that destroys anything in one shot, and a hull nothing can break,
// so the fight depends only on the player's orders.
inline void makeInvincible(Player& p) {
    Weapon& laser = p.laserBanks.at(0).weapon;
    laser.MinDamage = laser.MaxDamage = 1000000;
    laser.MinOptRange = 0;
    laser.MaxOptRange = 1000;
    laser.DamageType = "null";
    p.HPoints = p.MHPoints = 1.0e7f;
    p.MInit = 1000;
}

}  // namespace vk::test
