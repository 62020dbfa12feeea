// The record every projectile and thrown object of the hero's side and of the pets carries: the
// damage it deals and the effect template shown where it lands. The monster reads it when such
// an object enters its trigger; throws and pets set it when they spawn one.
#pragma once

#include "platform/Component.h"

namespace forgebound {

class mergeNormalBullet : public fb::ComponentOf<mergeNormalBullet> {
public:
    static constexpr const char* kTypeName = "mergeNormalBullet";

    void fields(fb::Fields& f) override { f("atk", atk)("effectPrefab", effectPrefab); }

    double atk = 0;
    fb::ObjectRef effectPrefab; // pooled template, or empty
};

} // namespace forgebound
