#include "ui/mergeUIController.h"

#include "core/mergeGameController.h"

#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace forgebound {

mergeUIController::mergeUIController() {
    method("clickSettingStaticsBtn", &mergeUIController::clickSettingStaticsBtn);
    method("openOptionMenu", &mergeUIController::openOptionMenu);
    method("refreshOptionUI", &mergeUIController::refreshOptionUI);
    method("showQuitMenu", &mergeUIController::showQuitMenu);
    method("HideQuitMenu", &mergeUIController::HideQuitMenu);
    method("quitGame", &mergeUIController::quitGame);
    method("openChooseCharUI", &mergeUIController::openChooseCharUI);
    // Both arrows are bound to this name; the direction does not change the outcome.
    method("CharLeftOrRightBtn", &mergeUIController::charArrowClicked);
    method("hideSaveNotice", &mergeUIController::hideSaveNotice);
    registerBoardMethods();
    registerHudMethods();
    registerMapMethods();
    registerBossMethods();
}

void mergeUIController::fields(fb::Fields& f) {
    f("quitUI", quitUI)("MergeUIs", MergeUIs)("MergeStoryDes", MergeStoryDes)("MergeStoryFinishBtn", MergeStoryFinishBtn);
    f("charMaleSprite", charMaleSprite)("charFemaleSprite", charFemaleSprite)("charChooseSex", charChooseSex);
    f("MergeChooseCharMenu", MergeChooseCharMenu)("tutorialSimpleShowMenu", tutorialSimpleShowMenu);
    f("optionMenu", optionMenu);
    f("musicOptionBtn", musicOptionBtn)("soundOptionBtn", soundOptionBtn);
    f("extraFuncBtn", extraFuncBtn)("extraFuncList", extraFuncList);
    f("cloudNoticeWindow", cloudNoticeWindow)("bgMask", bgMask);
    f("saveNoticeWindow", saveNoticeWindow);
    boardFields(f);
    hudFields(f);
    monsterBarFields(f);
    mapFields(f);
    bossFields(f);
}

void mergeUIController::start() {
    // The toggles are not stored: music and sound start as the scene sets them.
    if (fb::Object* music = engine().get(musicOptionBtn))
        if (auto* toggle = music->getComponent<fb::Toggle>())
            toggle->addListener([ref = refAs<mergeUIController>(), &e = engine()](bool on) {
                if (auto* self = e.get(ref)) self->musicOptionClick(on);
            });
    if (fb::Object* sound = engine().get(soundOptionBtn))
        if (auto* toggle = sound->getComponent<fb::Toggle>())
            toggle->addListener([ref = refAs<mergeUIController>(), &e = engine()](bool on) {
                if (auto* self = e.get(ref)) self->soundEffectOptionClick(on);
            });
    charChooseSex = false;
    caculateCurrCellScale();
}

mergeGameController* mergeUIController::game() const { return engine().singleton<mergeGameController>(); }

mergeUIController* mergeUIController::of(const mergeGameController& game) {
    return game.component<mergeUIController>(game.UIController);
}

void mergeUIController::setActive(fb::ObjectRef ref, bool active) const {
    if (fb::Object* o = engine().get(ref)) o->setActive(active);
}

void mergeUIController::playButtonSound() const {
    if (mergeGameController* g = game()) g->playSoundEffect(g->SoundNormalButton);
}

// ---------------------------------------------------------------- option menu

void mergeUIController::clickSettingStaticsBtn() {
    playButtonSound();
    if (fb::Object* o = engine().get(extraFuncBtn))
        if (auto* toggle = o->getComponent<fb::Toggle>()) toggle->setIsOn(false);
    openOptionMenu();
    for (fb::ObjectRef entry : extraFuncList) setActive(entry, false);
}

void mergeUIController::openOptionMenu() {
    playButtonSound();
    fb::Object* menu = engine().get(optionMenu);
    if (!menu) return;
    if (menu->activeSelf()) {
        menu->setActive(false);
        return;
    }
    menu->setActive(true);
    refreshOptionUI();
}

void mergeUIController::refreshOptionUI() {
    fb::Object* menu = engine().get(optionMenu);
    if (!menu) return;
    // Loading from the cloud needs a complete save there; the cloud sync decides that. Until it
    // is part of the game, the button stays disabled rather than offering a load that cannot work.
    if (fb::Object* load = menu->find("cloudLoadBtn"))
        if (auto* button = load->getComponent<fb::Button>()) button->setInteractable(false);
}

void mergeUIController::musicOptionClick(bool isOn) {
    mergeGameController* g = game();
    auto* music = g ? g->component<fb::AudioSource>(g->audioController) : nullptr;
    if (!music) return;
    if (isOn) music->play();
    else music->stop();
}

void mergeUIController::soundEffectOptionClick(bool isOn) {
    mergeGameController* g = game();
    if (!g) return;
    if (auto* effects = g->component<fb::AudioSource>(g->soundEffectController)) effects->setMute(!isOn);
    if (auto* voice = g->component<fb::AudioSource>(g->currHero)) voice->setMute(!isOn);
}

// ---------------------------------------------------------------- quit menu

void mergeUIController::showQuitMenu() {
    setActive(bgMask, true);
    setActive(quitUI, true);
}

void mergeUIController::HideQuitMenu() {
    setActive(bgMask, false);
    setActive(quitUI, false);
    if (mergeGameController* g = game()) g->isQuit = false;
}

void mergeUIController::quitGame() { engine().quit(); }

// ---------------------------------------------------------------- character choice

void mergeUIController::openChooseCharUI() {
    fb::Object* menu = engine().get(MergeChooseCharMenu);
    if (!menu) return;
    menu->setActive(true);
    if (fb::Object* icon = menu->find("characterChooseMenu/char_bg/char_icon"))
        if (auto* image = icon->getComponent<fb::Image>()) image->setSprite(charMaleSprite);
}

void mergeUIController::CharLeftOrRightBtn(bool) {
    charChooseSex = !charChooseSex;
    fb::Object* menu = engine().get(MergeChooseCharMenu);
    if (!menu) return;
    if (fb::Object* icon = menu->find("characterChooseMenu/char_bg/char_icon"))
        if (auto* image = icon->getComponent<fb::Image>()) image->setSprite(charChooseSex ? charFemaleSprite : charMaleSprite);
    if (fb::Object* female = menu->find("characterChooseMenu/char_title_female_txt")) female->setActive(charChooseSex);
    if (fb::Object* male = menu->find("characterChooseMenu/char_title_male_txt")) male->setActive(!charChooseSex);
}

// ---------------------------------------------------------------- save notice

void mergeUIController::showSaveNotice(const std::string& text) {
    fb::Object* window = engine().get(saveNoticeWindow);
    if (!window) return;
    if (fb::Object* content = window->find("content"))
        if (auto* label = content->getComponent<fb::Text>()) label->setText(text);
    setActive(bgMask, true);
    window->setActive(true);
}

void mergeUIController::hideSaveNotice() {
    setActive(saveNoticeWindow, false);
    setActive(bgMask, false);
}

} // namespace forgebound
