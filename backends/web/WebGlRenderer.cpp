/*
 * Places the sprite pictures and a white square in the atlas once, then turns each frame's draw
 * list into quads. The constructor runs place() and hands the batch two callbacks: one finds a
 * sprite's slot by name, the other, drawRuns, sends finished quads to the page. draw() begins the
 * frame on the page, feeds the commands to the batch in list order, fetching texts from the cache,
 * and flushes. Sprite numbers tie it together: the same number indexes WebSprites, placed_.sprites
 * and the page's pictures.
 */
#include "backends/web/WebGlRenderer.h"

#include "backends/web/WebGlue.h"
#include "platform/Error.h"

namespace fb {

namespace {

// The first page holds every sprite of the game and below them this many rows for the texts of a
// few full screens, so a frame draws from a single texture; a page added later has this size.
constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 1024;
constexpr int kWhiteSize = 4;

} // namespace

WebGlRenderer::Placed WebGlRenderer::place(const WebSprites& sprites, WebAtlas& atlas) {
    std::vector<std::pair<int, int>> sizes;
    for (size_t id = 0; id < sprites.size(); ++id) {
        const WebSprites::Picture& p = sprites.picture(static_cast<int>(id));
        sizes.push_back({p.w, p.h});
    }
    sizes.push_back({kWhiteSize, kWhiteSize});
    // The atlas learns all the sizes, white square included, before the first slot is taken.
    atlas.openPageFor(sizes);
    auto slot = [&](int w, int h) {
        std::optional<AtlasPicture> placed = atlas.allocate(w, h, true);
        // Sprites cannot be left out, so one without a slot stops the start-up with the size to
        // look for.
        if (!placed)
            throw Error("a sprite of " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels does not fit this GPU's textures (at most " + std::to_string(fb_js_gl_max_texture()) +
                        " on a side); make it smaller in data/art/sprites.json");
        return *placed;
    };
    Placed placed;
    for (size_t id = 0; id < sprites.size(); ++id) {
        const WebSprites::Picture& p = sprites.picture(static_cast<int>(id));
        const AtlasPicture& s = placed.sprites.emplace_back(slot(p.w, p.h));
        fb_js_gl_place_sprite(static_cast<int>(id), s.page, s.x, s.y);
    }
    placed.white = slot(kWhiteSize, kWhiteSize);
    // The frame of the white square is white too, so a stretched square has no soft edge.
    const AtlasPicture& w = placed.white;
    // Starts one frame width up and left of the slot and is two frame widths larger than it, so
    // the white covers the slot and its frame on all four sides.
    fb_js_gl_place_white(w.page, w.x - WebAtlas::kFrame, w.y - WebAtlas::kFrame, kWhiteSize + 2 * WebAtlas::kFrame,
                         kWhiteSize + 2 * WebAtlas::kFrame);
    return placed;
}

WebGlRenderer::WebGlRenderer(const std::filesystem::path& dataDir, std::function<void(const std::string&)> warn)
    : sprites_(dataDir), atlas_(kPageWidth, kPageHeight, fb_js_gl_max_texture()), placed_(place(sprites_, atlas_)),
      texts_(atlas_), batch_(
                          [this](const std::string& name) -> std::optional<AtlasSprite> {
                              int id = sprites_.find(name);
                              if (id < 0) return std::nullopt;
                              const WebSprites::Picture& p = sprites_.picture(id);
                              return AtlasSprite{placed_.sprites[static_cast<size_t>(id)], p.slice, p.opaque};
                          },
                          placed_.white, [this](const QuadBatch& batch) { drawRuns(batch); }, std::move(warn)) {
    // Four floats for x, y, u, v take 16 bytes and the four colour bytes make it 20.
    static_assert(sizeof(QuadVertex) == 20, "forgebound_webgl.js reads vertices of 20 bytes");
}

bool WebGlRenderer::draw(const DrawList& list, int w, int h) {
    PixelRect canvas = PixelRect::within(letterbox().viewport());
    int state = fb_js_gl_begin(w, h, canvas.x, canvas.y, canvas.w, canvas.h, list.clear.r, list.clear.g, list.clear.b);
    // The context is lost: nothing is touched, and false tells the caller that no frame was drawn.
    if (state < 0) return false;
    // The context came back without the texts' pictures, so the cache forgets them before any
    // command asks for one.
    if (state > 0) texts_.clear();
    texts_.beginFrame();
    batch_.setLetterbox(letterbox());
    batch_.resetCounts();
    // Looks through the whole list before the first add(), since what hides a quad comes later in
    // the list.
    batch_.findCovers(list.commands);
    batch_.beginPass({0, 0, w, h});
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        // A text that is clipped away or fully transparent is not looked up, so it costs no layout
        // and no room in the atlas.
        bool text = c.kind == DrawCommand::Kind::Text && batch_.showing() && c.color.a > 0;
        batch_.add(c, i, text ? texts_.get(TextSlots::Key::of(c, letterbox().scale())) : nullptr);
    }
    batch_.flush();
    return true;
}

void WebGlRenderer::drawRuns(const QuadBatch& batch) {
    // Emptied but kept between calls, so its memory is reused. Each run adds seven ints in the
    // order the page reads them: two runs make 14 ints, while the count passed below is 2.
    runs_.clear();
    for (const QuadBatch::Run& r : batch.runs())
        runs_.insert(runs_.end(), {r.page, r.clip.x, r.clip.y, r.clip.w, r.clip.h, static_cast<int32_t>(r.firstIndex),
                                   static_cast<int32_t>(r.indexCount)});
    fb_js_gl_draw_runs(batch.vertices().data(), static_cast<int>(batch.vertices().size()), batch.indices().data(),
                       static_cast<int>(batch.indices().size()), runs_.data(), static_cast<int>(batch.runs().size()));
}

} // namespace fb
