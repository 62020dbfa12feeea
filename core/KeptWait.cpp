#include "core/KeptWait.h"

#include "platform/Component.h"
#include "platform/SaveFiles.h"

#include <string>

namespace forgebound {

void KeptWait::start(const fb::Component& owner, fb::SaveFiles& saves, GameEvents& events, bool restored) {
    restored_ = restored ? saves.getFloat(std::string(key_), 0) : 0;
    saving_ = events.subscribe<GameSaving>([this, &owner, &saves](const GameSaving&) {
        const std::vector<double> left = owner.invokeTimesLeft(method_);
        // A save before the first wait was scheduled (the offline gold window is still open) keeps
        // what is owed, so a kill then does not start the wait over.
        const double kept = left.empty() ? restored_ : left.front();
        saves.setFloat(std::string(key_), static_cast<float>(kept));
    });
}

double KeptWait::firstWait(double full, double longest) {
    const double left = restored_;
    restored_ = 0;
    return left > 0 && left <= longest ? left : full;
}

} // namespace forgebound
