#include "platform/fuzz/loop/ByteMutator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Engine::Fuzzing {

namespace {

// Values at the edges of what the loaders accept, and the punctuation that opens and closes nesting.
constexpr std::array<std::string_view, 20> Tokens{
    "1e400", "-1e400", "1e-9", "-1", "0", "2147483648", "-2147483649", "18446744073709551616", "3.4e39", "null",
    "true", "\"\"", "[", "]", "{", "}", ",", ":", "\n", std::string_view("\0\0\0\0", 4)};

}  // namespace

std::size_t ByteMutator::Below(std::size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
}

std::string ByteMutator::Mutate(const std::vector<std::string>& seeds) {
    std::string input = seeds.empty() ? std::string() : seeds[Below(seeds.size())];
    const std::size_t edits = 1 + Below(4);
    for (std::size_t i = 0; i < edits; ++i) Edit(input, seeds);
    if (input.size() > MaxInputBytes) input.resize(MaxInputBytes);
    return input;
}

void ByteMutator::Edit(std::string& input, const std::vector<std::string>& seeds) {
    const std::size_t at = Below(input.size() + 1);
    switch (Below(7)) {
        case 0:  // flip a bit
            if (at < input.size()) input[at] = static_cast<char>(input[at] ^ (1 << Below(8)));
            break;
        case 1:  // set a byte
            if (at < input.size()) input[at] = static_cast<char>(Below(256));
            break;
        case 2:  // insert random bytes
            for (std::size_t n = 1 + Below(8); n > 0; --n) input.insert(input.begin() + at, static_cast<char>(Below(256)));
            break;
        case 3:  // insert a token
            input.insert(at, Tokens[Below(Tokens.size())]);
            break;
        case 4:  // erase a run
            input.erase(at, 1 + Below(std::min<std::size_t>(64, input.size() - std::min(at, input.size()) + 1)));
            break;
        case 5: {  // repeat a run, which deepens nesting when it holds an opening bracket
            const std::size_t length = 1 + Below(std::min<std::size_t>(16, input.size() - std::min(at, input.size()) + 1));
            const std::string run = input.substr(std::min(at, input.size()), length);
            for (std::size_t n = 1 + Below(64); n > 0 && input.size() < MaxInputBytes; --n) input.insert(at, run);
            break;
        }
        default: {  // splice a piece of another seed in
            if (seeds.empty()) break;
            const std::string& other = seeds[Below(seeds.size())];
            const std::size_t from = Below(other.size() + 1);
            input.insert(at, other.substr(from, Below(other.size() - from + 1)));
            break;
        }
    }
}

}  // namespace Engine::Fuzzing
