/*
 * Keeps the latest problem entry in memory and writes it to a text log: recordBug replaces the
 * four members that writeBugReport prints, so calling the latter alone writes the kept entry
 * again.
 */
#include "data/ErrorLog.h"

#include <fstream>
#include <ostream>
#include <utility>

namespace vk {

void ErrorLog::recordBug(std::string bugName, std::string bugDescription, std::string whereBugOccurred,
                         std::string timestamp, std::string logPath) {
    bugName_ = std::move(bugName);
    bugDescription_ = std::move(bugDescription);
    whereBugOccurred_ = std::move(whereBugOccurred);
    timestamp_ = std::move(timestamp);
    writeBugReport(logPath);
}

void ErrorLog::writeBugReport(const std::string& logPath) {
    bool exists = false;
    {
        // Must run before the output stream below, which creates a missing file; the block closes
        // the probe first.
        std::ifstream probe(logPath);
        exists = probe.is_open();
    }
    console_ << (exists ? "1" : "0") << '\n';

    std::ofstream file(logPath, exists ? std::ios::app : std::ios::out);
    if (!file.is_open()) {
        ++unwritten_;
        return;
    }
    if (exists) file << "/\n" << "/\n" << '\n';
    file << "Bug Name: " << bugName_ << '\n' << '\n';
    file << "Bug Description: " << bugDescription_ << '\n' << '\n';
    file << "Where Bug Occurred: " << whereBugOccurred_ << '\n' << '\n';
    file << "Timestamp: " << timestamp_ << '\n' << '\n';
    if (exists) file << "Please report this bug at: " << kBugTrackerAddress << "!" << '\n' << '\n';
    file.close();
    // Closing flushes buffered text, so a failed write may only show now; a failed open has
    // already returned, so one entry counts at most once.
    if (file.fail()) ++unwritten_;
}

}  // namespace vk
