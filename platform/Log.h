// The engine's log: leveled lines to stderr and, once a file is opened, to a log file as well.
// The file is capped: once the next line would take it past the limit it becomes "<file>.1"
// (replacing the one before) and a new file begins, so the two never hold much more than twice
// the limit however long the game runs. One Log belongs to one Engine; tests read back what was
// written through lines(). Lines may be written from several threads (the save writer logs its
// failures).
#pragma once

#include <cstdint>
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

    static constexpr uintmax_t kDefaultFileLimit = uintmax_t{1} << 20;

    // Also append every line to this file; returns false (and logs why) if it cannot be opened.
    bool openFile(const std::string& path);
    // The size the log file may reach before it is rotated (kDefaultFileLimit unless set).
    void setFileLimit(uintmax_t bytes);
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
    // Moves a full file to "<file>.1" and opens a new one; callers hold mutex_.
    void rotate();

    std::FILE* file_ = nullptr;
    std::string path_;
    uintmax_t fileBytes_ = 0; // the open file's size
    uintmax_t fileLimit_ = kDefaultFileLimit;
    mutable std::mutex mutex_; // guards the file and the kept lines
    std::vector<std::string> lines_;
};

} // namespace fb
