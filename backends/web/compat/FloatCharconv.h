// Floating-point std::to_chars (with a precision) and std::from_chars for the web build, whose
// libc++ (Emscripten 3.1.6, LLVM 14) has only the integer ones. cmake/Web.cmake includes this
// header ahead of every source, so the game's code stays the same on every platform. Both go
// through the C library, which converts exactly (musl), in the "C" locale the page always has.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    int n = std::snprintf(first, static_cast<size_t>(last - first), pattern, precision, value);
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    // strtod needs a terminated text and also takes what from_chars refuses: leading spaces and '+'.
    std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+')
        return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}

} // namespace std
