#include "platform/Console.h"

#include <cctype>
#include <istream>
#include <limits>
#include <ostream>

namespace vk {

void Console::discardLine() {
    std::istream& in = terminal_.in();
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

std::istream& Console::startRead() {
    ++reads_;
    noticeUnread_ = false;
    terminal_.out().flush();
    return terminal_.in();
}

void Console::notice(const std::string& text) {
    terminal_.out() << text << '\n';
    noticeUnread_ = true;
}

void Console::clearScreen() {
    if (noticeUnread_ && terminal_.watchedScreen()) pause();
    terminal_.clearScreen();
}

void Console::pause() {
    noticeUnread_ = false;
    terminal_.pause();
}

std::optional<int> Console::readInt() {
    std::istream& in = startRead();
    int value = 0;
    if (in >> value) {
        if (!wholeNumbers_ || !wholeNumbers_()) return value;
        const int next = in.peek();
        if (next == std::char_traits<char>::eof() || std::isspace(static_cast<unsigned char>(next))) return value;
        discardLine();  // "3x": the whole line goes as one entry that is not a number
        return std::nullopt;
    }
    if (in.eof()) throw EndOfInput();
    discardLine();
    return std::nullopt;
}

int Console::readChoice() { return readInt().value_or(kNotANumber); }

Console::Entry Console::readChoiceOrLetter(std::string_view letters) {
    std::istream& in = terminal_.in();
    terminal_.out().flush();
    // Blanks and line breaks are skipped as formatted extraction would skip
    // them; then the next character decides between a letter and a number.
    in >> std::ws;
    const int next = in.peek();
    if (next != std::char_traits<char>::eof() && letters.find(static_cast<char>(next)) != std::string_view::npos) {
        startRead();  // counted and seen as any other read
        discardLine();
        return Entry{kNotANumber, static_cast<char>(next)};
    }
    return Entry{readChoice(), 0};
}

char Console::readChar() {
    std::istream& in = startRead();
    char c = 0;
    if (!(in >> c)) throw EndOfInput();
    // One character answers the question; the rest of what was typed on
    // that line ("yes", "no") is not left for the next question.
    if (in.peek() != '\n') in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return c;
}

std::string Console::readWord() {
    std::istream& in = startRead();
    std::string word;
    if (!(in >> word)) throw EndOfInput();
    return word;
}

bool Console::askYesNo(const std::string& question) {
    std::ostream& out = terminal_.out();
    out << question << '\n' << "(Y/y)es|(N/n)o" << '\n' << ">";
    char c = readChar();
    return c == 'Y' || c == 'y';
}

}  // namespace vk
