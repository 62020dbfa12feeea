/*
 * Keeps the panel in step with the ad simulator by polling it. start() sets up a repeating call,
 * and each call compares what is playing with whether the panel is shown. Title, note and button
 * label are written only on the change from hidden to shown, the countdown on each call while
 * something plays. The close button just tells the simulator to stop; the panel disappears at the
 * next poll that finds nothing playing.
 */
#include "ui/VideoAdScreen.h"

#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Services.h"

#include <cmath>
#include <string>

namespace forgebound {
namespace {

constexpr float kRefreshSeconds = 0.1f;

// A localized text with "{0}" replaced by a number.
std::string withNumber(fb::Engine& engine, const char* key, int number) {
    std::string text = engine.localization().text(key);
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

} // namespace

void VideoAdScreen::fields(fb::Fields& f) { f("videoAdScreen", videoAdScreen); }

void VideoAdScreen::methods(UiWindowMethods& m) {
    // start() repeats this method by the same string, so the two names must change together.
    m.add<&VideoAdScreen::refreshVideoAdScreen>("refreshVideoAdScreen");
    m.add<&VideoAdScreen::closeVideoAdScreen>("closeVideoAdScreen");
}

void VideoAdScreen::start() { ui().invokeRepeating("refreshVideoAdScreen", kRefreshSeconds, kRefreshSeconds); }

void VideoAdScreen::refreshVideoAdScreen() {
    // The cast gives null for any other ad network; both flags below are then false and the panel
    // stays hidden.
    auto* ads = dynamic_cast<fb::SimulatedAds*>(&engine().services().ads());
    fb::Object* screen = engine().get(videoAdScreen);
    if (!screen) return;
    const bool video = ads && ads->isVideoPlaying();
    const bool interstitial = ads && ads->isInterstitialPlaying();
    // Past this block ads cannot be null, because either flag is true only with a simulator; the
    // countdown below relies on that.
    if (!video && !interstitial) {
        if (screen->activeSelf()) screen->setActive(false);
        return;
    }
    if (!screen->activeSelf()) {
        screen->setActive(true);
        // Above every window, the offline gold and the revive window included.
        screen->setAsLastSibling();
        fb::Localization& texts = engine().localization();
        uiPaths::setText(screen, "frame/title", texts.text(video ? "ads.simulated" : "ads.simulatedAd"));
        uiPaths::setText(screen, "frame/note", texts.text("ads.note"));
        uiPaths::setText(screen, "closeButton/label", texts.text("ads.close"));
    }
    // Rounded up, so 4.2 seconds left reads 5 and the count does not reach 0 while time remains.
    const int seconds = static_cast<int>(std::ceil(ads->secondsLeft()));
    uiPaths::setText(screen, "frame/countdown", withNumber(engine(), video ? "ads.rewardIn" : "ads.endsIn", seconds));
}

void VideoAdScreen::closeVideoAdScreen() {
    playButtonSound();
    if (auto* ads = dynamic_cast<fb::SimulatedAds*>(&engine().services().ads())) ads->closeEarly();
}

} // namespace forgebound
