// How a saved game leaves and enters the game by the player's hand: a front end that can offer a
// file, copy a text or ask the player for one (the browser page) sets a SaveExchange on the
// engine. Without one the game uses a file in its save directory (the desktop build). It also
// tells whether the game's saves outlive this visit, which a browser may refuse.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fb {

class SaveExchange {
public:
    // The texts of the window that asks for a save, in the player's language.
    struct AskTexts {
        std::string title, paste, chooseFile, cancel;
    };

    virtual ~SaveExchange() = default;

    // Hands a save to the player as a file named `fileName` and as text to copy; false when
    // neither worked.
    virtual bool offer(const std::string& fileName, const std::string& text) = 0;
    // Asks the player for a save: a chosen file or a pasted text. `done` runs on the main thread,
    // in a later frame, with the text, or with nothing when the player cancelled.
    virtual void ask(const AskTexts& texts, std::function<void(std::optional<std::string>)> done) = 0;
    // Whether what the game saves is kept after this visit.
    virtual bool storageKept() const = 0;
    // Whether the storage is kept even when the device runs short of space.
    virtual bool storagePersistent() const = 0;
    // Tells the player, outside the game's windows, that progress cannot be kept here, with a
    // button that asks for an export (takeExportRequest).
    virtual void warnStorageLost(const std::string& text, const std::string& exportLabel) = 0;
    // The player pressed the warning's export button since the last call.
    virtual bool takeExportRequest() = 0;
};

} // namespace fb
