// Reading JSON from outside the program (data files, save files) with limits, so that no file can
// crash, hang or exhaust the game: only regular files are opened (never a directory, a FIFO or a
// device), their size is capped, nesting is capped before parsing, and every parser failure (bad
// syntax, a number too big for a double) comes back as a message instead of an exception.
#pragma once

#include "platform/Fields.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

// Limits of one file read from outside.
struct JsonLimits {
    size_t maxBytes = 16u << 20; // 16 MiB, far above any data or save file the game writes
    int maxDepth = 256;          // the deepest data file nests about ten levels
};

// What reading a file found.
enum class FileReadStatus {
    Ok,
    Missing,    // nothing at the path (a dangling link counts as nothing)
    NotAFile,   // a directory, a FIFO, a device...
    CannotOpen, // permissions or an I/O error: the file may be fine and must be left alone
    TooBig,     // larger than the limit
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    std::string text;  // the content when Ok
    std::string error; // what went wrong, without the file name, when not Ok
};

// Reads a whole regular file, refusing anything else and anything over `maxBytes`.
FileRead readFileText(const std::filesystem::path& path, size_t maxBytes);

// Parses text; std::nullopt with `error` set (what is wrong, without a file name) when the text is
// not JSON, nests deeper than the limit or holds a number out of range.
std::optional<Json> parseJson(std::string_view text, std::string& error, const JsonLimits& limits = {});

// The keys that appear more than once in one object of `text`, in the order met (a parser keeps
// only the last of them, so the others are silently lost). Nothing for text that does not parse.
std::vector<std::string> duplicateKeys(std::string_view text);

// Reads and parses a data file; throws fb::Error "<file>: <problem>" with `hint` (what to do)
// appended when the file cannot be read or parsed.
Json loadJsonFile(const std::filesystem::path& path, const std::string& hint = {}, const JsonLimits& limits = {});

} // namespace fb
