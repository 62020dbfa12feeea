// The unlock notices of the head-up display (a new skill, a follower, a new scene): each is a copy
// of a template under the notice group, and they show one at a time in the order they were
// queued. The hero menu and the map queue them through the UI controller; the notice's
// mergePopUIHandler ends it and hands over to the next.
#pragma once

#include "ui/UiWindow.h"

#include <cstdint>
#include <string>

namespace forgebound {

enum class UI_UNLOCK_TYPE : int32_t;

class UnlockNotices : public UiWindowOf<UnlockNotices> {
public:
    using UiWindowOf::UiWindowOf;

    // Queues a notice (heading by type, a name, an icon) in the controller's unlockShowList.
    void showUnlockNotice(UI_UNLOCK_TYPE unlockType, const std::string& name, const std::string& icon);
    // A notice finished showing: it leaves the queue and the next one shows.
    void finishUnlockNotice(fb::ObjectRef notice);
};

} // namespace forgebound
