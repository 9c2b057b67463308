/*
 * Sends each log entry either to the installed sink or, when there is none, to stderr, where plain
 * Log lines also need the verbose flag. The sink and the flag are process-wide state without
 * locking. LogCapture builds on this by swapping in a sink that appends to its own list and
 * putting the previous one back when it ends.
 */
#include "platform/core/Debug.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
Debug::Sink& CurrentSink() {
    // Built on first use, so logging from another file's static initialiser already finds a
    // constructed sink.
    static Debug::Sink sink;
    return sink;
}

bool verbose = false;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "Log";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Log";
}
}  // namespace

void Debug::Write(LogLevel level, std::string message) {
    auto& sink = CurrentSink();
    if (sink) {
        sink(LogEntry{level, std::move(message)});
        return;
    }
    if (level == LogLevel::Log && !verbose) return;
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

Debug::Sink Debug::SetSink(Sink sink) {
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

bool Debug::Verbose() { return verbose; }

void Debug::SetVerbose(bool value) { verbose = value; }

LogCapture::LogCapture() {
    // The sink holds this capture's address, so nested captures must end in reverse order of
    // creation.
    previous = Debug::SetSink([this](const LogEntry& e) { entries.push_back(e); });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view message) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.message == message; });
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace Engine
