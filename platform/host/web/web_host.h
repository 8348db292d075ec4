// The browser's side of the web backend (library.js), called from the web backend's C++.
#pragma once

#include <cstdint>

extern "C" {

// Draws the area left..right, top..bottom (exclusive ends) of the 1024 x 768 RGBA image at
// `rgba` on the page's canvas.
void quillo_web_draw(const uint8_t* rgba, int left, int top, int right, int bottom);
// Shows or hides the canvas.
void quillo_web_set_visible(int visible);
// Takes the oldest input event into fields[0..7] (kind, x, y, button, down, virtual key, scan code,
// extended) and its text into text[0..size-1]: 1, or 0 when none waits.
int quillo_web_take_event(int* fields, char* text, int size);
// Returns to the browser until an input event arrives or `milliseconds`
// pass (< 0: no limit); the program's stack is kept (Asyncify).
void quillo_web_wait(int milliseconds);
void quillo_web_set_title(const char* title);
// The pointer: 0 hidden, 1 arrow, 2 wait, 3 the image given by quillo_web_cursor_image.
void quillo_web_show_cursor(int kind, int image);
// Keeps a cursor image (0xAARRGGBB pixels, rows top-down) under `image`.
void quillo_web_cursor_image(int image, const uint32_t* pixels, int width, int height, int hotX,
                             int hotY);
void quillo_web_forget_cursor_image(int image);
// The Fullscreen API; 1 when asked for.
int quillo_web_enter_full_screen();
void quillo_web_leave_full_screen();
// Renders `utf8` with the page's copy of DejaVu Sans into a coverage image whose size it returns
// through `width` and `height`; the coverage stays until quillo_web_take_text copies it out.
void quillo_web_render_text(const char* utf8, int pixelHeight, int bold, int maxWidth, int* width,
                            int* height);
void quillo_web_take_text(uint8_t* coverage);
// Plays `frames` frames of `channels` interleaved floats at `rate` Hz in place of the effect
// playing, again and again with `loop`.
void quillo_web_play_effect(const float* samples, int frames, int channels, int rate, int loop);
void quillo_web_stop_effect();
// A complete MIDI message to the page's synthesizer; every sound off on every channel.
void quillo_web_midi_send(int status, int data1, int data2);
void quillo_web_midi_reset();
// A print job for the browser's print: its title and sheet (hundredths of a millimetre, in
// portrait), each page's printable area as pixels 0x00RRGGBB, then the print itself.
void quillo_web_print_begin(const char* title, int width, int length, int left, int right, int top,
                            int bottom);
void quillo_web_print_page(const uint32_t* pixels, int width, int height, int landscape);
void quillo_web_print_end();
// The RGB picture (3 bytes a pixel, no row padding) as a PNG file from the browser's encoder, its
// title (UTF-8, none when empty) in a "Title" chunk, written at `path`, and offered as a download
// once renamed to its place; the program waits for it (Asyncify). 0, else an errno.
int quillo_web_save_png(const uint8_t* rgb, int width, int height, const char* title,
                        const char* path);
}
