// The engine's log: leveled lines to stderr and, once a file is opened, to a log file as well.
// One Log belongs to one Engine; tests read back what was written through lines(). Lines may be
// written from several threads (the save writer logs its failures).
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Also append every line to this file; returns false (and logs why) if it cannot be opened.
    bool openFile(const std::string& path);
    // Lines below this level are dropped; Info by default.
    void setLevel(LogLevel level) { level_ = level; }
    // Whether lines are echoed to stderr (tests turn this off).
    void setEcho(bool echo) { echo_ = echo; }

    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // The most recent lines written (at most 1000), for tests and the headless summary; read it
    // while no other thread writes.
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether any kept line contains the text.
    bool contains(std::string_view text) const;

private:
    LogLevel level_ = LogLevel::Info;
    bool echo_ = true;
    std::FILE* file_ = nullptr;
    mutable std::mutex mutex_; // guards the file and the kept lines
    std::vector<std::string> lines_;
};

} // namespace fb
