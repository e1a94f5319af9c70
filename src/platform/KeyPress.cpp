#include "platform/KeyPress.h"

namespace vk {

namespace {

constexpr int kEscape = 0x1b;
// The longest escape sequence a key sends is far shorter; the limit only
// keeps a stream of parameter bytes from being read as one endless key.
constexpr std::size_t kLongestSequence = 32;

// Bytes that follow the first byte of a UTF-8 character of this lead byte.
int continuationBytes(int lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

// Appends the next byte of the same key press; false when none came in time.
bool takeRest(const NextKeyByte& next, std::string& key, int& byte) {
    byte = next(kKeyPressRestMs);
    if (byte < 0) return false;
    key += static_cast<char>(byte);
    return true;
}

// After "ESC [": parameter and intermediate bytes up to the final byte.
void readControlSequence(const NextKeyByte& next, std::string& key) {
    int byte = 0;
    while (key.size() < kLongestSequence && takeRest(next, key, byte)) {
        if (byte >= 0x40 && byte <= 0x7E) return;  // the final byte
        if (byte < 0x20 || byte > 0x3F) return;    // not part of a sequence
    }
}

void readCharacterRest(const NextKeyByte& next, std::string& key, int lead) {
    int byte = 0;
    for (int rest = continuationBytes(lead); rest > 0; --rest) {
        if (!takeRest(next, key, byte) || (byte & 0xC0) != 0x80) return;
    }
}

// After ESC: a control sequence, an SS3 key, Alt with a key (which may be
// an escape sequence itself), or nothing for the Escape key alone.
void readEscapeRest(const NextKeyByte& next, std::string& key, bool altAllowed) {
    int byte = 0;
    if (!takeRest(next, key, byte)) return;
    if (byte == '[') {
        readControlSequence(next, key);
    } else if (byte == 'O') {
        takeRest(next, key, byte);
    } else if (byte == kEscape && altAllowed) {
        readEscapeRest(next, key, false);
    } else {
        readCharacterRest(next, key, byte);
    }
}

}  // namespace

std::string readKeyPress(const NextKeyByte& next) {
    std::string key;
    const int first = next(-1);
    if (first < 0) return key;
    key += static_cast<char>(first);
    if (first == kEscape) readEscapeRest(next, key, true);
    else readCharacterRest(next, key, first);
    return key;
}

}  // namespace vk
