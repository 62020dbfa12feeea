// The functions of forgebound_glue.js, the page's side of the web backend, as C++ sees them.
// Positions and sizes are canvas pixels of the 720 x 1280 layout, colours 0..1, except where said.
#pragma once

#include <cstdint>

extern "C" {

// Opens the canvas's 2D context (CanvasRenderer); 0 when the page has no canvas.
int fb_js_canvas_open();
// Sizes the opened canvas to its element at the device's pixel ratio and writes its width and
// height in device pixels to size[0], size[1]; 0 when none is open, 2 when the canvas lost its
// picture since the last call (resized, or a lost WebGL context restored), else 1.
int fb_js_canvas_fit(int* size);
// Starts a frame: black bars, the canvas scaled by `scale` and moved to (x, y) device pixels, cleared
// to the colour and clipped to its width x height.
void fb_js_canvas_begin(float scale, float x, float y, float width, float height, float r, float g, float b);
void fb_js_canvas_end();
void fb_js_canvas_clip(float x, float y, float w, float h);
void fb_js_canvas_unclip();
void fb_js_canvas_rect(float x, float y, float w, float h, float rotation, float r, float g, float b, float a);
// fill: 0 none, 1 horizontal, 2 vertical, 3 radial; origin as in fb::DrawCommand.
void fb_js_canvas_sprite(int id, float x, float y, float w, float h, float rotation, float r, float g, float b, float a,
                         int flip, int fill, float amount, int origin, int keepAspect);
// align: 0 left, 1 centre, 2 right; the text wraps at the rectangle's width.
void fb_js_canvas_text(const char* text, float x, float y, float w, float h, float rotation, float size, int align,
                       int bold, float r, float g, float b, float a);

// WebGL (forgebound_webgl.js, WebGlRenderer), in the canvas's device pixels. Opens the context
// on the canvas; 0 where the browser has no WebGL.
int fb_js_gl_open();
// The largest texture side the GPU takes.
int fb_js_gl_max_texture();
// A new atlas page `page` (numbered from 0 in order) of w x h transparent pixels.
void fb_js_gl_add_page(int page, int w, int h);
// Sprite `id`'s picture (fb_js_sprite_*) goes to (x, y) of the page, with a frame of its edge
// pixels 2 wide around it, now or once the browser has drawn it.
void fb_js_gl_place_sprite(int id, int page, int x, int y);
// A white w x h rectangle at (x, y) of the page.
void fb_js_gl_place_white(int page, int x, int y, int w, int h);
// Lays a white text out at `size` pixels, wrapped at `wrap` pixels (0: at line breaks only), its
// lines aligned 0 left, 1 centre, 2 right; writes its width and height to out[0], out[1]; 0 when
// there is nothing to draw. fb_js_gl_text_upload puts the last one laid out into its slot at
// (x, y) of the page (with a clear frame 2 wide).
int fb_js_gl_text_layout(const char* text, int size, int bold, int wrap, int align, int* out);
void fb_js_gl_text_upload(int page, int x, int y);
// Starts a frame of w x h (black, as WebGL hands out a new frame): the layout's area (x, y, cw, ch)
// in the clear colour (0..1). Returns -1 while the context is lost (draw nothing), 1 once after it
// came back (the texts' pictures are gone), else 0.
int fb_js_gl_begin(int w, int h, int x, int y, int cw, int ch, float r, float g, float b);
// Uploads the frame's vertices of 20 bytes (x, y, u, v as floats, then r, g, b, a bytes) and its
// 16-bit indices once, then draws `runCount` runs of 7 ints each: the atlas page, the scissor
// (x, y, w, h, counted from the top left), the first index and the count of indices.
void fb_js_gl_draw_runs(const void* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                        const int32_t* runs, int runCount);

// Sprite pictures, made once: the size x size square at (x, y) of the icon sheet (ready once
// the browser has drawn the sheet), or a rounded rectangle graded from `top` to `bottom`
// (0xRRGGBBAA) with a nine-slice border. The sheet is the SVG at `url`, width x height pixels,
// that holds every icon; it comes after the icons that are cut from it.
void fb_js_sprite_icon(int id, int x, int y, int size);
void fb_js_sprite_sheet(const char* url, int width, int height);
void fb_js_sprite_shape(int id, int w, int h, uint32_t top, uint32_t bottom, float radius, int slice);

// Whether the browser has WebAudio (0: none).
int fb_js_audio_open();
// A clip of mono 16-bit samples (the first opens the audio context).
void fb_js_audio_add(int id, const int16_t* samples, int count, int rate);
void fb_js_audio_play(int id, float volume);
void fb_js_audio_music(int id, float volume, int loop);
void fb_js_audio_stop_music();
void fb_js_audio_pause_music();
void fb_js_audio_resume_music();
void fb_js_audio_music_volume(float volume);

// Tells the page that the game's first scene gave way to the game (Module.onGameShown).
void fb_js_game_shown();

// Copies the save folder to IndexedDB, one copy at a time.
void fb_js_storage_sync();
// Bit 1: the saves reach the browser's storage; bit 2: the browser granted persistent storage.
int fb_js_storage_state();
// Shows the banner that progress is not kept, with an export button.
void fb_js_storage_warn(const char* text, const char* exportLabel);
// 1 once after the banner's export button was pressed.
int fb_js_export_requested();
// Offers a text as a downloaded file and on the clipboard; 0 when neither worked.
int fb_js_exchange_offer(const char* fileName, const char* text);
// Shows the import window; its answer comes from fb_js_exchange_answer().
void fb_js_exchange_ask(const char* title, const char* paste, const char* chooseFile, const char* cancel);
// -1 while unanswered, 0 for a cancel, else the pasted or chosen text (malloc'd; free it).
intptr_t fb_js_exchange_answer();
}
