#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace hx {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The one logger: every line goes to stderr and, once a file is attached, to the log file in the
// data folder. Lines below the threshold are dropped. Thread-safe (the archive and file workers log).
class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();

    // Appends to `path` from now on (the previous run's file is kept as path + ".old").
    static bool attachFile(const std::string& path);
    static void detachFile();
    // The file lines go to, or "" when none is attached (or it could not be opened).
    static std::string filePath();

    // Counts lines per level since the last reset; tests use it to check that bad input was reported.
    static int count(LogLevel level);
    static void resetCounts();

    static void write(LogLevel level, std::string_view text);

    [[gnu::format(printf, 1, 2)]] static void debug(const char* fmt, ...);
    [[gnu::format(printf, 1, 2)]] static void info(const char* fmt, ...);
    [[gnu::format(printf, 1, 2)]] static void warning(const char* fmt, ...);
    [[gnu::format(printf, 1, 2)]] static void error(const char* fmt, ...);

private:
    static void vwrite(LogLevel level, const char* fmt, va_list args);
};

} // namespace hx
