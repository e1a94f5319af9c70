#pragma once
// What the game does at a file-size limit (ulimit -f).

namespace vk {

// By default the system ends a program whose write passes the limit
// (SIGXFSZ). After this call the signal is held back instead: such a write
// fails (EFBIG), so a save that meets the limit fails as a full disk does and
// the game goes on. Call it before any other thread starts.
void keepRunningAtTheFileSizeLimit();

// Whether a write met the file-size limit since the last call (the signal
// held back by keepRunningAtTheFileSizeLimit is then taken out of the way).
bool fileSizeLimitMet();

}  // namespace vk
