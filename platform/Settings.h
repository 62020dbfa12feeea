// The settings of this device, kept in "settings.sgf" in the save directory apart from the game's
// own files, so that a cloud copy, an imported save or an earlier game never carries them: the
// battery saver of the options menu and the size limit of the log file. The file is read when a
// setting is first asked for; a change is committed at once through the save files, which keep a
// damaged file aside (the defaults are used then). A value of the wrong kind is logged with the
// key and the default it gives way to. One Settings belongs to one Engine (engine.settings()).
#pragma once

#include <cstdint>

namespace fb {

class Log;
class SaveFiles;

class Settings {
public:
    static constexpr const char* kFile = "settings.sgf";
    static constexpr int64_t kDefaultLogFileKB = 1024;

    Settings(SaveFiles& files, Log& log) : files_(files), log_(log) {}

    // Whether a window lowers its frame rate a few seconds after the last touch (on by default).
    bool batterySaver();
    // Sets and commits the battery saver; the window follows from its next frame.
    void setBatterySaver(bool on);
    // How large the log file may grow before it is rotated ("logFileKB", kilobytes).
    uintmax_t logFileBytes();

private:
    void load();

    SaveFiles& files_;
    Log& log_;
    bool loaded_ = false;
    bool batterySaver_ = true;
    int64_t logFileKB_ = kDefaultLogFileKB;
};

} // namespace fb
