/*
 * Fills the two columns from one CloudChoice and passes the player's answer on. showChoice opens
 * the window, words it for an upload or a download, and has details turn each GameProgress into
 * text. The buttons reach chooseLocal and chooseCloud by their registered names; both close the
 * window first and then call the cloud controller.
 */
#include "ui/CloudChoiceWindow.h"

#include "core/STGDataController.h"
#include "core/mergeGameController.h"
#include "services/mergeCloudServicesController.h"
#include "ui/UiWidgetPaths.h"
#include "ui/mergeUIController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"

namespace forgebound {
namespace {

// Null without a game, so both choose methods test the result before they call it.
mergeCloudServicesController* cloudOf(mergeGameController* g) {
    return g ? g->component<mergeCloudServicesController>(g->cloudServicesController) : nullptr;
}

} // namespace

void CloudChoiceWindow::fields(fb::Fields& f) { f("cloudChoiceWindow", cloudChoiceWindow); }

void CloudChoiceWindow::methods(UiWindowMethods& m) {
    m.add<&CloudChoiceWindow::chooseLocal>("cloudChoiceLocal");
    m.add<&CloudChoiceWindow::chooseCloud>("cloudChoiceCloud");
}

std::string CloudChoiceWindow::details(const GameProgress& p) const {
    const fb::Localization& texts = engine().localization();
    mergeGameController* g = game();
    // Big amounts get the game's own short notation from the save data controller; without a game
    // the plain decimal text stands in.
    auto number = [g](double value) { return g ? g->data().changeBigNumToGameStr(value) : std::to_string(value); };
    std::string saved = p.savedAt;
    // Only the first 'T' becomes a space, which parts day from time in the stamp. An empty stamp
    // has none and is shown as the unknown text below.
    if (size_t t = saved.find('T'); t != std::string::npos) saved[t] = ' ';
    const std::string unknown = texts.text("cloudChoice.unknown");
    // Worn items are counted from 0 in the progress and from 1 on screen, so a stored 4 reads 5.
    const std::string lines[] = {
        uiPaths::filled(texts.text("cloudChoice.scene"),
                        {texts.text("scene.name." + std::to_string(p.scene)), std::to_string(p.level)}),
        uiPaths::filled(texts.text("cloudChoice.worn"),
                        {std::to_string(p.worn[0] + 1), std::to_string(p.worn[1] + 1), std::to_string(p.worn[2] + 1)}),
        uiPaths::filled(texts.text("cloudChoice.kills"), {std::to_string(p.kills)}),
        uiPaths::filled(texts.text("cloudChoice.money"), {number(p.gold), number(p.gems)}),
        uiPaths::filled(texts.text("cloudChoice.saved"), {saved.empty() ? unknown : saved}),
        uiPaths::filled(texts.text("cloudChoice.device"), {p.device.empty() ? unknown : p.device})};
    std::string text;
    // The break goes in front of a line, and only once text holds something, so the block has no
    // trailing newline.
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

void CloudChoiceWindow::showChoice(const CloudChoice& choice) {
    fb::Object* window = engine().get(cloudChoiceWindow);
    if (!window) return;
    const fb::Localization& texts = engine().localization();
    // The same two games are shown either way; the direction changes only the question and the
    // button labels.
    const bool download = choice.asked == CloudChoice::direction::Download;
    window->setActive(true);
    uiPaths::setText(window, "title", texts.text("cloudChoice.title"));
    uiPaths::setText(window, "question", texts.text(download ? "cloudChoice.download" : "cloudChoice.upload"));
    struct column {
        const char* path;
        const char* header;
        const char* button;
        const GameProgress* game;
        bool ahead;
    };
    // Both columns have the same children, so one loop fills them. The pointers refer into choice,
    // which outlives the loop.
    for (const column& c :
         {column{"localColumn", "cloudChoice.local", download ? "cloudChoice.keepLocal" : "cloudChoice.sendLocal",
                 &choice.local, choice.localIsMoreAdvanced},
          column{"cloudColumn", "cloudChoice.cloud", download ? "cloudChoice.takeCloud" : "cloudChoice.keepCloud",
                 &choice.cloud, choice.cloudIsMoreAdvanced}}) {
        fb::Object* o = uiPaths::child(window, c.path);
        uiPaths::setText(o, "header", texts.text(c.header));
        uiPaths::setText(o, "details", details(*c.game));
        uiPaths::setShown(o, "moreAdvanced", c.ahead);
        uiPaths::setText(o, "moreAdvanced", texts.text("cloudChoice.moreAdvanced"));
        uiPaths::setText(o, "chooseButton/label", texts.text(c.button));
    }
}

void CloudChoiceWindow::close() { setActive(cloudChoiceWindow, false); }

// The window closes before the controller is called; closing afterwards would also hide a new
// choice opened during that call.
void CloudChoiceWindow::chooseLocal() {
    playButtonSound();
    close();
    if (mergeCloudServicesController* c = cloudOf(game())) c->chooseLocalGame();
}

void CloudChoiceWindow::chooseCloud() {
    playButtonSound();
    close();
    if (mergeCloudServicesController* c = cloudOf(game())) c->chooseCloudGame();
}

} // namespace forgebound
