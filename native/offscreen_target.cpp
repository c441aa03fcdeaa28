/*
 * Owns one offscreen framebuffer from a Renderer and releases it on destruction or move
 * assignment. It releases only while its weak pointer to the renderer has not expired, so a target
 * that outlives its renderer does nothing. Moving out resets the source's weak pointer, so the
 * source's later release does nothing.
 */
#include "native/renderer.hpp"

#include <utility>

namespace veyra::ui {

OffscreenTarget::OffscreenTarget(Renderer& renderer, std::weak_ptr<void> renderer_alive,
                                 FrameTarget target, int width, int height)
    : renderer_(&renderer), renderer_alive_(std::move(renderer_alive)), target_(target),
      width_(width), height_(height) {}

OffscreenTarget::OffscreenTarget(OffscreenTarget&& other) noexcept
    : renderer_(other.renderer_), renderer_alive_(std::move(other.renderer_alive_)),
      target_(other.target_), width_(other.width_), height_(other.height_) {
    // Once this is empty, the source's destructor sees an expired pointer and releases nothing.
    other.renderer_alive_.reset();
}

OffscreenTarget& OffscreenTarget::operator=(OffscreenTarget&& other) noexcept {
    if (this != &other) {
        // Gives up this target's own framebuffer before taking over the other's.
        release();
        renderer_ = other.renderer_;
        renderer_alive_ = std::move(other.renderer_alive_);
        other.renderer_alive_.reset();
        target_ = other.target_;
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

OffscreenTarget::~OffscreenTarget() {
    release();
}

void OffscreenTarget::release() noexcept {
    // This covers a renderer that no longer exists. Renderer::release checks the thread and
    // context itself.
    if (!renderer_alive_.expired())
        renderer_->release(target_);
    renderer_alive_.reset();
}

} // namespace veyra::ui
