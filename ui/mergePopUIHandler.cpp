#include "ui/mergePopUIHandler.h"

#include "core/mergeGameController.h"
#include "ui/UnlockNotices.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"

namespace forgebound {

mergePopUIHandler::mergePopUIHandler() { method("destorySelfUI", &mergePopUIHandler::destorySelfUI); }

void mergePopUIHandler::fields(fb::Fields& f) { f("showSeconds", showSeconds); }

void mergePopUIHandler::onEnable() { invoke("destorySelfUI", showSeconds); }

// A notice hidden before its time (its window closed) starts its time again when shown.
void mergePopUIHandler::onDisable() { cancelInvoke("destorySelfUI"); }

void mergePopUIHandler::destorySelfUI() {
    fb::Engine& e = engine();
    if (mergeGameController* g = e.singleton<mergeGameController>())
        if (mergeUIController* ui = mergeUIController::of(*g))
            ui->window<UnlockNotices>().finishUnlockNotice(object().ref());
    // Last: outside a frame this destroys the handler itself.
    e.destroy(object());
}

} // namespace forgebound
