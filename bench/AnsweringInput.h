#pragma once
// Input for a simulated player: the next line is asked for only when a read
// needs it, so the answer can depend on what the game has just printed.
#include <functional>
#include <streambuf>
#include <string>

namespace vk {

// An empty answer ends the input.
class AnsweringBuffer final : public std::streambuf {
public:
    explicit AnsweringBuffer(std::function<std::string()> answer) : answer_(std::move(answer)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        line_ = answer_();
        if (line_.empty()) return traits_type::eof();
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::string()> answer_;
    std::string line_;
};

// Whether the screen so far ends with the given prompt.
inline bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace vk
