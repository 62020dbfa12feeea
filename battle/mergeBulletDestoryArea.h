// An area behind the monster that returns pet bullets which missed ("PetBullet") to the pool.
#pragma once

#include "platform/Component.h"

namespace forgebound {

class mergeBulletDestoryArea : public fb::ComponentOf<mergeBulletDestoryArea> {
public:
    static constexpr const char* kTypeName = "mergeBulletDestoryArea";

    void onTriggerEnter(fb::Collider& other) override;
};

} // namespace forgebound
