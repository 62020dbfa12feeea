// Temporary bodies of engine services whose real implementations are being written.
#include "platform/EventSystem.h"
#include "platform/Physics.h"
#include "platform/Tweens.h"

namespace fb {
EventSystem::EventSystem(Engine& engine) : engine_(engine) {}
void EventSystem::process() {}
void EventSystem::pointerDown(int, Vec2) {}
void EventSystem::pointerMove(int, Vec2) {}
void EventSystem::pointerUp(int, Vec2) {}
void Tweens::update(float, float) {}
void Physics::step(float) {}
} // namespace fb
