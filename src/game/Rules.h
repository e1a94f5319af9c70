#pragma once
// The rule set a game is played under. The written rules are the default
// game; career rules make it a campaign. A new game takes the rule set from
// the command line; a loaded game plays under the one it was saved with.
//
// Every difference between the two rule sets is one named field here, set
// by the two factories, so the modules ask for what they need ("does a level
// promote?") instead of asking which rule set is on.
namespace vk {

enum class RuleSet { Written, Career };

struct Rules {
    RuleSet set = RuleSet::Written;

    bool career() const { return set == RuleSet::Career; }

    // ---- The captain's rise: promotion, fights, shields, contracts --------
    // The word the title screen shows under the version line (none: nothing).
    const char* titleWord = nullptr;
    // Each level gained raises the captain's rank one step, so the fleets of
    // the next row of the fleet table appear; wingmen keep their ranks.
    bool promoteOnLevel = false;
    // A level gained is announced on a line of its own.
    bool announceLevel = false;
    // The chance in percent that a trip to a planet or a station is
    // intercepted (the check still takes its two rolls); 0 keeps the
    // distance rule of the encounter check.
    int encounterPercent = 0;
    // A retreat that fails says so.
    bool sayFailedRetreat = false;
    // The shields of the player and the wingmen are full again after a
    // battle the player's ship came out of.
    bool rechargeShields = false;
    // "Main" and "EA" contracts can be finished: won encounters after
    // taking the contract, or reaching the named system; the office pays
    // what the offer shows.
    bool finishAllianceContracts = false;

    static Rules written() { return Rules{}; }
    static Rules careerRules() {
        Rules rules;
        rules.set = RuleSet::Career;
        rules.titleWord = "Career";
        rules.promoteOnLevel = true;
        rules.announceLevel = true;
        rules.encounterPercent = 30;
        rules.sayFailedRetreat = true;
        rules.rechargeShields = true;
        rules.finishAllianceContracts = true;
        return rules;
    }
    static Rules of(RuleSet set) { return set == RuleSet::Career ? careerRules() : written(); }
};

}  // namespace vk
