#include "platform/GameServices.h"

#include <algorithm>
#include <cmath>

namespace fb {

int64_t scoreFrom(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int64_t>(std::clamp(value, 0.0, static_cast<double>(kMaxScore)));
}

double progressFrom(double percent) { return std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0); }

namespace {

// The length of the UTF-8 sequence at `at` (0 when it is not a valid one) and its code point.
size_t sequence(std::string_view text, size_t at, char32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

} // namespace

std::string fieldText(std::string_view text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t length = sequence(text, at, code);
        if (length == 0) {
            ++at;
            continue;
        }
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
        if (!control) {
            if (chars == maxChars) {
                // One more character would not fit: the last one gives way to the ellipsis.
                if (maxChars > 0) {
                    size_t last = out.size();
                    while (last > 0 && (static_cast<unsigned char>(out[last - 1]) & 0xC0) == 0x80) --last;
                    out.resize(last > 0 ? last - 1 : 0);
                    out += "\u2026";
                }
                return out;
            }
            out.append(text.substr(at, length));
            ++chars;
        }
        at += length;
    }
    return out;
}

} // namespace fb
