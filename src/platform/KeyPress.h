#pragma once
#include <functional>
#include <string>

namespace vk {

// Gives the next byte typed on the keyboard (0..255), waiting at most
// `timeoutMs` milliseconds (a negative timeout waits as long as it takes);
// -1 when nothing came in time or the input is closed.
using NextKeyByte = std::function<int(int timeoutMs)>;

// How long the rest of one key press may take to arrive after its first
// byte. A terminal sends all bytes of a key together, so this only has to
// tell a lone Escape key from the start of an escape sequence.
inline constexpr int kKeyPressRestMs = 50;

// Reads the bytes of one key press: an ASCII key, an escape sequence (arrow,
// function and editing keys: CSI "ESC [ ... final", SS3 "ESC O x", and
// Alt+key "ESC x") or one UTF-8 character of up to four bytes. The first byte
// waits as long as it takes; the rest must follow within kKeyPressRestMs.
// Returns what was read; empty when the input is closed.
std::string readKeyPress(const NextKeyByte& next);

}  // namespace vk
