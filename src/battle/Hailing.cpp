#include "battle/Hailing.h"

#include <optional>
#include <ostream>

#include "battle/Battle.h"
#include "model/MissionRules.h"
#include "game/Game.h"

namespace vk {

namespace {

// A dialog of two options: 1 gives false, 2 true; any other entry prints
// message 5 and gives `otherwise`, or, where the rules ask again, brings
// the dialog back.
bool twoOptionDialog(Game& game, int heading, const char* first, const char* second, bool otherwise) {
    std::ostream& out = game.console.out();
    while (true) {
        sayMessage(game, heading);
        out << first << '\n' << second << '\n' << ">";
        int choice = game.console.readChoice();
        if (choice == 1) return false;
        if (choice == 2) return true;
        sayInvalidChoice(game);
        if (!game.rules.reaskAtGameAndBattleMenus) return otherwise;
    }
}

// Each band owns a block of 20 message numbers within an option: successes start at its beginning,
// failures 10 later.
int bandOffset(AffinityBand band) {
    switch (band) {
        case AffinityBand::Friendly: return 0;
        case AffinityBand::Neutral: return 20;
        case AffinityBand::Hostile: return 40;
    }
    // Reached only by a value outside the three enumerators, which is treated as neutral.
    return 20;
}

}  // namespace

void sayMessage(Game& game, int number) {
    game.console.out() << game.data.messages.text(number) << '\n';
}

AffinityBand affinityBand(int affinity) {
    if (affinity >= 26) return AffinityBand::Friendly;
    if (affinity <= -23) return AffinityBand::Hostile;
    return AffinityBand::Neutral;
}

bool hailGreeting(Game& game, int affinity) {
    int g = game.random.roll(300);
    // Picks one of four texts. With affinity 30 and g = 200 the base is 57, so k = 2 prints
    // message 59.
    int k = game.random.next() % 4;
    bool answers = g <= 179;
    int base = 0;
    switch (affinityBand(affinity)) {
        case AffinityBand::Friendly: base = answers ? 47 : 57; break;
        case AffinityBand::Neutral: base = answers ? 67 : 77; break;
        case AffinityBand::Hostile: base = answers ? 87 : 97; break;
    }
    sayMessage(game, base + k);
    return answers;
}

int hailMenu(Game& game, int affinity) {
    std::ostream& out = game.console.out();
    bool offerEnemies = affinity > 77;
    bool offerSurrender = affinity < -73;
    while (true) {
        sayMessage(game, 1);
        out << "1) Ask for Information\n";
        if (offerEnemies) out << "2) Check for enemies in the area\n";
        if (offerSurrender) out << "3) Demand surrender\n";
        out << "4) Ask for trade\n";
        out << "5) Nothing\n";
        out << ">";
        int choice = game.console.readChoice();
        out << "\n\n";
        bool valid = choice == 1 || choice == 4 || choice == 5 || (choice == 2 && offerEnemies) ||
                     (choice == 3 && offerSurrender);
        if (valid) return choice;
        sayInvalidChoice(game);
        // The written rules take the first entry, which ends a ship's
        // encounter; where the rules ask again, a slip of the key ends
        // nothing.
        if (!game.rules.reaskAtGameAndBattleMenus) return 1;
    }
}

bool planetReply(Game& game, int affinity, int option) {
    // Rolled before the option is looked at, so a farewell uses up this number too.
    int r = game.random.roll(200);
    AffinityBand band = affinityBand(affinity);
    if (option == 5) {
        // The farewell has five texts per band and cannot fail.
        int k = game.random.next() % 5;
        int base = band == AffinityBand::Friendly ? 347 : band == AffinityBand::Neutral ? 367 : 397;
        sayMessage(game, base + k);
        return true;
    }
    // Trade (4) has no texts here; it returns false without printing.
    if (option < 1 || option > 3) return false;
    bool success = r <= 179;
    // Friendly replies have three success and two failure texts; the other
    // bands two success and three failure texts.
    int count = (band == AffinityBand::Friendly) == success ? 3 : 2;
    int k = game.random.next() % count;
    // 60 numbers per option, 20 per band, 10 between success and failure. Option 2, hostile,
    // failed: 107 + 60 + 40 + 10 = 217, and k adds 0 to 2.
    int base = 107 + (option - 1) * 60 + bandOffset(band) + (success ? 0 : 10);
    sayMessage(game, base + k);
    return success;
}

namespace {

// The opening of a hail: the other side's greeting. When they answer, the
// affinity the hail goes on with; when they do not, message 2000 and the
// hail is over.
std::optional<int> answeredHail(Battle& fight, Player& player, const std::string& affiliation) {
    Game& game = fight.game;
    const int affinity = relationAffinity(player, game.random, affiliation);
    fight.hailAnswered = hailGreeting(game, affinity);
    if (!fight.hailAnswered) {
        sayMessage(game, 2000);
        fight.hailConcluded = true;
        return std::nullopt;
    }
    return affinity;
}

}  // namespace

void hailShip(Battle& fight, Player& player, const std::string& /*race*/, const std::string& affiliation) {
    const std::optional<int> affinity = answeredHail(fight, player, affiliation);
    if (!affinity) return;
    Game& game = fight.game;
    switch (hailMenu(game, *affinity)) {
        case 1:
        case 2:
        case 5: fight.hailConcluded = true; break;
        case 4: sayMessage(game, 2001); break;
        default: break;  // 3: a ship does not give in to a demand
    }
}

void hailPlanet(Battle& fight, Player& player, const std::string& /*race*/, const std::string& affiliation) {
    const std::optional<int> answered = answeredHail(fight, player, affiliation);
    if (!answered) return;
    Game& game = fight.game;
    const int affinity = *answered;
    int option = hailMenu(game, affinity);
    switch (option) {
        case 1:
        case 2:
            if (planetReply(game, affinity, option)) sayMessage(game, 2001);
            fight.hailConcluded = true;
            break;
        case 3:
            if (planetReply(game, affinity, 3)) fight.hailSurrender = true;
            else fight.hailConcluded = false;
            break;
        case 4: sayMessage(game, 2001); break;
        case 5:
            planetReply(game, affinity, 5);
            fight.hailConcluded = true;
            break;
        default: break;
    }
}

bool hailAnswerDialog(Game& game) {
    // A mistyped entry counts as answering. That commits the player to nothing yet, because the
    // terms are put in a second dialog.
    return twoOptionDialog(game, 2002, "1) Ignore it", "2) Answer the hail", true);
}

bool termsDialog(Game& game) {
    // A slip of the finger must not give the ship away: anything but 2 refuses.
    return twoOptionDialog(game, 2005, "1) Tell them to go to hell", "2) Accept their terms...", false);
}

bool surrenderOfferDialog(Game& game) {
    // Here a mistyped entry accepts the surrender, which is in the player's favor.
    return twoOptionDialog(game, 2006, "1) Ask them to retransmit their message",
                           "2) Demand that they cease hostile activities and prepare to be boarded", true);
}

bool ransomDialog(Game& game, const std::array<int, 9>& amounts) {
    static constexpr const char* kLabels[9] = {"Xarn: ",    "Rubies: ",  "Diamonds: ",
                                               "Draconic: ", "Lithium: ", "Platinum: ",
                                               "Uranium: ", "Plutonium: ", "Nuclear Waste: "};
    std::ostream& out = game.console.out();
    sayMessage(game, 1000);
    out << "Ransom:\n";
    for (int i = 0; i < 9; ++i) {
        if (amounts[i] != 0) out << kLabels[i] << amounts[i] << '\n';
    }
    out << "\n\n";
    while (true) {
        out << "Pay the ransom?\n";
        out << "(y)es/(n)o:>";
        char c = game.console.readChar();
        if (c == 'y' || c == 'Y') return true;
        if (c == 'n' || c == 'N') return false;
        // Any other answer is not one of the two: it is taken as a refusal,
        // or, where the rules ask again, the question comes back.
        sayInvalidChoice(game);
        if (!game.rules.reaskAtGameAndBattleMenus) return false;
    }
}

}  // namespace vk
