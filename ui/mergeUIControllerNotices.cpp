// The unlock notices of the head-up display (a new skill, a follower, a new scene): each is a copy
// of a template under the notice group, and they show one at a time in the order they were
// queued. The notice's mergePopUIHandler ends it and hands over to the next.
#include "ui/mergeUIController.h"

#include "ui/uiWidgetPaths.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <algorithm>

namespace forgebound {

void mergeUIController::showUnlockNotice(UI_UNLOCK_TYPE unlockType, const std::string& name, const std::string& icon) {
    fb::Object* notice = engine().get(showUnlockNoticeEffectUI);
    fb::Object* group = engine().get(mergeNoticeGroup);
    if (!notice || !group) return;
    fb::Object& copy = engine().instantiate(*notice, group);
    copy.setName("unlockNotice");
    const auto type = static_cast<size_t>(unlockType);
    if (type < unlockNoticeTitles.size()) {
        const unlockNoticeTitle& title = unlockNoticeTitles[type];
        uiPaths::setText(&copy, "unlock_item_type_txt", engine().localization().isChinese() ? title.text_cn : title.text);
    }
    uiPaths::setText(&copy, "unlock_item_name_txt", name);
    uiPaths::setSprite(&copy, "iconBg/unlock_item_icon", icon);
    // Notices that went away by other means (a scene change) no longer hold the queue.
    std::erase_if(unlockShowList, [&](fb::ObjectRef r) { return !engine().get(r); });
    const bool waits = !unlockShowList.empty();
    unlockShowList.push_back(copy.ref());
    copy.setActive(!waits);
}

void mergeUIController::finishUnlockNotice(fb::ObjectRef notice) {
    std::erase_if(unlockShowList, [&](fb::ObjectRef r) { return r == notice || !engine().get(r); });
    if (!unlockShowList.empty()) setActive(unlockShowList.front(), true);
}

} // namespace forgebound
