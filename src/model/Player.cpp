#include "model/Player.h"

#include "model/Adjust.h"
#include "model/Saturating.h"

namespace vk {

std::int32_t cexpThreshold(std::int32_t level) {
    // Kept in exactly this order: the rounding of 2.3 makes some levels come
    // out one below 4600 x L.
    if (level <= 0) return 0;
    const double L = static_cast<double>(level);
    const double numerator = ((L * 1250.0) * 1000000.0) * L;
    const double denominator = (((L * 1250.0) * 1000.0) * 0.5) / 2.3;
    // Far above any level a game reaches, the threshold holds at the
    // largest counter value.
    return saturatingCast<std::int32_t>(numerator / denominator);
}

void Player::adjustPlanetsDestroyed(std::int32_t amount, Op op) {
    applyOp(Planets_Destroyed, amount, op);
}
void Player::adjustFKills(std::int32_t amount, Op op) { applyOp(FKills, amount, op); }
void Player::adjustDKills(std::int32_t amount, Op op) { applyOp(DKills, amount, op); }
void Player::adjustCKills(std::int32_t amount, Op op) { applyOp(CKills, amount, op); }
void Player::adjustBCKills(std::int32_t amount, Op op) { applyOp(BCKills, amount, op); }
void Player::adjustBKills(std::int32_t amount, Op op) { applyOp(BKills, amount, op); }
void Player::adjustMKills(std::int32_t amount, Op op) { applyOp(MKills, amount, op); }
void Player::adjustTKills(std::int32_t amount, Op op) { applyOp(TKills, amount, op); }

bool Player::levelStep() {
    if (CEXP < CEXPTNL) return false;
    CEXPLvl = saturatingAdd(CEXPLvl, 1);
    CEXPTNL = cexpThreshold(CEXPLvl);
    return true;
}

bool Player::levelLossStep() {
    if (CEXPLvl <= 0) return false;
    const std::int32_t below = cexpThreshold(CEXPLvl - 1);
    if (CEXP >= below) return false;
    --CEXPLvl;
    CEXPTNL = below;
    return true;
}

void Player::adjustCEXP(std::int32_t amount, Op op) {
    applyOp(CEXP, amount, op);
    // Only experience gained can raise a level: a loss (the clone's), a
    // A set or an empty gain leaves the level where it is.
    if (op == Op::Add && amount > 0) levelStep();
}

}  // namespace vk
