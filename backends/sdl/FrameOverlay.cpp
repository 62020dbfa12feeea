/*
 * Sums the costs handed to record until a quarter of a second of frame time has gathered, then
 * turns the sums into the shown figures and starts again from zero. The commands only format those
 * figures, so their text holds still between two averages, apart from the object and texture
 * totals, which are current at each call.
 */
#include "backends/sdl/FrameOverlay.h"

#include <cstdio>
#include <sys/resource.h>

namespace fb {
namespace {

// CPU seconds of the whole process, every thread's: the renderer's workers count too.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

void FrameOverlay::record(double frameSeconds, double updateSeconds, double drawSeconds, int drawCalls,
                          size_t texturesCreated, bool presented) {
    // textures_ still holds the previous frame's total here, so what the first frame of an average
    // creates is counted; its assignment below must stay after this line.
    if (frames_ == 0) texturesAtStart_ = textures_;
    if (cpuAtStart_ < 0) cpuAtStart_ = processCpuSeconds();
    presented_ += presented;
    sumFrame_ += frameSeconds;
    sumUpdate_ += updateSeconds;
    sumDraw_ += drawSeconds;
    sumDrawCalls_ += drawCalls;
    textures_ = texturesCreated;
    ++frames_;
    // New averages four times a second: steady numbers, and few new texts for the text cache.
    if (sumFrame_ >= 0.25) {
        shownFrame_ = sumFrame_ / frames_ * 1000;
        shownUpdate_ = sumUpdate_ / frames_ * 1000;
        shownDraw_ = sumDraw_ / frames_ * 1000;
        shownDrawCalls_ = sumDrawCalls_ / frames_;
        shownNewTextures_ = static_cast<double>(textures_ - texturesAtStart_) / frames_;
        // Divided by time, not by frames: 13 frames of 20 ms with 10 presented give 10 / 0.26,
        // about 38 fps.
        shownPresented_ = presented_ / sumFrame_;
        double cpu = processCpuSeconds();
        // Threads add up, so this can pass 100: 0.39 CPU seconds over 0.26 seconds show as 150 %.
        shownCpu_ = (cpu - cpuAtStart_) / sumFrame_ * 100;
        cpuAtStart_ = cpu;
        sumFrame_ = sumUpdate_ = sumDraw_ = sumDrawCalls_ = 0;
        frames_ = presented_ = 0;
    }
}

const std::vector<DrawCommand>& FrameOverlay::commands(size_t objectCount) {
    char lines[5][64];
    std::snprintf(lines[0], sizeof lines[0], "frame %.2f ms (%.0f fps)", shownFrame_,
                  shownFrame_ > 0 ? 1000 / shownFrame_ : 0.0);
    std::snprintf(lines[1], sizeof lines[1], "update %.2f ms  draw %.2f ms", shownUpdate_, shownDraw_);
    std::snprintf(lines[2], sizeof lines[2], "draw calls %.0f  new textures %.2f", shownDrawCalls_, shownNewTextures_);
    std::snprintf(lines[3], sizeof lines[3], "process CPU %.0f %%  presented %.0f fps", shownCpu_, shownPresented_);
    std::snprintf(lines[4], sizeof lines[4], "objects %zu  textures %zu", objectCount, textures_);
    commands_.clear();
    DrawCommand panel;
    panel.kind = DrawCommand::Kind::Rect;
    panel.rect = {8, 8, 400, 143};
    panel.color = {0, 0, 0, 0.65f};
    commands_.push_back(panel);
    for (int i = 0; i < 5; ++i) {
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        // The fifth line spans 120 to 147, inside the panel's bottom edge at 151.
        text.rect = {18, 12.f + i * 27.f, 386, 27};
        text.text = lines[i];
        text.fontSize = 20;
        text.align = TextAlign::Left;
        text.color = {0.6f, 1, 0.6f, 1};
        commands_.push_back(text);
    }
    return commands_;
}

} // namespace fb
