#pragma once

#include "core/geometry.hpp"

#include <cstddef>
#include <memory>
#include <string>

namespace veyra::ui {

class Canvas;

// What a canvas needs of the renderer bound to it: glyph layout and measuring.
// The renderer binds itself when it begins a frame; without one, text is not
// drawn and widths are estimated.
class TextRenderer {
public:
    virtual void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                           unsigned color, int weight) = 0;
    virtual float measure(const std::string& text, float size, int weight) const = 0;
    // The box of the pixels a line draws when set at (0, 0); a renderer that
    // cannot tell answers the font's size box.
    virtual Rect ink(const std::string& text, float size, int weight) const {
        return {0, 0, measure(text, size, weight), size};
    }

protected:
    TextRenderer() = default;
    // A copy is another renderer: links to the original stay with the original.
    TextRenderer(const TextRenderer&) {}
    TextRenderer& operator=(const TextRenderer&) { return *this; }
    ~TextRenderer() = default;

private:
    friend class RendererLink;
    // Expires with the renderer.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// A canvas's link to the renderer that bound it. It lapses when that renderer
// is destroyed, even if another one is later made at the same address, so a
// canvas never reaches a renderer that is gone.
class RendererLink {
public:
    RendererLink() = default;
    RendererLink(std::nullptr_t) {}
    RendererLink(TextRenderer* renderer)
        : renderer_(renderer), alive_(renderer ? renderer->alive_ : nullptr) {}

    // The bound renderer while it lives, else null.
    TextRenderer* get() const { return alive_.expired() ? nullptr : renderer_; }
    TextRenderer* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const RendererLink& link, const TextRenderer* renderer) {
        return link.get() == renderer;
    }

private:
    TextRenderer* renderer_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

} // namespace veyra::ui
