#include "game/SpreadChoice.h"

#include <algorithm>
#include <ostream>

#include "game/Game.h"
#include "model/Ship.h"

namespace vk {

namespace {

constexpr int kNoSuchSpreadMessage = 2019;
constexpr int kNoSpreadsMessage = 2020;
constexpr int kNothingToFireMessage = 2023;

// There are nine spreads; a larger limit (from a save) counts as 9.
constexpr std::int32_t kMaxSpreadLimit = 9;

}  // namespace

int promptAndReadChoice(Game& game) {
    game.console.out() << ">";
    const int c = game.console.readChoice();
    game.console.out() << "\n\n";
    return c;
}

std::int32_t chooseSpread(Game& game, std::int32_t max, bool bombs) {
    const Ship& ship = game.player;
    const bool canFire = bombs ? ship.UBH > 0 : hasShipWeapons(ship);
    if (!canFire) {
        printCatalogMessage(game, kNothingToFireMessage);
        return -1;
    }
    if (max == 0) {
        printCatalogMessage(game, kNoSpreadsMessage);
        return 0;
    }
    max = std::min(max, kMaxSpreadLimit);
    std::ostream& out = game.console.out();
    while (true) {
        out << "Please choose one of the following weapon spreads: " << "\n\n";
        out << "0) Cancel" << '\n';
        for (std::int32_t b = 1; b <= max - 1; ++b) {
            if (spreadSize(ship, b) > 0) out << b << ") Weapon Spread " << b << '\n';
        }
        const int c = promptAndReadChoice(game);
        if ((c != 0 && spreadSize(ship, c) == 0) || c < 0 || c > max) {
            // The chooser's own message for a spread it does not offer; where
            // the rules ask again, the list comes back instead of counting
            // as 0.
            printCatalogMessage(game, kNoSuchSpreadMessage);
            if (!game.rules.reaskAtGameAndBattleMenus) return 0;
            continue;
        }
        if (c == 0 && game.rules.spreadCancelGoesBack) return kSpreadCancelled;
        return c;
    }
}

}  // namespace vk
