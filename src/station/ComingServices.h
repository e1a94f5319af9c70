#pragma once
// Station services that are still to come: the Bounty Office, the Earth
// Alliance Field Office and the weapon spread system. Each prints one line
// saying so; the real services replace these three functions.
namespace vk {

struct Game;

void bountyOffice(Game& game);
void fieldOffice(Game& game);
void weaponSpreadSystem(Game& game);

}  // namespace vk
