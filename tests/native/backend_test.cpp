// The GPU backend on a real WGL context: argument and clip-stack checks, the
// host state it must leave untouched, its message buffer and life cycle, and
// the pixels of simple draws read back from framebuffer objects.
#include "core/canvas.hpp"
#include "native/gpu/backend.hpp"
#include "native/gpu/resources.hpp"
#include "tests/native/test_gl_context.hpp"
#include "tests/native/test_gl_state.hpp"
#include "tests/native/test_gl_target.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace veyra::ui;
using veyra::test::capture_state;
using veyra::test::GlState;
using veyra::test::Image;
using veyra::test::read_image;
using veyra::test::Rgba;
using veyra::test::Target;
using veyra::test::TestGl;
using veyra::test::TestGlContext;

namespace {

// Colours are packed as 0xAARRGGBB: 0xFFFF0000 reads back as red_pixel, 0x80FF0000 below is
// half-transparent red, and 0x00FF0000 is fully transparent.
constexpr unsigned red = 0xFFFF0000;
constexpr unsigned green = 0xFF00FF00;
constexpr unsigned white = 0xFFFFFFFF;
// Read-back pixels in R, G, B, A byte order.
constexpr Rgba black_pixel{0, 0, 0, 255};
constexpr Rgba red_pixel{255, 0, 0, 255};
constexpr Rgba green_pixel{0, 255, 0, 255};

// ---- context, frames and submits ---------------------------------------------

TestGlContext& context() {
    // A function-local static: the first call creates the WGL context and every test after that
    // shares it until the process exits.
    static TestGlContext instance;
    return instance;
}

// The GL entry points loaded for that shared context.
const TestGl& gl() {
    return context().gl();
}

// Shapes with hard edges: a pixel is either inside or outside.
Theme crisp_theme() {
    // Antialiasing off and circular rather than cubic corners, so a pixel's colour is exactly the
    // ink or exactly the background and tests can compare with ==.
    Theme theme;
    theme.antialiasing = Antialiasing::off;
    theme.bezier_corners = false;
    return theme;
}

// Glass that shows its backdrop unchanged: no tint, optics or light.
Theme clear_glass() {
    // Blur, refraction, dispersion, shine and tint all zero. The glass then copies the captured
    // backdrop pixel for pixel, which GlassShowsItsBackdropTheRightWayUp relies on.
    Theme theme = crisp_theme();
    theme.blur = 0;
    theme.refraction = 0;
    theme.dispersion = 0;
    theme.shine = 0;
    theme.tint = 0;
    return theme;
}

// A canvas that starts recording at construction, so a test can add commands at once and pass
// frame.commands to submit.
struct Frame : Canvas {
    Frame(float width, float height, const Theme& theme = crisp_theme()) {
        begin(width, height, theme);
    }
};

// vb_submit's target arguments. Brace-initialising only the first five fields keeps sigma 0, draw
// buffer GL_COLOR_ATTACHMENT0 and the pointer at the origin.
struct Submit {
    unsigned framebuffer;
    int width;
    int height;
    float logical_width;
    float logical_height;
    float sigma = 0;
    unsigned draw_buffer = GL_COLOR_ATTACHMENT0;
    Vec2 pointer{0, 0};
};

// Device size equals logical size, so one canvas unit is one pixel.
Submit into(const Target& target, float sigma = 0) {
    return {target.framebuffer(),  target.width(),         target.height(),
            float(target.width()), float(target.height()), sigma};
}

// Each Command is passed as 64 floats; the "too few floats" case shows the backend checks count *
// 64 against the float count. An empty list still passes a pointer to a real command, so only an
// explicit nullptr exercises the null check.
void submit(const std::vector<Command>& commands, const Submit& s) {
    static const Command unused{};
    const float* data = commands.empty() ? &unused.kind : &commands[0].kind;
    vb_submit(data, commands.size() * 64, static_cast<int>(commands.size()), s.framebuffer,
              s.draw_buffer, s.width, s.height, s.logical_width, s.logical_height, s.sigma,
              s.pointer.x, s.pointer.y);
}

// Draws the frame into the whole target, one logical unit per pixel.
void draw(const Canvas& frame, const Target& target, float sigma = 0) {
    submit(frame.commands, into(target, sigma));
}

// A hand-made command, for lists the canvas would refuse to record.
Command raw(CommandKind kind, Rect rect, Rect clip) {
    // Value-initialised, so every field the test does not set is zero. The kind is stored as a
    // float because the command is a block of floats.
    Command command{};
    command.kind = static_cast<float>(static_cast<int>(kind));
    const float r[4] = {rect.x, rect.y, rect.w, rect.h};
    const float c[4] = {clip.x, clip.y, clip.w, clip.h};
    std::memcpy(command.rect, r, sizeof r);
    std::memcpy(command.clip, c, sizeof c);
    const float opaque_red[4] = {1, 0, 0, 1};
    std::memcpy(command.color, opaque_red, sizeof opaque_red);
    for (float& handle : command.corner_handles) {
        handle = 0.5522848f;
    }
    return command;
}

// `depth` nested clips, each one pixel inside the last, around a fill of the whole frame.
std::vector<Command> nested_clips(int depth, int size) {
    // Clip i covers i..size-1-i on both axes. With depth 32 and size 96, the innermost clip (i =
    // 31) starts at 31 and is 34 wide, so it leaves columns 31 through 64.
    const Rect frame{0, 0, float(size), float(size)};
    std::vector<Command> commands;
    for (int i = 0; i < depth; ++i) {
        commands.push_back(raw(CommandKind::push_clip,
                               {float(i), float(i), size - 2.0f * i, size - 2.0f * i}, frame));
    }
    commands.push_back(raw(CommandKind::rect, frame, frame));
    for (int i = 0; i < depth; ++i) {
        commands.push_back(raw(CommandKind::pop_clip, {}, frame));
    }
    return commands;
}

// The largest difference of any channel of any pixel.
int largest_difference(const Image& a, const Image& b) {
    // Expects both images to have the same size; it reads b at a's coordinates.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                largest = std::max(largest, std::abs(a.at(x, y)[channel] - b.at(x, y)[channel]));
            }
        }
    }
    return largest;
}

// Counts pixels that differ from background in any channel, alpha included.
int count_changed(const Image& image, Rgba background) {
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            changed += image.at(x, y) != background;
        }
    }
    return changed;
}

// ---- fixtures --------------------------------------------------------------

class ClosedBackend : public ::testing::Test {
protected:
    // Calling context() makes the GL context before any backend call, and clearing the message
    // keeps one test's error from showing up in the next.
    void SetUp() override {
        context();
        vb_clear_error();
    }
    // Closes the backend whether or not the test opened it, then requires that no GL error is
    // pending, so any call that left one fails the test that made it.
    void TearDown() override {
        vb_close();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
};

class Backend : public ClosedBackend {
protected:
    // An ASSERT inside SetUp stops the test before its body runs if the backend cannot open.
    void SetUp() override {
        ClosedBackend::SetUp();
        ASSERT_EQ(vb_open(&veyra_shaders), 1) << vb_error();
    }
};

// ---- argument and clip-stack checks ------------------------------------------

TEST_F(Backend, SubmitRefusesBadArguments) {
    // A fresh Target reads back black, so the check after the loop shows none of the refused calls
    // drew.
    const Target target(gl(), 16, 16);
    const std::vector<Command> one{raw(CommandKind::rect, {0, 0, 16, 16}, {0, 0, 16, 16})};
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const float* data = &one[0].kind;
    const unsigned fbo = target.framebuffer();
    // Each case breaks exactly one argument of an otherwise valid call, and every refusal gives
    // the same message. Sigma is accepted from 0 through 32 inclusive.
    const Case cases[] = {
        {"null commands",
         [&] { vb_submit(nullptr, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 16, 16, 0, 0, 0); }},
        {"negative count",
         [&] { vb_submit(data, 64, -1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 16, 16, 0, 0, 0); }},
        {"too few floats",
         [&] { vb_submit(data, 63, 1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 16, 16, 0, 0, 0); }},
        {"zero width",
         [&] { vb_submit(data, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 0, 16, 16, 16, 0, 0, 0); }},
        {"negative height",
         [&] { vb_submit(data, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 16, -1, 16, 16, 0, 0, 0); }},
        {"zero logical width",
         [&] { vb_submit(data, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 0, 16, 0, 0, 0); }},
        {"negative logical height",
         [&] { vb_submit(data, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 16, -2, 0, 0, 0); }},
        {"sigma above 32",
         [&] { vb_submit(data, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 16, 16, 32.01f, 0, 0); }},
        {"negative sigma",
         [&] { vb_submit(data, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 16, 16, -0.01f, 0, 0); }},
    };
    // Clearing before each call ties the message to this call alone.
    for (const Case& c : cases) {
        vb_clear_error();
        c.call();
        EXPECT_STREQ(vb_error(), "Invalid draw buffer or framebuffer parameters") << c.name;
    }
    EXPECT_EQ(target.read().at(8, 8), black_pixel) << "a refused submit drew";

    // 32 itself is accepted, so the bound is inclusive.
    vb_clear_error();
    vb_submit(data, 64, 1, fbo, GL_COLOR_ATTACHMENT0, 16, 16, 16, 16, 32, 0, 0);
    EXPECT_STREQ(vb_error(), "") << "sigma 32 is the largest accepted";
}

TEST_F(Backend, ClipStackIsCheckedOverTheWholeList) {
    const Target target(gl(), 96, 96);
    const Rect frame{0, 0, 96, 96};
    const Command push = raw(CommandKind::push_clip, frame, frame);
    const Command pop = raw(CommandKind::pop_clip, {}, frame);
    const Command fill = raw(CommandKind::rect, frame, frame);
    struct Case {
        const char* name;
        std::vector<Command> commands;
        const char* error;
    };
    // Balance and depth are checked across the whole list before anything is drawn. In "pop
    // without push" the stack goes below zero even though a later push would even the count; in
    // "push left open" the list ends one push deep even though a pop follows the second push.
    const Case cases[] = {
        {"33 nested pushes", nested_clips(33, 96), "Shaped clip depth exceeds 32"},
        {"pop without push", {fill, pop, push}, "Unbalanced shaped clip pop"},
        {"push left open", {push, fill, push, pop}, "Unbalanced shaped clip pushes"},
    };
    for (const Case& c : cases) {
        vb_clear_error();
        submit(c.commands, into(target));
        EXPECT_STREQ(vb_error(), c.error) << c.name;
        EXPECT_EQ(count_changed(target.read(), black_pixel), 0) << c.name << " drew";
    }
}

// 32 levels is the deepest accepted. Each level must still cut, so pixels on both sides of the
// innermost clip's edges are probed.
TEST_F(Backend, ThirtyTwoNestedClipsAllCut) {
    const Target target(gl(), 96, 96);
    submit(nested_clips(32, 96), into(target));
    ASSERT_STREQ(vb_error(), "");
    const Image image = target.read();
    // The innermost clip starts 31 pixels in.
    EXPECT_EQ(image.at(31, 48), red_pixel);
    EXPECT_EQ(image.at(64, 64), red_pixel);
    EXPECT_EQ(image.at(30, 48), black_pixel);
    EXPECT_EQ(image.at(65, 48), black_pixel);
}

TEST_F(Backend, RefusedClipListMakesNoGlCall) {
    // A framebuffer name that was never generated is refused after the clip
    // check, so the clip check's message shows that it came first.
    const unsigned never_generated = 4242;
    // The framebuffer name is refused only at the framebuffer check, so whichever message appears
    // shows which check ran first.
    ASSERT_FALSE(gl().glIsFramebuffer(never_generated));
    // The refused clip list must produce its own message and leave no GL error, so the backend
    // touches GL only after the list is accepted.
    submit(nested_clips(33, 32), {never_generated, 32, 32, 32, 32});
    EXPECT_STREQ(vb_error(), "Shaped clip depth exceeds 32");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The probe itself: an accepted list does reach the framebuffer, which is refused.
    vb_clear_error();
    // The same bad framebuffer with a valid list does get reported, proving the probe would have
    // caught a GL call had one been made.
    submit(nested_clips(32, 32), {never_generated, 32, 32, 32, 32});
    EXPECT_STREQ(vb_error(), "Invalid draw buffer or framebuffer parameters");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// ---- host state ----------------------------------------------------------------

// A host that has set every piece of state the backend touches to something
// unusual, most of it hostile to drawing; the destructor returns the
// context to its defaults.
class HostileHost {
public:
    // Order matters: create objects, bind them and the target's buffers, then set the pipeline and
    // pixel store. The backend sees all of this as the host's state and must put it back.
    explicit HostileHost(const Target& target) : gl_(gl()) {
        create_objects();
        bind_objects(target);
        set_pipeline();
        set_pixel_store();
    }

    // reset runs first so that nothing is still bound when the objects are deleted, leaving the
    // context in its default state for the next case.
    ~HostileHost() {
        reset();
        gl_.glDeleteProgram(program_);
        gl_.glDeleteVertexArrays(1, &vertex_array_);
        gl_.glDeleteFramebuffers(2, framebuffers_);
        glDeleteTextures(2, textures_);
        gl_.glDeleteSamplers(2, samplers_);
        gl_.glDeleteBuffers(2, buffers_);
    }

    HostileHost(const HostileHost&) = delete;
    HostileHost& operator=(const HostileHost&) = delete;

    GLuint unpack_buffer() const { return buffers_[0]; }

private:
    // Returns the shader name.
    GLuint compile(GLenum type, const char* source) {
        const GLuint shader = gl_.glCreateShader(type);
        gl_.glShaderSource(shader, 1, &source, nullptr);
        gl_.glCompileShader(shader);
        return shader;
    }

    // A minimal program to keep bound. The shaders can be deleted right after linking because the
    // program holds them until it is deleted.
    void create_objects() {
        const GLuint vertex =
            compile(GL_VERTEX_SHADER, "#version 330 core\nvoid main() { gl_Position = vec4(0); }");
        const GLuint fragment = compile(
            GL_FRAGMENT_SHADER, "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1); }");
        program_ = gl_.glCreateProgram();
        gl_.glAttachShader(program_, vertex);
        gl_.glAttachShader(program_, fragment);
        gl_.glLinkProgram(program_);
        gl_.glDeleteShader(vertex);
        gl_.glDeleteShader(fragment);
        gl_.glGenVertexArrays(1, &vertex_array_);
        gl_.glGenFramebuffers(2, framebuffers_);
        glGenTextures(2, textures_);
        gl_.glGenSamplers(2, samplers_);
        gl_.glGenBuffers(2, buffers_);
    }

    // The default framebuffer gets front draw and read buffers, so a backend that draws through
    // the host's buffer choice would hit the wrong one.
    void bind_objects(const Target& target) {
        // The default framebuffer's buffers are host state too.
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_FRONT);
        glReadBuffer(GL_FRONT);
        gl_.glUseProgram(program_);
        gl_.glBindVertexArray(vertex_array_);
        // The target keeps unusual buffers of its own: two draw buffers, reading the second.
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer());
        const GLenum draw_buffers[] = {GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT0};
        gl_.glDrawBuffers(2, draw_buffers);
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
        glReadBuffer(GL_COLOR_ATTACHMENT1);
        // After setting the target's buffers, unrelated framebuffers are bound for draw and read,
        // so the backend has to bind the target itself.
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[0]);
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[1]);
        // Units 0 and 1 get a texture and a sampler each, and the active unit is left at 3. A
        // sampler overrides the texture's own filtering, so the backend must unbind it or work
        // around it on any unit it uses.
        for (int unit = 0; unit < 2; ++unit) {
            gl_.glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, textures_[unit]);
            gl_.glBindSampler(unit, samplers_[unit]);
        }
        gl_.glActiveTexture(GL_TEXTURE3);
        // With a pixel unpack or pack buffer bound, GL reads a client data pointer as an offset
        // into that buffer, so uploads and read-backs must unbind them.
        gl_.glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffers_[0]);
        gl_.glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[1]);
    }

    // Each setting on its own would stop a draw: a shifted viewport, masked colour writes on
    // buffer 0, blending to zero, depth and stencil tests that never pass, culling of both faces,
    // rasterizer discard, logic op clear, alpha test never, zero sample mask.
    void set_pipeline() {
        glViewport(3, 4, 50, 60);
        // The scissor box is larger than any target here. With the scissor test enabled it cuts
        // nothing, because the backend honours the host's scissor box, as
        // HostScissorBoxLimitsDrawing shows.
        glScissor(0, 0, 4096, 4096);
        glPolygonMode(GL_FRONT, GL_LINE);
        glPolygonMode(GL_BACK, GL_POINT);
        gl_.glColorMaski(0, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl_.glColorMaski(1, GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
        gl_.glEnablei(GL_BLEND, 0);
        gl_.glBlendFuncSeparatei(0, GL_ZERO, GL_ZERO, GL_ZERO, GL_ZERO);
        gl_.glBlendEquationSeparatei(0, GL_FUNC_REVERSE_SUBTRACT, GL_MIN);
        gl_.glBlendFuncSeparatei(1, GL_SRC_COLOR, GL_DST_COLOR, GL_ONE, GL_ZERO);
        gl_.glBlendEquationSeparatei(1, GL_MAX, GL_FUNC_ADD);
        glDepthFunc(GL_NEVER);
        glStencilFunc(GL_NEVER, 0, 0);
        glCullFace(GL_FRONT_AND_BACK);
        glLogicOp(GL_CLEAR);
        glAlphaFunc(GL_NEVER, 0);
        gl_.glSampleCoverage(0, GL_FALSE);
        gl_.glSampleMaski(0, 0);
        const GLenum flags[] = {GL_DEPTH_TEST,
                                GL_STENCIL_TEST,
                                GL_CULL_FACE,
                                GL_SCISSOR_TEST,
                                GL_COLOR_LOGIC_OP,
                                GL_RASTERIZER_DISCARD,
                                GL_SAMPLE_ALPHA_TO_COVERAGE,
                                GL_SAMPLE_ALPHA_TO_ONE,
                                GL_SAMPLE_COVERAGE,
                                GL_SAMPLE_MASK,
                                GL_FRAMEBUFFER_SRGB,
                                GL_ALPHA_TEST,
                                GL_CLIP_DISTANCE0,
                                GL_CLIP_DISTANCE3};
        for (const GLenum flag : flags) {
            glEnable(flag);
        }
    }

    // Non-default alignment, row lengths and skips for both unpack and pack. A backend that uses
    // them as they stand would scramble uploaded and read bytes.
    void set_pixel_store() {
        const std::pair<GLenum, GLint> values[] = {
            {GL_UNPACK_ALIGNMENT, 8}, {GL_UNPACK_ROW_LENGTH, 7}, {GL_UNPACK_SKIP_PIXELS, 2},
            {GL_UNPACK_SKIP_ROWS, 3}, {GL_PACK_ALIGNMENT, 8},    {GL_PACK_ROW_LENGTH, 680},
            {GL_PACK_SKIP_PIXELS, 3}, {GL_PACK_SKIP_ROWS, 2},
        };
        for (const auto& [name, value] : values) {
            glPixelStorei(name, value);
        }
    }

    // Restores the values these tests treat as the context's defaults. That includes a 640 x 480
    // viewport and scissor matching the back buffer the window tests draw and read.
    void reset() {
        gl_.glUseProgram(0);
        gl_.glBindVertexArray(0);
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        for (int unit = 0; unit < 2; ++unit) {
            gl_.glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, 0);
            gl_.glBindSampler(unit, 0);
        }
        gl_.glActiveTexture(GL_TEXTURE0);
        gl_.glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        gl_.glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glViewport(0, 0, 640, 480);
        glScissor(0, 0, 640, 480);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendFunc(GL_ONE, GL_ZERO);
        gl_.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        const GLenum flags[] = {GL_BLEND,
                                GL_DEPTH_TEST,
                                GL_STENCIL_TEST,
                                GL_CULL_FACE,
                                GL_SCISSOR_TEST,
                                GL_COLOR_LOGIC_OP,
                                GL_RASTERIZER_DISCARD,
                                GL_SAMPLE_ALPHA_TO_COVERAGE,
                                GL_SAMPLE_ALPHA_TO_ONE,
                                GL_SAMPLE_COVERAGE,
                                GL_SAMPLE_MASK,
                                GL_FRAMEBUFFER_SRGB,
                                GL_ALPHA_TEST,
                                GL_CLIP_DISTANCE0,
                                GL_CLIP_DISTANCE3};
        for (const GLenum flag : flags) {
            glDisable(flag);
        }
        const std::pair<GLenum, GLint> defaults[] = {
            {GL_UNPACK_ALIGNMENT, 4}, {GL_UNPACK_ROW_LENGTH, 0}, {GL_UNPACK_SKIP_PIXELS, 0},
            {GL_UNPACK_SKIP_ROWS, 0}, {GL_PACK_ALIGNMENT, 4},    {GL_PACK_ROW_LENGTH, 0},
            {GL_PACK_SKIP_PIXELS, 0}, {GL_PACK_SKIP_ROWS, 0},
        };
        for (const auto& [name, value] : defaults) {
            glPixelStorei(name, value);
        }
    }

    // The test's entry points, held for the cleanup in the destructor.
    const TestGl& gl_;
    GLuint program_ = 0;
    GLuint vertex_array_ = 0;
    GLuint framebuffers_[2] = {};
    GLuint textures_[2] = {};
    GLuint samplers_[2] = {};
    GLuint buffers_[2] = {};
};

// Records a frame that uses every program and kind of command.
Frame every_kind_of_command(unsigned atlas) {
    // Uses each program and command kind once, so the host-state check covers every draw path:
    // fill, backdrop, glass, shaped clip with a stroke, ring, line, colour plane and glyph.
    Frame frame(64, 64, Theme{});
    frame.fill({4, 4, 24, 24}, red, 0);
    frame.backdrop();
    frame.glass({30, 4, 30, 30}, Theme{}, 8);
    frame.push_clip({4, 36, 24, 24}, 6);
    frame.stroke({4, 36, 24, 24}, green, 2, 4);
    frame.pop_clip();
    frame.ring({36, 36, 20, 20}, white, 3, 0.6f, 0.1f);
    frame.line({30, 60}, {60, 40}, white, 2);
    frame.color_plane({56, 4, 6, 6}, 0.3f);
    Command& glyph = frame.add(static_cast<int>(CommandKind::glyph), {40, 40, 8, 8}, white);
    const float whole[4] = {0, 0, 1, 1};
    std::memcpy(glyph.tex_rect, whole, sizeof whole);
    // The texture name is stored bit for bit in a float field, so the backend recovers it by
    // reinterpreting the bits rather than converting the value.
    glyph.texture = std::bit_cast<float>(atlas);
    return frame;
}

TEST_F(Backend, EveryCallLeavesHostStateAsItWas) {
    // The third argument gives the target a second colour attachment, which the hostile host and
    // the tests read as GL_COLOR_ATTACHMENT1.
    const Target target(gl(), 64, 64, 2);
    const unsigned atlas = vb_texture(8, 8);
    const Frame frame = every_kind_of_command(atlas);
    std::vector<unsigned char> pixels(64 * 64 * 4);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // One case for each public entry point, drawing into both the default framebuffer and a
    // framebuffer object, with and without blur, plus close and reopen.
    const Case cases[] = {
        {"submit", [&] { draw(frame, target, 6); }},
        {"submit without blur", [&] { draw(frame, target, 0); }},
        {"empty submit", [&] { submit({}, into(target)); }},
        {"background",
         [&] { vb_background(0, GL_BACK, 64, 64, 1.5f, 1, 0, 0xFF101010, 0xFF808080); }},
        {"texture", [&] { vb_delete_texture(vb_texture(4, 4)); }},
        {"upload", [&] { vb_upload(atlas, 0, 0, 4, 4, pixels.data(), pixels.size()); }},
        {"read pixels", [&] { vb_read_pixels(0, GL_BACK, 64, 64, pixels.data(), pixels.size()); }},
        {"background into a framebuffer object",
         [&] {
             vb_background(target.framebuffer(), GL_COLOR_ATTACHMENT1, 64, 64, 1.5f, 1, 0,
                           0xFF101010, 0xFF808080);
         }},
        {"read a framebuffer object",
         [&] {
             vb_read_pixels(target.framebuffer(), GL_COLOR_ATTACHMENT1, 64, 64, pixels.data(),
                            pixels.size());
         }},
        {"offscreen target", [&] { vb_offscreen(48, 40); }},
        {"offscreen target deleted", [&] { vb_delete_offscreen(vb_offscreen(48, 40)); }},
        {"close and open",
         [&] {
             vb_close();
             vb_open(&veyra_shaders);
         }},
    };
    // A fresh hostile host for each case, built before the state is captured, so the capture holds
    // the hostile values. Passing the target's framebuffer includes its own draw and read buffer
    // settings.
    for (const Case& c : cases) {
        const HostileHost host(target);
        const GlState before = capture_state(gl(), target.framebuffer());
        vb_clear_error();
        c.call();
        EXPECT_STREQ(vb_error(), "") << c.name;
        EXPECT_EQ(capture_state(gl(), target.framebuffer()), before) << c.name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
    }
    vb_delete_texture(atlas);
}

// Only the fill's pixels are checked. The host is destroyed first, so the read-back runs on the
// default state.
TEST_F(Backend, DrawsThroughHostileHostState) {
    const Target target(gl(), 64, 64, 2);
    {
        const HostileHost host(target);
        Frame frame(64, 64);
        frame.fill({8, 8, 16, 16}, red, 0);
        draw(frame, target);
        ASSERT_STREQ(vb_error(), "");
    }
    const Image drawn = target.read(GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(drawn.at(16, 16), red_pixel) << "filled interior, colour written, nothing culled";
    EXPECT_EQ(drawn.at(4, 4), black_pixel);
    // The host mapped draw buffer 0 to attachment 1, yet only the requested attachment 0 may
    // change.
    EXPECT_EQ(count_changed(target.read(GL_COLOR_ATTACHMENT1), black_pixel), 0)
        << "only the requested draw buffer is drawn";
}

TEST_F(Backend, MultisampledTargetIsRefusedUntouched) {
    // GL only guarantees 4 samples from 3.0 on; this skip also covers drivers that report fewer.
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    if (max_samples < 2) {
        GTEST_SKIP() << "no multisampling on this driver";
    }
    const TestGl& g = gl();
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    g.glGenFramebuffers(1, &framebuffer);
    g.glGenRenderbuffers(1, &renderbuffer);
    g.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // A 2-sample, 32 x 32 RGBA8 renderbuffer is the only colour attachment, so the framebuffer is
    // complete but multisampled.
    g.glRenderbufferStorageMultisample(GL_RENDERBUFFER, 2, GL_RGBA8, 32, 32);
    g.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    g.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                renderbuffer);
    ASSERT_EQ(g.glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    g.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    {
        // The hostile host needs a single-sample target of its own for its bindings; the
        // multisampled framebuffer is only the submit's target.
        const Target other(g, 8, 8, 2);
        const HostileHost host(other);
        const GlState before = capture_state(g, framebuffer);
        Frame frame(32, 32);
        frame.fill({0, 0, 32, 32}, red, 0);
        submit(frame.commands, {framebuffer, 32, 32, 32, 32});
        EXPECT_STREQ(vb_error(), "Resolve MSAA to a single-sample framebuffer before drawing UI");
        // Refused, yet the host's state stays as it was, including the multisampled framebuffer's
        // own buffer settings.
        EXPECT_EQ(capture_state(g, framebuffer), before);
    }
    g.glDeleteFramebuffers(1, &framebuffer);
    g.glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_F(Backend, OversizedTargetIsRefusedWithStateRestored) {
    GLint max_size = 0;
    // Width max_size + 1 passes the argument checks but exceeds what a backdrop texture could
    // hold.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const Target target(gl(), 16, 16, 2);
    const HostileHost host(target);
    const GlState before = capture_state(gl(), target.framebuffer());
    Frame frame(16, 16);
    frame.fill({0, 0, 16, 16}, red, 0);
    submit(frame.commands, {target.framebuffer(), max_size + 1, 16, 16, 16});
    EXPECT_STREQ(vb_error(), "Framebuffer exceeds GL_MAX_TEXTURE_SIZE");
    EXPECT_EQ(capture_state(gl(), target.framebuffer()), before);

    // Nothing was recorded of the failed size: the next submit allocates afresh.
    vb_clear_error();
    // An ordinary submit right after works, so the failed size left nothing half-allocated behind.
    draw(frame, target);
    EXPECT_STREQ(vb_error(), "");
}

// GL counts scissor rows from the bottom. Rows 0 to 23 of a 64-row target are rows 40 to 63 from
// the top, which is how Image::at counts, hence red at row 40 and black at row 39.
TEST_F(Backend, HostScissorBoxLimitsDrawing) {
    const Target target(gl(), 64, 64);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 64, 24); // the bottom 24 rows, counted from the bottom
    Frame frame(64, 64);
    frame.fill({0, 0, 64, 64}, red, 0);
    draw(frame, target);
    // The backend draws inside the host's scissor box and leaves the scissor test enabled, as it
    // found it.
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // The host here is the test itself, so it restores the defaults by hand.
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, 640, 480);
    const Image image = target.read();
    EXPECT_EQ(image.at(32, 40), red_pixel);
    EXPECT_EQ(image.at(32, 39), black_pixel);
    EXPECT_EQ(image.at(32, 10), black_pixel);
}

// ---- messages and life cycle --------------------------------------------------

// A fragment source whose compile log lists one error per undeclared name.
std::string broken_fragment(const std::string& name, int errors) {
    // Each line uses an undeclared name with its own index, so the compile log has one error per
    // line and its length grows with errors.
    std::string source = "#version 330 core\nout vec4 c;\nvoid main() {\n";
    for (int i = 0; i < errors; ++i) {
        source += "    c = vec4(" + name + std::to_string(i) + ");\n";
    }
    return source + "}\n";
}

// Names 1 through 255 of programs, shaders, textures, vertex arrays and framebuffers that exist
// now. Comparing two scans shows objects left behind, as long as every name falls in that range.
std::vector<GLuint> live_objects() {
    const TestGl& g = gl();
    std::vector<GLuint> live;
    for (GLuint name = 1; name < 256; ++name) {
        if (g.glIsProgram(name) || g.glIsShader(name) || glIsTexture(name) ||
            g.glIsVertexArray(name) || g.glIsFramebuffer(name)) {
            live.push_back(name);
        }
    }
    return live;
}

TEST_F(ClosedBackend, ClosedBackendAnswersQuietly) {
    const Target target(gl(), 8, 8);
    glEnable(0xFFFF); // leaves a pending GL error that only an open backend reports
    // A closed backend reports 0 rather than draining the context's pending error.
    EXPECT_EQ(vb_gl_error(), 0u);
    // The error is drained here so TearDown's check does not fail on it.
    while (glGetError() != GL_NO_ERROR) {
    }
    EXPECT_STREQ(vb_device(), "not initialized");

    // On a closed backend a background call is silent: it sets no message.
    vb_background(0, GL_BACK, 8, 8, 0, 1, 1, white, white);
    EXPECT_STREQ(vb_error(), "");

    Frame frame(8, 8);
    frame.fill({0, 0, 8, 8}, red, 0);
    draw(frame, target);
    EXPECT_STREQ(vb_error(), "Renderer is not initialized");
    EXPECT_EQ(target.read().at(4, 4), black_pixel);

    vb_clear_error();
    // Texture and offscreen creation return 0 and give their own creation messages, not the
    // not-initialized one.
    EXPECT_EQ(vb_texture(8, 8), 0u);
    EXPECT_STREQ(vb_error(), "Invalid texture creation");

    // Without an open backend there are no entry points to call.
    std::vector<unsigned char> pixels(8 * 8 * 4);
    vb_clear_error();
    vb_upload(1, 0, 0, 8, 8, pixels.data(), pixels.size());
    EXPECT_STREQ(vb_error(), "Renderer is not initialized");
    vb_clear_error();
    vb_read_pixels(0, GL_BACK, 8, 8, pixels.data(), pixels.size());
    EXPECT_STREQ(vb_error(), "Renderer is not initialized");
    // Deleting on a closed backend is only required not to crash; its message is cleared just
    // after.
    vb_delete_texture(1);
    vb_clear_error();
    EXPECT_EQ(vb_offscreen(8, 8), 0u);
    EXPECT_STREQ(vb_error(), "Invalid offscreen target");
}

TEST_F(ClosedBackend, OpenCloseAndReopen) {
    const Target target(gl(), 16, 16);
    // Objects that exist before opening, the target's own included. After close the scan must
    // match this exactly.
    const std::vector<GLuint> with_target = live_objects();
    Frame frame(16, 16);
    frame.fill({0, 0, 16, 16}, red, 0);

    ASSERT_EQ(vb_open(&veyra_shaders), 1) << vb_error();
    EXPECT_STRNE(vb_device(), "not initialized");
    // A second open fails with a message and leaves the first one working, as the draw below
    // shows.
    EXPECT_EQ(vb_open(&veyra_shaders), 0);
    EXPECT_STREQ(vb_error(), "Only one VeyraUI renderer per process.");
    vb_clear_error();
    draw(frame, target);
    EXPECT_STREQ(vb_error(), "") << "the first open stays usable";
    EXPECT_EQ(target.read().at(8, 8), red_pixel);
    // Two offscreen targets are made so that close must delete them as well as its own programs
    // and buffers.
    ASSERT_NE(vb_offscreen(16, 16), 0u) << vb_error();
    ASSERT_NE(vb_offscreen(16, 16), 0u) << vb_error();

    vb_close();
    EXPECT_STREQ(vb_device(), "not initialized");
    EXPECT_EQ(live_objects(), with_target) << "close deletes every object it made";

    // Clearing to black first means red afterwards can only come from the reopened backend.
    target.clear(0, 0, 0, 1);
    ASSERT_EQ(vb_open(&veyra_shaders), 1) << vb_error();
    draw(frame, target);
    EXPECT_STREQ(vb_error(), "");
    EXPECT_EQ(target.read().at(8, 8), red_pixel) << "a reopened backend draws again";
    vb_close();
}

TEST_F(ClosedBackend, FailedOpenReportsTheLastLogAndLeavesNothing) {
    // Two stages are broken. The message must name only the late one, so it holds the last compile
    // log, not the first, and nothing from the earlier failure leaks into it.
    const std::string first = broken_fragment("early_name_", 1);
    const std::string last = broken_fragment("late_name_", 1);
    vb_shaders sources = veyra_shaders;
    sources.background_fragment = first.c_str();
    sources.text_fragment = last.c_str();
    const Target target(gl(), 8, 8, 2);
    // The failed open runs under hostile host state and must restore it and delete every object it
    // made along the way.
    const HostileHost host(target);
    const std::vector<GLuint> objects = live_objects();
    const GlState state = capture_state(gl(), target.framebuffer());

    EXPECT_EQ(vb_open(&sources), 0);
    const std::string message = vb_error();
    EXPECT_NE(message.find("late_name_0"), std::string::npos) << message;
    EXPECT_EQ(message.find("early_name_0"), std::string::npos) << message;
    EXPECT_EQ(capture_state(gl(), target.framebuffer()), state);
    EXPECT_EQ(live_objects(), objects);
    EXPECT_STREQ(vb_device(), "not initialized");

    // After a failed open, the one-backend-per-process rule must not block a later open.
    ASSERT_EQ(vb_open(&veyra_shaders), 1) << vb_error() << " after a failed open";
    EXPECT_STREQ(vb_error(), "");
}

TEST_F(ClosedBackend, MessagesAreCutAt2047Characters) {
    // 200 errors give a log far longer than the message buffer, so the length shows where the
    // message is cut.
    const std::string source = broken_fragment("a_rather_long_undeclared_identifier_", 200);
    vb_shaders sources = veyra_shaders;
    sources.shape_fragment = source.c_str();
    EXPECT_EQ(vb_open(&sources), 0);
    EXPECT_EQ(std::strlen(vb_error()), 2047u);
    // Clearing resets the message to empty.
    vb_clear_error();
    EXPECT_STREQ(vb_error(), "");
}

// ---- textures and read-back ---------------------------------------------------

TEST_F(Backend, TransferArgumentsAreChecked) {
    const unsigned texture = vb_texture(4, 4);
    ASSERT_NE(texture, 0u) << vb_error();
    std::vector<unsigned char> bytes(4 * 4 * 4);
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* error;
    };
    // Bad sizes, a null pointer and short buffers give the same message per entry point. For the
    // overflowing case, 2^30 * 2^30 * 4 bytes far exceeds the 64 given, so the byte count must not
    // wrap around to something small.
    const Case cases[] = {
        {"texture width 0", [] { vb_texture(0, 4); }, "Invalid texture creation"},
        {"texture height -1", [] { vb_texture(4, -1); }, "Invalid texture creation"},
        {"upload width 0", [&] { vb_upload(texture, 0, 0, 0, 4, bytes.data(), 64); },
         "Invalid texture upload buffer"},
        {"upload height 0", [&] { vb_upload(texture, 0, 0, 4, 0, bytes.data(), 64); },
         "Invalid texture upload buffer"},
        {"upload null", [&] { vb_upload(texture, 0, 0, 4, 4, nullptr, 64); },
         "Invalid texture upload buffer"},
        {"upload short", [&] { vb_upload(texture, 0, 0, 4, 4, bytes.data(), 63); },
         "Invalid texture upload buffer"},
        {"upload overflowing size",
         [&] { vb_upload(texture, 0, 0, 1 << 30, 1 << 30, bytes.data(), 64); },
         "Invalid texture upload buffer"},
        {"read null", [] { vb_read_pixels(0, GL_BACK, 4, 4, nullptr, 64); },
         "Screenshot buffer is too small"},
        {"read width 0", [&] { vb_read_pixels(0, GL_BACK, 0, 4, bytes.data(), 64); },
         "Screenshot buffer is too small"},
        {"read short", [&] { vb_read_pixels(0, GL_BACK, 4, 4, bytes.data(), 63); },
         "Screenshot buffer is too small"},
    };
    for (const Case& c : cases) {
        vb_clear_error();
        c.call();
        EXPECT_STREQ(vb_error(), c.error) << c.name;
    }
    vb_delete_texture(texture);
}

// Byte i holds i * 3, wrapping at 256, so any row or pixel shift shows up. The upload runs under
// hostile unpack alignment, row length, skips and a bound unpack buffer.
TEST_F(Backend, UploadIgnoresHostUnpackState) {
    const Target target(gl(), 8, 8);
    const unsigned texture = vb_texture(4, 4);
    std::vector<unsigned char> block(4 * 4 * 4);
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<unsigned char>(i * 3);
    }
    {
        const HostileHost host(target);
        vb_upload(texture, 0, 0, 4, 4, block.data(), block.size());
        ASSERT_STREQ(vb_error(), "");
    }
    // The texture is read back through a temporary framebuffer only after the hostile host is
    // gone, with default pack state.
    GLuint framebuffer = 0;
    gl().glGenFramebuffers(1, &framebuffer);
    gl().glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl().glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                                0);
    std::vector<unsigned char> read(block.size());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    gl().glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl().glDeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(read, block);
    vb_delete_texture(texture);
}

// Framebuffer 0 with GL_BACK draws into the window's back buffer: red over the top half, green
// over the bottom.
TEST_F(Backend, ReadPixelsGivesTheBackBufferBottomRowFirst) {
    Frame frame(640, 480);
    frame.fill({0, 0, 640, 240}, red, 0);
    frame.fill({0, 240, 640, 240}, green, 0);
    submit(frame.commands, {0, 640, 480, 640, 480, 0, GL_BACK});
    ASSERT_STREQ(vb_error(), "");
    std::vector<unsigned char> pixels(640 * 480 * 4);
    {
        const Target other(gl(), 8, 8, 2);
        // Hostile pack rows, skips, pack buffer and read buffer during the read.
        const HostileHost host(other); // pack rows, skips, pack buffer and read buffer
        vb_read_pixels(0, GL_BACK, 640, 480, pixels.data(), pixels.size());
        ASSERT_STREQ(vb_error(), "");
    }
    const Image image(640, 480, pixels);
    EXPECT_EQ(image.at(10, 10).at(0), 255) << "top of the frame";
    EXPECT_EQ(image.at(10, 470).at(1), 255) << "bottom of the frame";
    // Byte 1 is the first pixel's green channel. Green lies in the bottom half, so the bytes start
    // with the bottom row, and Image turns that back into top-down order for the two checks above.
    EXPECT_EQ(pixels[1], 255) << "the first row read is the bottom row";
}

// A frame of background, a square, a backdrop command and blurred, bending
// glass over the square, drawn into `buffer` of `framebuffer` and read back.
std::vector<unsigned char> glass_frame(unsigned framebuffer, unsigned buffer) {
    // Background and frame are both drawn into framebuffer and buffer, with sigma 4, so the window
    // and an offscreen target take the same path.
    vb_background(framebuffer, buffer, 96, 64, 0, 1, 0, 0xFF000000, 0xFF808080);
    Theme glass = clear_glass();
    glass.refraction = 30;
    glass.blur = 1;
    Frame frame(96, 64, glass);
    frame.fill({12, 20, 12, 12}, white, 0);
    frame.backdrop();
    frame.glass({4, 4, 56, 48}, glass, 8);
    submit(frame.commands, {framebuffer, 96, 64, 96, 64, 4, buffer});
    std::vector<unsigned char> pixels(96 * 64 * 4);
    vb_read_pixels(framebuffer, buffer, 96, 64, pixels.data(), pixels.size());
    return pixels;
}

TEST_F(Backend, OffscreenTargetDrawsAndReadsAsTheWindowDoes) {
    const unsigned offscreen = vb_offscreen(96, 64);
    ASSERT_NE(offscreen, 0u) << vb_error();
    const std::vector<unsigned char> window = glass_frame(0, GL_BACK);
    const std::vector<unsigned char> drawn = glass_frame(offscreen, GL_COLOR_ATTACHMENT0);
    ASSERT_STREQ(vb_error(), "");
    const Image on_window(96, 64, window);
    const Image offscreen_image(96, 64, drawn);
    // Pixel (80, 60) is outside the glass, which covers x 4 to 59 and y 4 to 51. More than 500
    // pixels differing from it shows the glass drew something.
    EXPECT_GT(count_changed(on_window, on_window.at(80, 60)), 500) << "the glass shows";
    EXPECT_EQ(largest_difference(offscreen_image, on_window), 0)
        << "background, backdrop copy, blur and glass alike, the right way up";
}

// Each target is its own framebuffer and reads are bounded by its own size. A refused creation
// does not disturb existing targets, deleting an unknown name is silent, and after deletion the
// name is refused like any unknown framebuffer.
TEST_F(Backend, OffscreenTargetsAreEachTheirOwnAndReadOnlyWithinTheirSizes) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const unsigned other = vb_offscreen(64, 64);
    const unsigned first = vb_offscreen(32, 16);
    ASSERT_NE(other, 0u) << vb_error();
    ASSERT_NE(first, 0u) << vb_error();
    EXPECT_NE(first, other) << "a second target is a framebuffer of its own";
    std::vector<unsigned char> pixels(64 * 64 * 4);
    const struct {
        const char* name;
        std::function<void()> call;
        const char* error;
    } cases[] = {
        {"read whole",
         [&] { vb_read_pixels(first, GL_COLOR_ATTACHMENT0, 32, 16, pixels.data(), pixels.size()); },
         ""},
        {"read wider",
         [&] { vb_read_pixels(first, GL_COLOR_ATTACHMENT0, 33, 16, pixels.data(), pixels.size()); },
         "Screenshot exceeds the offscreen target"},
        {"read taller",
         [&] { vb_read_pixels(first, GL_COLOR_ATTACHMENT0, 32, 17, pixels.data(), pixels.size()); },
         "Screenshot exceeds the offscreen target"},
        {"no width", [] { EXPECT_EQ(vb_offscreen(0, 16), 0u); }, "Invalid offscreen target"},
        {"beyond the texture limit", [&] { EXPECT_EQ(vb_offscreen(max_size + 1, 16), 0u); },
         "Offscreen target exceeds GL_MAX_TEXTURE_SIZE"},
        {"the other read whole, after a refused target",
         [&] { vb_read_pixels(other, GL_COLOR_ATTACHMENT0, 64, 64, pixels.data(), pixels.size()); },
         ""},
        {"a name not made by the backend is not deleted", [] { vb_delete_offscreen(4242); }, ""},
        {"read after the other is deleted",
         [&] {
             vb_delete_offscreen(other);
             vb_read_pixels(first, GL_COLOR_ATTACHMENT0, 32, 16, pixels.data(), pixels.size());
         },
         ""},
        {"read of the deleted one",
         [&] { vb_read_pixels(other, GL_COLOR_ATTACHMENT0, 8, 8, pixels.data(), pixels.size()); },
         "Invalid draw buffer or framebuffer parameters"},
    };
    for (const auto& c : cases) {
        vb_clear_error();
        c.call();
        EXPECT_STREQ(vb_error(), c.error) << c.name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
    }
}

// ---- pixels of simple draws ---------------------------------------------------

TEST_F(Backend, FillLandsWhereTheCanvasPutsIt) {
    struct Case {
        const char* name;
        int device_size;
    };
    // The same 64 x 64 logical frame drawn at one and two device pixels per unit.
    for (const Case& c : {Case{"1x", 64}, Case{"2x", 128}}) {
        const Target target(gl(), c.device_size, c.device_size);
        Frame frame(64, 64);
        frame.fill({10, 6, 20, 12}, red, 0);
        submit(frame.commands, {target.framebuffer(), c.device_size, c.device_size, 64, 64});
        ASSERT_STREQ(vb_error(), "") << c.name;
        const Image image = target.read();
        // Scale factor s. The fill covers logical x 10 to 29 and y 6 to 17; at 2x those are pixels
        // 20 to 59 and 12 to 35, 960 pixels in all.
        const int s = c.device_size / 64;
        EXPECT_EQ(image.at(10 * s, 6 * s), red_pixel) << c.name << " top-left pixel";
        EXPECT_EQ(image.at(30 * s - 1, 18 * s - 1), red_pixel) << c.name << " bottom-right pixel";
        EXPECT_EQ(image.at(10 * s - 1, 10 * s), black_pixel) << c.name << " left of it";
        EXPECT_EQ(image.at(20 * s, 18 * s), black_pixel) << c.name << " below it";
        EXPECT_EQ(count_changed(image, black_pixel), 20 * 12 * s * s) << c.name;
    }
}

TEST_F(Backend, ClipRectangleScissorsEachCommand) {
    struct Case {
        const char* name;
        Rect clip;
        int first_column; // drawn columns, or none when first_column is -1
        int last_column;
    };
    // Clip rectangles scissor each command on whole pixels. 10.5 to 19.5 widens to columns 10 to
    // 19, -10 to 4 is cut to columns 0 to 3, and an empty or off-target clip draws nothing,
    // without an error.
    const Case cases[] = {
        {"whole pixels", {8, 0, 12, 64}, 8, 19},
        {"fractional edges round outwards", {10.5f, 0, 9, 64}, 10, 19},
        {"outside the target", {70, 0, 20, 64}, -1, -1},
        {"no area", {20, 0, 0, 64}, -1, -1},
        {"partly outside", {-10, 0, 14, 64}, 0, 3},
    };
    for (const Case& c : cases) {
        const Target target(gl(), 64, 64);
        submit({raw(CommandKind::rect, {0, 0, 64, 64}, c.clip)}, into(target));
        ASSERT_STREQ(vb_error(), "") << c.name;
        const Image image = target.read();
        for (int x = 0; x < 64; ++x) {
            const bool drawn = c.first_column >= 0 && x >= c.first_column && x <= c.last_column;
            EXPECT_EQ(image.at(x, 32), drawn ? red_pixel : black_pixel)
                << c.name << " column " << x;
        }
    }
}

TEST_F(Backend, ShapedClipCutsTheCorner) {
    // The clip {8, 8, 48, 48} with radius 16 must cut its corners in both corner modes. (8, 8) and
    // (10, 10) are outside the rounding and the middle of each edge is inside.
    for (const bool cubic : {false, true}) {
        const Target target(gl(), 64, 64);
        Theme theme = crisp_theme();
        theme.bezier_corners = cubic;
        Frame frame(64, 64, theme);
        frame.push_clip({8, 8, 48, 48}, 16);
        frame.fill({0, 0, 64, 64}, green, 0);
        frame.pop_clip();
        draw(frame, target);
        ASSERT_STREQ(vb_error(), "");
        const Image image = target.read();
        const char* mode = cubic ? "cubic" : "circular";
        EXPECT_EQ(image.at(32, 32), green_pixel) << mode;
        EXPECT_EQ(image.at(32, 8), green_pixel) << mode << " middle of the top edge";
        EXPECT_EQ(image.at(8, 32), green_pixel) << mode << " middle of the left edge";
        for (const auto& [x, y] : {std::pair{8, 8}, {55, 8}, {55, 55}, {8, 55}, {10, 10}}) {
            EXPECT_EQ(image.at(x, y), black_pixel) << mode << " corner pixel " << x << "," << y;
        }
        EXPECT_EQ(image.at(7, 32), black_pixel) << mode << " outside the clip";
    }
}

TEST_F(Backend, ZeroAreaShapedClipHidesEverything) {
    const Target target(gl(), 32, 32);
    // Raw commands, so that the clip rectangles do not already scissor the fill away.
    const Rect frame{0, 0, 32, 32};
    // A 4 x 4 green fill, 16 pixels, drawn after both pops, so it is the only thing allowed to
    // show.
    Command corner = raw(CommandKind::rect, {0, 0, 4, 4}, frame);
    corner.color[0] = 0;
    corner.color[1] = 1;
    // The outer clip covers the frame; the inner one has zero width and hides the whole fill.
    // Popping both must restore drawing.
    submit({raw(CommandKind::push_clip, frame, frame),
            raw(CommandKind::push_clip, {16, 0, 0, 32}, frame),
            raw(CommandKind::rect, frame, frame), raw(CommandKind::pop_clip, {}, frame),
            raw(CommandKind::pop_clip, {}, frame), corner},
           into(target));
    ASSERT_STREQ(vb_error(), "");
    const Image image = target.read();
    EXPECT_EQ(count_changed(image, black_pixel), 16) << "only the fill after the pops";
    EXPECT_EQ(image.at(1, 1), green_pixel);
}

// Each case probes pixels just inside and just outside the outline. A stroke lies inside its
// rectangle: width 3 from x 10 covers 10 to 12. A line of width 4 centred on y 32 covers rows 30
// to 33. A ring of thickness 4 inside 12 to 52 covers 12 to 15 and 48 to 51.
TEST_F(Backend, ShapesCoverTheirOutlines) {
    const Target target(gl(), 64, 64);
    struct Probe {
        int x, y;
        bool drawn;
    };
    struct Case {
        const char* name;
        std::function<void(Canvas&)> record;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"stroke",
         [](Canvas& c) {
             c.stroke({10, 10, 44, 44}, red, 3, 0);
         },
         {{11, 32, true}, {12, 32, true}, {14, 32, false}, {32, 32, false}, {9, 32, false}}},
        {"line",
         [](Canvas& c) {
             c.line({10, 32}, {54, 32}, red, 4);
         },
         {{32, 31, true}, {32, 33, true}, {32, 35, false}, {56, 32, false}, {32, 28, false}}},
        {"full ring",
         [](Canvas& c) {
             c.ring({12, 12, 40, 40}, red, 4, 1, 0);
         },
         {{32, 14, true}, {32, 49, true}, {14, 32, true}, {32, 32, false}, {12, 12, false}}},
        // Three quarters from the top, clockwise: the upper-left quarter stays open.
        {"arc",
         [](Canvas& c) {
             // Amount 0.75 from the top clockwise covers right, bottom and left, leaving (19, 19)
             // in the upper left undrawn.
             c.ring({12, 12, 40, 40}, red, 4, 0.75f, 0);
         },
         {{49, 32, true}, {32, 49, true}, {14, 32, true}, {19, 19, false}}},
        {"empty ring",
         [](Canvas& c) {
             c.ring({12, 12, 40, 40}, red, 4, 0, 0);
         },
         {{32, 14, false}, {49, 32, false}, {32, 49, false}, {14, 32, false}}},
        {"transparent ink",
         [](Canvas& c) {
             c.fill({0, 0, 64, 64}, 0x00FF0000, 0);
         },
         {{32, 32, false}}},
        {"circle from a large radius",
         [](Canvas& c) {
             // Radius 100 is more than half of 40, so the corners become a circle. (14, 14) lies
             // outside it while the middle of the left edge stays inside.
             c.fill({12, 12, 40, 40}, red, 100);
         },
         {{32, 32, true}, {13, 32, true}, {14, 14, false}, {50, 50, false}}},
    };
    for (const Case& c : cases) {
        target.clear(0, 0, 0, 1);
        Frame frame(64, 64);
        c.record(frame);
        draw(frame, target);
        ASSERT_STREQ(vb_error(), "") << c.name;
        const Image image = target.read();
        for (const Probe& p : c.probes) {
            EXPECT_EQ(image.at(p.x, p.y), p.drawn ? red_pixel : black_pixel)
                << c.name << " at " << p.x << "," << p.y;
        }
    }
}

// A pixel is intermediate when its red channel is neither 0 nor 255. With antialiasing off, the
// radius-24 corners still have none.
TEST_F(Backend, AntialiasingModesShadeEdges) {
    struct Case {
        Antialiasing mode;
        bool intermediate_expected;
    };
    for (const Case& c : {Case{Antialiasing::off, false}, Case{Antialiasing::analytic, true},
                          Case{Antialiasing::high, true}}) {
        const Target target(gl(), 64, 64);
        Theme theme;
        theme.antialiasing = c.mode;
        Frame frame(64, 64, theme);
        frame.fill({8, 8, 48, 48}, white, 24);
        draw(frame, target);
        const Image image = target.read();
        int intermediate = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int v = image.at(x, y)[0];
                intermediate += v != 0 && v != 255;
            }
        }
        EXPECT_EQ(intermediate > 0, c.intermediate_expected)
            << "mode " << static_cast<int>(c.mode) << ": " << intermediate;
    }
}

// Half-alpha red over blue. Red reaches 128 and blue keeps 255 * (1 - 128/255) = 127, within one
// step either way.
TEST_F(Backend, BlendingIsPremultiplied) {
    const Target target(gl(), 16, 16);
    target.clear(0, 0, 1, 1);
    Frame frame(16, 16);
    frame.fill({0, 0, 16, 16}, 0x80FF0000, 0);
    draw(frame, target);
    const Rgba p = target.read().at(8, 8);
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_NEAR(p[2], 127, 1);
    EXPECT_EQ(p[1], 0);
}

// Hue 0 is red. Saturation rises from left to right and value falls from top to bottom, so the top
// left is white, the top right pure red and the bottom edge black.
TEST_F(Backend, ColourPlaneRunsHueSaturationAndValue) {
    const Target target(gl(), 64, 64);
    Frame frame(64, 64);
    frame.color_plane({0, 0, 64, 64}, 0); // red hue
    draw(frame, target);
    const Image image = target.read();
    const Rgba top_left = image.at(0, 0);
    const Rgba top_right = image.at(63, 0);
    const Rgba bottom = image.at(32, 63);
    EXPECT_GT(top_left[1], 245) << "no saturation, full value: white";
    EXPECT_GT(top_right[0], 245);
    EXPECT_LT(top_right[1], 10) << "full saturation: the hue";
    EXPECT_LT(bottom[0], 10) << "no value: black";
}

// Coverage comes from the atlas's alpha. The right half of the texture has alpha 0, so on the quad
// at 8 to 23 only columns 8 to 15 turn green.
TEST_F(Backend, GlyphsShowTheirAtlasCoverage) {
    const Target target(gl(), 32, 32);
    const unsigned atlas = vb_texture(16, 16);
    std::vector<unsigned char> cells(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            cells[(y * 16 + x) * 4 + 3] = 0; // right half uncovered
        }
    }
    vb_upload(atlas, 0, 0, 16, 16, cells.data(), cells.size());
    Frame frame(32, 32);
    Command& glyph = frame.add(static_cast<int>(CommandKind::glyph), {8, 8, 16, 16}, green);
    const float whole[4] = {0, 0, 1, 1};
    std::memcpy(glyph.tex_rect, whole, sizeof whole);
    glyph.texture = std::bit_cast<float>(atlas);
    draw(frame, target);
    ASSERT_STREQ(vb_error(), "");
    const Image image = target.read();
    EXPECT_EQ(image.at(10, 16), green_pixel);
    EXPECT_EQ(image.at(20, 16), black_pixel);
    EXPECT_EQ(image.at(4, 16), black_pixel) << "glyph quads have no margin";
    vb_delete_texture(atlas);
}

// ---- glass ------------------------------------------------------------------

// A white square over black, then glass over the whole frame.
Image glass_over_square(const Target& target, const Theme& glass, float sigma,
                        bool backdrop_command = true) {
    // The square covers x 12 to 23 and y 20 to 31. The glass covers the whole frame with square
    // corners.
    Frame frame(64, 64);
    frame.fill({12, 20, 12, 12}, white, 0);
    if (backdrop_command) {
        frame.backdrop();
    }
    frame.glass({0, 0, 64, 64}, glass, 0);
    draw(frame, target, sigma);
    return target.read();
}

// Had the backdrop been sampled upside down, the square would show at rows 32 to 43. (14, 42)
// stays black and exactly 144 pixels change.
TEST_F(Backend, GlassShowsItsBackdropTheRightWayUp) {
    const Target target(gl(), 64, 64);
    const Image image = glass_over_square(target, clear_glass(), 0);
    ASSERT_STREQ(vb_error(), "");
    EXPECT_EQ(image.at(14, 22), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(image.at(14, 42), black_pixel) << "the mirrored place stays dark";
    EXPECT_EQ(count_changed(image, black_pixel), 12 * 12);
}

// The glass shows black, the frame as it was before the square was drawn.
TEST_F(Backend, GlassSeesOnlyWhatABackdropCommandCaptured) {
    const Target target(gl(), 64, 64);
    const Image image = glass_over_square(target, clear_glass(), 0, false);
    EXPECT_EQ(count_changed(image, black_pixel), 0)
        << "without a backdrop command the glass shows the frame before its first command";
}

// The square's brightness-weighted centre is 18 across and 26 down, measured at pixel centres.
// Blur must spread and dim the square without moving that centre by more than a quarter pixel.
TEST_F(Backend, BlurredBackdropStaysCentred) {
    const Target target(gl(), 64, 64);
    Theme frosted = clear_glass();
    frosted.blur = 1;
    const Image image = glass_over_square(target, frosted, 4);
    double total = 0, sum_x = 0, sum_y = 0;
    int peak = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int v = image.at(x, y)[0];
            total += v;
            sum_x += v * (x + 0.5);
            sum_y += v * (y + 0.5);
            peak = std::max(peak, v);
        }
    }
    EXPECT_LT(peak, 240) << "the square is blurred";
    EXPECT_GT(image.at(11, 26)[0], 0) << "and spread beyond its edge";
    EXPECT_NEAR(sum_x / total, 18.0, 0.25);
    EXPECT_NEAR(sum_y / total, 26.0, 0.25);
}

// Sigma 0.01 gives the sharp copy: the corner pixel at (12, 20) stays fully white and exactly 144
// pixels change.
TEST_F(Backend, BlurNeedsASigmaAboveAHundredth) {
    const Target target(gl(), 64, 64);
    Theme frosted = clear_glass();
    frosted.blur = 1;
    const Image image = glass_over_square(target, frosted, 0.01f);
    EXPECT_EQ(image.at(12, 20), (Rgba{255, 255, 255, 255})) << "the sharp copy, unblurred";
    EXPECT_EQ(count_changed(image, black_pixel), 12 * 12);
}

// With tint 1 the glass shows only the surface colour, over the square and elsewhere alike, and
// dispersion 2 does not change that.
TEST_F(Backend, FullTintShowsTheSurfaceColour) {
    const Target target(gl(), 64, 64);
    Theme tinted = clear_glass();
    tinted.tint = 1;
    tinted.dispersion = 2;
    tinted.surface = 0xFF204080;
    const Image image = glass_over_square(target, tinted, 0);
    EXPECT_EQ(image.at(14, 22), (Rgba{0x20, 0x40, 0x80, 255}));
    EXPECT_EQ(image.at(40, 10), (Rgba{0x20, 0x40, 0x80, 255}));
}

TEST_F(Backend, BackgroundFillsTheBackBufferFromTheBottomLeft) {
    std::vector<unsigned char> pixels(640 * 480 * 4);
    // Reads the red byte of a pixel from the raw read-back, whose rows start at the bottom.
    const auto grey_at = [&](int x, int row_from_bottom) {
        return pixels[(static_cast<std::size_t>(row_from_bottom) * 640 + x) * 4];
    };
    // The colours' own alpha is ignored: the background is opaque.
    vb_background(0, GL_BACK, 640, 480, 0, 1, 0, 0x00000000, 0x00FFFFFF);
    vb_read_pixels(0, GL_BACK, 640, 480, pixels.data(), pixels.size());
    ASSERT_STREQ(vb_error(), "");
    // Every pixel is grey (red equals green) and opaque, although both colours passed have alpha
    // 0.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_EQ(pixels[i], pixels[i + 1]);
        ASSERT_EQ(pixels[i + 3], 255);
    }
    EXPECT_GT(grey_at(34, 17), grey_at(17, 17) + 40) << "grid line 34 pixels from the left";
    EXPECT_GT(grey_at(17, 34), grey_at(17, 17) + 40) << "grid line 34 pixels from the bottom";

    // The second call must draw no grid lines: the two sample points stay within 2 grey levels.
    vb_background(0, GL_BACK, 640, 480, 0, 0, 0, 0xFF000000, 0xFFFFFFFF);
    vb_read_pixels(0, GL_BACK, 640, 480, pixels.data(), pixels.size());
    EXPECT_NEAR(grey_at(34, 17), grey_at(17, 17), 2) << "no grid";
}

// ---- huge rectangles --------------------------------------------------------

enum class Shape { fill, stroke, glass, shaped_clip };

// Indexed by the enum's value, so the names follow Shape's order.
const char* name_of(Shape shape) {
    const char* names[] = {"fill", "stroke", "glass", "shaped clip"};
    return names[static_cast<int>(shape)];
}

// Glass that shows only its coverage: the surface colour, no light.
Theme opaque_glass() {
    // Tint and surface opacity 1 make the glass show only the surface colour. Analytic
    // antialiasing and cubic corners give edge pixels partial values, so the comparisons cover
    // coverage as well as position.
    Theme theme = clear_glass();
    theme.antialiasing = Antialiasing::analytic;
    theme.bezier_corners = true;
    theme.tint = 1;
    theme.surface = 0xFF2040C0;
    theme.surface_opacity = 1;
    return theme;
}

// One shape with rounded, antialiased corners over a black 256 x 256 frame.
Image draw_shape(const Target& target, Shape shape, Rect r) {
    // The target is reused across calls, so it is cleared right before each draw.
    Theme theme = opaque_glass();
    Frame frame(256, 256, theme);
    switch (shape) {
    case Shape::fill:
        frame.fill(r, red, 12);
        break;
    case Shape::stroke:
        frame.stroke(r, green, 4, 12);
        break;
    case Shape::glass:
        frame.glass(r, theme, 12);
        break;
    case Shape::shaped_clip:
        frame.push_clip(r, 12);
        frame.fill({0, 0, 256, 256}, white, 0);
        frame.pop_clip();
        break;
    }
    target.clear(0, 0, 0, 1);
    draw(frame, target);
    return target.read();
}

TEST_F(Backend, HugeRectanglesCoverPixelsAsSmallOnesDo) {
    const Target target(gl(), 256, 256);
    // Each huge rectangle against a small one that shows the same part of it:
    // the whole frame inside, or the top-left corner at (64, 64).
    const float sizes[] = {1e6f, 1e10f, 1e30f, 3e38f};
    for (const Shape shape : {Shape::fill, Shape::stroke, Shape::glass, Shape::shaped_clip}) {
        // The references: a rectangle whose corners all lie outside the frame, and one whose only
        // on-frame corner is (64, 64). Every huge rectangle must match one of them exactly.
        const Image inside = draw_shape(target, shape, {-40, -40, 336, 336});
        const Image corner = draw_shape(target, shape, {64, 64, 240, 240});
        ASSERT_GT(count_changed(corner, black_pixel), 0) << name_of(shape);
        for (const float size : sizes) {
            const float across = std::min(2 * size, FLT_MAX);
            const Image huge_inside = draw_shape(target, shape, {-size, -size, across, across});
            const Image huge_corner = draw_shape(target, shape, {64, 64, size, size});
            ASSERT_STREQ(vb_error(), "");
            EXPECT_EQ(largest_difference(huge_inside, inside), 0)
                << name_of(shape) << " around the frame at " << size;
            EXPECT_EQ(largest_difference(huge_corner, corner), 0)
                << name_of(shape) << " from (64, 64) at " << size;
        }
    }
}

// Shine 1.5 over a black surface, so all the brightness comes from the light.
TEST_F(Backend, HugeGlassIsLitAsTheWholePanel) {
    // The light and the sheen follow the panel's centre and size; this one's
    // lie so far off the frame that the pointer anywhere in it is at the
    // panel's top left, and the frame does not change as it moves.
    const Target target(gl(), 256, 256);
    Theme lit = opaque_glass();
    lit.shine = 1.5f;
    lit.surface = 0xFF000000;
    for (const float size : {1e6f, 1e30f}) {
        Frame frame(256, 256, lit);
        frame.glass({64, 64, size, size}, lit, 12);
        const auto lit_from = [&](Vec2 pointer) {
            target.clear(0, 0, 0, 1);
            Submit s = into(target);
            s.pointer = pointer;
            submit(frame.commands, s);
            return target.read();
        };
        const Image top_left = lit_from({0, 0});
        const Image bottom_right = lit_from({250, 250});
        ASSERT_STREQ(vb_error(), "");
        // On the left edge at x 64 the rim light must be at least 20 brighter than at x 128,
        // inside the panel.
        EXPECT_GT(top_left.at(64, 128)[0], top_left.at(128, 128)[0] + 20)
            << "a rim light on the left edge at " << size;
        // Moving the pointer from the top left to the bottom right changes no pixel.
        EXPECT_EQ(largest_difference(top_left, bottom_right), 0) << size;
    }
}

// ---- far lines, huge rings and colour planes ---------------------------------

// One line over a black 256 x 256 frame.
Image draw_line(const Target& target, const Theme& theme, Vec2 from, Vec2 to) {
    Frame frame(256, 256, theme);
    frame.line(from, to, red, 20);
    target.clear(0, 0, 0, 1);
    draw(frame, target);
    return target.read();
}

TEST_F(Backend, FarLinesCoverPixelsAsNearOnesDo) {
    const Target target(gl(), 256, 256);
    Theme smooth = crisp_theme();
    smooth.antialiasing = Antialiasing::analytic;
    constexpr float reach = 1073741824.0f; // 2^30, so that y = x + 64 stays exact
    struct Case {
        const char* name;
        Theme theme;
        Vec2 far_from, far_to;
        Vec2 near_from, near_to; // reaches past the frame too, so the ends do not show
        int tolerance = 0;       // a cap's fringe rounds differently along a shorter delta
    };
    // Each far line is compared with a near line that lies on the same pixels and also runs off
    // the frame at both ends. The one line that starts on the frame allows a difference of 1 at
    // its cap.
    const Case cases[] = {
        {"across at 1e9", smooth, {-1e9f, 100.5f}, {1e9f, 100.5f}, {-400, 100.5f}, {700, 100.5f}},
        {"across at 1e19",
         smooth,
         {-1e19f, 100.5f},
         {1e19f, 100.5f},
         {-400, 100.5f},
         {700, 100.5f}},
        {"across at 1e30",
         smooth,
         {-1e30f, 100.5f},
         {1e30f, 100.5f},
         {-400, 100.5f},
         {700, 100.5f}},
        {"from inside to 1e20",
         smooth,
         {50, 100.5f},
         {1e20f, 100.5f},
         {50, 100.5f},
         {1000, 100.5f},
         1},
        {"down at 1e12", smooth, {128.5f, 1e12f}, {128.5f, -1e12f}, {128.5f, 900}, {128.5f, -300}},
        {"slanting at 2^30",
         crisp_theme(),
         {-reach, 64 - reach},
         {reach, reach + 64},
         {-400, -336},
         {700, 764}},
    };
    for (const Case& c : cases) {
        const Image near_line = draw_line(target, c.theme, c.near_from, c.near_to);
        const Image far_line = draw_line(target, c.theme, c.far_from, c.far_to);
        ASSERT_STREQ(vb_error(), "") << c.name;
        // The near line must really show: more than 200 * 19 pixels for a line of width 20.
        ASSERT_GT(count_changed(near_line, black_pixel), 200 * 19) << c.name;
        EXPECT_LE(largest_difference(far_line, near_line), c.tolerance) << c.name;
        // Same pixel count as well as same values, so the far line is neither wider nor shorter on
        // the frame.
        EXPECT_EQ(count_changed(far_line, black_pixel), count_changed(near_line, black_pixel))
            << c.name;
    }
}

// A full ring, or an arc, of thickness 20 over a black 256 x 256 frame, with hard edges.
Image draw_ring(const Target& target, Rect square, float amount, float start) {
    // Uses the default crisp theme, so every pixel is exactly red or black and count_misdrawn can
    // test it exactly.
    Frame frame(256, 256);
    frame.ring(square, red, 20, amount, start);
    target.clear(0, 0, 0, 1);
    draw(frame, target);
    return target.read();
}

using PixelTest = std::function<bool(double x, double y)>;

// Pixels that are not red where `inside` holds of their centres, or not black elsewhere.
int count_misdrawn(const Image& image, const PixelTest& inside) {
    int misdrawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            misdrawn += image.at(x, y) != (inside(x + 0.5, y + 0.5) ? red_pixel : black_pixel);
        }
    }
    return misdrawn;
}

TEST_F(Backend, HugeRingsDrawTheirBandWhereANearOneWould) {
    const Target target(gl(), 256, 256);
    // Seen over the frame, a ring this large is straight: its band lies one
    // unit inside the square's side and is 20 units wide.
    const PixelTest top = [](double, double y) { return y > 101 && y < 121; };
    const PixelTest left = [](double x, double) { return x > 101 && x < 121; };
    for (const float radius : {1e6f, 1e7f, 1e10f, 1e12f, 1e20f, 1e30f}) {
        const float side = 2 * radius;
        struct Case {
            const char* name;
            Rect square;
            float amount;
            float start;
            const PixelTest& expected;
            bool arc;
        };
        // 128 - radius rounds, so the centre is where the floats put it.
        const float left_edge = 128 - radius;
        // The centre is computed in double from the rounded float edge, so the expectation uses
        // the same centre the floats give.
        const double centre_x = double(left_edge) + radius;
        // An arc from the top clockwise ends in a round cap there.
        const PixelTest from_top = [centre_x](double x, double y) {
            return (x > centre_x && y > 101 && y < 121) ||
                   (x - centre_x) * (x - centre_x) + (y - 111) * (y - 111) < 100;
        };
        // The half arc starts at 0.75, the left, and runs clockwise through the top. Over the
        // frame only the top band shows, so it is expected to match the full ring.
        const Case cases[] = {
            {"top", {left_edge, 100, side, side}, 1, 0, top, false},
            {"left", {100, left_edge, side, side}, 1, 0, left, false},
            {"top of a half arc", {left_edge, 100, side, side}, 0.5f, 0.75f, top, true},
            {"top of a quarter arc", {left_edge, 100, side, side}, 0.25f, 0, from_top, true},
        };
        for (const Case& c : cases) {
            // The arc's ends are placed to within a millionth of the radius over a million.
            if (c.arc && radius > 1e12f) {
                continue;
            }
            const Image image = draw_ring(target, c.square, c.amount, c.start);
            ASSERT_STREQ(vb_error(), "");
            EXPECT_EQ(count_misdrawn(image, c.expected), 0) << c.name << " at radius " << radius;
        }
    }
}

TEST_F(Backend, HugeColourPlanesShowTheirColoursOverTheFrame) {
    const Target target(gl(), 256, 256);
    // Draws one colour plane at hue 0.6 into the cleared target.
    const auto plane = [&](Rect r) {
        Frame frame(256, 256);
        frame.color_plane(r, 0.6f);
        target.clear(0, 0, 0, 1);
        draw(frame, target);
        return target.read();
    };
    // The middle of a plane around the frame: half saturation and half value of a blue hue.
    const Rgba grey_blue{64, 89, 128, 255};
    const auto largest_difference_from = [](const Image& image, Rgba colour) {
        int largest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    largest =
                        std::max(largest, std::abs(image.at(x, y)[channel] - colour[channel]));
                }
            }
        }
        return largest;
    };
    // Its top-left corner at (64, 64): white, no saturation and full value.
    const Image corner = plane({64, 64, 1e5f, 1e5f});
    ASSERT_EQ(count_changed(corner, black_pixel), 192 * 192);
    for (const float margin : {1e6f, 1e9f, 1e10f, 1e20f, 1e30f}) {
        // The plane reaches margin units past every side of the frame.
        const float across = 2 * margin + 256;
        const Image around = plane({-margin, -margin, across, across});
        const Image from_corner = plane({64, 64, margin, margin});
        ASSERT_STREQ(vb_error(), "");
        EXPECT_LE(largest_difference_from(around, grey_blue), 1)
            << "around the frame at " << margin;
        EXPECT_LE(largest_difference(from_corner, corner), 1) << "from (64, 64) at " << margin;
        EXPECT_EQ(count_changed(from_corner, black_pixel), 192 * 192) << margin;
    }
}

// ---- backdrops, textures and targets that are not the frame's -------------------

// Counts the triangles that one call draws, blur passes included.
class TriangleCount {
public:
    // The query starts in the constructor, so the object must be made right before the call being
    // measured. Any other draw in between is counted too.
    TriangleCount() {
        gl().glGenQueries(1, &query_);
        gl().glBeginQuery(GL_PRIMITIVES_GENERATED, query_);
    }
    ~TriangleCount() { gl().glDeleteQueries(1, &query_); }
    TriangleCount(const TriangleCount&) = delete;
    TriangleCount& operator=(const TriangleCount&) = delete;

    // Ends the query and waits for its result, since GL_QUERY_RESULT blocks until the count is
    // ready.
    GLuint stop() {
        gl().glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint triangles = 0;
        gl().glGetQueryObjectuiv(query_, GL_QUERY_RESULT, &triangles);
        return triangles;
    }

private:
    GLuint query_ = 0;
};

// Between captures only draws that leave no pixel: a transparent fill, and a red fill clipped off
// the target. One capture and 200 captures must cost the same triangles and give the same image,
// because only the capture the glass reads is made.
TEST_F(Backend, BackdropIsCapturedOnlyWhereAGlassReadsIt) {
    const Target target(gl(), 64, 64);
    Theme frosted = clear_glass();
    frosted.blur = 0.5f;
    // The square, then `backdrops` captures with draws that leave no pixel in
    // between, then glass that shows the last capture.
    const auto frame_with = [&](int backdrops) {
        Frame frame(64, 64);
        frame.fill({12, 20, 12, 12}, white, 0);
        for (int i = 0; i < backdrops; ++i) {
            frame.backdrop();
            frame.fill({0, 0, 64, 64}, 0x00FFFFFF, 0); // transparent
            frame.clip({70, 0, 10, 10});
            frame.fill({0, 0, 64, 64}, red, 0); // outside the target
            frame.clip({0, 0, 64, 64});
        }
        frame.glass({0, 0, 64, 64}, frosted, 0);
        return frame;
    };
    std::vector<GLuint> triangles;
    std::vector<Image> images;
    for (const int backdrops : {1, 200}) {
        const Frame frame = frame_with(backdrops);
        target.clear(0, 0, 0, 1);
        TriangleCount count;
        draw(frame, target, 4);
        triangles.push_back(count.stop());
        images.push_back(target.read());
    }
    ASSERT_STREQ(vb_error(), "");
    // Two triangles for the square, two for the glass's capture (the two blur passes), two for the
    // glass.
    EXPECT_EQ(triangles[0], 2u + 2 + 2) << "square, the glass's capture, glass";
    EXPECT_EQ(triangles[1], triangles[0]) << "the further captures were skipped";
    EXPECT_GT(images[1].at(18, 26)[0], 100) << "the glass shows the square it captured";
    EXPECT_EQ(largest_difference(images[0], images[1]), 0);
}

TEST_F(Backend, CapturesFollowTheGlassNotTheBackdropCommands) {
    const Target target(gl(), 64, 64);
    Theme frosted = clear_glass();
    frosted.blur = 0.5f;
    // Each capture costs two triangles, one per blur pass, and each of the 50 one-pixel fills
    // costs two. Glass placed before the first backdrop command still needs a capture of its own.
    constexpr GLuint capture = 2; // the two blur passes
    constexpr int pairs = 50;
    struct Case {
        const char* name;
        bool glass_first;
        bool glass_last;
        GLuint triangles;
    };
    const Case cases[] = {
        {"no glass", false, false, 2 * pairs},
        {"glass at the end", false, true, 2 * pairs + capture + 2},
        {"glass before the first backdrop", true, false, capture + 2 + 2 * pairs},
        {"glass at both ends", true, true, capture + 2 + 2 * pairs + capture + 2},
    };
    for (const Case& c : cases) {
        Frame frame(64, 64);
        if (c.glass_first) {
            frame.glass({0, 0, 64, 64}, frosted, 0);
        }
        for (int i = 0; i < pairs; ++i) {
            frame.fill({float(i % 64), 40, 1, 1}, white, 0);
            frame.backdrop();
        }
        if (c.glass_last) {
            frame.glass({0, 0, 32, 32}, frosted, 0);
        }
        target.clear(0, 0, 0, 1);
        TriangleCount count;
        draw(frame, target, 4);
        EXPECT_EQ(count.stop(), c.triangles) << c.name;
        ASSERT_STREQ(vb_error(), "") << c.name;
        const Image image = target.read();
        // The last fill, i = 49, lands at (49, 40). It must be white in every case, so the fills
        // were drawn even where no capture was made for them.
        EXPECT_EQ(image.at(pairs - 1, 40), Rgba({255, 255, 255, 255})) << c.name;
    }
}

// The glyph must draw only from a texture the backend made and still owns. A name the host made, a
// freed backend name the host took over, and a name nobody made all draw nothing, without an
// error.
TEST_F(Backend, GlyphsSampleOnlyTexturesTheBackendMade) {
    const Target target(gl(), 32, 32);
    std::vector<unsigned char> opaque(4 * 4 * 4, 255);
    // A compatibility context makes the texture when a name is first bound.
    const auto host_texture = [&](GLuint name) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaque.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    };
    const auto backend_texture = [&] {
        const unsigned name = vb_texture(4, 4);
        vb_upload(name, 0, 0, 4, 4, opaque.data(), opaque.size());
        return name;
    };
    GLuint host = 0;
    glGenTextures(1, &host);
    host_texture(host);
    const unsigned deleted = backend_texture();
    vb_delete_texture(deleted);
    host_texture(deleted); // the host takes the freed name
    const unsigned own = backend_texture();
    const unsigned never_made = 4242;
    ASSERT_FALSE(glIsTexture(never_made));
    struct Case {
        const char* name;
        unsigned texture;
        bool drawn;
    };
    const Case cases[] = {
        {"never made", never_made, false},
        {"the host's", host, false},
        {"deleted, its name now the host's", deleted, false},
        {"made by the backend", own, true},
    };
    for (const Case& c : cases) {
        Frame frame(32, 32);
        Command& glyph = frame.add(static_cast<int>(CommandKind::glyph), {8, 8, 16, 16}, green);
        const float whole[4] = {0, 0, 1, 1};
        std::memcpy(glyph.tex_rect, whole, sizeof whole);
        glyph.texture = std::bit_cast<float>(c.texture);
        target.clear(0, 0, 0, 1);
        draw(frame, target);
        ASSERT_STREQ(vb_error(), "") << c.name;
        EXPECT_EQ(target.read().at(16, 16), c.drawn ? green_pixel : black_pixel) << c.name;
    }
    // The backend checked the name without binding it; binding would have made a texture object
    // with that name.
    EXPECT_FALSE(glIsTexture(never_made)) << "binding it would have made a texture object";
    const GLuint host_names[] = {host, deleted};
    glDeleteTextures(2, host_names);
    vb_delete_texture(own);
}

// After a draw with glass, the backend's own backdrop and blur framebuffers exist. The blur ones
// are half the target's size, 32 x 32 for 64 x 64.
TEST_F(Backend, InternalFramebuffersAreRefusedAsTargets) {
    const Target target(gl(), 64, 64);
    Frame frame(64, 64, clear_glass());
    frame.fill({0, 0, 64, 64}, red, 0);
    frame.glass({0, 0, 64, 64}, frame.theme, 0);
    draw(frame, target, 4); // the backdrop buffers now hold black
    ASSERT_STREQ(vb_error(), "");
    using namespace veyra::ui::detail;
    const struct {
        const char* name;
        GLuint framebuffer;
        int width;
        int height;
    } internal[] = {{"backdrop", scene_fbo, 64, 64},
                    {"first blur", blur_a_fbo, 32, 32},
                    {"second blur", blur_b_fbo, 32, 32}};
    // Submitting into each internal framebuffer is refused and its contents stay exactly as
    // before.
    for (const auto& buffer : internal) {
        ASSERT_TRUE(gl().glIsFramebuffer(buffer.framebuffer)) << buffer.name;
        const Image before =
            read_image(gl(), buffer.framebuffer, GL_COLOR_ATTACHMENT0, buffer.width, buffer.height);
        vb_clear_error();
        submit(frame.commands, {buffer.framebuffer, buffer.width, buffer.height, 64, 64, 4});
        EXPECT_STREQ(vb_error(), "Invalid draw buffer or framebuffer parameters") << buffer.name;
        const Image after =
            read_image(gl(), buffer.framebuffer, GL_COLOR_ATTACHMENT0, buffer.width, buffer.height);
        EXPECT_EQ(largest_difference(before, after), 0) << buffer.name;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << buffer.name;
    }
}

// A never-generated name and the name of a Target destroyed at the end of its scope.
TEST_F(Backend, FramebufferNamesNobodyMadeAreRefused) {
    Frame frame(64, 64);
    frame.fill({0, 0, 64, 64}, red, 0);
    GLuint deleted = 0;
    {
        const Target gone(gl(), 64, 64);
        deleted = gone.framebuffer();
    }
    const struct {
        const char* name;
        GLuint framebuffer;
    } cases[] = {{"never made", 777777}, {"deleted", deleted}};
    std::vector<unsigned char> pixels(64 * 64 * 4);
    const struct {
        const char* name;
        std::function<void(GLuint)> call;
    } calls[] = {
        {"submit",
         [&](GLuint framebuffer) {
             submit(frame.commands, {framebuffer, 64, 64, 64, 64});
         }},
        {"background",
         [](GLuint framebuffer) {
             vb_background(framebuffer, GL_COLOR_ATTACHMENT0, 64, 64, 0, 1, 0, white, white);
         }},
        {"read",
         [&](GLuint framebuffer) {
             vb_read_pixels(framebuffer, GL_COLOR_ATTACHMENT0, 64, 64, pixels.data(),
                            pixels.size());
         }},
    };
    // Every entry point that takes a framebuffer refuses both names, and no framebuffer object
    // comes into being with that name, because binding an unknown name would create one.
    for (const auto& c : cases) {
        for (const auto& call : calls) {
            ASSERT_FALSE(gl().glIsFramebuffer(c.framebuffer)) << c.name;
            vb_clear_error();
            call.call(c.framebuffer);
            EXPECT_STREQ(vb_error(), "Invalid draw buffer or framebuffer parameters")
                << c.name << ", " << call.name;
            EXPECT_FALSE(gl().glIsFramebuffer(c.framebuffer))
                << c.name << ", " << call.name << ": binding it made one";
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name << ", " << call.name;
        }
    }
}

} // namespace
