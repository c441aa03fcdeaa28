#pragma once

// The GPU backend: plain functions that draw a frame's command list with
// OpenGL 3.3 on the calling thread's current context. They never throw; a
// failure leaves its message in vb_error() and the function returns. Every
// function that touches GL state puts the host's state back before it returns,
// so a host program may draw its own scene around the toolkit.

#include <cstddef>

// The seven GLSL sources the backend builds its five programs from.
struct vb_shaders {
    const char* fullscreen_vertex;
    const char* background_fragment;
    const char* blur_fragment;
    const char* quad_vertex;
    const char* glass_fragment;
    const char* shape_fragment;
    const char* text_fragment;
};

// The toolkit's own programs.
extern const vb_shaders veyra_shaders;

// 1 on success, 0 with the message in vb_error().
int vb_open(const vb_shaders* sources);
void vb_close();

// Draws command_count 64-float commands into draw_buffer of framebuffer
// (0 = the default framebuffer, whose colour buffer is GL_BACK). The target
// measures width x height device pixels and holds a frame laid out in
// logical_width x logical_height units; the pointer is in logical units.
void vb_submit(const float* commands, std::size_t float_count, int command_count,
               unsigned framebuffer, unsigned draw_buffer, int width, int height,
               float logical_width, float logical_height, float sigma, float pointer_x,
               float pointer_y);

// Fills draw_buffer of framebuffer, width x height device pixels, with the
// generated background; colours are 0xAARRGGBB with the alpha ignored.
void vb_background(unsigned framebuffer, unsigned draw_buffer, int width, int height, float time,
                   int grid, int light, unsigned background, unsigned accent);

// A new offscreen target: a framebuffer whose one colour buffer,
// GL_COLOR_ATTACHMENT0, holds width x height RGBA8 pixels. A frame drawn
// there is whole on any screen, where the pixels of a window beyond the
// screen's edge are undefined. Every call makes a target of its own, which
// lives until vb_delete_offscreen or vb_close. 0 with the message on failure.
unsigned vb_offscreen(int width, int height);
// Deletes a target of vb_offscreen; any other name is left alone.
void vb_delete_offscreen(unsigned framebuffer);

// RGBA8 textures for glyph atlases; vb_texture returns 0 on failure.
unsigned vb_texture(int width, int height);
void vb_upload(unsigned texture, int x, int y, int width, int height, const void* rgba,
               std::size_t bytes);
void vb_delete_texture(unsigned texture);

// Reads the rectangle (0, 0, width, height) of read_buffer of framebuffer
// (0 and GL_BACK: the window's back buffer) as tightly packed RGBA8 rows,
// bottom row first. A rectangle beyond an offscreen target's size is refused.
void vb_read_pixels(unsigned framebuffer, unsigned read_buffer, int width, int height, void* rgba,
                    std::size_t bytes);

const char* vb_error();
void vb_clear_error();
const char* vb_device();
unsigned vb_gl_error();
