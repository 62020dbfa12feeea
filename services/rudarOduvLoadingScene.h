// The loading scene's component: it ends a game controller left from a previous game (a restart
// after a cloud download comes back here), waits a second, loads the game scene in the background
// with activation held back and shows the progress on a bar. The bar glides towards the load's
// progress (full once the load reaches LOAD_READY_PERCENTAGE) and the scene is let in when the bar
// shows full, so the player sees it fill instead of a jump in the last frame.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Handles.h"

#include <string>

namespace fb {
class SceneLoad;
}

namespace forgebound {

class rudarOduvLoadingScene : public fb::ComponentOf<rudarOduvLoadingScene> {
public:
    static constexpr const char* kTypeName = "rudarOduvLoadingScene";
    // Progress at which the engine has the scene ready and waits for activation.
    static constexpr float LOAD_READY_PERCENTAGE = 0.9f;

    std::shared_ptr<fb::SceneLoad> sceneAO; // the running background load
    fb::ObjectRef loadingProgbar;           // an image whose fill amount is the bar
    float fillSeconds = 0.4f;               // time the bar takes to glide from empty to full

    rudarOduvLoadingScene();
    rudarOduvLoadingScene(const rudarOduvLoadingScene& other);
    void fields(fb::Fields& f) override {
        f("loadingProgbar", loadingProgbar)("fillSeconds", fillSeconds)("sceneName", sceneName_);
    }
    void start() override;
    void update() override;

    // Runs the loading sequence for another scene.
    void ChangeScene(const std::string& sceneName);

private:
    void beginLoad();
    void setBar(float fill);

    std::string sceneName_ = "mergeScene";
    float shownFill_ = 0; // what the bar shows now
};

} // namespace forgebound
