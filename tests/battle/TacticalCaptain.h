#pragma once
// The captain of the career simulations who reads the tactical picture
// above his battle menus and the move menu's effects.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "../../bench/Captain.h"
#include "../../bench/AnsweringInput.h"

namespace vk::sim {

// A captain who reads the tactical picture above the battle menu and the
// effects the move menu shows. He aims at the enemy with the fewest points
// left (shields, armor and hull), looks at the move menu every turn (free
// under the career rules until he moves) and moves all the kilometers he
// has the way that brings the most more of his weapons into their best
// range, less the more of the target's it brings into theirs; when no way
// gains, he returns to battle and fires all weapons. Weapons are not picked
// one by one: no weapon costs anything to fire and none does harm out of
// its best range, so firing all is never worse than any choice of them.
class TacticalCaptain : public bench::CaptainTerminal {
public:
    // What he reads the picture for (both by default; one of them to see
    // what each is worth).
    bool retarget = true;
    bool move = true;
    int moves = 0;         // moves made
    int looks = 0;         // move menus read
    int retargets = 0;     // targets changed by the picture
    int pictures = 0;      // battle menus with a picture above them
    int promisedGain = 0;  // weapons in best range the chosen moves promised, summed
    // Moves whose promise (the move menu's line) the next picture was read
    // against, and those where the picture showed something else.
    int promisesRead = 0;
    int promisesBroken = 0;

protected:
    std::string ownAnswer(const std::string& screen) override {
        if (endsWith(screen, "6) Retreat\n> ")) return atBattleMenu(screen);
        if (endsWith(screen, "7) Return to Battle\n> ")) return atMoveMenu(screen);
        if (endsWith(screen, "How many kilometers?\n> ")) return std::to_string(kilometers_) + "\n";
        if (wanted_ > 0 && endsWith(screen, "(Y/y)es/(N/n)o\n> ")) {
            const std::size_t at = screen.rfind("Target ");
            const int number = std::atoi(screen.c_str() + at + 7);
            if (number != wanted_) return "n\n";
            wanted_ = 0;
            return "y\n";
        }
        return "";
    }

private:
    struct Seen {
        int number = 0;
        bool aimed = false;
        double points = 0;
    };

    // A number as the picture writes it: "1,120", "51.2k", "1.3M".
    static double amount(const std::string& text) {
        std::string digits;
        double scale = 1;
        for (char c : text) {
            if (c == ',') continue;
            if (c == 'k') scale = 1e3;
            else if (c == 'M') scale = 1e6;
            else if (c == 'G') scale = 1e9;
            else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
            else break;
        }
        return std::atof(digits.c_str()) * scale;
    }

    // The enemies of the picture: "Target 2 (aimed): Name, 47.31 km,
    // shields 30, armor 75, hull 110/110" or "..., S/A/H 30/75/110 of 110".
    static std::vector<Seen> enemiesOf(const std::string& screen) {
        std::vector<Seen> seen;
        const std::size_t start = screen.rfind("Tactical picture");
        if (start == std::string::npos) return seen;
        std::istringstream lines(screen.substr(start));
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("Target ", 0) != 0) continue;
            Seen one;
            one.number = std::atoi(line.c_str() + 7);
            one.aimed = bench::contains(line, "(aimed)");
            if (const std::size_t sah = line.find("S/A/H "); sah != std::string::npos) {
                // "30/75/110" (of the hull's maximum, or not): the first three
                std::istringstream parts(line.substr(sah + 6));
                std::string part;
                for (int i = 0; i < 3 && std::getline(parts, part, '/'); ++i) one.points += amount(part);
            } else {
                for (const char* label : {"shields ", "armor ", "hull "}) {
                    const std::size_t at = line.find(label);
                    if (at != std::string::npos) one.points += amount(line.substr(at + std::strlen(label)));
                }
            }
            seen.push_back(one);
        }
        return seen;
    }

    // The sum of the N of every "N/M" on the line.
    static int bestCounted(const std::string& line) {
        int sum = 0;
        for (std::size_t slash = line.find('/'); slash != std::string::npos; slash = line.find('/', slash + 1)) {
            std::size_t start = slash;
            while (start > 0 && std::isdigit(static_cast<unsigned char>(line[start - 1]))) --start;
            sum += std::atoi(line.c_str() + start);
        }
        return sum;
    }

    // The picture right after a move (nothing acts in between) against what
    // the chosen direction's line promised: the aimed ship's distance and
    // the weapons in best range both ways.
    void readPromise(const std::string& screen) {
        const std::size_t start = screen.rfind("Tactical picture");
        if (start == std::string::npos) return;
        std::istringstream lines(screen.substr(start));
        std::string line, yours, its;
        while (std::getline(lines, line)) {
            if (line.rfind("Target ", 0) != 0 || !bench::contains(line, "(aimed)")) continue;
            std::getline(lines, yours);
            std::getline(lines, its);
            ++promisesRead;
            const bool kept = bench::contains(line, ", " + promise_.distance + " km, ") &&
                              bench::contains(yours, "your weapons in best range: ") &&
                              bench::contains(its, "its weapons in best range of you: ") &&
                              bestCounted(yours) == promise_.yours && bestCounted(its) == promise_.its;
            if (!kept) ++promisesBroken;
            return;
        }
    }

    std::string atBattleMenu(const std::string& screen) {
        if (promised_) readPromise(screen);
        promised_ = false;
        const std::vector<Seen> enemies = enemiesOf(screen);
        if (!enemies.empty()) ++pictures;
        const Seen* weakest = nullptr;
        const Seen* aimed = nullptr;
        for (const Seen& one : enemies) {
            if (one.aimed) aimed = &one;
            if (!weakest || one.points < weakest->points) weakest = &one;
        }
        // One change of target a turn.
        if (retarget && !retargeted_ && weakest && aimed && weakest->points < aimed->points &&
            bench::contains(screen, "2) Change Target\n")) {
            retargeted_ = true;
            wanted_ = weakest->number;
            ++retargets;
            return "2\n";
        }
        if (move && !looked_ && bench::contains(screen, "5) Move the Ship\n")) {
            looked_ = true;
            return "5\n";
        }
        // The standard answer attacks (or retreats): the turn ends.
        looked_ = false;
        retargeted_ = false;
        return "";
    }

    // "2) Forward: closer, 66.20 -> 58.31 km; yours 1 -> 2, its 2 -> 2"
    std::string atMoveMenu(const std::string& screen) {
        ++looks;
        const std::size_t heading = screen.rfind("Moving all ");
        if (heading == std::string::npos) return "7\n";
        kilometers_ = std::atoi(screen.c_str() + heading + 11);
        std::istringstream lines(screen.substr(heading));
        std::string line;
        int best = 0, bestGain = 0, bestScore = 0;
        Promise chosen;
        while (std::getline(lines, line)) {
            const std::size_t yours = line.find("; yours ");
            const std::size_t arrow = line.find(" -> ");
            if (line.size() < 3 || line[1] != ')' || yours == std::string::npos || arrow > yours) continue;
            int y0 = 0, y1 = 0, i0 = 0, i1 = 0;
            if (std::sscanf(line.c_str() + yours, "; yours %d -> %d, its %d -> %d", &y0, &y1, &i0, &i1) != 4) continue;
            const int score = (y1 - y0) - (i1 - i0);
            if (score > bestScore) {
                bestScore = score;
                bestGain = y1 - y0;
                best = line[0] - '0';
                // "..., 66.20 -> 58.31 km; yours ..."
                chosen = Promise{line.substr(arrow + 4, line.find(" km;") - (arrow + 4)), y1, i1};
            }
        }
        if (best == 0 || kilometers_ <= 0) return "7\n";
        ++moves;
        promisedGain += bestGain;
        promise_ = chosen;
        promised_ = true;
        return std::to_string(best) + "\n";
    }

    struct Promise {
        std::string distance;  // as the menu wrote it
        int yours = 0, its = 0;
    };
    Promise promise_;
    bool promised_ = false;  // a move was made and its promise is still to be read
    bool looked_ = false;      // the move menu was read this turn
    bool retargeted_ = false;  // the target was changed this turn
    int wanted_ = 0;       // the target number to accept at the target question
    int kilometers_ = 0;
};

}  // namespace vk::sim
