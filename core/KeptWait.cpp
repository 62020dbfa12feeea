#include "core/KeptWait.h"

#include "platform/Component.h"
#include "platform/SaveFiles.h"

#include <string>

namespace forgebound {

void KeptWait::start(const fb::Component& owner, fb::SaveFiles& saves, GameEvents& events, bool restored) {
    restored_ = restored ? saves.getFloat(std::string(key_), 0) : 0;
    saving_ = events.subscribe<GameSaving>([this, &owner, &saves](const GameSaving&) {
        const std::vector<double> left = owner.invokeTimesLeft(method_);
        saves.setFloat(std::string(key_), left.empty() ? 0.f : static_cast<float>(left.front()));
    });
}

double KeptWait::firstWait(double full) {
    const double left = restored_;
    restored_ = 0;
    return left > 0 && left <= full ? left : full;
}

} // namespace forgebound
