#pragma once
// Talking in battle: the player's hails of ships and planets, the replies of
// the other side, and the dialogs an enemy ship opens from its decision step.
#include <array>
#include <string>

namespace vk {

struct Battle;
struct Game;
struct Player;

// Prints catalog message `number` on a line of its own.
void sayMessage(Game& game, int number);

// The three bands of an affinity that the replies are chosen by. The values
// 25 and -22 lie between the written bands and count as neutral.
enum class AffinityBand { Friendly, Neutral, Hostile };
AffinityBand affinityBand(int affinity);

// Prints the other side's greeting; true when it answers (179 of 300).
bool hailGreeting(Game& game, int affinity);
// The hail menu: 1..5; lines 2 and 3 only at affinity above 77 / below -73.
int hailMenu(Game& game, int affinity);
// A planet's reply to option 1, 2, 3 or 5; true when the request succeeds.
bool planetReply(Game& game, int affinity, int option);

// "1) Hail the ship" of the ship battle's pre-battle menu.
void hailShip(Battle& fight, Player& player, const std::string& race, const std::string& affiliation);
// "1) Hail the planet" of the planet battle.
void hailPlanet(Battle& fight, Player& player, const std::string& race, const std::string& affiliation);

// The enemy's demand of surrender: true when the player answers the hail.
bool hailAnswerDialog(Game& game);
// The enemy's terms: true when the player accepts them (2); any entry
// other than 1 or 2 prints message 5 and refuses.
bool termsDialog(Game& game);
// The enemy's own surrender offer: true when the player demands boarding.
bool surrenderOfferDialog(Game& game);
// Shows the ransom (nine amounts in the order of the resources); true = pay
// ("y" or "Y"). "n" or "N" refuses; any other answer prints message 5 and
// refuses.
bool ransomDialog(Game& game, const std::array<int, 9>& amounts);

}  // namespace vk
