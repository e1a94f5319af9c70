#pragma once
// Drives the whole game from the start menu with arbitrary input until the
// input ends. Shared by the fuzz round of the test suite and the libFuzzer
// target of `make fuzz`.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/Rules.h"

namespace vk::fuzz {

struct SessionResult {
    int status = -1;
    long reads = 0;
    std::size_t outputBytes = 0;
    bool outputRunaway = false;  // printed far more than its reads explain
};

// Runs one session in a fresh scratch folder holding a copy of `contentDb`
// (and of `saveFile` as its save, when one is named), a new game taking
// `rules`.
SessionResult runSession(const std::string& input, std::uint32_t seed, const std::string& contentDb,
                         Rules rules = Rules::written(), const std::string& saveFile = "");

// Random player input of up to `maxBytes` bytes: menu numbers, letters,
// signs, long and blank lines, binary bytes and numbers beyond 32 bits.
std::string makeInput(std::uint32_t seed, std::size_t maxBytes);

}  // namespace vk::fuzz
