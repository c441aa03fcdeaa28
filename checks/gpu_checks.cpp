// Checks the renderer on a real OpenGL context: two complete renderer
// lifetimes in one window, 15 checks each.
#include "checks/counted_checks.hpp"
#include "core/canvas.hpp"
#include "core/theme.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

using namespace veyra::ui;
using checks::assertions;
using checks::check;
using checks::check_throws;

namespace {

// The window and the default render size; every pixel the checks sample lies inside this 640 by
// 480 frame.
constexpr int width = 640;
constexpr int height = 480;
// Size of the caller-owned texture that caller_framebuffer_scene renders into.
constexpr int target_width = 320;
constexpr int target_height = 240;

// Points at the four RGBA bytes of (x, y), assuming tightly packed rows of image.width pixels: in
// a 640-wide image, (50, 50) starts at byte (50 * 640 + 50) * 4 = 128200. There is no bounds
// check, so callers keep x and y inside the image.
const std::uint8_t* pixel(const Pixels& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

// Counts pixels whose red byte is at least 151 in the box x 32..359, y 250..294, which is 328 * 45
// = 14760 pixels around the string drawn at (32, 255). The text colour's red byte is 0xf4 and the
// background's is 0x08, so only glyph pixels count.
int bright_text_pixels(const Pixels& image) {
    int count = 0;
    for (int y = 250; y <= 294; ++y)
        for (int x = 32; x <= 359; ++x)
            count += pixel(image, x, y)[0] >= 151;
    return count;
}

// Queries one integer of GL state; value starts at 0, so a query that writes nothing reads as 0.
int integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The frame-buffer-object entry points, looked up by name each cycle.
struct FramebufferApi {
    // Each member initializer calls load when the struct is built, in declaration order, so a
    // missing entry point throws before any of them is used.
    PFNGLGENFRAMEBUFFERSPROC gen = load<PFNGLGENFRAMEBUFFERSPROC>("glGenFramebuffers");
    PFNGLBINDFRAMEBUFFERPROC bind = load<PFNGLBINDFRAMEBUFFERPROC>("glBindFramebuffer");
    PFNGLFRAMEBUFFERTEXTURE2DPROC attach =
        load<PFNGLFRAMEBUFFERTEXTURE2DPROC>("glFramebufferTexture2D");
    PFNGLDELETEFRAMEBUFFERSPROC remove = load<PFNGLDELETEFRAMEBUFFERSPROC>("glDeleteFramebuffers");

    // wglGetProcAddress answers for the context current on the calling thread, so this needs the
    // window's context current. A null result throws with the function name as the message. The
    // cast passes through a plain function pointer type to convert one function pointer type into
    // another.
    template <typename Function> static Function load(const char* name) {
        const PROC found = wglGetProcAddress(name);
        if (!found)
            throw std::runtime_error(name);
        return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
    }
};

// Calls renderer.device() on a fresh thread and sets refused only if that call throws
// std::logic_error. Any other exception escaping the thread ends the program through
// std::terminate.
void run_probe(std::thread& probe, const Renderer& renderer, bool& refused) {
    // Reset first, so a refusal from an earlier call cannot carry over.
    refused = false;
    try {
        probe = std::thread([&renderer, &refused] {
            try {
                (void)renderer.device();
            } catch (const std::logic_error&) {
                refused = true;
            }
        });
    } catch (const std::system_error& error) {
        // A thread that cannot start is reported with its error code, and main's std::exception
        // handler prints it as a FAIL line.
        throw std::system_error(error.code(), "thread constructor failed");
    }
    // Joined before returning: the lambda holds references to renderer and refused, and the caller
    // reads refused straight afterwards.
    probe.join();
}

// Renders once before any shape is recorded, then records a dark full-frame fill, a red square, a
// glass panel, mixed-script text and a green fill clipped to a rounded rect of radius 24. It
// renders again, reads the frame back and samples known points.
void pixel_scene(Renderer& renderer, Canvas& canvas, const Theme& theme, Pixels& image) {
    renderer.begin(canvas, width, height, width, height, theme);
    renderer.background(width, height, 0, theme, false);
    renderer.render(canvas, width, height, {0, 0});
    canvas.fill({0, 0, 640, 480}, 0xff08182a, 0);
    canvas.fill({32, 32, 64, 64}, 0xffff1020, 0);
    canvas.backdrop();
    canvas.glass({130, 32, 200, 180}, theme, 30);
    canvas.text("VeyraUI / 中文 / 😀", {32, 255}, 24, 0xfff4f7ff, 600);
    canvas.push_clip({400, 30, 110, 100}, 24);
    canvas.fill({390, 20, 140, 140}, 0xff30ff40, 0);
    canvas.pop_clip();
    renderer.render(canvas, width, height, {0, 0});
    image = renderer.read_pixels(width, height);

    // (50, 50) lies inside the square {32, 32, 64, 64}, which covers 32..95 on both axes.
    check(pixel(image, 50, 50)[0] > 240 && pixel(image, 50, 50)[1] < 40, "actual framebuffer fill");
    // (430, 60) is inside the clip {400, 30, 110, 100} and well away from its corners, so the
    // green fill shows there.
    check(pixel(image, 430, 60)[1] > 240, "shaped clip interior");
    // (400, 30) is the clip's exact top-left corner, which a radius-24 rounding cuts off, so green
    // must stay at or below 69 there.
    check(pixel(image, 400, 30)[1] <= 69, "shaped clip corner");
    // More than 200 of the 14760 pixels in the band must be glyph pixels, showing that the text
    // was rasterized and not skipped.
    check(bright_text_pixels(image) > 200, "native UTF8/system-font rasterization");
}

// Leaves the viewport, scissor, colour mask, depth test and blending in non-default states,
// renders with glass, then reads each state back to confirm that render restored it.
void host_state_scene(Renderer& renderer, Canvas& canvas, const Theme& theme) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(12, 13, 600, 440);
    glViewport(2, 3, 630, 460);
    // Green writes are switched off, so the mask[1] check below shows that the mask was restored,
    // not reset to all true.
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderer.begin(canvas, width, height, width, height, theme);
    canvas.fill({10, 10, 200, 100}, 0xff202030, 0);
    canvas.backdrop();
    canvas.glass({20, 20, 90, 60}, theme, 8);
    renderer.render(canvas, width, height, {0, 0});

    GLint viewport[4]{};
    GLint scissor[4]{};
    GLboolean mask[4]{};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    check(viewport[0] == 2 && viewport[1] == 3 && viewport[2] == 630 && viewport[3] == 460,
          "host viewport restored");
    check(scissor[0] == 12 && scissor[1] == 13 && glIsEnabled(GL_SCISSOR_TEST),
          "host scissor restored");
    check(glIsEnabled(GL_DEPTH_TEST) && glIsEnabled(GL_BLEND) && !mask[1],
          "host render state restored");
}

// Sets unusual pack parameters before a screenshot; read_pixels must leave the row length at 680
// and the pixel skip at 3 when it returns.
void pack_state_scene(Renderer& renderer) {
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    glPixelStorei(GL_PACK_ROW_LENGTH, 680);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 3);
    glPixelStorei(GL_PACK_SKIP_ROWS, 2);
    (void)renderer.read_pixels(width, height);
    check(integer(GL_PACK_ROW_LENGTH) == 680, "screenshot pack-row restored");
    check(integer(GL_PACK_SKIP_PIXELS) == 3, "screenshot skip restored");
}

// Puts the pack parameters back to their GL defaults (alignment 4, everything else 0), switches
// scissor, depth and blend off and enables all colour channels. Without this, the masked green
// channel and the scissor from host_state_scene would carry into the framebuffer scene and the
// next cycle.
void reset_host_state() {
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Creates a 320 by 240 RGBA8 texture on a new framebuffer object and clears it to opaque black. It
// binds the default framebuffer again, then asks the renderer to draw into the object by id and
// colour attachment. It then checks the host binding and one pixel of the texture.
void caller_framebuffer_scene(Renderer& renderer, Canvas& canvas, const Theme& theme) {
    const FramebufferApi fbo;
    GLuint framebuffer = 0;
    GLuint texture = 0;
    fbo.gen(1, &framebuffer);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Null data allocates storage without uploading anything; the clear below defines the
    // contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target_width, target_height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    fbo.bind(GL_FRAMEBUFFER, framebuffer);
    fbo.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The host binding is 0 when render is called, and the check after render expects 0 again.
    fbo.bind(GL_FRAMEBUFFER, 0);

    renderer.begin(canvas, target_width, target_height, target_width, target_height, theme);
    canvas.fill({0, 0, 320, 240}, 0xff123456, 0);
    canvas.fill({16, 16, 64, 64}, 0xffff0000, 0);
    canvas.backdrop();
    canvas.glass({140, 30, 130, 100}, theme, 22);
    renderer.render(canvas, target_width, target_height, {0, 0},
                    {.framebuffer = framebuffer, .buffer = GL_COLOR_ATTACHMENT0});
    check(integer(GL_FRAMEBUFFER_BINDING) == 0, "host FBO binding restored");

    fbo.bind(GL_FRAMEBUFFER, framebuffer);
    GLubyte rgba[4]{};
    // glReadPixels counts rows from the bottom, so row 210 of 240 is row 240 - 1 - 210 = 29 from
    // the top. Together with x = 30, that point is inside the red square at 16..79. Red above 240
    // with green below 10 shows that the square reached the caller's texture.
    glReadPixels(30, 210, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    check(rgba[0] > 240 && rgba[1] < 10, "caller-owned FBO rendering");
    fbo.bind(GL_FRAMEBUFFER, 0);
    fbo.remove(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

// Leaves one clip pushed, so render must throw; the pop afterwards rebalances the canvas after the
// expected failure.
void unbalanced_clip_scene(Renderer& renderer, Canvas& canvas, const Theme& theme) {
    renderer.begin(canvas, width, height, width, height, theme);
    canvas.push_clip({0, 0, 10, 10}, 0);
    check_throws(
        [&] {
            renderer.render(canvas, width, height, {0, 0});
        },
        "unbalanced clip rejected");
    canvas.pop_clip();
}

// One full renderer lifetime: Renderer, Canvas and Theme are built here and destroyed on return,
// so a second call checks that a renderer can be built again on the same window. reset_host_state
// must run after the two state scenes, because their leftovers would otherwise distort the
// framebuffer scene.
void cycle(int number) {
    Renderer renderer;
    Canvas canvas;
    Theme theme = Theme::liquid();
    theme.font = "Microsoft YaHei";
    bool refused = false;
    std::thread probe;
    Pixels image;

    // A second Renderer must not be constructible while this one exists; if construction succeeds,
    // it is destroyed at the lambda's end and the check fails.
    check_throws([] { Renderer second; }, "one-context guard");
    run_probe(probe, renderer, refused);
    check(refused, "render thread guard");
    pixel_scene(renderer, canvas, theme, image);
    host_state_scene(renderer, canvas, theme);
    pack_state_scene(renderer);
    // From here on, the GL state is back at known defaults.
    reset_host_state();
    caller_framebuffer_scene(renderer, canvas, theme);
    unbalanced_clip_scene(renderer, canvas, theme);
    // glGetError returns and clears one queued error flag; any error left over from the scenes
    // fails this check.
    check(glGetError() == GL_NO_ERROR, "no residual GL errors");
    std::printf("GPU cycle %d: %s\n", number, renderer.device().c_str());
    std::fflush(stdout);
}

} // namespace

// The window is created once and outlives both cycles, so both renderers run in it. One poll runs
// before the first cycle.
int main() {
    try {
        Window window({"VeyraUI native regression", width, height, false});
        window.poll();
        cycle(1);
        cycle(2);
        // On success this prints 30: 15 counted checks for each cycle.
        std::printf("PASS: %d GPU assertions including FBO attach, UTF8 text, state restoration "
                    "and recreation\n",
                    assertions);
        std::fflush(stdout);
    } catch (const std::exception& error) {
        // A failed check arrives here carrying its label, and the process exits with 1.
        std::fprintf(stderr, "FAIL: %s\n", error.what());
        return 1;
    }
    return 0;
}
