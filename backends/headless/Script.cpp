/*
 * Turns script text into a checked list of steps and plays that list on an engine, one call per
 * frame. Parsing splits a line into words, checks them and stores a step; the first bad line
 * throws, so a script is either whole or not there. The player walks the list with next_, while
 * phase_ tracks a click or drag in progress and waitUntil_ and waitFor_ hold a pending wait. Steps
 * that need no frame run back to back in one call. Trouble met while playing is collected in
 * problems_ instead of thrown, and play goes on.
 */
#include "backends/headless/Script.h"

#include "backends/services/LocalAds.h"
#include "platform/Engine.h"
#include "platform/Error.h"
#include "platform/EventSystem.h"
#include "platform/Services.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fb {
namespace {

constexpr int kScriptPointer = 100; // a pointer id no mouse or finger uses
// Moves between the press and the release. A drag takes 8 calls of beforeFrame: one press, 6
// moves, one release.
constexpr int kDragFrames = 6;

// A quote opens a quoted word only at the start of a word; there is no escape for a quote inside
// it, and "" gives an empty word. A '#' outside quotes ends the line even right after a word, so
// `click A#b` gives `click` and `A`. An unclosed quote returns no words, just as a blank line
// does, so the caller must look at `error` first.
std::vector<std::string> words(std::string_view line, std::string& error) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quote is not closed";
                return {};
            }
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = line.find_first_of(" \t#", i);
            if (end == std::string_view::npos) end = line.size();
            word = std::string(line.substr(i, end - i));
            i = end;
        }
        out.push_back(std::move(word));
    }
    return out;
}

// The longest wait and the largest move of the date a script may ask for: far beyond any test or
// simulation, and far inside what the clocks can hold.
constexpr double kMaxWaitSeconds = 1e7;                     // about four months of game time
// The 100.0 makes the product a double: 3,162,240,000 does not fit a 32-bit int.
constexpr double kMaxDateMoveSeconds = 100.0 * 366 * 86400; // a century

// A finite decimal number within [-limit, limit].
bool number(const std::string& text, double limit, double& out) {
    // from_chars stops at the first character it cannot use, so the test on ptr is what refuses
    // "5s". It also reads "inf" and "nan", which isfinite turns away. `out` may have been written
    // even when the result is false.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) && std::abs(out) <= limit;
}

} // namespace

Script Script::parse(std::string_view text, const std::string& source) {
    Script script;
    script.source_ = source;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in a message matches the one an editor
        // shows.
        ++lineNo;
        // A script saved with Windows line endings reads the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Does not return: the code after a failed check can rely on the input being good.
        auto fail = [&](const std::string& problem) {
            throw Error(source + ":" + std::to_string(lineNo) + ": " + problem + " in \"" + line + "\"");
        };
        std::string error;
        std::vector<std::string> w = words(line, error);
        if (!error.empty()) fail(error);
        if (w.empty()) continue;
        ScriptStep step{};
        step.line = lineNo;
        const std::string& verb = w[0];
        // The count includes the verb itself, so "wait 5" is 2 words. It must run before w[1] or
        // w[2] is read.
        auto expect = [&](size_t count, const char* usage) {
            if (w.size() != count) fail(std::string("expected \"") + usage + "\"");
        };
        if (verb == "wait") {
            expect(2, "wait SECONDS");
            // number() accepts either sign, so a negative wait is refused here.
            if (!number(w[1], kMaxWaitSeconds, step.seconds) || step.seconds < 0)
                fail("'" + w[1] + "' is not a number of seconds from 0 to " +
                     std::to_string(static_cast<int64_t>(kMaxWaitSeconds)));
            step.kind = ScriptStep::Kind::Wait;
        } else if (verb == "wait-for") {
            expect(3, "wait-for PATH SECONDS");
            if (!number(w[2], kMaxWaitSeconds, step.seconds) || step.seconds < 0)
                fail("'" + w[2] + "' is not a number of seconds from 0 to " +
                     std::to_string(static_cast<int64_t>(kMaxWaitSeconds)));
            step.kind = ScriptStep::Kind::WaitFor;
            step.path = w[1];
        } else if (verb == "advance-date") {
            expect(2, "advance-date SECONDS");
            // A negative value is allowed and moves the date back: -86400 is one day earlier.
            if (!number(w[1], kMaxDateMoveSeconds, step.seconds))
                fail("'" + w[1] + "' is not a number of seconds within a century either way (" +
                     std::to_string(static_cast<int64_t>(kMaxDateMoveSeconds)) + ")");
            step.kind = ScriptStep::Kind::AdvanceDate;
        } else if (verb == "click") {
            expect(2, "click PATH");
            step.kind = ScriptStep::Kind::Click;
            step.path = w[1];
        } else if (verb == "drag") {
            expect(3, "drag FROM_PATH TO_PATH");
            step.kind = ScriptStep::Kind::Drag;
            step.path = w[1];
            step.toPath = w[2];
        } else if (verb == "key") {
            expect(2, "key back");
            if (w[1] != "back") fail("the only key is 'back'");
            step.kind = ScriptStep::Kind::KeyBack;
        } else if (verb == "pause" || verb == "resume" || verb == "quit" || verb == "kill") {
            expect(1, verb.c_str());
            step.kind = verb == "pause"    ? ScriptStep::Kind::Pause
                        : verb == "resume" ? ScriptStep::Kind::Resume
                        : verb == "quit"   ? ScriptStep::Kind::Quit
                                           : ScriptStep::Kind::Kill;
        } else if (verb == "date") {
            expect(2, "date YYYY-MM-DDTHH:MM:SS");
            auto date = DateTime::parseIso(w[1]);
            if (!date) fail("'" + w[1] + "' is not a date-time YYYY-MM-DDTHH:MM:SS");
            step.kind = ScriptStep::Kind::Date;
            step.date = *date;
        } else if (verb == "ads") {
            expect(2, "ads available|unavailable|fail|abandon");
            // tellAds takes any word it does not compare as "abandon", so a new word must be added
            // in both places.
            if (w[1] != "available" && w[1] != "unavailable" && w[1] != "fail" && w[1] != "abandon")
                fail("'" + w[1] + "' is not available, unavailable, fail or abandon");
            step.kind = ScriptStep::Kind::Ads;
            step.path = w[1];
        } else {
            fail("unknown step '" + verb +
                 "' (wait, wait-for, click, drag, key, pause, resume, quit, kill, date, advance-date, ads)");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

// The file's path becomes the source name, which starts the messages of both parsing and playing.
Script Script::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw Error("cannot open the script " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// The player keeps its own script because waitFor_ points into its steps; they must not change
// during play.
ScriptPlayer::ScriptPlayer(Engine& engine, Script script) : engine_(engine), script_(std::move(script)) {}

// Looks the object up when the step is played, so a script can name objects created during the
// run. On failure it notes one problem and leaves `out` as it was.
bool ScriptPlayer::pointAt(const std::string& path, Vec2& out, const ScriptStep& step) {
    Object* object = engine_.find(path);
    std::string where = script_.source() + ":" + std::to_string(step.line) + ": ";
    if (!object) {
        problems_.push_back(where + "no object at '" + path + "'");
        return false;
    }
    if (!object->activeInHierarchy()) {
        problems_.push_back(where + "the object '" + path + "' is not active");
        return false;
    }
    if (!object->isUi()) {
        problems_.push_back(where + "the object '" + path + "' is not a UI widget");
        return false;
    }
    out = object->uiFrame().drawn().center();
    return true;
}

double ScriptPlayer::now() const { return now_ ? now_() : engine_.time().unscaledTime; }

bool ScriptPlayer::shown(const std::string& path) const {
    const Object* object = engine_.find(path);
    return object && object->activeInHierarchy();
}

// A plain wait has no waitFor_, so only the clock ends it; a wait-for also ends as soon as its
// object is shown.
bool ScriptPlayer::waiting() const { return now() < waitUntil_ && !(waitFor_ && shown(waitFor_->path)); }

void ScriptPlayer::beforeFrame() {
    if (killed_) return;
    EventSystem& events = engine_.events();
    // Ends the press of an earlier "key back" step, so the key is down for one frame only.
    engine_.setBackKeyDown(false);
    // Multi-frame steps in progress.
    if (phase_ > 0) {
        // next_ already moved past this step when it was taken, so the one in progress is just
        // before it.
        const ScriptStep& step = script_.steps()[next_ - 1];
        if (step.kind == ScriptStep::Kind::Click) {
            // Releases at the point saved on the press, even if the widget has moved since.
            events.pointerUp(kScriptPointer, from_);
            phase_ = 0;
        } else if (step.kind == ScriptStep::Kind::Drag) {
            if (phase_ <= kDragFrames) {
                // t runs 1/6, 2/6 up to 1, so the last move reaches to_ before the release.
                float t = static_cast<float>(phase_) / kDragFrames;
                events.pointerMove(kScriptPointer, lerp(from_, to_, t));
                ++phase_;
            } else {
                events.pointerUp(kScriptPointer, to_);
                phase_ = 0;
            }
        }
        // The next step waits for another call, which leaves the release a frame of its own.
        return;
    }
    if (waiting()) return;
    // The wait is over, either because the object showed or because time ran out; asking again
    // tells which.
    if (waitFor_ && !shown(waitFor_->path))
        problems_.push_back(script_.source() + ":" + std::to_string(waitFor_->line) + ": '" + waitFor_->path +
                            "' did not show within " + std::to_string(static_cast<int64_t>(waitFor_->seconds)) +
                            " seconds");
    // Left set, it would let a later plain wait end early once the old object is shown.
    waitFor_ = nullptr;
    // In the switch, `break` goes on to the next step in the same call, while `return` lets the
    // engine have a frame first.
    while (next_ < script_.steps().size()) {
        const ScriptStep& step = script_.steps()[next_++];
        switch (step.kind) {
        // Even "wait 0" takes one frame, because the next step is only read on the following call.
        case ScriptStep::Kind::Wait: waitUntil_ = now() + step.seconds; return;
        case ScriptStep::Kind::WaitFor:
            if (shown(step.path)) break;
            waitUntil_ = now() + step.seconds;
            waitFor_ = &step;
            return;
        case ScriptStep::Kind::Click:
            if (!pointAt(step.path, from_, step)) break;
            events.pointerDown(kScriptPointer, from_);
            phase_ = 1;
            return;
        case ScriptStep::Kind::Drag:
            // Both ends are found before the press, so a missing target never leaves the pointer
            // held down.
            if (!pointAt(step.path, from_, step) || !pointAt(step.toPath, to_, step)) break;
            events.pointerDown(kScriptPointer, from_);
            phase_ = 1;
            return;
        case ScriptStep::Kind::KeyBack: engine_.setBackKeyDown(true); return;
        case ScriptStep::Kind::Pause: engine_.setApplicationPaused(true); break;
        case ScriptStep::Kind::Resume: engine_.setApplicationPaused(false); break;
        case ScriptStep::Kind::Quit: engine_.quit(); return;
        case ScriptStep::Kind::Kill: killed_ = true; return;
        case ScriptStep::Kind::Date: engine_.clock().set(step.date); break;
        case ScriptStep::Kind::AdvanceDate: engine_.clock().advance(step.seconds); break;
        case ScriptStep::Kind::Ads: tellAds(step); break;
        }
    }
}

void ScriptPlayer::tellAds(const ScriptStep& step) {
    // The cast gives null when the ads service is another class; the step is then noted as a
    // problem and skipped.
    auto* ads = dynamic_cast<LocalAds*>(&engine_.services().ads());
    if (!ads) {
        problems_.push_back(script_.source() + ":" + std::to_string(step.line) +
                            ": the ads step needs the local video simulator, and another ad network is in use");
        return;
    }
    if (step.path == "available")
        ads->setVideosAvailable(true);
    else if (step.path == "unavailable")
        ads->setVideosAvailable(false);
    else if (step.path == "fail")
        ads->setFailToShow(true);
    else
        ads->closeEarly();
}

} // namespace fb
