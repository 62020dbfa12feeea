// The page's side of exporting and importing a save: a downloaded file and the clipboard out, the
// page's import window (a pasted code or a chosen file) in, and the state of the browser's
// storage (forgebound_storage.js). update() delivers the import window's answer.
#pragma once

#include "platform/SaveExchange.h"

namespace fb {

class WebSaveExchange : public SaveExchange {
public:
    bool offer(const std::string& fileName, const std::string& text) override;
    void ask(const AskTexts& texts, std::function<void(std::optional<std::string>)> done) override;
    bool storageKept() const override;
    bool storagePersistent() const override;
    void warnStorageLost(const std::string& text, const std::string& exportLabel) override;
    bool takeExportRequest() override;
    // Runs the waiting ask's `done` once the player answered; called by the frame loop.
    void update();

private:
    std::function<void(std::optional<std::string>)> waiting_;
};

} // namespace fb
