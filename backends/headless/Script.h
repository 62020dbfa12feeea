// Scripts of input steps for headless runs and screenshots, one step per line ('#' starts a
// comment): wait SECONDS, wait-for PATH SECONDS (until the object is shown, at most SECONDS),
// click PATH, drag FROM_PATH TO_PATH, key back, pause, resume, quit, kill
// (the system ends the app: nothing more is saved), date YYYY-MM-DDTHH:MM:SS, advance-date SECONDS, ads
// available|unavailable|fail|abandon (the local video simulator: videos load again, go away, fail to show, or the
// playing or next video is closed early without reward). A path with spaces is written in double quotes.
#pragma once

#include "platform/DateTime.h"
#include "platform/Math.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Engine;

struct ScriptStep {
    enum class Kind { Wait, WaitFor, Click, Drag, KeyBack, Pause, Resume, Quit, Kill, Date, AdvanceDate, Ads };
    Kind kind;
    double seconds = 0;
    std::string path, toPath; // for Ads, path holds what the simulator is told
    DateTime date;
    int line = 0;
};

class Script {
public:
    // Throws fb::Error naming the source, the line and the problem.
    static Script parse(std::string_view text, const std::string& source);
    static Script load(const std::filesystem::path& file);
    const std::vector<ScriptStep>& steps() const { return steps_; }
    const std::string& source() const { return source_; }

private:
    std::vector<ScriptStep> steps_;
    std::string source_;
};

// Plays a script against an engine, a frame at a time: clicks and drags become real pointer
// input spread over frames, so the widgets see what a person's input would produce.
class ScriptPlayer {
public:
    ScriptPlayer(Engine& engine, Script script);
    // Waits count on this clock (the engine's unscaled time by default). A runner that stops the
    // engine while the app is in the background gives its own, so a wait there still ends.
    void setClock(std::function<double()> now) { now_ = std::move(now); }
    // Feeds input for the coming frame; call before each engine step.
    void beforeFrame();
    // True once every step has been played and the last wait has run out.
    bool finished() const { return next_ >= script_.steps().size() && phase_ == 0 && !waiting(); }
    // Problems met while playing (a path naming no active object), one per step.
    const std::vector<std::string>& problems() const { return problems_; }
    // A kill step was played: the runner ends the app at once, without the quit's save.
    bool killed() const { return killed_; }
    // True while a click or drag holds the pointer down.
    bool touching() const { return phase_ > 0; }

private:
    bool pointAt(const std::string& path, Vec2& out, const ScriptStep& step);
    bool shown(const std::string& path) const;
    bool waiting() const;
    void tellAds(const ScriptStep& step);
    double now() const;

    Engine& engine_;
    Script script_;
    size_t next_ = 0;
    int phase_ = 0;
    double waitUntil_ = 0;
    const ScriptStep* waitFor_ = nullptr; // a wait-for step whose object has not shown yet
    bool killed_ = false;
    std::function<double()> now_;
    Vec2 from_, to_;
    std::vector<std::string> problems_;
};

} // namespace fb
