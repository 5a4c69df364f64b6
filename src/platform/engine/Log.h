#pragma once
// Diagnostic log: info, warning and error lines, UTF-8 as given (Korean lines stay intact).
// Lines go to stderr or a file; tests attach a capture sink and read what was written.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Sends lines to a file instead of stderr; returns false (and keeps stderr) when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Below this level nothing is printed (capture sinks still see every line).
    static void SetMinimumLevel(LogLevel level);
    // Lines are also printed unless muted; tests mute the printing and read a capture.
    static void SetMuted(bool muted);
};

// Records every line written while it lives. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> m_lines;
};

}  // namespace wm
