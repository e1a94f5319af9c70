#pragma once
// Station storage: slots (inventory units) holding one kind of thing each,
// and cargohold space in cm³. Purchases that are not installed are stored
// here; when the station has no room the player may buy more, and a purchase
// that still cannot be stored is refunded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/StationInventoryItem.h"
#include "model/StorageRules.h"
#include "station/Purchase.h"

namespace vk {

struct Game;
struct Station;

inline constexpr int kSlotPriceXarn = 150;  // times the slots the station already has
inline constexpr int kSpaceUnitSize = 500;  // cm³
inline constexpr int kSpaceUnitPriceXarn = 100;

// What became of a thing offered to the station's storage.
enum class StoreResult {
    Stored,   // it is in a slot
    NoSlot,   // no free slot, and the player bought none
    NoSpace,  // not enough space, and the player bought none
};

// Stores one unit of (`id`, `type`) in the station's first free slot, in
// `condition` (a ship's points; empty for a new hull and anything else).
// Each thing stored takes a slot of its own. When there is no free slot or
// not enough space left for it, the slot and space dialogs are offered
// first; the limits of 50 slots and of the space bought hold for everything
// stored. Nothing is refunded here.
StoreResult storeWithRoom(Game& game, Station& station, std::int32_t id, std::string_view type,
                          const StoredCondition& condition = {});

// Stores one unit of the purchase, offering slots or space first when
// needed. Returns false when the player declined and the purchase was
// refunded (message 18 for slots, 19 for space).
bool storeAtStation(Game& game, Station& station, const Purchase& purchase);

// Puts one unit of (`id`, `type`) in `condition` into slot k, whatever it
// held; the space used is recomputed. A position outside the inventory
// changes nothing.
void putInSlot(Station& station, std::size_t k, std::int32_t id, std::string_view type,
               const StoredCondition& condition = {});

// One unit of slot k leaves storage to be used by the player; a slot that
// held one unit becomes a free slot again (the compartment stays bought). A
// position outside the inventory changes nothing.
void releaseOneUnit(Station& station, std::size_t k);

// The slot dialog: returns the number of slots bought (0 or more) after
// taking their price from the player. 0 leaves it without buying; a negative
// or non-numeric entry prints message 5 and asks again. A station that
// already has the 50 slots says so and sells none.
int slotDialog(Game& game, int slotsNow);

// Answers of the space dialog other than a number of units bought.
inline constexpr int kWantsMoreSlots = -1;
inline constexpr int kDeclinedSpace = -2;

// The space dialog: returns the units of 500 cm³ bought (0 or more) after
// taking their price, or kWantsMoreSlots / kDeclinedSpace. 0 leaves it
// without buying; a negative or non-numeric entry prints message 5 and asks
// again; at its question about more compartments 0 counts as "2) No".
int spaceDialog(Game& game, float used, float maximum, float needed, int slots);

// Buys the missing space (or more slots): true when something was bought.
bool spacePurchase(Game& game, Station& station, float needed);

}  // namespace vk
