#include "services/rudarOduvLoadingScene.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/SceneLoader.h"

#include <algorithm>
#include <cstdio>

namespace forgebound {

rudarOduvLoadingScene::rudarOduvLoadingScene() {
    method("beginLoad", &rudarOduvLoadingScene::beginLoad);
    setUpdates(true);
}

// A copy never shares the original's running load.
rudarOduvLoadingScene::rudarOduvLoadingScene(const rudarOduvLoadingScene& other)
    : ComponentOf(other), loadingProgbar(other.loadingProgbar), fillSeconds(other.fillSeconds),
      sceneName_(other.sceneName_) {}

void rudarOduvLoadingScene::start() {
    // The controller survives scene changes; the scene about to load brings its own.
    if (mergeGameController* old = engine().singleton<mergeGameController>()) {
        engine().setSingleton<mergeGameController>(nullptr);
        engine().destroy(old->object());
    }
    ChangeScene(sceneName_);
}

void rudarOduvLoadingScene::ChangeScene(const std::string& sceneName) {
    sceneName_ = sceneName;
    sceneAO = nullptr;
    setBar(0);
    cancelInvoke("beginLoad");
    invoke("beginLoad", 1);
}

void rudarOduvLoadingScene::beginLoad() {
    sceneAO = engine().loadSceneAsync(sceneName_);
    sceneAO->setAllowActivation(false);
}

void rudarOduvLoadingScene::update() {
    if (!sceneAO) return;
    if (!sceneAO->error().empty()) {
        // The engine has logged what is wrong with the scene file; keep the bar where it is.
        sceneAO.reset();
        return;
    }
    float progress = sceneAO->progress();
    const bool ready = progress >= LOAD_READY_PERCENTAGE;
    // The bar never runs ahead of the load; it only takes a moment to catch up with it.
    const float target = ready ? 1.f : progress;
    const float step = fillSeconds > 0 ? engine().time().unscaledDeltaTime / fillSeconds : 1.f;
    setBar(std::min(target, shownFill_ + step));
    if (ready && shownFill_ >= 1) sceneAO->setAllowActivation(true);
    char line[48];
    std::snprintf(line, sizeof line, "Loading %s: %.2f", sceneName_.c_str(), progress);
    engine().log().debug(line);
}

void rudarOduvLoadingScene::setBar(float fill) {
    shownFill_ = fill;
    if (fb::Object* bar = engine().get(loadingProgbar))
        if (auto* image = bar->getComponent<fb::Image>()) image->setFillAmount(fill);
}

} // namespace forgebound
