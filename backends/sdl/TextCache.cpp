/*
 * Turns a text into a white picture on the atlas. A text already kept is returned at once;
 * otherwise it is rendered with SDL_ttf, given room through TextSlots, uploaded, and only then
 * kept. Fonts are opened on first use, one per face and pixel size, and stay open until the
 * destructor. The callbacks handed to TextSlots hold a pointer to the atlas, so the atlas must
 * outlive the cache.
 */
#include "backends/sdl/TextCache.h"

#include "platform/Error.h"
#include "platform/Fields.h"
#include "platform/JsonFile.h"

namespace fb {

namespace {

// The next code point of UTF-8 text at `i`, advancing `i`; malformed bytes read as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    // The top bits of the lead byte tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask strips the length bits. For the bytes C3 A9, 0xC3 & 0x1F gives 3, and (3 << 6) |
    // 0x29 gives 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as a start
        // of its own.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

TextureAtlas::Slot slotOf(const AtlasPicture& p) { return {p.page, {p.x, p.y, p.w, p.h}}; }

} // namespace

TextCache::TextCache(TextureAtlas& atlas, const std::filesystem::path& fontsFile)
    : atlas_(atlas), slots_({[a = &atlas](int w, int h, bool mayAddPage) -> std::optional<AtlasPicture> {
                                 std::optional<TextureAtlas::Slot> slot = a->allocate(w, h, mayAddPage);
                                 if (!slot) return std::nullopt;
                                 return a->picture(*slot);
                             },
                             [a = &atlas](const AtlasPicture& p) { a->release(slotOf(p)); }}) {
    Json fonts = loadJsonFile(fontsFile, "the fonts of the window");
    const char* keys[] = {"latin", "latinBold", "cjk"};
    for (int i = 0; i < 3; ++i) {
        if (!fonts.contains(keys[i]) || !fonts[keys[i]].is_string())
            throw Error(fontsFile.string() + ": expected a font file path under \"" + keys[i] + "\"");
        paths_[i] = fonts[keys[i]].get<std::string>();
        if (!std::filesystem::exists(paths_[i]))
            throw Error("font " + paths_[i].string() + " (" + keys[i] + " in " + fontsFile.string() +
                        ") is not installed: run scripts/install-deps.sh (fonts-dejavu-core, fonts-wqy-microhei)");
    }
    // Comes last because a throwing constructor runs no destructor, so an error above leaves no
    // TTF_Init without its TTF_Quit.
    if (TTF_Init() != 0) throw Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    slots_.clear();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::font(Face face, int pixelSize) {
    // A font that fails to open stays in the map as nullptr, so it is not tried again for each
    // text.
    auto [it, inserted] = fonts_.try_emplace({face, pixelSize}, nullptr);
    if (inserted) it->second = TTF_OpenFont(paths_[static_cast<int>(face)].string().c_str(), pixelSize);
    return it->second;
}

bool TextCache::needsCjkFont(const std::string& text) {
    TTF_Font* latin = font(Face::Latin, 16);
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodePoint(text, i);
        // Control characters such as line breaks need no glyph. Without a Latin font, the first
        // other character sends the text to the CJK font.
        if (cp >= 0x20 && !(latin && TTF_GlyphIsProvided32(latin, cp))) return true;
    }
    return false;
}

void TextCache::beginFrame() { slots_.beginFrame(); }

const AtlasPicture* TextCache::get(TextSlots::Key key) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    if (const AtlasPicture* kept = slots_.find(key)) return kept;
    SDL_Surface* surface = render(key.text, key.pixelSize, key.bold, key.wrapWidth, key.align);
    if (!surface) return nullptr;
    std::optional<AtlasPicture> room = slots_.place(surface->w, surface->h);
    bool uploaded = room && atlas_.upload(slotOf(*room), surface);
    SDL_FreeSurface(surface);
    if (!uploaded) {
        // No entry owns this room yet, so it must be given back here or it would stay taken.
        if (room) slots_.release(*room);
        return nullptr;
    }
    return slots_.keep(std::move(key), *room);
}

SDL_Surface* TextCache::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
    bool cjk = needsCjkFont(text);
    TTF_Font* f = font(cjk ? Face::Cjk : bold ? Face::LatinBold : Face::Latin, pixelSize);
    if (!f) return nullptr;
    // The CJK font has no bold face; SDL_ttf emboldens the regular one.
    if (cjk) TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    SDL_Color white{255, 255, 255, 255};
    int oneLineWidth = 0;
    bool multiLine =
        text.find('\n') != std::string::npos ||
        (wrapWidth > 0 && TTF_SizeUTF8(f, text.c_str(), &oneLineWidth, nullptr) == 0 && oneLineWidth > wrapWidth);
    // The font object is shared by later texts and remembers its alignment, so it is set before
    // each rendering.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    return multiLine ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                     : TTF_RenderUTF8_Blended(f, text.c_str(), white);
}

} // namespace fb
