#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer,
    Tizen,
    WebGLPlayer,
};

// Facts about the device and the application, and the application's requests to the system (open a
// link, quit). Every fact reads the desktop's value until a setter overrides it; ResetToDefaults drops the
// overrides, hooks and requests (tests call it).
class SystemInfo {
public:
    // Desktop: from the locale of LC_ALL, else LC_MESSAGES, else LANG (see LanguageFromLocale).
    // (The type is spelled Engine::SystemLanguage inside the class, where the name means this method.)
    static Engine::SystemLanguage SystemLanguage();
    static void SetSystemLanguage(Engine::SystemLanguage language);
    // "zh_TW.UTF-8" -> ChineseTraditional (also zh_HK, zh_MO, zh_Hant), "zh_CN" -> ChineseSimplified (also
    // zh_SG, zh_Hans), "zh" -> Chinese, "cs_CZ" -> Czech, "en" -> English; '-' may stand for '_', case is
    // ignored. "C", "POSIX", "" and unknown codes -> Unknown.
    static Engine::SystemLanguage LanguageFromLocale(std::string_view locale);
    // The enumerator's name: "ChineseTraditional".
    static std::string_view LanguageName(Engine::SystemLanguage language);

    // Desktop: LinuxPlayer.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    // Default "com.ruvor.city".
    static std::string ApplicationIdentifier();
    static void SetApplicationIdentifier(std::string identifier);
    // Default "Ruvor City".
    static std::string ProductName();
    static void SetProductName(std::string name);
    // Desktop: MemTotal of /proc/meminfo in MB (0 when it cannot be read, with a warning).
    static int SystemMemorySizeMb();
    static void SetSystemMemorySizeMb(int megabytes);
    // The Android API level; 0 means "not Android" and is the desktop's value.
    static int OperatingSystemApiLevel();
    static void SetOperatingSystemApiLevel(int level);

    // Hands an http, https or store link ("market://", "itms-apps://", "tizenstore://") to the opener;
    // anything else (and links with spaces or control characters) is refused with an error. The default
    // opener starts `xdg-open <url>` directly, without a shell, and never waits for it; when it cannot be
    // started, that is logged as an error. Returns whether the link was handed over (a set opener always
    // takes it).
    static bool OpenUrl(std::string_view url);
    static void SetUrlOpener(std::function<void(const std::string& url)> opener);
    // The last link handed over; empty when none. A link that was refused or not handed over leaves it.
    static const std::string& LastOpenedUrl();

    // Asks the application to end; the executable reads QuitRequested after each frame. A quit handler,
    // when set, is called too.
    static void Quit();
    static bool QuitRequested();
    static void SetQuitHandler(std::function<void()> handler);

    static void ResetToDefaults();
};

}  // namespace Engine
