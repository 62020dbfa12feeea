/*
 * Builds each unlock notice as a copy of a template and shows the copies one after another. The
 * queue is the controller's unlockShowList: its front is the notice on show, and those behind it
 * stay inactive until finishUnlockNotice() removes the front and activates the next.
 */
#include "ui/UnlockNotices.h"

#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

#include <algorithm>

namespace forgebound {

void UnlockNotices::showUnlockNotice(UI_UNLOCK_TYPE unlockType, const std::string& name, const std::string& icon) {
    mergeUIController& ui = this->ui();
    fb::Object* notice = engine().get(ui.showUnlockNoticeEffectUI);
    fb::Object* group = engine().get(ui.mergeNoticeGroup);
    if (!notice || !group) return;
    fb::Object& copy = engine().instantiate(*notice, group);
    copy.setName("unlockNotice");
    const auto type = static_cast<size_t>(unlockType);
    // A type without an entry in the titles keeps the heading of the template.
    if (type < ui.unlockNoticeTitles.size()) {
        const mergeUIController::unlockNoticeTitle& title = ui.unlockNoticeTitles[type];
        uiPaths::setText(&copy, "unlock_item_type_txt",
                         engine().localization().isChinese() ? title.text_cn : title.text);
    }
    uiPaths::setText(&copy, "unlock_item_name_txt", name);
    uiPaths::setSprite(&copy, "iconBg/unlock_item_icon", icon);
    // Notices that went away by other means (a scene change) no longer hold the queue.
    std::erase_if(ui.unlockShowList, [&](fb::ObjectRef r) { return !engine().get(r); });
    // Taken before the new copy joins the list; afterwards the list is never empty and even a lone
    // notice would wait.
    const bool waits = !ui.unlockShowList.empty();
    ui.unlockShowList.push_back(copy.ref());
    copy.setActive(!waits);
}

void UnlockNotices::finishUnlockNotice(fb::ObjectRef notice) {
    std::vector<fb::ObjectRef>& queue = ui().unlockShowList;
    // Vanished notices are removed too, since one left at the front could not be activated and
    // those behind it would stay hidden.
    std::erase_if(queue, [&](fb::ObjectRef r) { return r == notice || !engine().get(r); });
    if (!queue.empty()) setActive(queue.front(), true);
}

} // namespace forgebound
