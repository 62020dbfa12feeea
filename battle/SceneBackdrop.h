// The battle scene's backdrop: one object per battle scene (sky, far scenery), of which only the
// current scene's shows. It follows the game's gameSceneIndex, so a change of scene on the map, a
// load or a restart shows the right backdrop without anyone telling it; with no game yet the first
// one shows. The ground's chapter pictures are the game controller's business, not this one's.
#pragma once

#include "platform/Component.h"
#include "platform/Handles.h"

#include <vector>

namespace forgebound {

class SceneBackdrop : public fb::ComponentOf<SceneBackdrop> {
public:
    static constexpr const char* kTypeName = "SceneBackdrop";

    std::vector<fb::ObjectRef> sceneBackdrops; // one per battle scene, in scene order

    SceneBackdrop() { setUpdates(true); }
    void fields(fb::Fields& f) override { f("sceneBackdrops", sceneBackdrops); }
    void start() override;
    void update() override;

private:
    void show(int sceneIndex);

    int shown_ = -1; // the scene whose backdrop shows
};

} // namespace forgebound
