/*
 * Fills two tables of texts from line-based resources and answers lookups from them in order. Each
 * load goes through LoadInto, which reads the resource, splits it into lines, has ParseLine take
 * them apart and notes the code as current. The constructor fills the English table the same way,
 * so both tables share one currentLanguage: on an English system LoadSystemLanguage then finds
 * nothing to do, the current table stays empty and GetText answers from the fallback.
 */
#include "foundation/localization/LocalizationManager.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace App {

namespace {

constexpr std::string_view English = "en";
constexpr std::string_view TablesFolder = "Texts/";

}  // namespace

LocalizationManager& LocalizationManager::Instance() {
    // Never destroyed: texts may be asked for until the very end of the run.
    static LocalizationManager* instance = new LocalizationManager();
    return *instance;
}

LocalizationManager::LocalizationManager() {
    database.reserve(InitialCapacity);
    defaultDatabase.reserve(InitialCapacity);
    // Every other language falls back to English, so without it the game shows no text at all.
    // Without an assets folder, Resources has said so once for every asset.
    if (!LoadInto(defaultDatabase, English) && Engine::Resources::Available())
        Engine::Debug::LogError("The English text table '{0}{1}' is missing: every text is empty.", TablesFolder,
                                English);
}

std::string_view LocalizationManager::LanguageCode(Engine::SystemLanguage language) {
    using Engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese: return "cn";
        case SystemLanguage::Czech: return "cs";
        case SystemLanguage::French: return "fr";
        case SystemLanguage::German: return "de";
        case SystemLanguage::Italian: return "it";
        case SystemLanguage::Japanese: return "jp";
        case SystemLanguage::Korean: return "kr";
        case SystemLanguage::Portuguese: return "pt";
        case SystemLanguage::Russian: return "ru";
        case SystemLanguage::Spanish: return "esp";
        default: return English;
    }
}

void LocalizationManager::LoadSystemLanguage() {
    LoadInto(database, LanguageCode(Engine::SystemInfo::SystemLanguage()));
}

void LocalizationManager::Load(std::string_view language) {
    LoadInto(database, language);
}

void LocalizationManager::ReloadLanguage() {
    // Clearing the code gets past LoadInto's early return. If the read then fails, the code stays
    // empty and the old table is kept.
    currentLanguage.clear();
    LoadSystemLanguage();
}

bool LocalizationManager::LoadInto(Table& table, std::string_view code) {
    if (code == currentLanguage) return true;
    const std::string path = std::string(TablesFolder) + std::string(code);
    const std::optional<std::string> asset = Engine::Resources::LoadText(path);
    if (!asset) return false;

    // Cleared only once the new text is in hand, so a missing resource leaves the previous texts
    // in place.
    table.clear();
    const std::string_view text = *asset;
    std::vector<int> repeated;
    std::size_t start = 0;
    while (start < text.size()) {
        // Either character ends a line, so CR LF yields an extra empty line, which ParseLine
        // rejects for having no space.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (const auto entry = ParseLine(text.substr(start, end - start))) {
            // The text is copied because the entry only views the local asset. An id already
            // present is left untouched by emplace, so its first line wins.
            if (!table.emplace(entry->first, std::string(entry->second)).second) repeated.push_back(entry->first);
        }
        start = end + 1;
    }
    // One mistake in a table must not cost the texts after it; one message for all of them is enough.
    if (!repeated.empty()) {
        Engine::Debug::LogWarning("Text ids {0} occur more than once in '{1}'; the first line of each is kept.",
                                  fmt::format("{}", fmt::join(repeated, ", ")), path);
    }
    currentLanguage = code;
    return true;
}

// Splits at the first space only: "12 Hello world" gives 12 and "Hello world". A line that starts
// with a space or has none is skipped.
std::optional<std::pair<int, std::string_view>> LocalizationManager::ParseLine(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    std::string_view idPart = line.substr(0, space);
    // from_chars takes a minus sign but no plus sign.
    if (idPart.front() == '+') {
        idPart.remove_prefix(1);
        // Without the second test "+-5" would be read as -5.
        if (idPart.empty() || idPart.front() == '-') return std::nullopt;
    }
    int id = 0;
    const auto [end, error] = std::from_chars(idPart.data(), idPart.data() + idPart.size(), id);
    // The end check refuses "12a", where from_chars stops after 12; the error check covers words
    // and numbers too large for an int.
    if (error != std::errc() || end != idPart.data() + idPart.size()) return std::nullopt;
    return std::pair{id, line.substr(space + 1)};
}

std::string LocalizationManager::GetText(int key) const {
    if (key == 0) return {};
    // An entry with an empty text counts as lacking and falls through to English.
    if (auto it = database.find(key); it != database.end() && !it->second.empty()) return it->second;
    if (auto it = defaultDatabase.find(key); it != defaultDatabase.end()) return it->second;
    return {};
}

}  // namespace App
