/*
 * Answers each of three station services with a notice through out(game), then returns without
 * reading input or changing the player.
 */
#include "station/ComingServices.h"

#include "shell/Game.h"
#include "station/StationText.h"

namespace vk {

void bountyOffice(Game& game) { out(game) << "The Bounty Office is not built yet.\n"; }

void fieldOffice(Game& game) { out(game) << "The Earth Alliance Field Office is not built yet.\n"; }

void weaponSpreadSystem(Game& game) { out(game) << "The weapon spread system is not built yet.\n"; }

}  // namespace vk
