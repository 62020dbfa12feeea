/*
 * Keeps the device settings in memory and reads their file on first use. Each public method calls
 * load() first, which does its work once; a missing file or an unusable entry leaves the member at
 * its default.
 */
#include "platform/Settings.h"

#include "platform/Log.h"
#include "platform/SaveFiles.h"

#include <string>

namespace fb {

namespace {

constexpr const char* kBatterySaver = "batterySaver";
constexpr const char* kLogFileKB = "logFileKB";

} // namespace

void Settings::load() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is not read and reported again on every
    // later call.
    loaded_ = true;
    SaveFiles::Reader reader = files_.reader(kFile);
    if (!reader.ok()) return; // missing (the defaults), or damaged and already reported
    auto unusable = [&](const char* key, const std::string& expected, const std::string& fallback) {
        log_.warning(std::string(kFile) + ": \"" + key + "\" should be " + expected + "; using " + fallback +
                     " (fix or delete the entry)");
    };
    if (std::optional<Json> on = reader.read(kBatterySaver)) {
        if (on->is_boolean())
            batterySaver_ = on->get<bool>();
        else
            unusable(kBatterySaver, "true or false", "true");
    }
    if (std::optional<Json> kb = reader.read(kLogFileKB)) {
        // The upper bound, 2^30 kilobytes, keeps the product in logFileBytes() at 2^40 or less.
        if (kb->is_number_integer() && kb->get<int64_t>() >= 1 && kb->get<int64_t>() <= (int64_t{1} << 30))
            logFileKB_ = kb->get<int64_t>();
        else
            unusable(kLogFileKB, "a whole number of kilobytes from 1 to 1073741824", std::to_string(kDefaultLogFileKB));
    }
}

bool Settings::batterySaver() {
    load();
    return batterySaver_;
}

void Settings::setBatterySaver(bool on) {
    // Loading first makes the comparison use the stored value, and stops a later load from
    // overwriting the new one.
    load();
    if (on == batterySaver_) return;
    batterySaver_ = on;
    SaveFiles::Writer writer = files_.writer(kFile);
    writer.write(kBatterySaver, on);
    writer.commit();
}

uintmax_t Settings::logFileBytes() {
    load();
    return static_cast<uintmax_t>(logFileKB_) * 1024;
}

} // namespace fb
