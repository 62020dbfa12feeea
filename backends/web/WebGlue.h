// The functions of forgebound_glue.js, the page's side of the web backend, as C++ sees them.
// Positions and sizes are canvas pixels of the 720 x 1280 layout, colours 0..1, except where said.
#pragma once

#include <cstdint>

extern "C" {

// Sizes the canvas to its element at the device's pixel ratio; 0 when the page has no canvas.
int fb_js_canvas_fit();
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

// Sprite pictures, made once: an SVG drawn at size x size pixels (ready once the browser decoded
// it), or a rounded rectangle graded from `top` to `bottom` (0xRRGGBBAA) with a nine-slice border.
void fb_js_sprite_icon(int id, const char* svg, int size);
void fb_js_sprite_shape(int id, int w, int h, uint32_t top, uint32_t bottom, float radius, int slice);

// A clip of mono 16-bit samples; 0 when the browser has no WebAudio.
int fb_js_audio_add(int id, const int16_t* samples, int count, int rate);
void fb_js_audio_play(int id, float volume);
void fb_js_audio_music(int id, float volume, int loop);
void fb_js_audio_stop_music();
void fb_js_audio_pause_music();
void fb_js_audio_resume_music();
void fb_js_audio_music_volume(float volume);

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
