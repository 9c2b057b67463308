/*
 * Translates keys to their names and back by scanning one constant table of code and name pairs,
 * so both directions share the same spelling. A check run while building proves that each
 * enumerator below Count has one non-empty entry. Name therefore fails only for values outside the
 * enumeration, while Find treats an unknown name as an ordinary result and returns nothing.
 */
#include "platform/input/KeyCodeNames.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/text/Format.h"

namespace Engine {

namespace {

// Pairs rather than names indexed by value, so that a key added in the middle of the enumeration cannot shift
// the names after it; the check below refuses to build until the new key has its name.
constexpr std::array<std::pair<KeyCode, std::string_view>, static_cast<std::size_t>(KeyCode::Count)> names{{
    {KeyCode::None, "None"}, {KeyCode::A, "A"}, {KeyCode::B, "B"}, {KeyCode::C, "C"}, {KeyCode::D, "D"},
    {KeyCode::E, "E"}, {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"}, {KeyCode::I, "I"},
    {KeyCode::J, "J"}, {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"},
    {KeyCode::O, "O"}, {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"},
    {KeyCode::T, "T"}, {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"},
    {KeyCode::Y, "Y"}, {KeyCode::Z, "Z"}, {KeyCode::Alpha0, "Alpha0"}, {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"}, {KeyCode::Alpha3, "Alpha3"}, {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"}, {KeyCode::Alpha6, "Alpha6"}, {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"}, {KeyCode::Alpha9, "Alpha9"}, {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"}, {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::Space, "Space"}, {KeyCode::Return, "Return"}, {KeyCode::Escape, "Escape"},
    {KeyCode::LeftShift, "LeftShift"}, {KeyCode::LeftControl, "LeftControl"}, {KeyCode::Tab, "Tab"},
    {KeyCode::F1, "F1"}, {KeyCode::F2, "F2"}, {KeyCode::F3, "F3"}, {KeyCode::F4, "F4"}, {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"}, {KeyCode::F7, "F7"}, {KeyCode::F8, "F8"}, {KeyCode::F9, "F9"}, {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"}, {KeyCode::F12, "F12"}, {KeyCode::Back, "Back"}, {KeyCode::Mouse0, "Mouse0"},
    {KeyCode::Mouse1, "Mouse1"}, {KeyCode::Mouse2, "Mouse2"},
}};

// Counts the entries for each enumerator in turn. The table's size follows KeyCode::Count, so a
// new key without a pair leaves a value-initialised last entry: code None with an empty name. The
// empty-name test skips that filler, None still counts one, and the new key counts zero, which
// fails the check. A pair listed twice fails too, with a count of two.
constexpr bool EveryKeyNamedOnce() {
    for (int value = 0; value < static_cast<int>(KeyCode::Count); ++value) {
        int count = 0;
        for (const auto& [code, name] : names)
            if (static_cast<int>(code) == value && !name.empty()) ++count;
        if (count != 1) return false;
    }
    return true;
}
static_assert(EveryKeyNamedOnce(), "every KeyCode needs exactly one name");

}  // namespace

std::string_view KeyCodeNames::Name(KeyCode key) {
    for (const auto& [code, name] : names)
        if (code == key) return name;
    // Reached for Count itself or for an integer cast to KeyCode from outside the range.
    throw std::invalid_argument(Format("Key code {0} has no name", static_cast<int>(key)));
}

// Compares whole names exactly: "Mouse0" finds its key, "mouse0" and an empty name do not.
std::optional<KeyCode> KeyCodeNames::Find(std::string_view name) {
    for (const auto& [code, codeName] : names)
        if (codeName == name) return code;
    return std::nullopt;
}

}  // namespace Engine
