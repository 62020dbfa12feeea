/*
 * Moves a whole game in and out as one line of text. Export saves the running game, wraps the main
 * and default save files in a JSON object, encodes it as base64 behind a prefix, and hands it to
 * the platform's exchange or writes it to a file in the save folder. Import takes the text back
 * from the same place, undoes those layers one at a time, and asks GameReplacement to restart from
 * the result only when each check has passed. The outcome of both is kept for the summary and
 * shown to the player as a notice.
 */
#include "services/SaveTransfer.h"

#include "core/GameReplacement.h"
#include "core/GameView.h"
#include "core/mergeGameController.h"

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/SaveExchange.h"
#include "platform/SaveFiles.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>

namespace forgebound {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four characters of 6 bits, with = for those
// that no byte reaches. "M" is 77, which gives 19 and 16, so the result is "TQ==".
std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Nothing for a text that is not base64 (whitespace, as a paste may add, is skipped).
std::optional<std::string> fromBase64(std::string_view text) {
    // Maps each byte to its 6-bit value, with -1 for characters outside the alphabet.
    std::array<int, 256> value;
    value.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) value[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int>(i);
    std::string out;
    uint32_t n = 0;
    int bits = 0;
    bool ended = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            ended = true;
            continue;
        }
        int v = value[static_cast<uint8_t>(c)];
        // Data after an = means the text was altered or two codes were joined, so it is refused.
        if (v < 0 || ended) return std::nullopt;
        n = (n << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // A byte is taken out as soon as 8 bits are there. For "TQ==" the values 19 and 16 give 12
        // bits, 1232; shifted right by 4 that is 77, "M". Bits already used drop off the top of n
        // and do no harm.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((n >> bits) & 0xff);
        }
    }
    // Leftover bits are dropped without complaint, so a shortened code can pass here; the JSON
    // parse in decode is what notices it.
    return out;
}

// Parsing with exceptions off gives a discarded value for broken text, which is not an object.
bool isObjectText(const std::string& text) {
    fb::Json doc = fb::Json::parse(text, nullptr, false);
    return doc.is_object();
}

} // namespace

SaveTransfer::SaveTransfer() {
    // update() has to run for the storage warning and for export requests coming from the
    // exchange.
    setUpdates(true);
    method("exportSave", &SaveTransfer::exportSave);
    method("importSave", &SaveTransfer::importSave);
}

mergeGameController* SaveTransfer::game() const { return engine().singleton<mergeGameController>(); }

std::string SaveTransfer::encode(const std::string& mainText, const std::string& otherText) {
    // Both files go in as strings, not as nested JSON, so their text comes back exactly as it was
    // on disk.
    fb::Json doc{{"main", mainText}, {"other", otherText}};
    return kCodePrefix + toBase64(doc.dump());
}

std::optional<SaveTransfer::Decoded> SaveTransfer::decode(const std::string& code, std::string& problem) {
    // Blanks and line breaks before the prefix are skipped, as a pasted code may carry them. On
    // failure `problem` gets a clause that importCode puts into its log line.
    size_t start = code.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || code.compare(start, std::string_view(kCodePrefix).size(), kCodePrefix) != 0) {
        problem = "it does not start with " + std::string(kCodePrefix);
        return std::nullopt;
    }
    std::optional<std::string> json =
        fromBase64(std::string_view(code).substr(start + std::string_view(kCodePrefix).size()));
    if (!json) {
        problem = "it is cut or changed (not base64)";
        return std::nullopt;
    }
    fb::Json doc = fb::Json::parse(*json, nullptr, false);
    // The object test comes first, since it also turns away a failed parse before the members are
    // looked up.
    if (!doc.is_object() || !doc.contains("main") || !doc["main"].is_string() || !doc.contains("other") ||
        !doc["other"].is_string()) {
        problem = "it is cut or changed (no save files inside)";
        return std::nullopt;
    }
    Decoded out{doc["main"].get<std::string>(), doc["other"].get<std::string>()};
    // importCode relies on this check: it parses mainText again without switching exceptions off.
    if (!isObjectText(out.mainText) || !isObjectText(out.otherText)) {
        problem = "a save file inside is not readable";
        return std::nullopt;
    }
    return out;
}

void SaveTransfer::update() {
    fb::SaveExchange* exchange = engine().saveExchange();
    if (!exchange) return;
    // The warning is given once per component, however long the storage stays unkept.
    if (!warned_ && !exchange->storageKept()) {
        warned_ = true;
        fb::Localization& text = engine().localization();
        exchange->warnStorageLost(text.text("saveTransfer.storageLost"), text.text("saveTransfer.exportButton"));
    }
    if (exchange->takeExportRequest()) exportSave();
}

void SaveTransfer::exportSave() {
    mergeGameController* g = game();
    if (!g) return;
    // The files are read from disk below, so the running game is saved first; otherwise the export
    // would miss the progress since the last save.
    g->saveGame();
    fb::SaveFiles& saves = engine().saves();
    const std::string mainFile = g->getMainSaveFileStr(), otherFile = saves.defaultFile();
    std::optional<std::string> mainText = saves.fileExists(mainFile) ? saves.rawText(mainFile) : std::nullopt;
    std::optional<std::string> otherText = saves.fileExists(otherFile) ? saves.rawText(otherFile) : std::nullopt;
    bool ok = false;
    // Both files are needed, because decode refuses a code that lacks either; with one missing the
    // export counts as failed.
    if (mainText && otherText) {
        std::string code = encode(*mainText, *otherText);
        if (fb::SaveExchange* exchange = engine().saveExchange()) {
            ok = exchange->offer(kFileName, code);
        } else {
            std::ofstream out(saves.directory() / kFileName, std::ios::binary | std::ios::trunc);
            // The flush is part of the test, as a write error on a buffered stream may show only
            // then. The line break at the end is harmless: fromBase64 skips it.
            ok = static_cast<bool>(out << code << '\n') && static_cast<bool>(out.flush());
        }
    }
    lastExport_ = ok ? "ok" : "failed";
    if (!ok) engine().log().error("The save could not be exported.");
    notify(ok ? (engine().saveExchange() ? "saveTransfer.exported" : "saveTransfer.exportedToFolder")
              : "saveTransfer.exportFailed");
}

void SaveTransfer::importSave() {
    if (fb::SaveExchange* exchange = engine().saveExchange()) {
        fb::Localization& text = engine().localization();
        lastImport_ = "asking";
        // The answer can come after this component has gone with its scene. The callback therefore
        // holds a reference it looks up again, and the engine, instead of `this`.
        auto self = refAs<SaveTransfer>();
        fb::Engine& e = engine();
        exchange->ask({text.text("saveTransfer.askTitle"), text.text("saveTransfer.askPaste"),
                       text.text("saveTransfer.askFile"), text.text("saveTransfer.askCancel")},
                      [self, &e](std::optional<std::string> code) {
                          SaveTransfer* t = e.get(self);
                          if (!t) return;
                          if (code)
                              t->importCode(*code);
                          else
                              t->lastImport_ = "cancelled";
                      });
        return;
    }
    std::ifstream in(engine().saves().directory() / kFileName, std::ios::binary);
    if (!in) {
        lastImport_ = "refused";
        notify("saveTransfer.noFile");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    importCode(text.str());
}

bool SaveTransfer::importCode(const std::string& code) {
    mergeGameController* g = game();
    if (!g) return false;
    std::string problem;
    std::optional<Decoded> files = decode(code, problem);
    // The text is readable at this point; the game controller now judges whether its contents make
    // a usable game, and gives its reason in `problem`.
    if (files && !g->isSaneSave(fb::Json::parse(files->mainText), problem)) files.reset();
    if (!files) {
        engine().log().warning("The imported save was refused: " + problem + ". The game is unchanged.");
        lastImport_ = "refused";
        notify("saveTransfer.importRefused");
        return false;
    }
    // The running game is kept as a version before the imported one replaces it. Outside a frame
    // the replacement is done at once and ends this component with the game scene: nothing of it
    // is touched after a request that was taken.
    lastImport_ = "restored";
    engine().log().info("A save is imported; the game restarts from it.");
    // When the request is not taken, this component is still there, so the result noted above can
    // be corrected and the player told.
    if (!GameReplacement::request(engine(), {files->mainText, files->otherText}, "import")) {
        lastImport_ = "failed";
        notify("saveTransfer.importFailed");
        return false;
    }
    return true;
}

void SaveTransfer::notify(const std::string& key) {
    mergeGameController* g = game();
    // Without a game or a view the notice is dropped; the log and the summary still have the
    // result.
    if (GameView* view = g ? g->view() : nullptr) view->showSaveNotice(engine().localization().text(key));
}

void SaveTransfer::writeSummary(fb::Json& game) const {
    fb::SaveExchange* exchange = engine().saveExchange();
    // Without an exchange both storage values read true, in line with update(), which gives no
    // warning then.
    game["saveTransfer"] = {{"storageKept", exchange ? exchange->storageKept() : true},
                            {"storagePersistent", exchange ? exchange->storagePersistent() : true},
                            {"lastExport", lastExport_},
                            {"lastImport", lastImport_}};
}

} // namespace forgebound
