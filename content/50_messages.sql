-- Numbered console texts. Each is printed on a line of its own; some are
-- printed in more than one place, so each text is worded to fit all of them.
INSERT INTO Msg_Data (ID, Message) VALUES
-- Menus and general answers.
(1,  'Make your selection:'),
(5,  'That is not a valid option.'),
(3,  'Choose your starting ship:'),
(4,  'Choose your starting laser:'),
(10, 'Choose your starting missile:'),
(11, 'Choose your starting bomb:'),
(12, 'That choice cannot be carried out.'),
(13, 'Your ship''s class cannot mount this weapon, so it has been placed in station storage.'),
-- Departure: message 14, the station name, ".  ", message 15.
(14, 'Docking clamps released. You leave '),
(15, 'Good hunting, Captain.'),
-- Station storage.
(16, 'All of your storage compartments at this station are in use.'),
(17, 'Your storage at this station has been expanded.'),
(18, 'Your compartment order is closed.'),
(19, 'Without enough space the purchase cannot be stored, so it has been refunded.'),
(20, 'Your cargohold space at this station is full.'),
-- Missions.
(21, 'You are already undertaking a mission with that name.'),
-- Battle.
(26, 'Select your target:'),
(27, 'There are no weapons aboard that can be placed in a spread.'),
(29, 'Request cancelled.'),
-- Manoeuvring.
(36, 'How many kilometers?'),
(37, 'Engines engaged.'),
(38, 'The engines cannot cover that distance. Choose again.'),
(39, 'Returning to battle stations.'),
(40, 'The engines are spent and must recharge.'),
(41, 'Engines recharged.'),
-- An enemy names its price.
(1000, '"Your life has a price, Captain, and we are willing to name it."'),
-- Talk, repairs, missions, saves and fire control.
(2000, 'No answer comes. The channel stays silent.'),
(2001, 'Nothing more can be arranged here for now.'),
(2002, 'Incoming transmission from the enemy vessel!'),
(2003, 'The transmission has ended.'),
(2004, 'The other side ignores your signal.'),
(2005, '"Cut your engines, drop your shields and prepare to be boarded. Those are our terms."'),
(2006, 'A broken transmission comes through: "...reactor failing... we yield... hold your fire..."'),
(2007, 'The enemy has fled the battle.'),
(2008, 'The enemy has surrendered.'),
(2009, 'Welcome to the repair docks. Our crews restore armor and hull; what you pay depends on your standing with the owners of this station.'),
(2010, 'Your armor is already at full strength.'),
(2011, 'Your hull is already at full integrity.'),
(2012, 'Both armor and hull must be damaged for a full repair.'),
(2013, 'The delivery has been weighed and accepted. Payment is on its way.'),
(2014, 'You do not hold the resources this contract asks for.'),
(2015, 'Kill confirmed. The bounty has been paid into your account.'),
(2016, 'No kill of the bounty''s target has been confirmed yet.'),
(2017, 'No saved captain was found. Start a new game first.'),
(2018, 'The save file could not be opened or read. The details were written to VK_Log.txt.'),
(2019, 'That weapon spread is empty or does not exist.'),
(2020, 'No weapon spreads are available on this ship.'),
(2021, 'There are no bombs in your holds to drop.'),
(2022, 'Bombs cannot be fired as a weapon system.'),
(2023, 'You have no weapons ready to fire.'),
(2024, 'You do not have enough resources to pay for the repair.');

-- Greetings, printed when a ship or a planet is hailed. The band is the
-- player's standing with the other side; after a greeting that is not
-- answered, message 2000 follows. Before a fight the encounter then ends; in
-- the bombing menu the fight goes on, so the text says neither.
INSERT INTO Msg_Data (ID, Message) VALUES
-- Friendly, answered.
(47, 'The channel opens at once. "Good to hear a friendly voice out here, Captain. Go ahead."'),
(48, '"We read you clearly, Captain. Our channel is yours."'),
(49, 'A tired officer appears on screen and salutes. "Friends are scarce in this sector. What can we do for you?"'),
(50, '"Transponder confirmed. Welcome, Captain. Speak freely."'),
-- Friendly, not answered.
(57, 'Your hail is logged by their relay, but no one comes to the channel.'),
(58, 'Only an automated reply comes back: all hands are at their stations.'),
(59, 'Their comms officer flashes a friendly greeting, then the channel drowns in static.'),
(60, 'A burst of interference swallows your hail. They blink their running lights and stay silent.'),
-- Neutral, answered.
(67, '"This is a closed channel. State your business and keep it short."'),
(68, 'A wary face fills the screen. "We are listening, stranger. Make it worth our time."'),
(69, '"You have our attention. Keep your weapons cold while we talk."'),
(70, '"Unregistered vessel, we hear you. What do you want?"'),
-- Neutral, not answered.
(77, 'Your hail goes unanswered. Their transponder simply blinks on.'),
(78, 'They acknowledge the signal with a single tone and nothing else.'),
(79, 'The channel opens for a moment, someone laughs, and it closes again.'),
(80, 'No reply. Whoever they are, they have nothing to say to you.'),
-- Hostile, answered.
(87, '"You have some nerve opening a channel to us. Speak before we lose patience."'),
(88, 'A scarred officer sneers at you. "Talk fast. Our gunners are bored."'),
(89, '"We know your ship and we know your kind. Say what you came to say."'),
(90, '"Alliance filth on our frequency. Very well, we will hear your last words."'),
-- Hostile, not answered.
(97, 'Your hail is met with a wall of jamming.'),
(98, 'The only reply is your own hail, played back to you with laughter.'),
(99, 'They cut the channel before you finish speaking.'),
(100, 'Silence. Their sensors sweep your hull once, then turn away.');

-- A planet's replies to the options of the hail menu, by option, band and
-- outcome.
INSERT INTO Msg_Data (ID, Message) VALUES
-- "Ask for Information", friendly: granted, refused.
(107, '"Of course, Captain. Our survey office is sending you everything we have on this system."'),
(108, '"Our archives are open to friends. Star charts and patrol logs are on their way."'),
(109, '"Here is what our listening posts have heard this cycle. Use it well."'),
(117, '"Apologies, Captain. Our archives are sealed by order of the governor."'),
(118, '"We would help if we could, but our records were lost in the last raid."'),
-- "Ask for Information", neutral.
(127, '"Fine. Public charts only, and you did not get them from us."'),
(128, '"Take the trade-lane bulletins. Anything more costs money."'),
(137, '"We do not share our records with strangers."'),
(138, '"Information is not free out here. Move along."'),
(139, '"Our data banks are none of your business."'),
-- "Ask for Information", hostile.
(147, '"Take your charts and choke on them. Then leave our sky."'),
(148, '"Here. Now you know exactly how many guns are pointed at you."'),
(157, '"We tell our enemies nothing."'),
(158, '"The only thing we will send you is a warhead."'),
(159, '"Ask again and we open fire."'),
-- "Check for enemies in the area", friendly.
(167, '"Our sensor net shows raider traffic along the outer lanes. Keep your shields up."'),
(168, '"Two unmarked contacts passed through this morning, heading rimward. Nothing else nearby."'),
(169, '"Our patrols report the lanes quiet for now. That never lasts."'),
(177, '"Our sensor grid is down for repairs. We are as blind as you are."'),
(178, '"Sorry, Captain, the patrol reports are sealed above your clearance."'),
-- "Check for enemies in the area", neutral.
(187, '"Pirates have been hitting convoys near the gas giants. That is all we know."'),
(188, '"We saw warships passing at long range. Whose, we could not tell."'),
(197, '"Who flies where is not our concern, and not yours either."'),
(198, '"We keep our sensor logs to ourselves."'),
(199, '"Count the enemies yourself."'),
-- "Check for enemies in the area", hostile.
(207, '"Enemies? Look at your scope. You are surrounded by them."'),
(208, '"Our fleet is on its way. Count those contacts while you still can."'),
(217, '"The only enemy here is you."'),
(218, '"Find out for yourself when they arrive."'),
(219, '"We will not help you hide from anyone."'),
-- "Demand surrender", friendly: yielded, refused.
(227, '"If the Captain insists... we lower our shields. Please spare our people."'),
(228, '"We never thought friends would ask this of us. Very well, we yield."'),
(229, '"Our governor has agreed to your terms. The planet is yours."'),
(237, '"Friend or not, this world will not bow to you."'),
(238, '"You must be joking, Captain. Our answer is no."'),
-- "Demand surrender", neutral.
(247, '"We have no wish to die for a quarrel that is not ours. We surrender."'),
(248, '"Our council has voted. We will not resist you."'),
(257, '"Surrender? Come and take us if you can."'),
(258, '"Our defense grid says otherwise."'),
(259, '"We did not survive this long by giving up."'),
-- "Demand surrender", hostile.
(267, '"Curse you... Our shields are down. We yield."'),
(268, '"You have won this day. The planet surrenders."'),
(277, '"Never! Every gun on this world is aimed at you."'),
(278, '"We would rather burn than kneel."'),
(279, '"Your demand is noted and refused. Prepare yourself."'),
-- "Nothing": farewells, friendly.
(347, '"Safe travels, Captain. Our orbit is always open to you."'),
(348, '"Understood. Fly safe out there."'),
(349, '"Come back when you need supplies. You are welcome here."'),
(350, '"Then we will not keep you. Good hunting."'),
(351, '"Channel closing. Our blessings go with you."'),
-- Farewells, neutral.
(367, '"Then stop wasting our time."'),
(368, '"Fine. Keep your distance as you leave."'),
(369, '"Nothing? Then move along."'),
(370, '"Channel closed. Do not come back without a reason."'),
(371, '"As you wish. Our guns will watch you go."'),
-- Farewells, hostile.
(397, '"Run while you can, coward."'),
(398, '"Leave our sky, or next time we shoot first."'),
(399, '"Nothing to say? Then get out of our sight."'),
(400, '"Go. We will remember your ship."'),
(401, '"Crawl back to your masters."');
