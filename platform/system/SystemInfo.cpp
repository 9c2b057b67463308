/*
 * Answers questions about the device and application, and carries out requests to open a link or
 * quit, through one process-wide SystemState. Setters store overrides there; getters return the
 * override or else fall back to the environment, /proc/meminfo or a constant. Locale strings are
 * cut into a language code and a remainder, then matched against the Languages table, with Chinese
 * decided separately by script or region. Links are checked first, then given to the hook if one
 * is set, else to xdg-open.
 */
#include "platform/system/SystemInfo.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/core/Debug.h"

extern char** environ;

namespace Engine {

namespace {

constexpr const char* DefaultApplicationIdentifier = "com.ruvor.city";
constexpr const char* DefaultProductName = "Ruvor City";
// Must be written in lower case, because IsOpenableUrl compares them with a lowered copy of the
// link.
constexpr const char* AllowedSchemes[] = {"http://", "https://", "market://", "itms-apps://", "tizenstore://"};

// Both views point at string literals, so a name returned by LanguageName stays valid for the
// whole run.
struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    std::string_view codes;  // ISO 639 codes, space-separated
};

// Entries with empty codes are never found by locale; they are here so that LanguageName knows
// them. The two Chinese variants are chosen by ChineseVariant instead.
constexpr LanguageEntry Languages[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he iw"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id in"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no nb nn"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh sr hr bs"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Unknown, "Unknown", ""},
};

// An empty optional means no override, so the getter supplies the default. memoryMb also holds the
// value once it has been measured.
struct SystemState {
    std::optional<SystemLanguage> language;
    std::optional<RuntimePlatform> platform;
    std::optional<std::string> applicationIdentifier;
    std::optional<std::string> productName;
    std::optional<int> memoryMb;
    std::optional<int> apiLevel;
    std::function<void(const std::string&)> urlOpener;
    std::string lastOpenedUrl;
    std::function<void()> quitHandler;
    bool quitRequested = false;
};

// Built on first use, so it is ready even when called while other static objects are being
// initialized.
SystemState& State() {
    static SystemState state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    // The parameter is unsigned because tolower is undefined for negative values, which a plain
    // char outside ASCII can have.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Compares whole words: "nb" is found in "no nb nn", but "n" is not. An empty list matches
// nothing.
bool HasCode(std::string_view codes, std::string_view code) {
    while (!codes.empty()) {
        std::size_t space = codes.find(' ');
        if (codes.substr(0, space) == code) return true;
        codes = space == std::string_view::npos ? std::string_view() : codes.substr(space + 1);
    }
    return false;
}

SystemLanguage ChineseVariant(std::string_view rest) {
    // rest is what follows "zh": a script ("hans", "hant") and/or a region, in any order.
    std::string lowered = Lower(rest);
    for (std::string_view part : {std::string_view("hant"), std::string_view("tw"), std::string_view("hk"),
                                  std::string_view("mo")}) {
        if (HasCode(lowered, part)) return SystemLanguage::ChineseTraditional;
    }
    for (std::string_view part : {std::string_view("hans"), std::string_view("cn"), std::string_view("sg")}) {
        if (HasCode(lowered, part)) return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
}

// Divides the kB figure by 1024, rounding down: 16384000 kB gives 16000.
int ReadMemoryMb() {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    std::string unit;
    // Reading stops at the first line that is not a label, number and unit. MemTotal comes at the
    // top of the file, ahead of the lines without a unit.
    while (meminfo >> label >> kilobytes >> unit) {
        if (label == "MemTotal:") return static_cast<int>(kilobytes / 1024);
    }
    Debug::LogWarning("SystemInfo: the memory size cannot be read from /proc/meminfo");
    return 0;
}

bool IsOpenableUrl(std::string_view url) {
    std::string lowered = Lower(url);
    bool allowedScheme = std::any_of(std::begin(AllowedSchemes), std::end(AllowedSchemes), [&](const char* scheme) {
        return lowered.size() > std::strlen(scheme) && lowered.starts_with(scheme);
    });
    bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so unescaped UTF-8 in a link is accepted.
        return byte > 0x20 && byte != 0x7f;
    });
    return allowedScheme && printable;
}

// Starts the desktop's opener as a direct child (argv, no shell) and lets a detached thread reap it. False
// when it could not be started (no xdg-open on the PATH, no process left).
bool OpenWithDesktop(const std::string& url) {
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogError("SystemInfo: cannot start xdg-open for '{0}': {1}", url, std::strerror(error));
        return false;
    }
    // Without waitpid the ended child would remain as a zombie. The exit status is dropped, so an
    // opener that starts and then fails still counts as started.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

SystemLanguage SystemInfo::SystemLanguage() {
    if (State().language) return *State().language;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides, even when it gives Unknown: LC_ALL=C with
        // LANG=cs_CZ yields Unknown, not Czech.
        if (value && *value) return LanguageFromLocale(value);
    }
    return Engine::SystemLanguage::Unknown;
}

void SystemInfo::SetSystemLanguage(Engine::SystemLanguage language) { State().language = language; }

SystemLanguage SystemInfo::LanguageFromLocale(std::string_view locale) {
    // Drops the encoding and modifier: "sr_RS@latin" becomes "sr_RS", whose code "sr" gives
    // SerboCroatian.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t separator = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, separator));
    if (code.empty() || code == "c" || code == "posix") return Engine::SystemLanguage::Unknown;
    if (code == "zh") {
        std::string rest;
        // Without a separator, npos + 1 would wrap to 0 and copy "zh" itself into rest.
        if (separator != std::string_view::npos) rest = locale.substr(separator + 1);
        // HasCode splits at spaces, so "Hant_HK" becomes "Hant HK" and each part can be matched
        // alone.
        std::replace_if(rest.begin(), rest.end(), [](char c) { return c == '_' || c == '-'; }, ' ');
        return ChineseVariant(rest);
    }
    for (const LanguageEntry& entry : Languages) {
        if (HasCode(entry.codes, code)) return entry.language;
    }
    return Engine::SystemLanguage::Unknown;
}

std::string_view SystemInfo::LanguageName(Engine::SystemLanguage language) {
    for (const LanguageEntry& entry : Languages) {
        if (entry.language == language) return entry.name;
    }
    return "Unknown";
}

RuntimePlatform SystemInfo::Platform() { return State().platform.value_or(RuntimePlatform::LinuxPlayer); }

void SystemInfo::SetPlatform(RuntimePlatform platform) { State().platform = platform; }

std::string SystemInfo::ApplicationIdentifier() {
    return State().applicationIdentifier.value_or(DefaultApplicationIdentifier);
}

void SystemInfo::SetApplicationIdentifier(std::string identifier) {
    State().applicationIdentifier = std::move(identifier);
}

std::string SystemInfo::ProductName() { return State().productName.value_or(DefaultProductName); }

void SystemInfo::SetProductName(std::string name) { State().productName = std::move(name); }

int SystemInfo::SystemMemorySizeMb() {
    // The machine's memory does not change while running: read once.
    if (!State().memoryMb) State().memoryMb = ReadMemoryMb();
    // A failed read is stored as 0 too, so its warning is not repeated at each call.
    return *State().memoryMb;
}

void SystemInfo::SetSystemMemorySizeMb(int megabytes) { State().memoryMb = megabytes; }

int SystemInfo::OperatingSystemApiLevel() { return State().apiLevel.value_or(0); }

void SystemInfo::SetOperatingSystemApiLevel(int level) { State().apiLevel = level; }

bool SystemInfo::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogError("SystemInfo: refused to open '{0}': only http, https and store links are opened", url);
        return false;
    }
    SystemState& state = State();
    // An owned copy gives the opener a null-terminated string, which a string_view does not
    // promise.
    const std::string link(url);
    if (state.urlOpener)
        state.urlOpener(link);
    else if (!OpenWithDesktop(link))
        return false;
    // Set after the handover, so an opener that calls LastOpenedUrl still sees the previous link.
    state.lastOpenedUrl = link;
    return true;
}

void SystemInfo::SetUrlOpener(std::function<void(const std::string& url)> opener) {
    State().urlOpener = std::move(opener);
}

// The reference is to the live string: it changes with the next opened link and is emptied by
// ResetToDefaults.
const std::string& SystemInfo::LastOpenedUrl() { return State().lastOpenedUrl; }

void SystemInfo::Quit() {
    // Set before the handler runs, so QuitRequested is already true inside it.
    State().quitRequested = true;
    if (State().quitHandler) State().quitHandler();
}

bool SystemInfo::QuitRequested() { return State().quitRequested; }

void SystemInfo::SetQuitHandler(std::function<void()> handler) { State().quitHandler = std::move(handler); }

// Also drops the measured memory size, so the next query reads /proc/meminfo again.
void SystemInfo::ResetToDefaults() { State() = SystemState(); }

}  // namespace Engine
