/*
 * Formats a line once and sends the same text to stderr, to the open file and to a bounded list in
 * memory that contains searches.
 */
#include "platform/Log.h"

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

// A write that finds this many lines first drops the oldest 500, so a full list shrinks to 501
// with the new line and grows again.
constexpr size_t kKeptLines = 1000;

} // namespace

Log::~Log() {
    if (file_) std::fclose(file_);
}

bool Log::openFile(const std::string& path) {
    bool opened;
    {
        // The lock must end with this block: warning below goes through write, which takes the
        // same non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (file_) std::fclose(file_);
        file_ = std::fopen(path.c_str(), "a");
        opened = file_ != nullptr;
    }
    if (!opened) {
        warning("cannot open the log file " + path + "; logging to stderr only");
        return false;
    }
    return true;
}

void Log::write(LogLevel level, std::string_view text) {
    if (level < level_) return;
    std::string line = std::string(levelName(level)) + ": " + std::string(text);
    std::lock_guard lock(mutex_);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%s\n", line.c_str());
        // Flushing hands the line to the system at once, so it survives a crash of the process.
        std::fflush(file_);
    }
    // Keep a bounded window; dropping the oldest half at once keeps this amortised O(1).
    if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
    lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace fb
