// A full-screen effect of the game screen (the failure flash of a lost boss fight, the revival,
// the scene and chapter changes): shown by game code, it fades in and out over `duration`
// seconds and then runs its onFinished bindings, the game operation that follows the effect
// (failedNotice, finishChangeGemeScene, finishChangeGemeChapterBg). With hideWhenDone it also
// hides itself; otherwise it stays until the game hides it.
#pragma once

#include "platform/Component.h"
#include "platform/MethodBindings.h"

namespace forgebound {

class ScreenEffect : public fb::ComponentOf<ScreenEffect> {
public:
    static constexpr const char* kTypeName = "ScreenEffect";

    float duration = 1;  // seconds from showing to onFinished
    float peakAlpha = 1; // alpha of the effect's graphics halfway through
    bool hideWhenDone = true;

    ScreenEffect();
    void fields(fb::Fields& f) override;
    void validate() const override;
    void onEnable() override;
    void onDisable() override;

    // The effect has played: hides it if asked, then runs onFinished.
    void finishEffect();

private:
    fb::MethodBindings onFinished_;
};

} // namespace forgebound
