// A full game-like screen (about 300 commands: background, three boards of cells and items,
// buttons, bars, the battle sprites and about 60 texts, a few changing every frame) drawn 600
// times with SDL's OpenGL renderer and presented without vsync. Reports the time per frame, the
// draw calls per frame and the textures created per frame once the text cache has warmed up (it
// should be 0). Runs on the display if there is one (Xvfb), else on SDL's offscreen driver.
#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Kind = fb::DrawCommand::Kind;

fb::DrawCommand command(Kind kind, fb::Rect r, const char* sprite = "", fb::Color color = {}) {
    fb::DrawCommand c;
    c.kind = kind;
    c.rect = r;
    c.sprite = sprite;
    c.color = color;
    return c;
}

fb::DrawCommand text(fb::Rect r, std::string words, float size = 26) {
    fb::DrawCommand c = command(Kind::Text, r);
    c.text = std::move(words);
    c.fontSize = size;
    return c;
}

// The screen; `changing` receives the indices of the texts that change every frame.
fb::DrawList gameScreen(std::vector<size_t>& changing) {
    fb::DrawList list;
    auto& cs = list.commands;
    cs.push_back(command(Kind::Sprite, {0, 0, 720, 560}, "bg_1"));
    cs.push_back(command(Kind::Sprite, {300, 300, 160, 200}, "monster_4"));
    cs.push_back(command(Kind::Sprite, {120, 330, 90, 90}, "hero_head", {1, 0.85f, 0.7f, 1}));
    cs.push_back(command(Kind::Sprite, {130, 410, 70, 100}, "hero_body", {0.3f, 0.4f, 0.8f, 1}));
    cs.push_back(command(Kind::Sprite, {190, 380, 110, 110}, "weapon_21"));
    for (int i = 0; i < 3; ++i) {
        fb::DrawCommand bar = command(Kind::Sprite, {260.f, 270.f + i * 20, 240, 16}, "white", {0.9f, 0.2f, 0.2f, 1});
        bar.fill = fb::FillMethod::Horizontal;
        bar.fillAmount = 0.3f + 0.2f * i;
        cs.push_back(bar);
    }
    cs.push_back(command(Kind::Rect, {0, 0, 720, 90}, "", {0, 0, 0, 0.5f}));
    cs.push_back(command(Kind::Sprite, {10, 15, 60, 60}, "gold"));
    cs.push_back(command(Kind::Sprite, {260, 15, 60, 60}, "gem"));
    changing.push_back(cs.size());
    cs.push_back(text({75, 15, 170, 60}, "0", 32));
    cs.push_back(text({325, 15, 120, 60}, "1520", 32));
    changing.push_back(cs.size());
    cs.push_back(text({460, 15, 250, 60}, "Boss 00:30.0", 28));
    cs.push_back(command(Kind::Sprite, {0, 560, 720, 720}, "window"));
    fb::DrawCommand clip = command(Kind::PushClip, {10, 640, 700, 520});
    cs.push_back(clip);
    for (int cell = 0; cell < 30; ++cell) {
        fb::Rect r{20.f + (cell % 6) * 115, 650.f + (cell / 6) * 102, 105, 95};
        cs.push_back(command(Kind::Sprite, r, "cell"));
        char item[16];
        std::snprintf(item, sizeof item, "weapon_%02d", cell % 40);
        cs.push_back(command(Kind::Sprite, {r.x + 10, r.y + 5, 85, 85}, item));
        cs.push_back(command(Kind::Rect, {r.x + 2, r.y + 66, 46, 26}, "", {0, 0, 0, 0.5f}));
        cs.push_back(text({r.x, r.y + 65, 100, 28}, "Lv " + std::to_string(cell + 1), 20));
        if (cell % 3 == 0) cs.push_back(command(Kind::Sprite, {r.x + 75, r.y, 28, 28}, "attention"));
    }
    cs.push_back(command(Kind::PopClip, {}));
    const char* buttons[] = {"btn_map", "btn_shop", "btn_hero", "btn_quest", "btn_pet", "btn_ability", "btn_options"};
    for (int i = 0; i < 7; ++i) {
        fb::Rect r{10.f + i * 101, 1170, 95, 100};
        cs.push_back(command(Kind::Sprite, r, i == 3 ? "button_green" : "button"));
        cs.push_back(command(Kind::Sprite, {r.x + 17, r.y + 8, 60, 60}, buttons[i]));
        cs.push_back(text({r.x, r.y + 68, 95, 30}, buttons[i] + 4, 18));
    }
    for (int i = 0; i < 5; ++i) {
        fb::Rect r{600, 110.f + i * 85, 80, 80};
        fb::DrawCommand skill = command(Kind::Sprite, r, ("skill_" + std::to_string(i)).c_str());
        cs.push_back(command(Kind::Sprite, r, "circle", {0.1f, 0.1f, 0.2f, 0.8f}));
        cs.push_back(skill);
        fb::DrawCommand cooldown = command(Kind::Sprite, r, "circle", {0, 0, 0, 0.6f});
        cooldown.fill = fb::FillMethod::Radial360;
        cooldown.fillAmount = 0.2f * i + 0.1f;
        cooldown.fillOrigin = 2;
        cs.push_back(cooldown);
        changing.push_back(cs.size());
        cs.push_back(text(r, "0", 22));
    }
    for (int i = 0; i < 10; ++i)
        cs.push_back(text({20.f, 100.f + i * 40, 240, 36}, "Attack +" + std::to_string(i * 7) + "%", 22));
    for (int i = 0; i < 12; ++i) {
        fb::DrawCommand hit =
            text({330.f + (i % 4) * 60, 180.f + (i / 4) * 30, 120, 30}, "-" + std::to_string(100 + i * 37), 24);
        hit.color = {1, 0.8f, 0.2f, 1};
        hit.bold = true;
        cs.push_back(hit);
    }
    // Coins and gems flying to the counters, and pets beside the hero.
    for (int i = 0; i < 40; ++i)
        cs.push_back(
            command(Kind::Sprite, {40.f + (i * 37) % 600, 120.f + (i * 53) % 400, 40, 40}, i % 4 ? "gold" : "gem"));
    for (int i = 0; i < 5; ++i)
        cs.push_back(command(Kind::Sprite, {20.f + i * 50, 470, 60, 60}, ("pet_" + std::to_string(i)).c_str()));
    cs.push_back(command(Kind::Sprite, {80, 590, 100, 45}, "arrow_left"));
    cs.push_back(command(Kind::Sprite, {540, 590, 100, 45}, "arrow_right"));
    cs.push_back(text({180, 585, 360, 50}, "Weapons", 30));
    return list;
}

void BM_DrawGameScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        state.SkipWithError((std::string("no renderer: ") + SDL_GetError()).c_str());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    {
        fb::SdlRenderer renderer(sdl, FB_SOURCE_DIR "/data");
        std::vector<size_t> changing;
        fb::DrawList list = gameScreen(changing);
        int frame = 0;
        auto draw = [&] {
            ++frame;
            list.commands[changing[0]].text = std::to_string(123456789LL + frame * 17);
            list.commands[changing[1]].text = "Boss 00:" + std::to_string(30000 - frame);
            for (size_t i = 2; i < changing.size(); ++i)
                list.commands[changing[i]].text = std::to_string((frame / 6 + i) % 100);
            renderer.render(list);
            // The offscreen driver's present shows nothing, and software GL drops a frame that
            // nobody reads once the next one clears the screen: a pixel read makes every frame
            // be drawn in full, as a display's present does.
            Uint32 pixel = 0;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            SDL_RenderPresent(sdl);
        };
        // Warm-up: the sprite textures exist, the text cache fills.
        for (int i = 0; i < 120; ++i) draw();
        size_t texturesBefore = renderer.texturesCreated();
        for (auto _ : state) draw();
        state.counters["commands"] = static_cast<double>(list.commands.size());
        state.counters["draw_calls"] = renderer.drawCalls();
        state.counters["textures_per_frame"] =
            static_cast<double>(renderer.texturesCreated() - texturesBefore) / static_cast<double>(state.iterations());
        state.SetLabel(std::string(info.name) + " on " + SDL_GetCurrentVideoDriver());
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_DrawGameScreen)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
