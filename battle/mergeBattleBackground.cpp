/*
 * Accumulates time only while the current hero runs, turns it into a wrapped offset and shifts the
 * child tiles from their recorded rest positions. Since each shift starts from rest, rounding
 * errors don't build up.
 */
#include "battle/mergeBattleBackground.h"

#include "battle/BattleContext.h"
#include "battle/rudarOduvController.h"

#include "core/mergeGameController.h"

#include "platform/Engine.h"

#include <cmath>

namespace forgebound {

void mergeBattleBackground::fields(fb::Fields& f) {
    f("timeCounter", timeCounter)("m_speed", m_speed)("m_offset", m_offset)("tileWidth", tileWidth);
}

// Rest positions must be read before the first shift, which also applies an offset loaded through
// fields.
void mergeBattleBackground::start() {
    restX_.clear();
    for (fb::Object* tile : object().children()) restX_.push_back(tile->localPosition().x);
    applyOffset();
}

void mergeBattleBackground::update() {
    mergeGameController* g = engine().singleton<mergeGameController>();
    auto* hero = g ? g->component<rudarOduvController>(g->currHero) : nullptr;
    if (!hero || hero->heroStatus != HERO_STATUS::RUN) return;
    timeCounter += engine().time().deltaTime;
    float speedAdd = g->hasSaveData() ? g->ammunitionBonuses().moveSpeedAdd.value : 0.f;
    // The factors scale the whole run, so a boost switched on or off shifts the ground at once.
    float run = BattleContext(*g).boost(0) * (timeCounter * m_speed) * (1 + speedAdd);
    // Keeps the fraction of a tile: 12.5 s at speed 0.1 without bonuses is 1.25 tiles, so x is
    // 0.25, or 2 units at tileWidth 8.
    m_offset = {run - std::floor(run), 0};
    applyOffset();
}

void mergeBattleBackground::applyOffset() {
    const std::vector<fb::Object*>& tiles = object().children();
    for (size_t i = 0; i < tiles.size() && i < restX_.size(); ++i) {
        fb::Vec3 p = tiles[i]->localPosition();
        tiles[i]->setLocalPosition({restX_[i] - m_offset.x * tileWidth, p.y, p.z});
    }
}

} // namespace forgebound
