#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace vk {

// Where players are asked to send the log; printed at the end of every log
// entry after the first.
inline constexpr const char* kBugTrackerAddress = "https://bugs.example.org/varkanthorium";

// The size past which the log file is set aside: it is renamed to the same
// name with ".1" added (replacing an older one) and a new log begins, so the
// two files together never hold much more than twice this.
inline constexpr std::uintmax_t kLogCapBytes = 4u * 1024u * 1024u;

// Keeps the last problem entry of the data layer and appends each entry to
// the log file. The four texts persist until the next entry replaces them.
class ErrorLog {
public:
    // `console` receives the one "0"/"1" line printed before each entry.
    explicit ErrorLog(std::ostream& console) : console_(console) {}

    // Stores the first four texts as the kept entry, then writes it to
    // `logPath` -- unless repeats are being gathered (see Repeats) and an
    // entry of the same name and place was already written: then it is only
    // counted.
    void recordBug(std::string bugName, std::string bugDescription, std::string whereBugOccurred,
                   std::string timestamp, std::string logPath);

    // Appends the kept entry to the file at `logPath`. The console first gets
    // "1" when the file exists, "0" when it does not. A new file gets the
    // entry alone; an existing one gets two "/" separator lines before it and
    // the bug tracker line after it. A file that has reached kLogCapBytes is
    // set aside first (see there). A file that cannot be opened loses the
    // entry silently.
    void writeBugReport(const std::string& logPath);

    std::string bugName() const { return bugName_; }
    std::string bugDescription() const { return bugDescription_; }
    std::string whereBugOccurred() const { return whereBugOccurred_; }
    std::string timestamp() const { return timestamp_; }

    // Entries that could not be written to their file (it could not be
    // opened, or a write failed), over the whole run.
    int unwrittenEntries() const { return unwritten_; }

    // Whether the "0"/"1" line goes to the console; asked before each entry.
    // Without a rule it always does.
    void showMarksWhen(std::function<bool()> rule) { showMarks_ = std::move(rule); }

    // While one of these exists, one failure cause -- the same bug name at
    // the same place -- is written once: its repeats are counted, and when
    // the last Repeats ends, each cause that repeated gets one more entry,
    // its first description followed by " ... and 599,999 more <noun> like
    // it". A load of a save with many bad rows thus writes a few entries.
    class Repeats {
    public:
        Repeats(ErrorLog& log, std::string noun);
        ~Repeats();
        Repeats(const Repeats&) = delete;
        Repeats& operator=(const Repeats&) = delete;

    private:
        ErrorLog& log_;
    };

private:
    struct Cause {
        std::string bugName;
        std::string whereBugOccurred;
        std::string bugDescription;  // of the first entry
        std::string timestamp;
        std::string logPath;
        std::uint64_t repeats = 0;
    };
    void endRepeats();

    std::ostream& console_;
    std::string bugName_;
    std::string bugDescription_;
    std::string whereBugOccurred_;
    std::string timestamp_;
    int unwritten_ = 0;
    std::function<bool()> showMarks_;
    int gathering_ = 0;  // Repeats alive
    std::string repeatNoun_;
    std::vector<Cause> causes_;
};

// 599999 as "599,999".
std::string withThousands(std::uint64_t number);

}  // namespace vk
