#pragma once
// The E-Med Facility, where clones are bought, and the revival of the
// captain in a stored clone after the ship was destroyed.
namespace vk {

struct Game;
struct Station;

// The facility menu: the clone kind chosen (1..3), or 0 to go back.
int cloneFacilityMenu(Game& game);

// The facility: its menu, then the purchase of the chosen clone.
void cloneFacility(Game& game, Station& station);

// After a battle that used a clone: the captain wakes at the station where
// the clone was kept, aboard the recovered ship restored to full points with
// every battle condition cleared.
void cloneRevival(Game& game);

}  // namespace vk
