#pragma once
// A simulated captain for the battle and session benchmarks and the
// battle simulations among the tests: a terminal that reads the screen
// written since its last answer and answers the prompt at its end. In
// battle it opens fire, fires all weapons at the first target still
// standing and bombs a planet once its defenses are gone; after a turn
// limit it retreats.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "AnsweringInput.h"
#include "model/Player.h"
#include "model/Ship.h"
#include "platform/Terminal.h"
#include "game/Game.h"

namespace vk::bench {

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fits out the game's player as the simulations' fresh captain: the given
// starting ship with a laser, a missile and a bomb, nine weapon spreads,
// level one.
inline void equipCaptain(Game& game, std::int32_t shipId = 3, const std::string& name = "Captain") {
    Player& p = game.player;
    p.captainName = name;
    buildShip(p, game.data.shipData, shipId);
    installWeapon(p, game.data.weaponData, 1, "laser");
    installWeapon(p, game.data.weaponData, 31, "missile");
    installWeapon(p, game.data.weaponData, 102, "bomb");
    p.Max_Weapon_Spreads = 9;
    p.CEXPLvl = 1;
    p.CEXPTNL = 4599;
}

class CaptainTerminal : public Terminal {
public:
    static constexpr int kTurnLimit = 200;

    CaptainTerminal() : buffer_([this] { return answer(); }), input_(&buffer_) { applyNumberFormat(output_); }
    std::istream& in() override { return input_; }
    std::ostream& out() override { return output_; }
    void clearScreen() override {}
    void pause() override {}
    void waitMs(int) override {}

    int turns = 0;
    bool gaveUp = false;
    // Player turns of a ship battle, and of a planet battle, before the
    // captain retreats.
    int shipTurnLimit = kTurnLimit;
    int planetTurnLimit = kTurnLimit;
    // When set and true, the captain retreats at the next battle menu instead
    // of fighting on (for example once his hull runs low); the retreat roll
    // decides whether he gets away.
    std::function<bool()> retreatNow;

protected:
    // An answer that comes before the standard one (a captain of his own
    // mind in battle); empty: the standard answer.
    virtual std::string ownAnswer(const std::string& /*screen*/) { return ""; }

    // The answer to a prompt outside battle; the base captain knows none.
    virtual std::string otherAnswer(const std::string& screen) {
        throw std::runtime_error("unexpected prompt: " + screen.substr(screen.size() > 300 ? screen.size() - 300 : 0));
    }

    // The answer to a battle prompt, or an empty text for any other screen.
    std::string battleAnswer(const std::string& screen) {
        if (endsWith(screen, "(Y/y)es/(N/n)o\n> ")) {
            // Accept the ship or defense offered (the last one shown; a
            // planet battle shows the captain's own ship above its first
            // offer) when it still stands.
            const std::size_t hull = screen.rfind("'s Hull Strength: ");
            const std::size_t integrity = screen.rfind("'s Structural Integrity: ");
            const std::size_t line = hull == std::string::npos        ? integrity
                                     : integrity == std::string::npos ? hull
                                                                      : std::max(hull, integrity);
            if (line == std::string::npos) return "y\n";
            const std::size_t open = screen.find('(', line);
            return std::stof(screen.substr(open + 1)) > 0.0f ? "y\n" : "n\n";
        }
        if (endsWith(screen, "4) Retreat\n> ")) {
            if (contains(screen, "1) Attack Shield\n")) return turn("1\n", "4\n", planetTurnLimit);
            if (contains(screen, "3) Launch bombs\n")) return turn("3\n", "4\n", planetTurnLimit);
            return wantsOut() ? "4\n" : "2\n";  // the pre-battle menu: open fire
        }
        if (endsWith(screen, "5) Retreat\n> ")) return turn("1\n", "5\n", planetTurnLimit);
        if (endsWith(screen, "6) Retreat\n> ")) return turn("1\n", "6\n", shipTurnLimit);
        if (endsWith(screen, "4) Fire specific weapons\n> ")) return "1\n";
        if (endsWith(screen, "2) Answer the hail\n>")) return "1\n";
        if (endsWith(screen, "prepare to be boarded\n>")) return "2\n";
        if (endsWith(screen, "(y)es/(n)o:>")) return "n\n";
        return "";
    }

private:
    bool wantsOut() const { return retreatNow && retreatNow(); }

    std::string turn(const char* attack, const char* retreat, int limit) {
        ++turns;
        if (turns > limit) gaveUp = true;
        return gaveUp || wantsOut() ? retreat : attack;
    }

    std::string answer() {
        std::string screen = output_.str();
        output_.str("");
        seen_ += screen;
        std::string reply = ownAnswer(screen);
        if (!reply.empty()) return reply;
        reply = battleAnswer(screen);
        return reply.empty() ? otherAnswer(screen) : reply;
    }

    AnsweringBuffer buffer_;
    std::istream input_;
    std::ostringstream output_;
    std::string seen_;  // the screens answered so far

public:
    // Everything written to the terminal so far.
    std::string transcript() const { return seen_ + output_.str(); }
};

}  // namespace vk::bench
