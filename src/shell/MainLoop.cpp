#include "shell/MainLoop.h"

#include <algorithm>
#include <ostream>
#include <vector>
#include <string>

#include "battle/Fleet.h"
#include "game/Game.h"
#include "game/StatusLine.h"
#include "model/MissionRules.h"
#include "save/HallOfFame.h"
#include "save/SaveGame.h"
#include "shell/Help.h"

namespace vk {

namespace {

void printMessage(Game& game, int number) {
    game.console.out() << game.data.messages.text(number) << '\n';
}

// A line, when there is one to print.
void printLine(Game& game, const std::string& line) {
    if (!line.empty()) game.console.out() << line << '\n';
}

// Returns the number unchecked; both menus test it against their own choices.
int readMenuChoice(Game& game) {
    game.console.out() << "> ";
    int choice = game.console.readChoice();
    game.console.out() << '\n';
    return choice;
}

// A word centred between the title frame's borders, as wide as the version
// line.
std::string framedTitleLine(const std::string& word) {
    constexpr std::size_t kInside = 27;
    // The frame holds 27 characters. "Career" has 6, which leaves 21 spaces: 10 on the left and
    // the odd one on the right, 11. The length test keeps the unsigned subtraction from wrapping;
    // a word of 27 or more gets no padding and is not cut.
    const std::size_t left = word.size() < kInside ? (kInside - word.size()) / 2 : 0;
    const std::size_t right = word.size() < kInside ? kInside - word.size() - left : 0;
    return "||" + std::string(left, ' ') + word + std::string(right, ' ') + "||";
}

void pauseAndClear(Game& game) {
    game.console.pause();
    game.console.clearScreen();
}

enum class ContinueResult { Loaded, BackToStartMenu };

// No save file, or a link to nothing: said without making a file.
void sayNothingToContinue(Game& game, const FailureCause& missing) {
    if (missing.kind == SaveTrouble::NoSave) {
        printMessage(game, 2017);
    } else {
        printMessage(game, 2018);
        printLine(game, loadTroubleLine(game, missing));
    }
    pauseAndClear(game);
}

ContinueResult continueGame(Game& game, const MainLoopSteps& steps) {
    if (const FailureCause missing = missingSaveFile(game)) {
        sayNothingToContinue(game, missing);
        return ContinueResult::BackToStartMenu;
    }
    DbConnection& db = game.data.startMenuDb;
    bool failed = false;
    db.openSave(failed, SaveOpen::ExistingOnly);
    if (failed) {
        // The file may have gone away since the look above; the open made
        // nothing in its place.
        if (const FailureCause absent = absentSaveFile(game.data.files.save)) {
            sayNothingToContinue(game, absent);
        } else {
            printMessage(game, 2018);
            printLine(game, continueTroubleLine(game, db, false));
            pauseAndClear(game);
        }
        db.closeConnection(failed);
        return ContinueResult::BackToStartMenu;
    }
    int rows = db.countRows("Player_Data", failed);
    if (failed) {
        printMessage(game, 2018);
        printLine(game, continueTroubleLine(game, db, true));
        pauseAndClear(game);
        db.closeConnection(failed);
        return ContinueResult::BackToStartMenu;
    }
    if (rows > 0) {
        // A load that reported a problem has left the game as it was (empty
        // here), which cannot be played: back to the start menu.
        steps.load(game);
        db.closeConnection(failed);
        return game.state.loaded ? ContinueResult::Loaded : ContinueResult::BackToStartMenu;
    }
    if (rows == 0) {
        printMessage(game, 2017);
        pauseAndClear(game);
    }
    db.closeConnection(failed);
    return ContinueResult::BackToStartMenu;
}

// The main loop's own state: its flags and the current choice.
struct LoopState {
    bool gameOver = false;
    bool forcedChoice = false;
    int choice = 0;
};

void reactToBattle(Game& game, LoopState& loop, BattleResult result) {
    if (result == BattleResult::UsedClone) {
        loop.choice = 8;
        loop.forcedChoice = true;
    } else if (result == BattleResult::Destroyed) {
        if (game.rules.hallOfFame) endCareer(game, "died");
        game.console.pause();
        loop.gameOver = true;
    }
}

// The encounter check of a trip; a captain whose rank meets no fleet (an
// edited or old save) is never intercepted and travels on.
bool intercepted(Game& game, const MainLoopSteps& steps, int distance) {
    // The encounter check runs first, and the rank is tested only when it says yes.
    return steps.encounterCheck(game, distance) && rankMeetsFleet(game.player.captainRank);
}

// The pointer leads into nearbyPlanets and is valid only until that list changes or is cleared.
const Planet* nearbyPlanetWithId(const Game& game, int id) {
    for (const Planet& planet : game.state.nearbyPlanets)
        if (planet.ID == id) return &planet;
    return nullptr;
}

// Where the rules keep the destination lists, an arrival anywhere (or a
// clone's revival elsewhere) draws both anew; a trip cut short by a fight
// keeps them, with its destination first in its list.
void clearDestinationLists(GameState& state) {
    state.nearbyPlanets.clear();
    state.nearbyStations.clear();
}

template <class Entry, class Same>
void putFirst(std::vector<Entry>& list, Same&& same) {
    auto found = std::find_if(list.begin(), list.end(), same);
    if (found != list.end()) std::rotate(list.begin(), found, found + 1);
}

bool survivedWhereItWas(BattleResult result) {
    return result != BattleResult::UsedClone && result != BattleResult::Destroyed;
}

void travelToPlanet(Game& game, LoopState& loop, const MainLoopSteps& steps) {
    const bool keep = game.rules.keepDestinationLists;
    int id = steps.choosePlanet(game);
    game.console.clearScreen();
    const Planet* chosen = nearbyPlanetWithId(game, id);
    bool known = id >= 1 && static_cast<std::size_t>(id) <= game.state.planets.size();
    if (chosen != nullptr && known) {
        if (intercepted(game, steps, chosen->distance)) {
            const BattleResult result = steps.shipBattle(game);
            reactToBattle(game, loop, result);
            if (keep && survivedWhereItWas(result)) {
                putFirst(game.state.nearbyPlanets, [id](const Planet& planet) { return planet.ID == id; });
            } else if (keep) {
                clearDestinationLists(game.state);
            }
        } else {
            if (keep) clearDestinationLists(game.state);
            Planet& planet = game.state.planets[id - 1];
            noteArrival(game.player, planet.Name);
            reactToBattle(game, loop, steps.planetBattle(game, planet));
        }
    }
    if (!keep) game.state.nearbyPlanets.clear();
}

void travelToStation(Game& game, LoopState& loop, const MainLoopSteps& steps) {
    const bool keep = game.rules.keepDestinationLists;
    int position = steps.chooseStation(game);
    game.console.clearScreen();
    if (position >= 0 && static_cast<std::size_t>(position) < game.state.stations.size()) {
        int distance = game.state.stations[position].distance;
        if (intercepted(game, steps, distance)) {
            const std::string name = game.state.stations[position].Name;
            const BattleResult result = steps.shipBattle(game);
            reactToBattle(game, loop, result);
            if (keep && survivedWhereItWas(result)) {
                putFirst(game.state.nearbyStations, [&name](const Station& station) { return station.Name == name; });
            } else if (keep) {
                clearDestinationLists(game.state);
            }
        } else {
            if (keep) clearDestinationLists(game.state);
            Station& station = game.state.stations[position];
            noteArrival(game.player, systemOfStation(station.Name));
            steps.visitStation(game, station);
        }
    }
    if (!keep) game.state.nearbyStations.clear();
}

// Whether "7) Quit" may end the game. Under the written rules it always may;
// with the question on, a game that has changed since the last save or load
// ends only on a "y".
bool confirmQuit(Game& game) {
    // With the question switched off, unsavedProgress is not called at all.
    if (!game.rules.askBeforeQuit || !unsavedProgress(game)) return true;
    game.console.out() << "Quit without saving? (y/n) ";
    const char answer = game.console.readChar();
    game.console.out() << '\n';
    return answer == 'y' || answer == 'Y';
}

// Returns false when the player quits.
bool runGameMenuChoice(Game& game, LoopState& loop, const MainLoopSteps& steps) {
    switch (loop.choice) {
        case 1: travelToPlanet(game, loop, steps); break;
        case 2: travelToStation(game, loop, steps); break;
        case 3: steps.informationScreens(game); break;
        case 5: steps.save(game); break;
        case 6: steps.load(game); break;
        // The answer is turned round: confirmQuit says true for "may quit", while this function
        // says false for it.
        case 7: return !confirmQuit(game);
        case 8:
            steps.cloneRevival(game);
            // Cleared only after the revival; otherwise gameLoop would run choice 8 again without
            // showing the menu.
            loop.forcedChoice = false;
            break;
        default: break;
    }
    return true;
}

void gameLoop(Game& game, LoopState& loop, const MainLoopSteps& steps) {
    while (true) {
        if (!loop.forcedChoice) {
            loop.choice = gameMenu(game);
            game.console.clearScreen();
        }
        if (!runGameMenuChoice(game, loop, steps)) return;
        if (loop.gameOver) return;
    }
}

int quit(Game& game) {
    game.console.pause();
    game.console.terminal().endLastLine();
    return 0;
}

// The input has ended at a prompt: the game ends with status 0, saving
// nothing unasked. A game with unsaved changes says so, under the rules
// that ask before quitting, on a line after the prompt.
int endOfInput(Game& game, bool playing) {
    if (playing && game.rules.sayEndedUnsaved && unsavedProgress(game))
        game.console.out() << "\nInput ended: the game ends without saving.\n";
    game.console.out().flush();
    game.console.terminal().endLastLine();
    return 0;
}

// What the rules ask of the screen the game is shown on.
void applyScreenRules(Game& game) { game.console.terminal().breakLinesAtSpaces(game.rules.breakLinesAtSpaces); }

bool gameMenuOffers(int choice) {
    switch (choice) {
        case 1: case 2: case 3: case 5: case 6: case 7: return true;
        default: return false;
    }
}

// The game menu, with its help where the rules offer it, until a number is
// typed.
int readGameMenuEntry(Game& game) {
    std::ostream& out = game.console.out();
    int choice = 0;
    while (true) {
        // A game loaded since the last menu may play under other rules.
        applyScreenRules(game);
        printStatusLine(game);
        out << "1) Show planets within 50LY\n"
            << "2) Show stations within 200LY\n"
            << "3) Ship Status\n"
            << "5) Save Game\n"
            << "6) Load Game\n"
            << "7) Quit\n";
        if (!game.rules.helpScreen) {
            choice = readMenuChoice(game);
            break;
        }
        out << "h) Help\n";
        out << "> ";
        const Console::Entry entry = game.console.readChoiceOrLetter(Console::kHelpLetters);
        out << '\n';
        if (entry.letter == 0) {
            choice = entry.number;
            break;
        }
        // Help is not a choice: it is read, and the menu comes back.
        printGameMenuHelp(game);
        game.console.pause();
        game.console.clearScreen();
    }
    return choice;
}

}  // namespace

int startMenu(Game& game) {
    applyScreenRules(game);
    std::ostream& out = game.console.out();
    out << "||===========================||\n"
        << "||VARKANTHORIUM V0.5A Build 3||\n";
    if (game.rules.titleWord != nullptr) out << framedTitleLine(game.rules.titleWord) << '\n';
    out << "||===========================||\n";
    printBestCaptains(game);
    while (true) {
        out << "1) New Game\n"
            << "2) Continue Game\n"
            << "3) Quit\n";
        int choice = readMenuChoice(game);
        if (choice >= 1 && choice <= 3) return choice;
        sayInvalidChoice(game);
        // Where the rules ask again, the three choices come back under the
        // message (the title above them stays where it is).
        if (!game.rules.reaskAtGameAndBattleMenus) return 1;
    }
}

int gameMenu(Game& game) {
    while (true) {
        const int choice = readGameMenuEntry(game);
        if (gameMenuOffers(choice)) return choice;
        sayInvalidChoice(game);
        // Where the rules ask again, the menu comes back under the message.
        if (!game.rules.reaskAtGameAndBattleMenus) return 1;
    }
}

int runGame(Game& game, const MainLoopSteps& steps) {
    bool playing = false;  // a game has been started or continued
    try {
        game.console.out() << '\n';
        LoopState loop;
        bool stayInStartMenu = true;
        while (stayInStartMenu) {
            loop.choice = startMenu(game);
            game.console.clearScreen();
            if (loop.choice == 3) return quit(game);
            if (loop.choice == 1) {
                steps.newGame(game);
                loop.gameOver = false;
                steps.loadPlanetNames(game);
                steps.generatePlanets(game);
                stayInStartMenu = false;
            } else if (continueGame(game, steps) == ContinueResult::Loaded) {
                loop.gameOver = false;
                stayInStartMenu = false;
            }
        }
        playing = true;
        gameLoop(game, loop, steps);
        return quit(game);
    } catch (const EndOfInput&) {
        return endOfInput(game, playing);
    }
}

}  // namespace vk
