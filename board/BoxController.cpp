#include "board/BoxController.h"

#include "core/BoardView.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Tweens.h"

namespace forgebound {

BoxController::BoxController() {
    method("finishShowup", &BoxController::finishShowup);
    method("openBox", &BoxController::openBox);
}

void BoxController::showUp() {
    fb::Engine& e = engine();
    e.tweens().kill(object());
    object().setLocalScale({0.2f, 0.2f, 1});
    auto self = refAs<BoxController>();
    e.tweens().scale(object(), {1, 1, 1}, kShowUpSeconds).ease(fb::Ease::OutBack).onComplete([&e, self] {
        if (BoxController* box = e.get(self)) box->finishShowup();
    });
}

void BoxController::onDisable() {
    cancelInvoke("openBox");
    // A show-up cut short ends at full size, without planning an opening.
    engine().tweens().kill(object());
    object().setLocalScale({1, 1, 1});
}

void BoxController::finishShowup() {
    auto* game = engine().singleton<mergeGameController>();
    if (!game) return;
    cancelInvoke("openBox");
    invoke("openBox", game->supplyAutoOpenInterval);
}

void BoxController::openBox() {
    cancelInvoke("openBox");
    auto* game = engine().singleton<mergeGameController>();
    BoardView* u = game ? game->boardView() : nullptr;
    fb::Object* cell = object().parent();
    if (!u || !cell || !object().activeSelf()) return;
    if (fb::Object* effect = cell->find("boxEffectPrefab")) {
        // Shown anew, so its effect plays from the start.
        effect->setActive(false);
        effect->setActive(true);
    }
    // Hidden first: the cell is free for the item the box opens into.
    object().setActive(false);
    open(*u, *cell);
}

} // namespace forgebound
