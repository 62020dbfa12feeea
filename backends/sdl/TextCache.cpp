/*
 * Draws texts with SDL_ttf and keeps them as slots of the texture atlas. A call to get first looks
 * for the same text and style in index_; on a miss it renders a surface, finds room for it,
 * uploads it and puts the new entry at the front of entries_. The list and the index describe the
 * same entries and must change together. beginFrame has to run once per frame, because its counter
 * decides which texts are stale and which are in use and may not be evicted.
 */
#include "backends/sdl/TextCache.h"

#include "platform/Error.h"
#include "platform/Fields.h"
#include "platform/JsonFile.h"

namespace fb {

namespace {

// Entries not drawn for this many frames are gone from the screen; they give their slots back.
constexpr uint64_t kStaleFrames = 30;
// At most this many texts are kept, however recently drawn.
constexpr size_t kCapacity = 512;

// The next code point of UTF-8 text at `i`, advancing `i`; malformed bytes read as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    // The leading bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A continuation
    // byte in first place gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the first byte. For C3 A9 that is 3, and the next byte makes it 3
    // * 64 + 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as the start of a
        // character.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

} // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    // Size and boldness share one number without clashing: 16 bold is 33, 16 regular is 32. The
    // line below does the same with an alignment of 0 to 2.
    h ^= std::hash<int>()(k.pixelSize * 2 + (k.bold ? 1 : 0)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.wrapWidth * 4 + k.align) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(TextureAtlas& atlas, const std::filesystem::path& fontsFile) : atlas_(atlas) {
    Json fonts = loadJsonFile(fontsFile, "the fonts of the window");
    // In the order of Face, whose value is the index into paths_.
    const char* keys[] = {"latin", "latinBold", "cjk"};
    for (int i = 0; i < 3; ++i) {
        if (!fonts.contains(keys[i]) || !fonts[keys[i]].is_string())
            throw Error(fontsFile.string() + ": expected a font file path under \"" + keys[i] + "\"");
        paths_[i] = fonts[keys[i]].get<std::string>();
        if (!std::filesystem::exists(paths_[i]))
            throw Error("font " + paths_[i].string() + " (" + keys[i] + " in " + fontsFile.string() +
                        ") is not installed: run scripts/install-deps.sh (fonts-dejavu-core, fonts-wqy-microhei)");
    }
    // Comes last because the destructor does not run when a constructor throws; the checks above
    // can fail without a TTF_Quit being owed.
    if (TTF_Init() != 0) throw Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

// Gives the slots back to atlas_, which must therefore outlive the cache. The fonts are closed
// while SDL_ttf is still running.
TextCache::~TextCache() {
    for (Entry& e : entries_) atlas_.release(e.slot);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::font(Face face, int pixelSize) {
    // Each face and size is opened once. A failed open is remembered as nullptr and not tried
    // again.
    auto [it, inserted] = fonts_.try_emplace({face, pixelSize}, nullptr);
    if (inserted) it->second = TTF_OpenFont(paths_[static_cast<int>(face)].string().c_str(), pixelSize);
    return it->second;
}

bool TextCache::needsCjkFont(const std::string& text) {
    // The size does not matter here, as a font has the same glyphs at every size.
    TTF_Font* latin = font(Face::Latin, 16);
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodePoint(text, i);
        // Control characters such as line breaks need no glyph. If the Latin font did not open,
        // any other character asks for the CJK font.
        if (cp >= 0x20 && !(latin && TTF_GlyphIsProvided32(latin, cp))) return true;
    }
    return false;
}

// The back of the list is the oldest entry, so the loop can stop at the first fresh one. A text
// last drawn in frame 100 survives frame 130 and goes when frame 131 starts.
void TextCache::beginFrame() {
    ++frame_;
    while (!entries_.empty() && entries_.back().lastFrame + kStaleFrames < frame_) dropOldest();
}

const TextureAtlas::Slot* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    Key key{text, pixelSize, bold, wrapWidth, align};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without copying it, so the iterator in index_ and slots already
        // handed out stay valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->lastFrame = frame_;
        return &it->second->slot;
    }
    SDL_Surface* surface = render(text, pixelSize, bold, wrapWidth, align);
    if (!surface) return nullptr;
    std::optional<TextureAtlas::Slot> slot = place(surface->w, surface->h);
    bool uploaded = slot && atlas_.upload(*slot, surface);
    SDL_FreeSurface(surface);
    if (!uploaded) {
        // The room was reserved but no entry will own it, so it has to be returned here.
        if (slot) atlas_.release(*slot);
        return nullptr;
    }
    entries_.push_front({key, *slot, frame_});
    // The index points at the list node, so the entry must be in the list first.
    index_[entries_.front().key] = entries_.begin();
    return &entries_.front().slot;
}

// Returns a new surface that the caller frees, or nullptr when the font or the drawing fails.
SDL_Surface* TextCache::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
    bool cjk = needsCjkFont(text);
    TTF_Font* f = font(cjk ? Face::Cjk : bold ? Face::LatinBold : Face::Latin, pixelSize);
    if (!f) return nullptr;
    // The CJK font has no bold face; SDL_ttf emboldens the regular one.
    if (cjk) TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    SDL_Color white{255, 255, 255, 255};
    int oneLineWidth = 0;
    // The width is measured only when there is a wrap width and no line break has settled the
    // question already.
    bool multiLine =
        text.find('\n') != std::string::npos ||
        (wrapWidth > 0 && TTF_SizeUTF8(f, text.c_str(), &oneLineWidth, nullptr) == 0 && oneLineWidth > wrapWidth);
    // The alignment is kept in the font object, so it must be set again for each text.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    return multiLine ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                     : TTF_RenderUTF8_Blended(f, text.c_str(), white);
}

std::optional<TextureAtlas::Slot> TextCache::place(int w, int h) {
    // At capacity the oldest text goes, unless it belongs to this frame; a frame that shows more
    // than 512 texts keeps them all.
    if (entries_.size() >= kCapacity && entries_.back().lastFrame != frame_) dropOldest();
    if (auto slot = atlas_.allocate(w, h, false)) return slot;
    // The pages are full: the least recently drawn texts make room, but never one of this frame,
    // whose slot is already in the frame's picture; only then does a new page come.
    while (!entries_.empty() && entries_.back().lastFrame != frame_) {
        // One drop may free too little room or the wrong shape, so the atlas is asked again after
        // each.
        dropOldest();
        if (auto slot = atlas_.allocate(w, h, false)) return slot;
    }
    return atlas_.allocate(w, h, true);
}

// Needs a non-empty list. The key and slot live in the node, so popping it comes last.
void TextCache::dropOldest() {
    index_.erase(entries_.back().key);
    atlas_.release(entries_.back().slot);
    entries_.pop_back();
}

} // namespace fb
