// libFuzzer entry: one whole game session per input, under the written
// rules, or under the career rules when VK_FUZZ_RULES=career.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzSession.h"

namespace {

vk::Rules fuzzRules() {
    const char* rules = std::getenv("VK_FUZZ_RULES");
    return rules != nullptr && std::strcmp(rules, "career") == 0 ? vk::Rules::careerRules() : vk::Rules::written();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vk::Rules rules = fuzzRules();
    if (size > 4096) return -1;
    std::string input(reinterpret_cast<const char*>(data), size);
    vk::fuzz::SessionResult result = vk::fuzz::runSession(input, 1, VK_CONTENT_DB, rules);
    if (result.status != 0 || result.outputRunaway || result.reads > static_cast<long>(size) + 1) __builtin_trap();
    return 0;
}
