/*
 * Each byte written goes through put, which counts rows and columns and sorts the text into out_,
 * sent on at the end of every write, or held_, the text of the page's last row. Once text needs a
 * row beyond that one, pageBreak runs the callback and carries the held row over. A flush leaves
 * held_ alone; release and startPage let it out.
 */
#include "platform/Pager.h"

#include <algorithm>

namespace vk {

namespace {
constexpr int kTabWidth = 8;
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

void PagingBuffer::setScreen(std::optional<ScreenSize> screen) {
    rows_ = screen ? screen->rows : 0;
    columns_ = screen ? screen->columns : 0;
}

void PagingBuffer::flushOut() {
    if (out_.empty()) return;
    target_->sputn(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
}

void PagingBuffer::release() {
    out_ += held_;
    held_.clear();
    flushOut();
}

void PagingBuffer::startPage() {
    release();
    row_ = 0;
    column_ = 0;
}

void PagingBuffer::emit(char c) {
    if (paging() && onLastRow()) {
        held_ += c;
    } else {
        out_ += c;
    }
}

void PagingBuffer::pageBreak() {
    flushOut();
    target_->pubsync();
    // The callback may write to the same target directly, so out_ must be flushed by now; held_ is
    // still unshown.
    if (more_) more_();
    // The held row is the first row of the new page.
    std::string first;
    first.swap(held_);
    // The caller then adds the row change, so new text lands on row 1, below the carried row.
    row_ = 0;
    out_ += first;
}

void PagingBuffer::put(char c) {
    if (!paging()) {
        out_ += c;
        return;
    }
    if (c == '\n') {
        if (onLastRow()) pageBreak();
        out_ += c;
        ++row_;
        column_ = 0;
        return;
    }
    if (isContinuationByte(c)) {  // part of the character before it
        emit(c);
        return;
    }
    // The wrap is counted only when another character arrives, so a row of exactly 80 characters
    // on 80 columns takes one row.
    if (column_ >= columns_) {  // the row is full: the text wraps to the next
        if (onLastRow()) pageBreak();
        ++row_;
        column_ = 0;
    }
    emit(c);
    if (c == '\t') {
        // A tab stops at the last column and never wraps: on 80 columns, 77 gives min(80, 79) =
        // 79.
        column_ = std::min((column_ / kTabWidth + 1) * kTabWidth, columns_ - 1);
    } else {
        ++column_;
    }
}

PagingBuffer::int_type PagingBuffer::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    put(traits_type::to_char_type(ch));
    flushOut();
    return ch;
}

std::streamsize PagingBuffer::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) put(text[i]);
    flushOut();
    return count;
}

int PagingBuffer::sync() {
    flushOut();
    return target_->pubsync();
}

}  // namespace vk
