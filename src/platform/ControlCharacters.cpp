/*
 * Drops or masks control characters in UTF-8 text and cuts text by characters rather than bytes.
 * Two paths share the byte tests below: the string functions work on a complete text and remove
 * what they find, line breaks and tabs included, while the stream filter puts '?' in its place as
 * bytes go to the target. Since a write may end between the two bytes of a character, the filter
 * carries a lead byte in heldLead_ from one call to the next, until another byte or a sync settles
 * it.
 */
#include "platform/ControlCharacters.h"

#include <algorithm>

namespace vk {

namespace {

constexpr unsigned char kC1Lead = 0xC2;

bool isC0OrDelete(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }
bool isC1Tail(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }
bool passesFilter(unsigned char byte) { return byte == '\n' || byte == '\t'; }

// The length in bytes of the control character at `text[i]`, or 0 when
// none starts there. A lead byte 0xC2 at the very end of a piece of text has
// nothing to complete it and counts as one (a broken character is no text).
std::size_t controlLength(std::string_view text, std::size_t i) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and pass
    // the "below 0x20" test.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (isC0OrDelete(byte)) return 1;
    if (byte != kC1Lead) return 0;
    if (i + 1 == text.size()) return 1;
    return isC1Tail(static_cast<unsigned char>(text[i + 1])) ? 2 : 0;
}

}  // namespace

std::string removeControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t control = controlLength(text, i);
        if (control > 0) {
            i += control;
        } else {
            kept += text[i];
            ++i;
        }
    }
    return kept;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        // Continuation bytes (10xxxxxx) belong to the character before them.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(text.substr(0, end));
}

std::string oneLine(std::string_view text, std::size_t count) {
    std::string blanked(text);
    // Done before the removal, which would drop a line break and join the words around it: "a\nb"
    // must give "a b", not "ab".
    std::replace_if(blanked.begin(), blanked.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    std::string kept;
    for (char c : removeControlCharacters(blanked)) {
        if (c == ' ' && (kept.empty() || kept.back() == ' ')) continue;
        kept += c;
    }
    if (!kept.empty() && kept.back() == ' ') kept.pop_back();
    if (characterCount(kept) <= count) return kept;
    constexpr std::string_view kCut = "...";
    // Leaves room for the dots: with a count of 10, 7 characters are kept and 3 dots follow.
    std::string cut = firstCharacters(kept, count > kCut.size() ? count - kCut.size() : 0);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + std::string(kCut);
}

std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool ControlCharacterFilter::put(char c) {
    return !traits_type::eq_int_type(target_->sputc(c), traits_type::eof());
}

ControlCharacterFilter::int_type ControlCharacterFilter::overflow(int_type ch) {
    // An eof argument carries no character to write, so it is answered with success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize ControlCharacterFilter::xsputn(const char* text, std::streamsize count) {
    if (count > 0) lineOpen_ = text[count - 1] != '\n';
    std::streamsize done = 0;
    std::streamsize plainStart = 0;  // the first byte of a run passed on unchanged
    auto flushPlain = [&](std::streamsize end) {
        const std::streamsize length = end - plainStart;
        return length <= 0 || target_->sputn(text + plainStart, length) == length;
    };
    for (; done < count; ++done) {
        const auto byte = static_cast<unsigned char>(text[done]);
        if (heldLead_) {
            heldLead_ = false;
            // A C1 control split or whole becomes a single '?' for its two bytes. For 0xC2 0xA9
            // the lead goes out now, and the second byte starts the next plain run and is still
            // tested below.
            if (!put(isC1Tail(byte) ? '?' : static_cast<char>(kC1Lead))) return done;
            plainStart = done;
            if (isC1Tail(byte)) {
                plainStart = done + 1;
                continue;
            }
        }
        if (byte == kC1Lead) {
            // The run before the lead goes out first, to keep the bytes in order.
            if (!flushPlain(done)) return plainStart;
            heldLead_ = true;
            plainStart = done + 1;
        } else if (isC0OrDelete(byte) && !passesFilter(byte)) {
            if (!flushPlain(done) || !put('?')) return plainStart;
            plainStart = done + 1;
        }
    }
    if (!flushPlain(count)) return plainStart;
    return count;
}

int ControlCharacterFilter::sync() {
    if (heldLead_) {
        heldLead_ = false;
        if (!put('?')) return -1;
    }
    return target_->pubsync();
}

}  // namespace vk
