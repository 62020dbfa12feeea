#include "backends/sdl/TextCache.h"

#include "platform/Error.h"
#include "platform/Fields.h"

#include <fstream>

namespace fb {

namespace {

// Entries not drawn for this many frames are gone from the screen; their textures are taken
// over by new texts before any texture is created.
constexpr uint64_t kStaleFrames = 30;
// At most this many texts are kept, however recently drawn.
constexpr size_t kCapacity = 512;

// Texture sizes are rounded up so that a text that grows by a glyph still fits an old texture.
int roundUp(int value, int step) { return (value + step - 1) / step * step; }

// The next code point of UTF-8 text at `i`, advancing `i`; malformed bytes read as U+FFFD.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

} // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    h ^= std::hash<int>()(k.pixelSize * 2 + (k.bold ? 1 : 0)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<int>()(k.wrapWidth * 4 + k.align) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontsFile) : renderer_(renderer) {
    std::ifstream in(fontsFile);
    if (!in) throw Error("cannot open " + fontsFile.string() + " (the fonts of the window)");
    Json fonts;
    try {
        fonts = Json::parse(in);
    } catch (const Json::parse_error& e) {
        throw Error(fontsFile.string() + ": not valid JSON: " + e.what());
    }
    const char* keys[] = {"latin", "latinBold", "cjk"};
    for (int i = 0; i < 3; ++i) {
        if (!fonts.contains(keys[i]) || !fonts[keys[i]].is_string())
            throw Error(fontsFile.string() + ": expected a font file path under \"" + keys[i] + "\"");
        paths_[i] = fonts[keys[i]].get<std::string>();
        if (!std::filesystem::exists(paths_[i]))
            throw Error("font " + paths_[i].string() + " (" + keys[i] + " in " + fontsFile.string() +
                        ") is not installed: run scripts/install-deps.sh (fonts-dejavu-core, fonts-wqy-microhei)");
    }
    if (TTF_Init() != 0) throw Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::font(Face face, int pixelSize) {
    auto [it, inserted] = fonts_.try_emplace({face, pixelSize}, nullptr);
    if (inserted) it->second = TTF_OpenFont(paths_[static_cast<int>(face)].string().c_str(), pixelSize);
    return it->second;
}

bool TextCache::needsCjkFont(const std::string& text) {
    TTF_Font* latin = font(Face::Latin, 16);
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodePoint(text, i);
        if (cp >= 0x20 && !(latin && TTF_GlyphIsProvided32(latin, cp))) return true;
    }
    return false;
}

const TextCache::Texture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    Key key{text, pixelSize, bold, wrapWidth, align};
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->lastFrame = frame_;
        return &it->second->texture;
    }

    bool cjk = needsCjkFont(text);
    TTF_Font* f = font(cjk ? Face::Cjk : bold ? Face::LatinBold : Face::Latin, pixelSize);
    if (!f) return nullptr;
    // The CJK font has no bold face; SDL_ttf emboldens the regular one.
    if (cjk) TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    SDL_Color white{255, 255, 255, 255};
    int oneLineWidth = 0;
    bool multiLine = text.find('\n') != std::string::npos ||
                     (wrapWidth > 0 && TTF_SizeUTF8(f, text.c_str(), &oneLineWidth, nullptr) == 0 && oneLineWidth > wrapWidth);
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = multiLine ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                                     : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!(surface = converted)) return nullptr;
    }

    Entry entry{key, {nullptr, surface->w, surface->h}, 0, 0, frame_};
    if (!takeTexture(entry, surface->w, surface->h)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Rect area{0, 0, surface->w, surface->h};
    SDL_UpdateTexture(entry.texture.texture, &area, surface->pixels, surface->pitch);
    SDL_FreeSurface(surface);
    entries_.push_front(std::move(entry));
    index_[entries_.front().key] = entries_.begin();
    return &entries_.front().texture;
}

bool TextCache::takeTexture(Entry& entry, int w, int h) {
    if (!entries_.empty()) {
        Entry& oldest = entries_.back();
        bool stale = oldest.lastFrame + kStaleFrames < frame_;
        if (stale || (entries_.size() >= kCapacity && oldest.lastFrame != frame_)) {
            index_.erase(oldest.key);
            if (oldest.capacityWidth >= w && oldest.capacityHeight >= h) {
                entry.texture.texture = oldest.texture.texture;
                entry.capacityWidth = oldest.capacityWidth;
                entry.capacityHeight = oldest.capacityHeight;
                entries_.pop_back();
                return true;
            }
            // Too small: replace it by one that also fits what it held, so sizes settle.
            w = std::max(w, oldest.capacityWidth);
            h = std::max(h, oldest.capacityHeight);
            SDL_DestroyTexture(oldest.texture.texture);
            entries_.pop_back();
        }
    }
    entry.capacityWidth = roundUp(w, 64);
    entry.capacityHeight = roundUp(h, 16);
    entry.texture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                              entry.capacityWidth, entry.capacityHeight);
    if (!entry.texture.texture) return false;
    ++created_;
    SDL_SetTextureBlendMode(entry.texture.texture, SDL_BLENDMODE_BLEND);
    return true;
}

} // namespace fb
