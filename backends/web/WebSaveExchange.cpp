/*
 * Passes save export, import and storage questions on to the page's functions. Importing takes
 * several frames: ask() opens the window and keeps the callback, and update() polls for the answer
 * until it can run it.
 */
#include "backends/web/WebSaveExchange.h"

#include "backends/web/WebGlue.h"

#include <cstdlib>

namespace fb {

bool WebSaveExchange::offer(const std::string& fileName, const std::string& text) {
    return fb_js_exchange_offer(fileName.c_str(), text.c_str()) != 0;
}

void WebSaveExchange::ask(const AskTexts& texts, std::function<void(std::optional<std::string>)> done) {
    waiting_ = std::move(done);
    fb_js_exchange_ask(texts.title.c_str(), texts.paste.c_str(), texts.chooseFile.c_str(), texts.cancel.c_str());
}

// The state is a set of bits: 3 means the saves are both kept and persistent, 1 kept only.
bool WebSaveExchange::storageKept() const { return (fb_js_storage_state() & 1) != 0; }

bool WebSaveExchange::storagePersistent() const { return (fb_js_storage_state() & 2) != 0; }

void WebSaveExchange::warnStorageLost(const std::string& text, const std::string& exportLabel) {
    fb_js_storage_warn(text.c_str(), exportLabel.c_str());
}

bool WebSaveExchange::takeExportRequest() { return fb_js_export_requested() != 0; }

void WebSaveExchange::update() {
    if (!waiting_) return;
    intptr_t answer = fb_js_exchange_answer();
    if (answer < 0) return;
    // Stays empty for a cancel, whereas an empty text from the window still arrives as a string.
    std::optional<std::string> text;
    if (answer > 0) {
        char* chars = reinterpret_cast<char*>(answer);
        text = chars;
        std::free(chars);
    }
    // The callback may ask again, so it is taken out first.
    auto done = std::move(waiting_);
    // A moved-from std::function may still hold something, and the check at the top relies on it
    // being empty.
    waiting_ = nullptr;
    done(std::move(text));
}

} // namespace fb
