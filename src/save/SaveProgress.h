#pragma once
// The dots that follow a table's progress text while it is saved or loaded.
#include <cstddef>
#include <ostream>
#include <string_view>

#include "game/Rules.h"

namespace vk {

// The widest a progress line may be: it ends before the 80th column, so it
// never wraps on a screen of 80 columns.
inline constexpr std::size_t kProgressLineWidth = 79;

// One dot per row, as the written rules have it; where the rules keep the
// progress on one line, at most as many dots as fit beside the table's text
// and its closing word, spread evenly over the rows.
class ProgressDots {
public:
    ProgressDots(std::ostream& out, const Rules& rules, std::string_view text, std::string_view closing,
                 std::size_t rows)
        : out_(out), rows_(rows) {
        const std::size_t used = text.size() + closing.size();
        room_ = !rules.progressOnOneLine ? rows : (used < kProgressLineWidth ? kProgressLineWidth - used : 0);
    }

    // Row `done` (counted from 1) is finished.
    void rowDone(std::size_t done) {
        if (rows_ == 0) return;
        const std::size_t due = room_ >= rows_ ? done : done * room_ / rows_;
        for (; printed_ < due; ++printed_) out_ << '.';
    }

private:
    std::ostream& out_;
    std::size_t rows_;
    std::size_t room_ = 0;
    std::size_t printed_ = 0;
};

}  // namespace vk
