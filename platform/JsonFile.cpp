/*
 * Turns a file on disk into a JSON tree in steps: the bytes are read under a size cap, the text is
 * scanned for nesting, and only then is it parsed. Reading reports through a status and a message,
 * parsing through an empty optional and a message; loadJsonFile chains the two and turns either
 * failure into a thrown Error. The messages leave out the path so that each caller can put its own
 * wording in front. duplicateKeys stands apart: it does its own parse with a callback and applies
 * no limits.
 */
#include "platform/JsonFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace fb {

FileRead readFileText(const std::filesystem::path& path, size_t maxBytes) {
    FileRead out;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted. ENOTDIR means that a
    // parent in the path is itself a file, so nothing can exist below it and the result is Missing
    // too.
    if (::stat(path.c_str(), &info) != 0) {
        out.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::CannotOpen;
        out.error = errno == ENOENT || errno == ENOTDIR ? "the file does not exist" : std::strerror(errno);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.status = FileReadStatus::NotAFile;
        out.error = S_ISDIR(info.st_mode) ? "it is a directory, not a file" : "it is not a regular file";
        return out;
    }
    // Non-blocking, so that a FIFO swapped in after the check cannot hang the open; the kind is
    // checked again on the open descriptor.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.status = FileReadStatus::CannotOpen;
        out.error = std::string("it cannot be opened: ") + std::strerror(errno);
        return out;
    }
    // fstat refills info from the descriptor, so the size used below belongs to the file that was
    // opened, not to what the path named at the first check.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        out.status = FileReadStatus::NotAFile;
        out.error = "it is not a regular file";
        return out;
    }
    auto tooBig = [&] {
        out.status = FileReadStatus::TooBig;
        out.error = "it is larger than " + std::to_string(maxBytes) + " bytes";
        out.text.clear();
    };
    // Checked before the reserve, so an oversized file costs no memory. A file of exactly maxBytes
    // passes here and in the loop.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        tooBig();
        return out;
    }
    out.text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data arrived; nothing was consumed, so it is
        // simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = FileReadStatus::CannotOpen;
            out.error = std::string("it cannot be read: ") + std::strerror(errno);
            out.text.clear();
            ::close(fd);
            return out;
        }
        // Only a read of zero bytes ends the loop; a short read is normal and just leads to
        // another round.
        if (n == 0) break;
        // The file may grow while it is read; the limit holds whatever stat said.
        if (out.text.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            tooBig();
            return out;
        }
        out.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out.status = FileReadStatus::Ok;
    return out;
}

namespace {

// The deepest nesting of arrays and objects in the text, counted outside strings. The parser
// itself copes with any depth, but writing, copying and walking a tree are recursive.
int nestingDepth(std::string_view text, int stopAbove) {
    // For {"a": [1, "]"]} the result is 2: the bracket inside the string does not count. Whether
    // brackets match is left to the parser.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and an escaped backslash does not escape what follows it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The scan stops at the first level past the limit: with stopAbove 256, any deeper
            // text yields 257. The caller only compares the result with the limit.
            if (++depth > deepest && (deepest = depth) > stopAbove) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

std::optional<Json> parseJson(std::string_view text, std::string& error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = "it is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    if (nestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "it nests deeper than " + std::to_string(limits.maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors and numbers out of range alike.
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

// Each open object has its own set, so the same key in an outer and an inner object is no
// duplicate: {"a":1,"b":{"a":2},"a":3} reports "a" once. A key written three times is reported
// twice.
std::vector<std::string> duplicateKeys(std::string_view text) {
    std::vector<std::set<std::string>> open; // the keys of each object being read, innermost last
    std::vector<std::string> found;
    Json::parser_callback_t note = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            open.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == Json::parse_event_t::key && !open.empty()) {
            std::string key = parsed.get<std::string>();
            if (!open.back().insert(key).second) found.push_back(std::move(key));
        }
        // Returning false would make the parser discard the value just read.
        return true;
    };
    // With exceptions turned off, a syntax error gives a discarded value; the keys gathered before
    // it are dropped.
    if (Json::parse(text, note, false).is_discarded()) return {};
    return found;
}

Json loadJsonFile(const std::filesystem::path& path, const std::string& hint, const JsonLimits& limits) {
    FileRead file = readFileText(path, limits.maxBytes);
    std::string suffix = hint.empty() ? "" : " (" + hint + ")";
    if (file.status != FileReadStatus::Ok)
        throw Error(path.string() + ": cannot read the file: " + file.error + suffix);
    std::string error;
    std::optional<Json> doc = parseJson(file.text, error, limits);
    if (!doc) throw Error(path.string() + ": " + error + suffix);
    return std::move(*doc);
}

} // namespace fb
