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

    static Rules written() { return Rules{}; }
    static Rules careerRules() {
        Rules rules;
        rules.set = RuleSet::Career;
        return rules;
    }
    static Rules of(RuleSet set) { return set == RuleSet::Career ? careerRules() : written(); }
};

}  // namespace vk
