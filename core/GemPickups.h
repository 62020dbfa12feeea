// Gem pickups dropped into the battle (the gem-drop ability). The ammunition controller, which
// holds the gem template, implements it on the object of the game controller's amunitionController
// reference.
#pragma once

namespace forgebound {

class GemPickups {
public:
    virtual ~GemPickups() = default;

    // Spawns `count` gems at a world point; false when there is no gem template.
    virtual bool spawnGems(int count, float x, float y) = 0;
};

} // namespace forgebound
