#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/system/SystemInfo.h"

namespace App {

// Texts by integer id: the table of the current language and the English table behind it, which answers for
// every id the current language lacks. Tables are the text resources "Texts/<code>", one "<id> <text>" per
// line. One instance serves the whole run and survives scene loads.
class LocalizationManager {
public:
    static LocalizationManager& Instance();

    // Reads the English table; the current table starts empty and the current language is "en".
    LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // Loading the language that was loaded last changes nothing, whichever table it went into.
    void LoadSystemLanguage();
    void Load(std::string_view language);
    // Reads the system language's table again even when it is the one loaded last.
    void ReloadLanguage();

    // The current language's text, else the English one, else empty; id 0 is always empty.
    std::string GetText(int key) const;
    // The code loaded last into either table; empty before any table was read.
    const std::string& CurrentLanguage() const { return currentLanguage; }

    // The table code of a system language; "en" for every language without a table of its own (the
    // Chinese variants included: only the general value has one).
    static std::string_view LanguageCode(Engine::SystemLanguage language);

private:
    using Table = std::unordered_map<int, std::string>;
    static constexpr std::size_t InitialCapacity = 128;

    // False when there is no such resource.
    bool LoadInto(Table& table, std::string_view code);
    // The id and text of a table line; nothing for a line that is not one.
    static std::optional<std::pair<int, std::string_view>> ParseLine(std::string_view line);

    Table database;
    Table defaultDatabase;
    std::string currentLanguage;
};

}  // namespace App
