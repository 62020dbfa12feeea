#include "battle/SceneBackdrop.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"

namespace forgebound {

void SceneBackdrop::start() {
    shown_ = -1;
    update();
}

void SceneBackdrop::update() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    int scene = g && g->hasSaveData() ? g->sceneInPlay() : 0;
    // A stored index past the backdrops (an older table) shows the first rather than none.
    if (scene < 0 || static_cast<size_t>(scene) >= sceneBackdrops.size()) scene = 0;
    if (scene != shown_) show(scene);
}

void SceneBackdrop::show(int sceneIndex) {
    shown_ = sceneIndex;
    for (size_t i = 0; i < sceneBackdrops.size(); ++i)
        if (fb::Object* backdrop = engine().get(sceneBackdrops[i]))
            backdrop->setActive(static_cast<int>(i) == sceneIndex);
}

} // namespace forgebound
