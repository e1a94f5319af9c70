#pragma once
#include <iosfwd>
#include <string>

namespace vk {

// Where players are asked to send the log; printed at the end of every log
// entry after the first.
inline constexpr const char* kBugTrackerAddress = "https://bugs.example.org/varkanthorium";

// Keeps the last problem entry of the data layer and appends each entry to
// the log file. The four texts persist until the next entry replaces them.
class ErrorLog {
public:
    // `console` receives the one "0"/"1" line printed before each entry.
    explicit ErrorLog(std::ostream& console) : console_(console) {}

    // Stores the first four texts as the kept entry, then writes it to `logPath`.
    void recordBug(std::string bugName, std::string bugDescription, std::string whereBugOccurred,
                   std::string timestamp, std::string logPath);

    // Appends the kept entry to the file at `logPath`. The console first gets
    // "1" when the file exists, "0" when it does not. A new file gets the
    // entry alone; an existing one gets two "/" separator lines before it and
    // the bug tracker line after it. A file that cannot be opened loses the
    // entry silently.
    void writeBugReport(const std::string& logPath);

    std::string bugName() const { return bugName_; }
    std::string bugDescription() const { return bugDescription_; }
    std::string whereBugOccurred() const { return whereBugOccurred_; }
    std::string timestamp() const { return timestamp_; }

    // Entries that could not be written to their file (it could not be
    // opened, or a write failed), over the whole run.
    int unwrittenEntries() const { return unwritten_; }

private:
    std::ostream& console_;
    std::string bugName_;
    std::string bugDescription_;
    std::string whereBugOccurred_;
    std::string timestamp_;
    int unwritten_ = 0;
};

}  // namespace vk
