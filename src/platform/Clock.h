#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace vk {

// Calendar time, injected so the seed and the log's timestamps can be fixed.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t now() = 0;
};

class SystemClock final : public Clock {
public:
    std::time_t now() override { return std::time(nullptr); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::time_t at) : at_(at) {}
    std::time_t now() override { return at_; }

private:
    std::time_t at_;
};

}  // namespace vk
