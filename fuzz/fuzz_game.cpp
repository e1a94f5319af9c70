// libFuzzer entry: one whole game session per input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A return of -1 keeps the oversized input out of libFuzzer's corpus.
    if (size > 4096) return -1;
    std::string input(reinterpret_cast<const char*>(data), size);
    vk::fuzz::SessionResult result = vk::fuzz::runSession(input, 1, VK_CONTENT_DB);
    // An input of 10 bytes allows 11 reads; a twelfth counts as a failure.
    if (result.status != 0 || result.outputRunaway || result.reads > static_cast<long>(size) + 1) __builtin_trap();
    return 0;
}
