#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Format.h"

namespace Engine {

enum class LogLevel { Log, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's log channels. Messages use {0}-style positional formatting. By default they go to stderr
// with their level; a capture (tests) records them instead, every level whatever the verbosity.
class Debug {
public:
    // Development aids (debug keys, forced moves) work only in builds made without NDEBUG.
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif

    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        Write(LogLevel::Log, Format(format, args...));
    }
    template <class... Args>
    static void LogWarning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <class... Args>
    static void LogError(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }
    static void LogException(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

    static void Write(LogLevel level, std::string message);

    using Sink = std::function<void(const LogEntry&)>;
    // Replaces the output; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);

    // Whether plain Log lines reach stderr. They are the developers' information, so a player's terminal
    // shows only warnings, errors and exceptions unless verbose is asked for. Off by default.
    static bool Verbose();
    static void SetVerbose(bool value);
};

// Records every log line while it lives (tests assert exact texts).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    Debug::Sink previous;
};

}  // namespace Engine
