#pragma once
// The tactical picture of a ship battle: where the ships stand from the
// captain's ship and which weapons are within their best range, read with
// the damage rules' own range rule (rangeFit), so that the picture says
// what a volley will do.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace vk {

struct Ship;

// The weapons of a ship that fire at ships, by kind in this order.
inline constexpr std::size_t kShipWeaponKinds = 4;  // lasers, missiles, railguns, heavy weapons

// How many of a ship's armed mounts of each kind there are, and how many of
// them are within their best range of a ship at a distance.
struct BestRange {
    std::array<int, kShipWeaponKinds> best{};
    std::array<int, kShipWeaponKinds> armed{};
    int bestTotal() const;
    int armedTotal() const;
};

// The shooter's weapons against a ship `distance` km away.
BestRange bestRangeAt(const Ship& shooter, float distance);

// One ship of the picture: an enemy (numbered as the target question
// numbers it) or a wingman.
struct PictureShip {
    const Ship* ship = nullptr;
    int number = 0;       // the enemy's target number, 1..N
    bool aimed = false;   // the captain's current target
    bool wingman = false;
};

// The rows the picture may take: an 80x24 screen less the status line, the
// wingmen's line and the battle menu with its prompt.
inline constexpr std::size_t kPictureRows = 15;

// The picture's lines, none wider than `width`, at most `rows` of them for
// a fleet of four and three wingmen: a heading; per enemy its name,
// distance and points, then the captain's weapons in best range of it and
// its weapons in best range of the captain (on two lines where the rows
// allow, else on one); per wingman its distance and points. Words give way
// to letters and short numbers where a line would not fit, and a name is
// cut last.
std::vector<std::string> tacticalPicture(const Ship& captain, const std::vector<PictureShip>& ships,
                                         std::size_t width = 80, std::size_t rows = kPictureRows);

}  // namespace vk
