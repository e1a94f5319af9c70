/*
 * Sends population changes through applyOp; neither adjuster looks at the other's value.
 */
#include "model/World.h"

#include "model/Adjust.h"

namespace vk {

void Planet::adjustCurrentPop(std::int64_t amount, Op op) {
    applyOp(Current_Pop, amount, op);
}

void Planet::adjustMaxPop(std::int64_t amount, Op op) { applyOp(Max_Pop, amount, op); }

}  // namespace vk
