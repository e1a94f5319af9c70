#pragma once
#include <cstdint>
#include <vector>

namespace vk {

// Source of the game's random numbers, each in 0..kMax. Every roll of the
// game goes through one object of this kind; take one roll per statement.
class Random {
public:
    static constexpr int kMax = 32767;
    virtual ~Random() = default;
    virtual int next() = 0;
    // 1..n: the next number modulo n, plus 1.
    int roll(int n) { return next() % n + 1; }
    // a..b: the next number modulo (b - a + 1), plus a.
    int between(int a, int b) { return next() % (b - a + 1) + a; }
};

// The classic 15-bit linear congruential generator.
class LcgRandom final : public Random {
public:
    explicit LcgRandom(std::uint32_t seed = 1) : state_(seed) {}
    void seed(std::uint32_t seed) { state_ = seed; }
    int next() override {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t state_;
};

// Replays a fixed list of numbers, then repeats it from the start. Tests use
// it to force each roll; `drawn` tells how many numbers were taken.
class ScriptedRandom final : public Random {
public:
    explicit ScriptedRandom(std::vector<int> numbers) : numbers_(std::move(numbers)) {
        if (numbers_.empty()) numbers_.push_back(0);
    }
    int next() override {
        int value = numbers_[position_ % numbers_.size()];
        ++position_;
        return value;
    }
    std::size_t drawn() const { return position_; }

private:
    std::vector<int> numbers_;
    std::size_t position_ = 0;
};

}  // namespace vk
