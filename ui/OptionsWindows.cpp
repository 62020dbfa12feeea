#include "ui/OptionsWindows.h"

#include "core/mergeGameController.h"
#include "ui/CloudWindows.h"
#include "ui/WindowStack.h"
#include "ui/mergeUIController.h"

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace forgebound {

// The strings are the names the scene's buttons are bound to, so they must stay the same when a
// method is renamed.
void OptionsWindows::methods(UiWindowMethods& m) {
    m.add<&OptionsWindows::clickSettingStaticsBtn>("clickSettingStaticsBtn");
    m.add<&OptionsWindows::openOptionMenu>("openOptionMenu");
    m.add<&OptionsWindows::refreshOptionUI>("refreshOptionUI");
    m.add<&OptionsWindows::showQuitMenu>("showQuitMenu");
    m.add<&OptionsWindows::HideQuitMenu>("HideQuitMenu");
    m.add<&OptionsWindows::quitGame>("quitGame");
    m.add<&OptionsWindows::openChooseCharUI>("openChooseCharUI");
    // Both arrows are bound to this name; the direction does not change the outcome.
    m.add<&OptionsWindows::charArrowClicked>("CharLeftOrRightBtn");
    m.add<&OptionsWindows::hideSaveNotice>("hideSaveNotice");
}

void OptionsWindows::start() {
    mergeUIController& ui = this->ui();
    // The toggles are not stored: music and sound start as the scene sets them.
    if (fb::Object* music = engine().get(ui.musicOptionBtn))
        if (auto* toggle = music->getComponent<fb::Toggle>())
            toggle->addListener([ref = ui.refAs<mergeUIController>(), &e = engine()](bool on) {
                if (auto* self = e.get(ref)) self->musicOptionClick(on);
            });
    if (fb::Object* sound = engine().get(ui.soundOptionBtn))
        if (auto* toggle = sound->getComponent<fb::Toggle>())
            toggle->addListener([ref = ui.refAs<mergeUIController>(), &e = engine()](bool on) {
                if (auto* self = e.get(ref)) self->soundEffectOptionClick(on);
            });
    // The battery saver is the device's setting, kept across restarts; the window follows it live.
    if (fb::Object* menu = engine().get(ui.optionMenu))
        if (fb::Object* saver = menu->find("batterySaverBtn"))
            if (auto* toggle = saver->getComponent<fb::Toggle>()) {
                toggle->setIsOn(engine().settings().batterySaver(), false);
                toggle->addListener([&e = engine()](bool on) { e.settings().setBatterySaver(on); });
            }
    ui.charChooseSex = false;
}

void OptionsWindows::refreshOpen(mergeGameController&) {
    if (isOpen(ui().optionMenu)) refreshOptionUI();
}

// ---------------------------------------------------------------- option menu

void OptionsWindows::clickSettingStaticsBtn() {
    playButtonSound();
    if (fb::Object* o = engine().get(ui().extraFuncBtn))
        if (auto* toggle = o->getComponent<fb::Toggle>()) toggle->setIsOn(false);
    openOptionMenu();
    // Picking the entry folds the list up, whether the press opened the menu or closed it.
    for (fb::ObjectRef entry : ui().extraFuncList) setActive(entry, false);
}

void OptionsWindows::openOptionMenu() {
    playButtonSound();
    fb::Object* menu = engine().get(ui().optionMenu);
    if (!menu) return;
    if (!toggleOpen(*menu)) return;
    refreshOptionUI();
}

void OptionsWindows::refreshOptionUI() {
    // Loading from the cloud needs a complete save there; the cloud windows test that.
    ui().window<CloudWindows>().refreshCloudButtons();
}

void OptionsWindows::musicOptionClick(bool isOn) {
    mergeGameController* g = game();
    auto* music = g ? g->component<fb::AudioSource>(g->audioController) : nullptr;
    if (!music) return;
    // Off holds the music where it is; on lets it go on from there (or starts it, the first time).
    if (!isOn)
        music->pause();
    else if (music->isPaused())
        music->resume();
    else if (!music->isPlaying())
        music->play();
}

void OptionsWindows::soundEffectOptionClick(bool isOn) {
    mergeGameController* g = game();
    if (!g) return;
    // The argument says on while the source wants muted, hence the inversion. The hero has an
    // audio source of its own, so both must be set, or the hero would still be heard with the
    // effects off.
    if (auto* effects = g->component<fb::AudioSource>(g->soundEffectController)) effects->setMute(!isOn);
    if (auto* voice = g->component<fb::AudioSource>(g->currHero)) voice->setMute(!isOn);
}

// ---------------------------------------------------------------- quit menu

// The back key: with a window open it answers the top one (its back button), else it offers to quit.
void OptionsWindows::showQuitMenu() {
    if (WindowStack* windows = stack(); windows && windows->back()) {
        if (mergeGameController* g = game()) g->quitMenuClosed();
        return;
    }
    setActive(ui().quitUI, true);
}

void OptionsWindows::HideQuitMenu() {
    setActive(ui().quitUI, false);
    if (mergeGameController* g = game()) g->quitMenuClosed();
}

void OptionsWindows::quitGame() { engine().quit(); }

// ---------------------------------------------------------------- character choice

void OptionsWindows::openChooseCharUI() {
    fb::Object* menu = engine().get(ui().MergeChooseCharMenu);
    if (!menu) return;
    menu->setActive(true);
    if (fb::Object* icon = menu->find("characterChooseMenu/char_bg/char_icon"))
        if (auto* image = icon->getComponent<fb::Image>()) image->setSprite(ui().charMaleSprite);
}

void OptionsWindows::CharLeftOrRightBtn(bool) {
    mergeUIController& ui = this->ui();
    // There are two looks, so either arrow amounts to a flip: false (male) becomes true (female),
    // and the next press goes back. The choice changes even when the menu object is missing.
    ui.charChooseSex = !ui.charChooseSex;
    fb::Object* menu = engine().get(ui.MergeChooseCharMenu);
    if (!menu) return;
    if (fb::Object* icon = menu->find("characterChooseMenu/char_bg/char_icon"))
        if (auto* image = icon->getComponent<fb::Image>())
            image->setSprite(ui.charChooseSex ? ui.charFemaleSprite : ui.charMaleSprite);
    // The titles, like the looks below, are set as a pair from the one flag, so that one shows
    // while the other is hidden.
    if (fb::Object* female = menu->find("characterChooseMenu/char_title_female_txt"))
        female->setActive(ui.charChooseSex);
    if (fb::Object* male = menu->find("characterChooseMenu/char_title_male_txt")) male->setActive(!ui.charChooseSex);
    // The picture shows the hero as the battle will draw it, one figure per look.
    if (fb::Object* look = menu->find("characterChooseMenu/char_bg/femaleLook")) look->setActive(ui.charChooseSex);
    if (fb::Object* look = menu->find("characterChooseMenu/char_bg/maleLook")) look->setActive(!ui.charChooseSex);
}

// ---------------------------------------------------------------- save notice

void OptionsWindows::showSaveNotice(const std::string& text) {
    fb::Object* window = engine().get(ui().saveNoticeWindow);
    if (!window) return;
    if (fb::Object* content = window->find("content"))
        if (auto* label = content->getComponent<fb::Text>()) label->setText(text);
    window->setActive(true);
}

void OptionsWindows::hideSaveNotice() { setActive(ui().saveNoticeWindow, false); }

// Tells whether the window object exists, not whether it is shown, so true does not mean that a
// notice is open.
bool OptionsWindows::hasSaveNotice() const { return engine().get(ui().saveNoticeWindow) != nullptr; }

} // namespace forgebound
