/*
 * Keeps one shared log state for the process and sends each written line to the live captures
 * first, then to the open file or stderr. Captures register themselves on construction and leave
 * on destruction, so tests see lines even when printing is muted or filtered. Writing, opening,
 * closing and capture registration take the same mutex.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace wm {
namespace {

struct LogState {
    FILE* file = nullptr;
    LogLevel minimum = LogLevel::Info;
    bool muted = false;
    // Borrowed pointers: each capture adds its own address and removes it before it dies.
    std::vector<LogCapture*> captures;
    // Art drawn on a thread while the window opens may log too.
    std::mutex lock;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard guard(s.lock);
    // Comes before the mute and level test, so captures get every line.
    for (LogCapture* c : s.captures) c->m_lines.push_back({level, std::string(text)});
    if (s.muted || level < s.minimum) return;
    FILE* out = s.file ? s.file : stderr;
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (s.file) std::fflush(s.file);
}

bool Log::OpenFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    // Runs before the guard below: CloseFile takes the same mutex, which is not recursive. A
    // failed open returned earlier, leaving the current output in place.
    CloseFile();
    std::lock_guard guard(State().lock);
    State().file = f;
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard guard(s.lock);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
void Log::SetMuted(bool muted) { State().muted = muted; }

LogCapture::LogCapture() {
    std::lock_guard guard(State().lock);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard guard(State().lock);
    auto& caps = State().captures;
    caps.erase(std::remove(caps.begin(), caps.end(), this), caps.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace wm
