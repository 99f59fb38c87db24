/*
 * Formats log lines and sends them out through one process-wide LogState. The printf-style
 * functions pass their arguments to vwrite(), which formats into a fixed buffer and hands the text
 * to write(), where it is counted, checked against the threshold and printed. The level and the
 * counts are atomic and used without the lock; the mutex guards the file, its path and the
 * printing.
 */
#include "engine/platform/Log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace hx {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::string path;
    std::atomic<int> level{static_cast<int>(LogLevel::Info)};
    // Indexed by the numeric value of LogLevel, so a new level needs a larger array.
    std::array<std::atomic<int>, 4> counts{};
};

LogState& state() {
    // Built on first use, so a call made during static initialisation finds it ready.
    static LogState s;
    return s;
}

const char* tag(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::setLevel(LogLevel level) {
    state().level = static_cast<int>(level);
}
LogLevel Log::level() {
    return static_cast<LogLevel>(state().level.load());
}

bool Log::attachFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, path + ".old", ec);
    }
    s.file = std::fopen(path.c_str(), "w");
    s.path = s.file ? path : std::string();
    return s.file != nullptr;
}

std::string Log::filePath() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void Log::detachFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path.clear();
}

int Log::count(LogLevel level) {
    return state().counts[static_cast<int>(level)].load();
}

void Log::resetCounts() {
    for (auto& c : state().counts) {
        c = 0;
    }
}

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    // Counted before the threshold test, so a dropped line still shows up in count().
    s.counts[static_cast<int>(level)]++;
    if (static_cast<int>(level) < s.level.load()) {
        return;
    }
    // One lock covers both outputs, so threads cannot interleave their lines and attachFile()
    // cannot close the file between the test and the write.
    std::lock_guard lock(s.mutex);
    std::fprintf(stderr, "[%s] %.*s\n", tag(level), static_cast<int>(text.size()), text.data());
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", tag(level), static_cast<int>(text.size()), text.data());
        // Flushed per line so that text already logged survives a crash of the process.
        std::fflush(s.file);
    }
}

void Log::vwrite(LogLevel level, const char* fmt, va_list args) {
    char buffer[2048];
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    if (n < 0) {
        return;
    }
    // vsnprintf returns the length the full text needs, not what fitted: a 3000-byte line gives
    // 3000, and the clamp to 2047 keeps the view inside the buffer and off the terminator.
    write(level, std::string_view(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1)));
}

#define HX_LOG_FN(name, lvl)                                                                                 \
    void Log::name(const char* fmt, ...) {                                                                   \
        va_list args;                                                                                        \
        va_start(args, fmt);                                                                                 \
        vwrite(lvl, fmt, args);                                                                              \
        va_end(args);                                                                                        \
    }
HX_LOG_FN(debug, LogLevel::Debug)
HX_LOG_FN(info, LogLevel::Info)
HX_LOG_FN(warning, LogLevel::Warning)
HX_LOG_FN(error, LogLevel::Error)
#undef HX_LOG_FN

} // namespace hx
