#pragma once

#include "core/utf8.hpp"
#include "widgets/event.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace veyra::ui::testing {

// A text event as a program hands it to a widget without a scene.
inline Event text_event(std::string text) {
    Event event{EventType::text};
    event.text = std::move(text);
    return event;
}

template <class Target> void send(Target& widget, Event event) {
    widget.event(event);
}

template <class F> std::string message_of(F&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no exception";
}

// What every edit must leave behind, whatever arrived.
inline void expect_sound(const TextField& field) {
    EXPECT_TRUE(detail::valid_utf8(field.text));
    EXPECT_LE(field.text.size(), field.max_length);
    EXPECT_LE(field.caret, field.text.size());
    EXPECT_LE(field.anchor, field.text.size());
    EXPECT_EQ(detail::boundary(field.text, field.caret), field.caret);
    EXPECT_EQ(detail::boundary(field.text, field.anchor), field.anchor);
}

} // namespace veyra::ui::testing
