/*
 * Renders hand-made draw lists into the shared offscreen target and judges the pixels read back.
 * Commands are given in canvas units, 720 x 1280, and the fixture resets the target to 360 x 640
 * for each test, so one window pixel covers two canvas units each way. Most tests probe a few
 * points with a small tolerance, while those for partial redraws compare whole frames exactly.
 * Counters of textures, draw calls and quads show that the savings happen as well as that the
 * picture is right. The renderer is shared, so what it has cached carries over from one test to
 * the next.
 */
#include "SdlFixture.h"

#include "platform/Button.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "tests/platform/WidgetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using sdltest::RendererTest;
using Kind = fb::DrawCommand::Kind;

// Text commands start from this too: the tests change the kind and add the words, keeping the rect
// and colour.
fb::DrawCommand rect(fb::Rect r, fb::Color color) {
    fb::DrawCommand c;
    c.kind = Kind::Rect;
    c.rect = r;
    c.color = color;
    return c;
}

// The tint travels in the command's colour. Left out, it stays at the default colour, which the
// icon test relies on being white.
fb::DrawCommand sprite(const char* name, fb::Rect r, fb::Color tint = {}) {
    fb::DrawCommand c = rect(r, tint);
    c.kind = Kind::Sprite;
    c.sprite = name;
    return c;
}

// Applies to the commands that follow until the matching popClip, so the two are placed in a list
// as a pair.
fb::DrawCommand pushClip(fb::Rect r) {
    fb::DrawCommand c;
    c.kind = Kind::PushClip;
    c.rect = r;
    return c;
}

fb::DrawCommand popClip() {
    fb::DrawCommand c;
    c.kind = Kind::PopClip;
    return c;
}

// The clear colour is opaque black, so a pixel nothing was drawn on reads 0,0,0. The checks for
// hidden parts and the search for lit pixels depend on that.
fb::DrawList listOf(std::vector<fb::DrawCommand> commands) {
    fb::DrawList list;
    list.clear = {0, 0, 0, 1};
    list.commands = std::move(commands);
    return list;
}

// Three steps per channel absorb rounding in blending, where half of 255 may come out as 127 or
// 128. Alpha is not compared.
bool near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
}

std::string show(SDL_Color c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// Window pixel of a canvas point in the 360 x 640 test window (half the canvas).
SDL_Color at(const sdltest::Window& w, float canvasX, float canvasY) {
    // The division is cut to a whole pixel, so canvas 102 and 103 both read pixel 51. It holds
    // only without letterbox bars, which is why the wide-window test reads window pixels directly.
    return w.pixel(static_cast<int>(canvasX / 2), static_cast<int>(canvasY / 2));
}

TEST_F(RendererTest, APanelShowsItsColourInTheScaledCanvas) {
    // The panel covers canvas x 100 to 400 and y 200 to 300. Half-transparent blue over it leaves
    // half the red and adds half the blue, 127.5 of each.
    renderer_->render(listOf({rect({100, 200, 300, 100}, {1, 0, 0, 1}), rect({150, 220, 40, 40}, {0, 0, 1, 0.5f})}));
    EXPECT_TRUE(near(at(*window_, 300, 280), 255, 0, 0)) << show(at(*window_, 300, 280));
    EXPECT_TRUE(near(at(*window_, 170, 240), 128, 0, 128))
        << "half-transparent blue over red: " << show(at(*window_, 170, 240));
    EXPECT_TRUE(near(at(*window_, 90, 280), 0, 0, 0)) << "left of the panel";
    EXPECT_TRUE(near(at(*window_, 300, 310), 0, 0, 0)) << "below the panel";
}

TEST_F(RendererTest, AWiderWindowLetterboxesTheCanvasBetweenBlackBars) {
    // The smaller ratio sets the scale: 480 / 720 is 0.67 but 640 / 1280 is 0.5, so the canvas
    // becomes 360 wide and fills x 60 to 419. The green samples at 62 and 417 lie just inside
    // those edges.
    window_->resize(480, 640);
    fb::DrawList list = listOf({rect({0, 0, 720, 1280}, {0, 1, 0, 1})});
    renderer_->render(list);
    // The canvas keeps its proportions: 360 pixels wide, centred, 60-pixel bars on each side.
    EXPECT_EQ(renderer_->letterbox().offset(), (fb::Vec2{60, 0}));
    EXPECT_TRUE(near(window_->pixel(30, 320), 0, 0, 0)) << show(window_->pixel(30, 320));
    EXPECT_TRUE(near(window_->pixel(62, 320), 0, 255, 0));
    EXPECT_TRUE(near(window_->pixel(417, 320), 0, 255, 0));
    EXPECT_TRUE(near(window_->pixel(450, 320), 0, 0, 0));
}

TEST_F(RendererTest, FillAmountsShowThePartFromTheirOrigin) {
    // The meaning of an origin depends on the method: 0 is left for horizontal, bottom for
    // vertical and bottom for radial fills, while 1 is right or top and radial 2 is the top.
    // Canvas y grows downwards, so the bottom half has the larger y.
    struct Case {
        fb::FillMethod method;
        int origin;
        fb::Vec2 shown, hidden; // canvas points inside the 400 x 400 square at (100, 100)
    } cases[] = {
        {fb::FillMethod::Horizontal, 0, {150, 300}, {450, 300}},
        {fb::FillMethod::Horizontal, 1, {450, 300}, {150, 300}},
        {fb::FillMethod::Vertical, 0, {300, 450}, {300, 150}},
        {fb::FillMethod::Vertical, 1, {300, 150}, {300, 450}},
        // A quarter turn clockwise from the top: the upper right quarter.
        {fb::FillMethod::Radial360, 2, {400, 200}, {200, 200}},
        {fb::FillMethod::Radial360, 0, {200, 400}, {400, 400}},
    };
    for (const Case& c : cases) {
        fb::DrawCommand square = sprite("white", {100, 100, 400, 400}, {1, 1, 0, 1});
        square.fill = c.method;
        square.fillOrigin = c.origin;
        // Half a linear fill ends at the square's middle, 300, and the points lie 150 to either
        // side. A radial quarter ends on the axes through (300, 300), and each point is 100 away
        // from both.
        square.fillAmount = c.method == fb::FillMethod::Radial360 ? 0.25f : 0.5f;
        renderer_->render(listOf({square}));
        SCOPED_TRACE("fill " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin));
        EXPECT_TRUE(near(at(*window_, c.shown.x, c.shown.y), 255, 255, 0)) << show(at(*window_, c.shown.x, c.shown.y));
        EXPECT_TRUE(near(at(*window_, c.hidden.x, c.hidden.y), 0, 0, 0)) << show(at(*window_, c.hidden.x, c.hidden.y));
    }
}

TEST_F(RendererTest, ClipsHideWhatLiesOutsideUntilPopped) {
    // The clip is the left half of the canvas, so x 200 is inside and x 500 outside. The second
    // rectangle repeats the first lower down, after the pop, to show that the clip does not
    // linger.
    fb::DrawCommand push = pushClip({0, 0, 360, 1280});
    fb::DrawCommand pop = popClip();
    renderer_->render(
        listOf({push, rect({0, 100, 720, 100}, {1, 1, 1, 1}), pop, rect({0, 300, 720, 100}, {1, 1, 1, 1})}));
    EXPECT_TRUE(near(at(*window_, 200, 150), 255, 255, 255));
    EXPECT_TRUE(near(at(*window_, 500, 150), 0, 0, 0)) << "outside the clip";
    EXPECT_TRUE(near(at(*window_, 500, 350), 255, 255, 255)) << "after the pop";
}

TEST_F(RendererTest, ASlicedPanelKeepsRoundCornersAndAFullMiddle) {
    // The corners must keep their size while the middle stretches. Canvas (102, 102) is one pixel
    // in from the corner, and (350, 104) is two pixels below the top edge but far from either
    // corner.
    renderer_->render(listOf({sprite("panel", {100, 100, 500, 300}, {0, 0, 1, 1})}));
    EXPECT_TRUE(near(at(*window_, 102, 102), 0, 0, 0))
        << "the rounded corner is transparent: " << show(at(*window_, 102, 102));
    EXPECT_TRUE(near(at(*window_, 350, 250), 0, 0, 255));
    EXPECT_TRUE(near(at(*window_, 350, 104), 0, 0, 255)) << "the top edge is solid";
}

TEST_F(RendererTest, AnIconIsDrawnInItsColourTimesTheTint) {
    // The gold coin icon is yellow; a white tint leaves it, a black one blacks it out.
    fb::Rect r{200, 200, 320, 320};
    // Counts yellow pixels: strong red and green with weak blue, so white would not count. The
    // icon's square is 160 x 160 window pixels, and 1000 of those 25600 are enough to show it was
    // drawn.
    auto lit = [&] {
        int count = 0;
        for (SDL_Color c : window_->pixels()) count += c.r > 150 && c.g > 120 && c.b < 120;
        return count;
    };
    renderer_->render(listOf({sprite("gold", r)}));
    EXPECT_GT(lit(), 1000);
    // The tint's alpha stays 1, so the icon is still drawn, but multiplying by black leaves no
    // yellow.
    renderer_->render(listOf({sprite("gold", r, {0, 0, 0, 1})}));
    EXPECT_EQ(lit(), 0);
}

TEST_F(RendererTest, AnUnknownSpriteIsAMagentaBoxWithOneWarningNamingIt) {
    // Drawn twice, so a warning given per frame would be counted twice. The renderer is shared
    // between tests, so this name should be one that no other test draws.
    fb::DrawList list = listOf({sprite("no_such_sprite", {100, 100, 200, 200})});
    renderer_->render(list);
    renderer_->render(list);
    EXPECT_TRUE(near(at(*window_, 200, 200), 255, 0, 255));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("no_such_sprite"), std::string::npos);
}

// Bounding box of the lit pixels of the last frame.
SDL_Rect litBox(const sdltest::Window& w) {
    std::vector<SDL_Color> px = w.pixels();
    // The bounds start inside out. If nothing is lit the width becomes -1 - 360 + 1 = -360, which
    // fails the caller's minimum size instead of passing for a box.
    int x0 = w.width(), y0 = w.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < w.height(); ++y)
        for (int x = 0; x < w.width(); ++x)
            if (px[static_cast<size_t>(y) * w.width() + x].r > 100) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    // Both corners are lit pixels themselves, hence the + 1: a single lit pixel gives a 1 x 1 box.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(RendererTest, TextsAreDrawnInsideTheirRectInLatinAndChinese) {
    for (const char* words : {"Victory 123", "\xe8\x83\x9c\xe5\x88\xa9"}) { // and the Chinese for victory
        fb::DrawCommand text = rect({100, 400, 520, 80}, {1, 1, 1, 1});
        text.kind = Kind::Text;
        text.text = words;
        text.fontSize = 48;
        renderer_->render(listOf({text}));
        SDL_Rect box = litBox(*window_);
        SCOPED_TRACE(words);
        // Asserted first, since an empty box would make the position checks below meaningless.
        ASSERT_GT(box.w, 10);
        EXPECT_GT(box.h, 10);
        // Centred in the rect, which is (50, 200, 260, 40) in window pixels.
        EXPECT_GE(box.x, 50);
        EXPECT_LE(box.x + box.w, 310);
        // The vertical limits are 5 pixels wider than the rect on each side, leaving room for
        // glyphs that reach past it. The horizontal limits are exact.
        EXPECT_GE(box.y, 195);
        EXPECT_LE(box.y + box.h, 245);
        // The rect's middle is 50 + 260 / 2 = 180. The tolerance allows for uneven space beside
        // the first and last glyph.
        EXPECT_NEAR(box.x + box.w / 2.0, 180, 6);
    }
    EXPECT_FALSE(renderer_->texts().needsCjkFont("Victory 123"));
    EXPECT_TRUE(renderer_->texts().needsCjkFont("\xe8\x83\x9c\xe5\x88\xa9"));
}

TEST_F(RendererTest, ATextThatChangesEveryFrameStopsCreatingTextures) {
    // This text never changes and is drawn in each frame next to the changing one, so the cache
    // has to serve a lasting text and short-lived ones together.
    fb::DrawCommand still = rect({0, 0, 720, 60}, {1, 1, 1, 1});
    still.kind = Kind::Text;
    still.text = "Gold";
    fb::DrawCommand timer = still;
    timer.rect.y = 100;
    auto frame = [&](int i) {
        // Starting from 10000 keeps each text at eight characters, so the content is new in every
        // frame while the size hardly changes.
        timer.text = "00:" + std::to_string(10000 + i);
        renderer_->render(listOf({still, timer}));
    };
    // The first 100 frames may create textures while the cache fills. After that, 300 more unseen
    // texts must be drawn with the textures that already exist.
    for (int i = 0; i < 100; ++i) frame(i);
    size_t before = renderer_->texturesCreated();
    for (int i = 100; i < 400; ++i) frame(i);
    EXPECT_EQ(renderer_->texturesCreated(), before);
    EXPECT_LT(renderer_->texts().size(), 64u) << "old timer texts are given up, not hoarded";
}

TEST_F(RendererTest, ABatchedSceneShowsEachCommandAsDrawnAlone) {
    // The square spans x 40 to 340 and y 300 to 600, so its centre is (190, 450). A quarter turn
    // from the top shows the upper right part, which holds the point (260, 380) but not (120,
    // 380).
    fb::DrawCommand cooldown = sprite("white", {40, 300, 300, 300}, {0, 0, 1, 1});
    cooldown.fill = fb::FillMethod::Radial360;
    cooldown.fillAmount = 0.25f;
    cooldown.fillOrigin = 2;
    fb::DrawCommand turned = sprite("white", {400, 400, 240, 40}, {1, 1, 0, 1});
    // The bar turns about its centre, (520, 420). Its 240 x 40 become 40 x 240, covering x 500 to
    // 540 and y 300 to 540, so its old left end is empty.
    turned.rotation = 90;
    fb::DrawCommand push = pushClip({40, 700, 200, 200});
    fb::DrawCommand words = rect({40, 700, 640, 200}, {1, 1, 1, 1});
    words.kind = Kind::Text;
    words.text = "MMMMMMMM";
    words.fontSize = 80;
    words.align = fb::TextAlign::Left;
    fb::DrawCommand pop = popClip();
    // The plain rectangle, tinted sprite, radial fill and turned bar come before the clip, and the
    // limit of three draw calls below leaves just one for all of them. Only the change of clip may
    // split the batch.
    renderer_->render(
        listOf({rect({40, 40, 200, 100}, {1, 0, 0, 1}), sprite("white", {300, 40, 200, 100}, {0, 1, 0, 1}), cooldown,
                turned, push, words, pop, rect({300, 950, 100, 50}, {1, 1, 1, 1})}));

    struct Point {
        float x, y;
        int r, g, b;
        const char* what;
    } points[] = {
        {140, 90, 255, 0, 0, "rectangle"},
        {400, 90, 0, 255, 0, "tinted sprite"},
        {260, 380, 0, 0, 255, "shown quarter of the radial fill"},
        {120, 380, 0, 0, 0, "hidden part of the radial fill"},
        {520, 320, 255, 255, 0, "turned bar, above its unturned rect"},
        {420, 420, 0, 0, 0, "where the bar's end was before it turned"},
        {350, 975, 255, 255, 255, "rectangle after the clip"},
    };
    for (const Point& p : points)
        EXPECT_TRUE(near(at(*window_, p.x, p.y), p.r, p.g, p.b)) << p.what << ": " << show(at(*window_, p.x, p.y));

    // The text runs far past its clip (canvas x 40 to 240, window 20 to 120).
    std::vector<SDL_Color> px = window_->pixels();
    // The rows scanned are the clip's own, canvas y 700 to 900. Column 120 still counts as inside,
    // which allows for a pixel on the clip's right edge.
    int inside = 0, outside = 0;
    for (int y = 350; y < 450; ++y)
        for (int x = 0; x < window_->width(); ++x)
            if (SDL_Color c = px[static_cast<size_t>(y) * window_->width() + x]; c.r > 100 && c.g > 100 && c.b > 100)
                ++(x < 121 ? inside : outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    // One call before the clip, one inside it, one after it.
    EXPECT_LE(renderer_->drawCalls(), 3);
}

TEST_F(RendererTest, WhatALaterOpaqueQuadHidesIsLeftOutAndTheRestLooksTheSame) {
    // A picture drawn alone, then under an opaque quad over one of its ends: outside the quad
    // every pixel is what it was, so the part still drawn samples the picture where it did.
    fb::DrawCommand flipped = sprite("gold", {100, 200, 500, 500});
    // Flipping mirrors the picture against its rect, so cutting the left end of the quad has to
    // drop the right end of the picture. The icon is covered from each side to check both
    // directions.
    flipped.flipX = true;
    struct Case {
        const char* what;
        fb::DrawCommand under;
        fb::Rect cover; // canvas pixels
    } cases[] = {
        {"a gradient under a band across its top", sprite("sky_0", {0, 100, 720, 800}), {-20, 60, 760, 420}},
        {"a flipped icon under a band down its left side", flipped, {60, 150, 300, 600}},
        {"a flipped icon under a band down its right side", flipped, {420, 150, 300, 600}},
        {"a rectangle wholly under the quad", rect({100, 300, 200, 200}, {1, 0, 0, 1}), {60, 250, 300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer_->render(listOf({c.under}));
        // The uncovered picture is the reference, read back before the next render overwrites the
        // target.
        std::vector<SDL_Color> alone = window_->pixels();
        renderer_->render(listOf({c.under, rect(c.cover, {0, 1, 0, 1})}));
        std::vector<SDL_Color> covered = window_->pixels();
        // The 360 x 640 window shows the canvas at half size; the quad's edge pixels blend.
        int changed = 0;
        for (int y = 0; y < window_->height(); ++y)
            for (int x = 0; x < window_->width(); ++x) {
                // The excluded area reaches one pixel further to the left and top. A cover from
                // canvas x 420 to 720 excludes window columns 209 to 360.
                bool underQuad = x >= c.cover.x / 2 - 1 && x <= (c.cover.x + c.cover.w) / 2 && y >= c.cover.y / 2 - 1 &&
                                 y <= (c.cover.y + c.cover.h) / 2;
                size_t i = static_cast<size_t>(y) * window_->width() + x;
                if (!underQuad && !near(alone[i], covered[i].r, covered[i].g, covered[i].b)) ++changed;
            }
        EXPECT_EQ(changed, 0);
        // Shows that the covering quad itself was drawn, since the comparison above ignores
        // everything beneath it.
        fb::Vec2 mid = c.cover.center();
        EXPECT_TRUE(near(at(*window_, mid.x, mid.y), 0, 255, 0)) << show(at(*window_, mid.x, mid.y));
    }
}

TEST_F(RendererTest, AQuadWithSeeThroughPixelsHidesNothingBehindThem) {
    // The rounded panel's corners are transparent, and half a white tint lets red through.
    renderer_->render(listOf({rect({100, 100, 500, 500}, {1, 0, 0, 1}), sprite("panel", {100, 100, 500, 500}),
                              rect({0, 900, 720, 380}, {1, 0, 0, 1}), rect({-20, 880, 760, 420}, {1, 1, 1, 0.5f})}));
    // This point is inside the panel's rect but on its transparent corner. If the panel counted as
    // opaque, the red below would be left out and the black clear colour would show.
    EXPECT_TRUE(near(at(*window_, 103, 103), 255, 0, 0)) << show(at(*window_, 103, 103));
    // Half white over red keeps red at 255 and brings green and blue to 127.5.
    EXPECT_TRUE(near(at(*window_, 300, 1100), 255, 128, 128)) << show(at(*window_, 300, 1100));
}

// Draws each list in parts over the frame before (renderChanges) and whole on a target of its
// own, and expects the same pixels, exactly.
class KeptFrameTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // The shared window's own target, where frames build up. The second target has the same
        // size, so the two pixel arrays can be compared index by index.
        kept_ = SDL_GetRenderTarget(window_->renderer());
        whole_ = SDL_CreateTexture(window_->renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   window_->width(), window_->height());
        ASSERT_NE(whole_, nullptr) << SDL_GetError();
        // Drops what the renderer remembers of an earlier test's frame, which the target no longer
        // holds. Otherwise the first partial draw would be worked out against the wrong picture.
        renderer_->forget();
    }
    void TearDown() override {
        // The shared window has to get its own target back before the other is destroyed, since
        // later tests go on drawing with the same renderer.
        SDL_SetRenderTarget(window_->renderer(), kept_);
        SDL_DestroyTexture(whole_);
    }
    // Whether `list` changed a pixel, and how many pixels differ from it drawn whole.
    std::pair<bool, int> draw(const fb::DrawList& list) {
        // The target must still hold the previous list's picture, because renderChanges draws only
        // over parts of it. Nothing else may draw here between two calls.
        SDL_SetRenderTarget(window_->renderer(), kept_);
        bool changed = renderer_->renderChanges(list);
        // Read before the whole render below, which draws again. Adds 1 for a frame that took
        // fewer quads than it shows.
        inParts_ += renderer_->quads() < renderer_->frameQuads();
        std::vector<SDL_Color> parts = window_->pixels();
        SDL_SetRenderTarget(window_->renderer(), whole_);
        // The same list is rendered, so whichever of the two calls the renderer remembers, it
        // matches what the kept target shows when the next list arrives.
        renderer_->render(list);
        std::vector<SDL_Color> whole = window_->pixels();
        SDL_SetRenderTarget(window_->renderer(), kept_);
        int differ = 0;
        // No tolerance here: a difference of one step in red, green or blue counts. Alpha is
        // ignored.
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].r != whole[i].r || parts[i].g != whole[i].g || parts[i].b != whole[i].b) ++differ;
        return {changed, differ};
    }
    SDL_Texture* kept_ = nullptr;
    SDL_Texture* whole_ = nullptr;
    int inParts_ = 0; // frames that drew fewer quads than they show
};

TEST_F(KeptFrameTest, EachChangeDrawnInPartsShowsTheFrameDrawnWhole) {
    // The clip holds the world part of the scene, the first 600 canvas rows. The sky, sword and
    // gold lie inside it, and everything after the pop is drawn over the full canvas.
    fb::DrawCommand push = pushClip({0, 0, 720, 600});
    fb::DrawCommand pop = popClip();
    fb::DrawCommand label = rect({100, 900, 500, 80}, {1, 1, 1, 1});
    label.kind = Kind::Text;
    label.text = "Gold 120";
    label.fontSize = 48;
    fb::DrawCommand cooldown = sprite("white", {500, 1000, 160, 160}, {0, 0, 1, 0.8f});
    cooldown.fill = fb::FillMethod::Radial360;
    cooldown.fillAmount = 0.4f;
    fb::DrawCommand sword = sprite("weapon_00", {300, 300, 120, 120});
    sword.rotation = 30;
    std::vector<fb::DrawCommand> base = {push,
                                         sprite("sky_0", {0, 0, 720, 600}),
                                         sword,
                                         sprite("gold", {80, 380, 100, 100}),
                                         pop,
                                         sprite("panel", {40, 640, 640, 600}),
                                         label,
                                         cooldown,
                                         rect({60, 1180, 200, 40}, {1, 0, 0, 1})};
    // Edits address commands by index and build on each other. In the base list, 0 is the clip, 1
    // the sky, 2 the sword, 3 the gold, 5 the panel, 6 the label and 7 the cooldown. The coin
    // inserted at 3 moves the later ones up by one and removing the sky moves them back, so the
    // panel is at 5 again when it turns see-through. Reordering or adding steps means checking
    // these indices.
    struct Step {
        const char* what;
        std::function<void(std::vector<fb::DrawCommand>&)> edit;
        bool changes;
    } steps[] = {
        {"the first frame", [](auto&) {}, true},
        {"the same again", [](auto&) {}, false},
        {"a turned sword turns on", [](auto& c) { c[2].rotation = 47; }, true},
        {"the gold moves a fraction of a pixel", [](auto& c) { c[3].rect.x += 0.3f; }, true},
        {"a text changes", [](auto& c) { c[6].text = "Gold 1,250"; }, true},
        {"a cooldown runs on", [](auto& c) { c[7].fillAmount = 0.65f; }, true},
        {"a coin appears in the world",
         [](auto& c) {
             c.insert(c.begin() + 3, sprite("gold", {500, 100, 60, 60}));
         },
         true},
        {"the world's clip narrows", [](auto& c) { c[0].rect.h = 500; }, true},
        {"the sky goes, what it hid shows", [](auto& c) { c.erase(c.begin() + 1); }, true},
        {"the panel turns see-through, the clear colour shows", [](auto& c) { c[5].color.a = 0.5f; }, true},
        {"the last bar goes", [](auto& c) { c.pop_back(); }, true},
    };
    std::vector<fb::DrawCommand> commands = base;
    for (const Step& step : steps) {
        step.edit(commands);
        auto [changed, differ] = draw(listOf(commands));
        // The result must be false for the repeated frame as well as true for the others, so
        // reporting a change each time would fail.
        EXPECT_EQ(changed, step.changes) << step.what;
        EXPECT_EQ(differ, 0) << step.what;
    }
    // Redrawing everything would also give the right pixels. This requires at least 5 of the 11
    // steps to have drawn fewer quads than they show.
    EXPECT_GE(inParts_, 5);
}

TEST_F(KeptFrameTest, ABattleOfManyMovingSpritesShowsEveryFrameAsDrawnWhole) {
    // A fixed seed gives the same sequence of edits on each run, so a failing frame can be
    // reproduced.
    std::mt19937 random(11);
    auto uniform = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    const char* names[] = {"gold", "white", "weapon_00", "circle", "panel"};
    std::vector<fb::DrawCommand> commands = {sprite("sky_0", {0, 0, 720, 700})};
    // Alphas from 0.3 to 1 make most overlaps see-through, so a sprite missing under another, or
    // drawn twice, changes the pixels.
    for (int i = 0; i < 30; ++i)
        commands.push_back(sprite(names[i % 5], {uniform(0, 650), uniform(0, 1200), uniform(20, 200), uniform(20, 200)},
                                  {1, 1, 1, uniform(0.3f, 1)}));
    int changedFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // A few sprites move, turn, come or go each frame.
        for (int k = 0; k < 3; ++k) {
            // Index 0 is the sky and is never picked: with 31 commands this gives 1 to 30. At
            // least one sprite has to remain, or the remainder would be taken by zero. Insertions
            // and removals are equally likely, which keeps the list near its starting length.
            size_t i = 1 + random() % (commands.size() - 1);
            switch (random() % 4) {
            case 0: commands[i].rect.x += uniform(-5, 5), commands[i].rect.y += uniform(-5, 5); break;
            case 1: commands[i].rotation = uniform(-90, 90); break;
            case 2: commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(i)); break;
            default:
                // Inserting in the middle puts the new sprite below those that follow, so sprites
                // already on the target have to be blended over it again.
                commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(i),
                                sprite(names[random() % 5], {uniform(0, 650), uniform(0, 1200), 60, 60}));
            }
        }
        auto [changed, differ] = draw(listOf(commands));
        changedFrames += changed;
        // Stops at the first wrong frame, as later ones are drawn over it and would inherit its
        // errors.
        ASSERT_EQ(differ, 0) << "frame " << frame;
    }
    // Each of the 40 frames must report a change, and at least 30 of them must have been drawn in
    // parts.
    EXPECT_EQ(changedFrames, 40);
    EXPECT_GE(inParts_, 30);
}

TEST_F(RendererTest, ADisabledButtonShowsItsDisabledTint) {
    fb::Engine engine(widgettest::quietConfig(FB_SOURCE_DIR "/data"));
    fb::Object& root = widgettest::canvas(engine);
    fb::Object& ok = widgettest::panel(engine, &root, "ok", {100, 100, 400, 200}, {1, 1, 1, 1});
    // A plain white sprite leaves the tint as the only source of colour in the pixel read below.
    ok.getComponent<fb::Image>()->setSprite("white");
    auto& button = ok.addComponent<fb::Button>();
    engine.step(1.0 / 60);

    fb::DrawList list = fb::buildDrawList(engine);
    // The engine's own clear colour is replaced by black, so that a see-through tint gives a value
    // that can be worked out.
    list.clear = {0, 0, 0, 1};
    renderer_->render(list);
    EXPECT_TRUE(near(at(*window_, 300, 200), 255, 255, 255)) << show(at(*window_, 300, 200));

    button.setInteractable(false);
    // The list is rebuilt without another engine step, so the disabled look has to appear in the
    // very next list.
    list = fb::buildDrawList(engine);
    list.clear = {0, 0, 0, 1};
    renderer_->render(list);
    fb::Color d = button.disabledColor();
    // Over black, the tint contributes its colour times its alpha: 0.8 at alpha 0.5 would read
    // 102. Only red is used, so this expects a grey disabled colour.
    int grey = static_cast<int>(std::lround(d.r * d.a * 255));
    EXPECT_TRUE(near(at(*window_, 300, 200), grey, grey, grey)) << "disabled: " << show(at(*window_, 300, 200));
}

} // namespace

namespace {

// The results are powers of two from 1 down to 0.125, taken at or below the canvas scale, the
// smaller of w / 720 and h / 1280. At 719 x 1280 the scale is just under 1, so the answer drops to
// 0.5; 1280 x 720 gives 0.5625 and also 0.5. Larger windows stay at 1, and 10 x 10 stops at 0.125.
TEST(RendererIconScale, IconsAreDrawnNoLargerThanTheCanvasScaleNeeds) {
    struct Case {
        int w, h;
        float scale;
    } cases[] = {
        {720, 1280, 1},   {1440, 2560, 1},   {540, 960, 0.5f},  {719, 1280, 0.5f},
        {360, 640, 0.5f}, {359, 640, 0.25f}, {1280, 720, 0.5f}, {10, 10, 0.125f},
    };
    // Exact comparison works because powers of two have exact float values.
    for (const Case& c : cases) EXPECT_EQ(fb::SdlRenderer::iconScaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

} // namespace
