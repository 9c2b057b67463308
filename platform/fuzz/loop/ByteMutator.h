#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Engine::Fuzzing {

// Makes malformed inputs out of well-formed ones: a few edits of one seed each time (bits flipped, bytes set,
// inserted, erased or repeated, tokens that parsers treat specially, a piece of another seed spliced in).
// The same seed number gives the same inputs, so that a failure can be replayed.
class ByteMutator {
public:
    // Inputs never grow past this, so that a run stays bounded in time and memory.
    static constexpr std::size_t MaxInputBytes = 1u << 20;

    explicit ByteMutator(std::uint32_t seed) : random(seed) {}

    std::string Mutate(const std::vector<std::string>& seeds);

private:
    void Edit(std::string& input, const std::vector<std::string>& seeds);
    std::size_t Below(std::size_t bound);

    std::mt19937 random;
};

}  // namespace Engine::Fuzzing
