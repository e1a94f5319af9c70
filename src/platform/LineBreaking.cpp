#include "platform/LineBreaking.h"

namespace vk {

namespace {

constexpr int kTabStop = 8;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void LineBreakingBuffer::setWidth(int columns) {
    if (columns == width_) return;
    release();
    width_ = columns > 0 ? columns : 0;
}

void LineBreakingBuffer::lineStarted() {
    release();
    column_ = 0;
}

bool LineBreakingBuffer::write(const std::string& text) {
    const auto length = static_cast<std::streamsize>(text.size());
    return length == 0 || target_->sputn(text.data(), length) == length;
}

bool LineBreakingBuffer::release() {
    const bool ok = write(blanks_) && write(word_);
    column_ += static_cast<int>(blanks_.size()) + wordColumns_;
    // A row filled to the last column and beyond goes on on the next row.
    if (width_ > 0 && column_ > width_) column_ %= width_;
    blanks_.clear();
    word_.clear();
    wordColumns_ = 0;
    return ok;
}

bool LineBreakingBuffer::put(char c) {
    if (width_ <= 0) return !traits_type::eq_int_type(target_->sputc(c), traits_type::eof());
    if (c == '\n') {
        // Blanks at the end of a row show nothing; those past its end would
        // make a row of their own.
        if (column_ + static_cast<int>(blanks_.size()) + wordColumns_ > width_ && word_.empty()) blanks_.clear();
        const bool ok = release();
        column_ = 0;
        return ok && !traits_type::eq_int_type(target_->sputc(c), traits_type::eof());
    }
    if (c == ' ') {
        if (!word_.empty() && !release()) return false;
        blanks_ += c;
        return true;
    }
    if (c == '\t') {
        const bool ok = release();
        column_ = (column_ / kTabStop + 1) * kTabStop;
        return ok && !traits_type::eq_int_type(target_->sputc(c), traits_type::eof());
    }
    word_ += c;
    if (!continuationByte(c)) ++wordColumns_;
    if (column_ > 0 && column_ + static_cast<int>(blanks_.size()) + wordColumns_ > width_) {
        // The word starts the next row; the blanks before it give way.
        blanks_.clear();
        column_ = 0;
        if (traits_type::eq_int_type(target_->sputc('\n'), traits_type::eof())) return false;
    }
    return true;
}

LineBreakingBuffer::int_type LineBreakingBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    return put(traits_type::to_char_type(ch)) ? ch : traits_type::eof();
}

std::streamsize LineBreakingBuffer::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i)
        if (!put(text[i])) return i;
    return count;
}

int LineBreakingBuffer::sync() {
    if (!release()) return -1;
    return target_->pubsync();
}

}  // namespace vk
