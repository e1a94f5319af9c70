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
    // A retreat that works says so before the fight ends.
    bool sayRetreatWorked = false;
    // The shields of the player and the wingmen are full again after a
    // battle the player's ship came out of.
    bool rechargeShields = false;
    // "Main" and "EA" contracts can be finished: won encounters after
    // taking the contract, or reaching the named system; the office pays
    // what the offer shows.
    bool finishAllianceContracts = false;

    // ---- The economy: contracts, storage, exchange ------------------------
    // Won encounters after a contract was paid before an office offers it
    // again (0: it is offered again at once).
    int contractRestWins = 0;
    // An errand to a named system is not offered by the offices of that
    // system: it is fulfilled by carrying it there.
    bool errandsFromElsewhere = false;
    // A bounty that names its target pays only for that captain, who leads
    // a fleet of the bounty's ship class met later in namedTargetPercent of
    // the interceptions.
    bool namedBountyTargets = false;
    int namedTargetPercent = 0;
    // A bounty pays the experience its offer shows as well as its Xarn.
    bool bountyPaysExperience = false;
    // The first compartment bought at a station with no storage costs the
    // price of one (150 Xarn) instead of nothing.
    bool firstCompartmentPriced = false;
    // On the paths that spend (station menu, emporium and its lists, repair
    // docks, clones, offices, exchange) and at the new game's ship and
    // weapon choices, an entry the menu does not offer prints message 5 and
    // asks again instead of taking the menu's default.
    bool reaskInvalidEntry = false;
    // At the start menu, the game menu and every menu and question of a
    // ship or planet battle (the pre-battle, battle and fire menus, the
    // weapon, system and spread choosers, the target questions, the hail
    // menu and its dialogs, the ransom question, the move menu's
    // directions), an entry the menu does not offer
    // prints its invalid-entry message and the menu is shown and asked again
    // instead of acting on the menu's default.
    bool reaskAtGameAndBattleMenus = false;
    // "0) Cancel" in a fight's spread list goes back to the fire menu
    // instead of firing a spread picked at random.
    bool spreadCancelGoesBack = false;
    // A number entry is taken only whole: digits followed by anything but a
    // blank or the end of the line ("3x", "2.5") are not a number, and the
    // menu treats them as any other entry it does not offer.
    bool wholeNumberEntries = false;
    // A clone revival says what it cost: the experience lost and the level.
    bool tellCloneCost = false;
    // The station menu offers a resource exchange: each resource bought and
    // sold for Xarn at prices that depend on the standing with the station.
    bool resourceExchange = false;
    // A new captain's ship leaves the yard with every laser, missile and bomb
    // mount armed with the weapon chosen for its kind (the written rules arm
    // one of each), and a line after the choices says so.
    bool armEveryStartingMount = false;
    // A retreat before the fight is tried once per encounter: a failed one
    // starts the fight (in a ship battle the enemy acts first; from a
    // planet the fight simply begins).
    bool retreatOnce = false;
    // The nuclear waste a frigate may carry (a roll low..high; 0..0: none).
    int frigateWasteLow = 0;
    int frigateWasteHigh = 0;
    // The resources of a destroyed or surrendered ship's spoils, in percent
    // of what the written rules pay (its experience stays as it is).
    int shipLootPercent = 100;
    // A taken planet's spoils grow with what it defended itself with (its
    // defenses, shields and population): an undefended planet pays a small
    // share of what a fortress pays.
    bool spoilsByDefenses = false;

    // ---- Comforts: what the player is shown and asked ---------------------
    // One line of shields, armor, hull, Xarn, Draconic and rank above the
    // game menu, the station menu and every battle menu.
    bool statusLine = false;
    // Figures beside the new-game ship and weapon choices, the price beside
    // each row of the emporium's lists, and the shortfall named when the
    // player cannot pay.
    bool detailedLists = false;
    // One line for every purchase, installation, storage and repair, and a
    // second question before a bought ship is boarded or stored.
    bool confirmActions = false;
    // "7) Quit" asks first when the game has changed since the last save or
    // load.
    bool askBeforeQuit = false;
    // When the input ends during a game that has changed since the last save
    // or load, one line says that the game ended without saving.
    bool sayEndedUnsaved = false;
    // The station list starts with the stations the player has docked at,
    // each marked with what is stored there.
    bool visitedStationsFirst = false;
    // A planet or station list, once drawn, stays as it is (and is saved)
    // until the captain arrives somewhere; a trip cut short by a fight
    // puts its destination at the head of its list.
    bool keepDestinationLists = false;
    // Each entry of a destination list names its owner and the captain's
    // standing with it, and a planet's defenses or a station's prices;
    // a station never seen before is founded when it is listed, so the
    // list can tell.
    bool destinationDetails = false;
    // An owner the captain has not met yet (no standing with it) is named in
    // the destination lists and on the destination's screen, with the
    // standing "Unknown", instead of being an unknown owner.
    bool nameUnmetOwners = false;
    // The station storage can take an installed weapon off the ship into
    // storage.
    bool takeOffWeapons = false;
    // Boarding with "Transfer" asks for each weapon that fits the new hull
    // whether it moves; the others are stored.
    bool chooseTransferredWeapons = false;
    // The emporium's weapon lists show the class each weapon needs and mark
    // the ones the ship cannot mount.
    bool weaponClassInLists = false;
    // Detailed Ship Information counts each kind of mount as "Laser banks:
    // 1 of 2 in use.", gives a kind the ship has none of one line, and
    // pauses only after a weapon it shows (not after an empty mount).
    bool tidyShipWeapons = false;
    // Combat lines with the blanks the written texts lack, ships numbered
    // 1 to N as defenses are, a hit that destroys its target telling the
    // damage that was left to take instead of all it rolled, and a volley
    // that spills over from the shields or the armor telling what that
    // layer took.
    bool tidyCombatText = false;
    // A piercing hit tells its bonus as it lands: the bonus after the
    // shields is not announced against armor that is already gone (it is
    // taken back before the hull), and the spill-over from the armor tells
    // what reaches the hull once the bonus is taken back. Only the texts
    // differ: the points come out the same.
    bool piercingBonusAsItLands = false;
    // A weapon whose target is beyond its reach says so in one line (with
    // the distance and the reach), an attack that fired no weapon says that;
    // a volley that left no damage after the
    // lines of what it did (nothing reached, or all went by its damage
    // type) tells no "0.00 damage" hit; a hit that did no damage starts no
    // napalm burn and tells no piercing or pulse line of 0. Only the texts
    // differ: the rolls and the points come out the same.
    bool tellOutOfReach = false;
    // A weapon that cannot reach its target delivers nothing of its damage
    // type either: no nanites, no EM pulse, no napalm.
    bool unreachedWeaponsHaveNoEffect = false;
    // A planetary shield that regenerates, or comes back after a knock-out,
    // stops at its maximum strength.
    bool capPlanetShields = false;
    // When the captain's target has retreated or surrendered, a line says
    // so before he is asked for a new one.
    bool tellTargetLeft = false;
    // An enemy captain never bears the name of the captain, of a wingman or
    // of another ship of its fleet: the name is drawn again (a few times,
    // then a number sets it apart), so the combat lines say who hit whom.
    bool distinctCaptainNames = false;
    // Once a planet's people are wiped out, its shields rest: none
    // regenerates or comes back (with its line) at the upkeep of that turn.
    bool shieldsRestAfterWipeOut = false;
    // A bombing tells the people it killed as a whole number with its
    // thousands marked ("44,352,348"), not with two decimals.
    bool peopleInWholeNumbers = false;
    // Above the captain's battle menu in a ship battle, a short tactical
    // picture: each enemy ship and wingman with its distance from the
    // captain's ship and its points, and how many of the captain's weapons
    // are within their best range of it and of its weapons of the captain.
    bool tacticalPicture = false;
    // Each direction of the move menu says what moving the kilometers left
    // that way does to the distance to the target and to the weapons in
    // best range.
    bool moveEffectsShown = false;
    // The move menu does not use up the captain's turn: after reading it, or
    // after moving (once a turn), he still has his attack.
    bool moveKeepsAttack = false;
    // A distance typed at the move menu that is not a number prints message
    // 5 and the distance is asked again; a number beyond the engines keeps
    // its own line.
    bool moveDistanceNotANumberInvalid = false;
    // An interception is announced with the size of the fleet before the
    // target is chosen.
    bool announceInterception = false;
    // "3) Enemy Armament Information" before the fight lists the targeted
    // ship's weapons (what the written rules show is its status only).
    bool showEnemyArmament = false;
    // "h" or "?" at the game menu and the station menu prints a short help.
    bool helpScreen = false;
    // On a watched screen, a text line wider than the screen breaks at the
    // space before the word that would not fit instead of inside the word.
    bool breakLinesAtSpaces = false;
    // The reward table prints at once, and an encounter that gained nothing
    // says so in one line.
    bool fastRewardTable = false;
    // Each entry written to the game log puts a bare "0" or "1" line on the
    // screen (whether the log file was there before).
    bool logMarksOnScreen = true;
    // Saving and loading show each table's progress on one line that fits
    // 80 columns, instead of one dot per row.
    bool progressOnOneLine = false;


    // ---- The career's record and its end ---------------------------------
    // Ship Status offers the captain's record with the chart of the career.
    bool captainRecord = false;
    // A career that ends (no clone, or the captain retires) is written into
    // the hall of fame with a final account, and the start menu shows the
    // best captains.
    bool hallOfFame = false;

    // ---- Wingmen --------------------------------------------------------
    // The station's bar hires captains with their ships as wingmen (and
    // dismisses them), and the repair docks repair the wingmen's ships.
    bool hireWingmen = false;
    // Enemy ships and planetary defenses fire at any ship of the player's
    // side that is in the battle, not only at the player's.
    bool enemiesTargetWingmen = false;
    // Each wingman who comes through a battle the player won takes a share
    // of its spoils and gains its experience with levels.
    bool wingmenShareSpoils = false;
    // A wingman whose ship is destroyed is gone, with one line saying so.
    bool loseDestroyedWingmen = false;
    // The status line is followed by the wingmen's hull in short form.
    bool wingmenStatus = false;

    static Rules written() { return Rules{}; }
    static Rules careerRules() {
        Rules rules;
        rules.set = RuleSet::Career;
        rules.titleWord = "Career";
        rules.promoteOnLevel = true;
        rules.announceLevel = true;
        rules.encounterPercent = 30;
        rules.sayFailedRetreat = true;
        rules.sayRetreatWorked = true;
        rules.rechargeShields = true;
        rules.finishAllianceContracts = true;
        rules.contractRestWins = 5;
        rules.errandsFromElsewhere = true;
        rules.namedBountyTargets = true;
        rules.namedTargetPercent = 25;
        rules.bountyPaysExperience = true;
        rules.firstCompartmentPriced = true;
        rules.reaskInvalidEntry = true;
        rules.reaskAtGameAndBattleMenus = true;
        rules.spreadCancelGoesBack = true;
        rules.wholeNumberEntries = true;
        rules.tellCloneCost = true;
        rules.resourceExchange = true;
        rules.armEveryStartingMount = true;
        rules.retreatOnce = true;
        rules.frigateWasteLow = 3;
        rules.frigateWasteHigh = 8;
        rules.spoilsByDefenses = true;
        rules.shipLootPercent = 200;
        rules.statusLine = true;
        rules.detailedLists = true;
        rules.confirmActions = true;
        rules.askBeforeQuit = true;
        rules.sayEndedUnsaved = true;
        rules.visitedStationsFirst = true;
        rules.keepDestinationLists = true;
        rules.destinationDetails = true;
        rules.nameUnmetOwners = true;
        rules.takeOffWeapons = true;
        rules.chooseTransferredWeapons = true;
        rules.weaponClassInLists = true;
        rules.tidyShipWeapons = true;
        rules.tidyCombatText = true;
        rules.piercingBonusAsItLands = true;
        rules.tellOutOfReach = true;
        rules.unreachedWeaponsHaveNoEffect = true;
        rules.capPlanetShields = true;
        rules.tellTargetLeft = true;
        rules.peopleInWholeNumbers = true;
        rules.shieldsRestAfterWipeOut = true;
        rules.distinctCaptainNames = true;
        rules.tacticalPicture = true;
        rules.moveEffectsShown = true;
        rules.moveKeepsAttack = true;
        rules.moveDistanceNotANumberInvalid = true;
        rules.announceInterception = true;
        rules.showEnemyArmament = true;
        rules.helpScreen = true;
        rules.breakLinesAtSpaces = true;
        rules.fastRewardTable = true;
        rules.logMarksOnScreen = false;
        rules.progressOnOneLine = true;
        rules.captainRecord = true;
        rules.hallOfFame = true;
        rules.hireWingmen = true;
        rules.enemiesTargetWingmen = true;
        rules.wingmenShareSpoils = true;
        rules.loseDestroyedWingmen = true;
        rules.wingmenStatus = true;
        return rules;
    }
    static Rules of(RuleSet set) { return set == RuleSet::Career ? careerRules() : written(); }
};

}  // namespace vk
