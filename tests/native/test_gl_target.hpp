/*
 * Creates texture-backed RGBA8 framebuffer objects for tests to draw into, and reads their pixels
 * back as an Image. Target's constructor and clear bind the framebuffer for drawing only during
 * their own work and then restore the previous draw binding. read calls read_image, which does the
 * same for the read binding; its rows come back bottom-up, and Image::at flips them so y counts
 * from the top. Target keeps a reference to the TestGl it was built with, and its destructor
 * deletes the framebuffer and textures through the GL context current at that moment.
 */
#pragma once

// Framebuffer objects the backend tests draw into, and their pixels read back.

#include "tests/native/test_gl_context.hpp"

#include <array>
#include <vector>

namespace veyra::test {

using Rgba = std::array<int, 4>;

// Rows top-down, as the frame is laid out on the canvas.
class Image {
public:
    Image(int width, int height, std::vector<unsigned char> bottom_up)
        : width_(width), height_(height), bytes_(std::move(bottom_up)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Row y from the top is stored as row height-1-y. In a 4 by 3 image, at(1, 0) reads from byte
    // ((3-1-0)*4+1)*4 = 36. x must lie in [0, width) and y in [0, height).
    Rgba at(int x, int y) const {
        const unsigned char* p =
            &bytes_[(static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    int width_;
    int height_;
    std::vector<unsigned char> bytes_;
};

// Reads the colour buffer `buffer` of `framebuffer` with plain pack settings,
// leaving the read binding as it was.
inline Image read_image(const TestGl& gl, GLuint framebuffer, GLenum buffer, int width,
                        int height) {
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(buffer);
    // Alignment 1 packs rows tightly, matching the width*height*4 buffer. The value 4 set
    // afterwards is the GL default.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, previous);
    return Image(width, height, std::move(bytes));
}

// An RGBA8 framebuffer object with `attachments` colour textures, drawn
// through attachment 0 by default.
class Target {
public:
    // The attachments colour textures take GL_COLOR_ATTACHMENT0 onwards. Each is cleared to opaque
    // black before the previous draw binding is put back.
    Target(const TestGl& gl, int width, int height, int attachments = 1)
        : gl_(gl), width_(width), height_(height), textures_(attachments) {
        GLint previous = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        gl.glGenFramebuffers(1, &framebuffer_);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glGenTextures(attachments, textures_.data());
        for (int i = 0; i < attachments; ++i) {
            glBindTexture(GL_TEXTURE_2D, textures_[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            // Nearest minification is set because the default min filter uses mipmaps, which these
            // single-level textures lack; without it, sampling them would find the texture
            // incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D,
                                      textures_[i], 0);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        clear(0, 0, 0, 1);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previous);
    }

    ~Target() {
        gl_.glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }

    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Clears every attachment (bound for drawing meanwhile).
    void clear(float r, float g, float b, float a) const {
        GLint previous = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        // Every attachment is enabled as a draw buffer so that one glClear covers them all.
        // Drawing is then set back to attachment 0 alone.
        std::vector<GLenum> attachments;
        for (std::size_t i = 0; i < textures_.size(); ++i) {
            attachments.push_back(static_cast<GLenum>(GL_COLOR_ATTACHMENT0 + i));
        }
        gl_.glDrawBuffers(static_cast<GLsizei>(attachments.size()), attachments.data());
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previous);
    }

    Image read(GLenum buffer = GL_COLOR_ATTACHMENT0) const {
        return read_image(gl_, framebuffer_, buffer, width_, height_);
    }

private:
    // Held by reference, so the TestGl must outlive the Target.
    const TestGl& gl_;
    GLuint framebuffer_ = 0;
    int width_;
    int height_;
    std::vector<GLuint> textures_;
};

} // namespace veyra::test
