/*
 * Writes problem entries to a log file and folds repeated failures into a summary. recordBug fills
 * the four kept texts and hands the path to writeBugReport, which sets a full log aside, prints
 * the console mark and appends the entry. While gathering_ is above zero, recordBug also keeps a
 * list of causes; when the last Repeats is destroyed, endRepeats sends the causes that repeated
 * through the same writer.
 */
#include "data/ErrorLog.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>
#include <utility>

namespace vk {

namespace {

// Sets the log aside once it has reached the cap; false when it stays.
bool setAsideFullLog(const std::string& logPath) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(logPath, error);
    // A size that cannot be read counts as not full. A log of exactly 4,194,304 bytes is already
    // set aside.
    if (error || size < kLogCapBytes) return false;
    std::filesystem::rename(logPath, logPath + ".1", error);
    return !error;
}

}  // namespace

std::string withThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Working from the right keeps the places still to come unshifted: 1234567 gets a comma at 4,
    // then at 1, giving 1,234,567. The index is signed so that it can drop below zero and end the
    // loop.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

void ErrorLog::recordBug(std::string bugName, std::string bugDescription, std::string whereBugOccurred,
                         std::string timestamp, std::string logPath) {
    if (gathering_ > 0) {
        for (Cause& cause : causes_) {
            if (cause.bugName == bugName && cause.whereBugOccurred == whereBugOccurred) {
                ++cause.repeats;
                return;
            }
        }
        // The first occurrence is stored as copies, because the strings are moved into the kept
        // entry below, and it is still written at once.
        causes_.push_back({bugName, whereBugOccurred, bugDescription, timestamp, logPath, 0});
    }
    bugName_ = std::move(bugName);
    bugDescription_ = std::move(bugDescription);
    whereBugOccurred_ = std::move(whereBugOccurred);
    timestamp_ = std::move(timestamp);
    writeBugReport(logPath);
}

void ErrorLog::writeBugReport(const std::string& logPath) {
    bool exists = false;
    {
        // The inner block closes the probe before the rename, which some platforms refuse on an
        // open file.
        std::ifstream probe(logPath);
        exists = probe.is_open();
    }
    if (exists && setAsideFullLog(logPath)) exists = false;
    if (!showMarks_ || showMarks_()) console_ << (exists ? "1" : "0") << '\n';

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
    // Buffered text may reach the file only at close, so the stream is checked afterwards.
    if (file.fail()) ++unwritten_;
}

ErrorLog::Repeats::Repeats(ErrorLog& log, std::string noun) : log_(log) {
    // Only the outermost Repeats sets the noun and empties the list; a nested one just joins the
    // count.
    if (log_.gathering_++ == 0) {
        log_.repeatNoun_ = std::move(noun);
        log_.causes_.clear();
    }
}

ErrorLog::Repeats::~Repeats() {
    if (--log_.gathering_ == 0) log_.endRepeats();
}

void ErrorLog::endRepeats() {
    std::vector<Cause> causes = std::move(causes_);
    causes_.clear();
    for (Cause& cause : causes) {
        if (cause.repeats == 0) continue;
        bugName_ = std::move(cause.bugName);
        // "rows" counts many; one is "row".
        std::string noun = repeatNoun_;
        if (cause.repeats == 1 && !noun.empty() && noun.back() == 's') noun.pop_back();
        bugDescription_ = cause.bugDescription + " ... and " + withThousands(cause.repeats) + " more " + noun +
                          " like it";
        whereBugOccurred_ = std::move(cause.whereBugOccurred);
        timestamp_ = std::move(cause.timestamp);
        writeBugReport(cause.logPath);
    }
}

}  // namespace vk
