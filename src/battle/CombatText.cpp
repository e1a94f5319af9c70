/*
 * Turns the events collected by the damage rules into the text the player reads. tellCombat
 * empties the fight's report and hands each event to tellEvent, which either pauses or has `line`
 * build the sentence, wraps it for a watched screen and prints it. The rules in Game choose
 * between tidy and plain wording and between whole and fractional people. Nothing here changes
 * ships or planets, so the amounts and the points left must already be in the event.
 */
#include "battle/CombatText.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "battle/Battle.h"
#include "game/Amounts.h"
#include "game/Game.h"

namespace vk {

namespace {

// Joins several lambdas into one callable by inheriting their call operators. std::visit then
// picks the one matching the event's type, and an alternative of CombatEvent without a matching
// lambda does not compile.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Deduces the base classes from the lambdas given in braces, whose types cannot be written out.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// What a hit that takes all that was left tells: under the tidy rules the
// damage that was left to take, else all it rolled.
float told(bool tidy, float amount, double left) {
    // A negative `left` means unknown, so the roll is told unchanged. With 80 rolled and 30 left,
    // the tidy text says 30 and the other says 80.
    if (!tidy || left < 0.0 || static_cast<double>(amount) <= left) return amount;
    return static_cast<float>(left);
}

// People are counted whole: cut toward zero, with the thousands marked.
std::string people(float count) {
    // Converting NaN or infinity to an integer is undefined, so both are caught before the cast,
    // as are negative counts. A count of 0.9 also ends up as "0", through the truncation.
    if (!std::isfinite(count) || count <= 0.0f) return "0";
    return groupedNumber(static_cast<long long>(std::trunc(static_cast<double>(count))));
}

std::string line(const CombatEvent& event, bool tidy, bool wholePeople) {
    return std::visit(
        Overloaded{
            [tidy](const VolleyHit& e) {
                std::string text = e.attacker + " has done " + twoDecimals(told(tidy, e.amount, e.left)) +
                                   " damage to " + e.target + "'s " + e.layer + ".";
                // The spill is told as stored and never limited by `left`. A volley of 100 on 30
                // shield points spills 70: the tidy text tells 30 and 70, which add up to the
                // volley, while the plain text tells 100 and 70.
                if (e.spills)
                    text += "  " + twoDecimals(e.spilled) + " damage has spilled over onto " + e.target + "'s " +
                            e.next + ".";
                return text;
            },
            [](const ShipDestroyed& e) { return e.attacker + " has destroyed " + e.target + "'s ship! "; },
            [tidy](const TypeDamage& e) {
                std::string text = e.target + " has suffered " + twoDecimals(told(tidy, e.amount, e.left)) +
                                   " damage to their " +
                                   e.layer + " caused by " + e.cause + ".";
                if (e.spills)
                    text += "  " + twoDecimals(e.spilled) + " damage has spilled over onto their " + e.next + ".";
                return text;
            },
            [tidy](const DamageRaised& e) {
                return "ALERT: Damage from " + e.attacker + " has increased from " + twoDecimals(e.from) +
                       (tidy ? " to " : "to ") + twoDecimals(e.to) + " due to damage bonuses associated with " +
                       e.cause + " type damage.";
            },
            [tidy](const EffectInflicted& e) {
                return e.attacker + (tidy ? " has inflicted " : "  has inflicted ") + e.target + " with " + e.effect +
                       " damage for the next " + std::to_string(e.turns) + (tidy ? " turn(s)." : "turn(s).");
            },
            [](const PulseDisabled& e) {
                return "An EM pulse has disabled " + e.target + "'s ship for " + std::to_string(e.turns) +
                       " turn(s).";
            },
            [](const ShieldSystemHit& e) {
                // This event carries no points left, so even a hit that collapses the shield tells
                // the full roll under either wording.
                std::string text = e.attacker + " has done " + twoDecimals(e.amount) + " damage to " + e.planet +
                                   "'s " + e.shield + " planetary shield system.";
                if (e.collapsed)
                    text += "\n\n" + e.planet + "'s " + e.shield +
                            " planetary shield system has collapsed and will not regenerate for " +
                            std::to_string(e.downTurns) + " turn(s).";
                return text;
            },
            [tidy](const DefenseSystemHit& e) {
                std::string text = e.attacker + " has done " + twoDecimals(told(tidy, e.amount, e.left)) +
                                   " damage to " + e.planet + "'s " + e.defense + " planetary defense system.";
                if (e.destroyed)
                    text += "\n\n" + e.attacker + " has destroyed " + e.planet + "'s " + e.defense +
                            " planetary defense system!";
                return text;
            },
            [tidy, wholePeople](const PopulationHit& e) {
                // Limited to the people left before it is formatted, so under the tidy rules a
                // volley of 5000 on 1200 inhabitants tells 1200 killed.
                const float killed = told(tidy, e.amount, e.left);
                std::string text = e.attacker + " has killed " + (wholePeople ? people(killed) : twoDecimals(killed)) +
                                   " of " + e.planet + "'s population.";
                if (e.wiped) text += "\n\n" + e.attacker + " has wiped " + e.planet + " of inhabitants.";
                return text;
            },
            [](const OutOfReach& e) {
                // The count is put in front only from two weapons up, since weapons of one name
                // share a single event.
                return e.attacker + "'s " + (e.count > 1 ? std::to_string(e.count) + " x " : std::string()) +
                       e.weapon + " cannot reach " + e.target + " (" + twoDecimals(e.distance) + " km, reach " +
                       std::to_string(e.reach) + " km).";
            },
            [](const NoWeaponFired& e) { return e.attacker + " fired no weapon."; },
            [](const ReadPause&) { return std::string(); },
        },
        event);
}

}  // namespace

void tellEvent(Game& game, const CombatEvent& event) {
    // Returns before the printing below, which would otherwise add blank lines for an event that
    // has no text.
    if (std::holds_alternative<ReadPause>(event)) {
        pauseThenClear(game);
        return;
    }
    std::string text = line(event, game.rules.tidyCombatText, game.rules.peopleInWholeNumbers);
    // On a watched screen a long line breaks at spaces within its width;
    // pipes and files get it as written.
    if (const std::optional<ScreenSize> screen = game.console.terminal().watchedScreen(); screen && screen->columns > 0)
        text = wrapped(text, static_cast<std::size_t>(screen->columns));
    game.console.out() << text << "\n\n";
}

void tellCombat(Battle& fight) {
    // Taken out first: whatever is told, the report is empty afterwards.
    const CombatReport report = std::move(fight.report);
    // A moved-from vector is valid but its contents are unspecified, so the clear is what
    // guarantees that no event is told twice.
    fight.report.clear();
    for (const CombatEvent& event : report) tellEvent(fight.game, event);
}

float percentOf(float current, float maximum) {
    if (maximum == 0.0f) return 0.0f;
    return current / maximum * 100.0f;
}

std::string twoDecimals(float value) {
    // The largest float has 39 digits before the point; with sign, point, two decimals and
    // terminator that makes 44 characters, so 64 are enough.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

void pauseThenClear(Game& game) {
    // The pause has to come first, or the screen would be cleared before the player could read it.
    game.console.pause();
    game.console.clearScreen();
}

}  // namespace vk
