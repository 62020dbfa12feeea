/*
 * Formats each accepted line once and sends it to stderr, to the log file and to a bounded list in
 * memory. openFile sets the path and the running byte count; write adds to that count and calls
 * rotate when the next line would not fit. While file_ is null, lines still reach the other two.
 */
#include "platform/Log.h"

#include <filesystem>
#include <system_error>

namespace fb {
namespace {

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

constexpr size_t kKeptLines = 1000;

} // namespace

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    bool opened;
    {
        // The lock ends with this block because warning() below goes through write, which locks
        // the same non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (file_) std::fclose(file_);
        file_ = std::fopen(path.c_str(), "a");
        opened = file_ != nullptr;
        path_ = path;
        std::error_code ec;
        uintmax_t size = opened ? std::filesystem::file_size(path, ec) : 0;
        // The file is opened for appending, so what it already holds counts towards the limit.
        fileBytes_ = ec ? 0 : size;
    }
    if (!opened) {
        warning("cannot open the log file " + path + "; logging to stderr only");
        return false;
    }
    return true;
}

void Log::setFileLimit(uintmax_t bytes) {
    std::lock_guard lock(mutex_);
    fileLimit_ = bytes;
}

void Log::write(LogLevel level, std::string_view text) {
    if (level < level_) return;
    std::string line = std::string(levelName(level)) + ": " + std::string(text);
    std::lock_guard lock(mutex_);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    // The extra 1 is the newline: with a limit of 100 and 95 bytes written, 4 characters still fit
    // and 5 rotate the file. An empty file is never rotated, so a line longer than the limit is
    // written whole.
    if (file_ && fileBytes_ > 0 && fileBytes_ + line.size() + 1 > fileLimit_) rotate();
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        std::fflush(file_);
        fileBytes_ += line.size() + 1;
    }
    // Keep a bounded window; dropping the oldest half at once keeps this amortised O(1).
    if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
    lines_.push_back(std::move(line));
}

void Log::rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (!ec) file_ = std::fopen(path_.c_str(), "a");
    fileBytes_ = 0;
    if (file_) return;
    // Going on in the full file would let it grow without end: the lines go to stderr alone.
    std::string problem = "warning: cannot rotate the log file " + path_ + " at its limit of " +
                          std::to_string(fileLimit_) + " bytes (" +
                          (ec ? ec.message() : std::string("it cannot be opened again")) +
                          "); logging to stderr only. Move " + path_ + ".1 out of the way and start again.";
    // Written by hand rather than through write, which would lock the mutex that the caller
    // already holds.
    if (echo_) std::fprintf(stderr, "%s\n", problem.c_str());
    lines_.push_back(std::move(problem));
}

bool Log::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace fb
