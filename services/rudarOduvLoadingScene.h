// The loading scene's component: it ends a game controller left from a previous game (a restart
// after a cloud download comes back here), waits a second, loads the game scene in the background
// with activation held back and shows the progress on a bar, which jumps to full at
// LOAD_READY_PERCENTAGE when the scene is let in.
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
    fb::ObjectRef loadingProgbar;     // an image whose fill amount is the bar

    rudarOduvLoadingScene();
    rudarOduvLoadingScene(const rudarOduvLoadingScene& other);
    void fields(fb::Fields& f) override { f("loadingProgbar", loadingProgbar)("sceneName", sceneName_); }
    void start() override;
    void update() override;

    // Runs the loading sequence for another scene.
    void ChangeScene(const std::string& sceneName);

private:
    void beginLoad();
    void setBar(float fill);

    std::string sceneName_ = "mergeScene";
};

} // namespace forgebound
