// Export and import of the saved game by the player's hand, from the option menu. An export saves
// the game and packs the main save file and the default save file into one text code
// ("FORGEBOUND-SAVE-1:" and base64 of a JSON object with both texts), handed to the player as a
// file and as text to copy. An import takes such a code (a file's content or a pasted text),
// checks it as the game checks its own save file when it starts, and replaces the game by the
// imported one through core/GameReplacement.h (the current game is kept as a version); a code it cannot read
// changes nothing and says so. The page's front end provides the exchange (fb::SaveExchange);
// without one (the desktop build) the code goes to and comes from a file in the save directory.
// It also tells the player when the browser cannot keep the game's progress.
#pragma once

#include "core/SummarySource.h"

#include "platform/Component.h"

#include <optional>
#include <string>

namespace forgebound {

class mergeGameController;

class SaveTransfer : public fb::ComponentOf<SaveTransfer>, public SummarySource {
public:
    static constexpr const char* kTypeName = "SaveTransfer";
    static constexpr const char* kCodePrefix = "FORGEBOUND-SAVE-1:";
    // The exported file's name (in the save directory without an exchange).
    static constexpr const char* kFileName = "forgebound-save.txt";

    SaveTransfer();
    void fields(fb::Fields&) override {}
    // Warns once when the storage is not kept, and answers the warning's export button.
    void update() override;
    void writeSummary(fb::Json& game) const override;

    // Saves the game and hands its code to the player.
    void exportSave();
    // Asks the player for a code, then imports it.
    void importSave();
    // Imports a code: false (the game unchanged, the reason in the log and on screen) when it is
    // not a readable save.
    bool importCode(const std::string& code);

    // The code of the two save files' texts, and back (nothing when it is not such a code).
    static std::string encode(const std::string& mainText, const std::string& otherText);
    struct Decoded {
        std::string mainText, otherText;
    };
    static std::optional<Decoded> decode(const std::string& code, std::string& problem);

private:
    mergeGameController* game() const;
    void notify(const std::string& key);

    bool warned_ = false;
    std::string lastExport_ = "none"; // none, ok, failed
    std::string lastImport_ = "none"; // none, asking, cancelled, refused, failed, restored
};

} // namespace forgebound
