#pragma once
// The information screens: a read-only view of the captain, the ship and its
// weapons, the relations, the missions and the items stored at stations.
namespace vk {

struct Game;

// Shows the information menu and the screen of each choice until the player
// leaves with 9. Changes nothing.
void informationDatabase(Game& game);

}  // namespace vk
