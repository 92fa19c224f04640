#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DisplayObject.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextFormat {
    double size = 16;
    std::uint32_t color = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::Left;

    bool operator==(const TextFormat&) const = default;
};

// Text in DejaVu Sans, in a box of a set width and height. One line, or wrapped at the
// box's width with `wordWrap`. Text outside the box is cut off.
class TextField : public DisplayObject {
public:
    TextField();

    bool isInteractive() const override { return true; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double w, double h);
    // Size of the laid-out text, in pixels.
    double textWidth() const;
    double textHeight() const;

    Rectangle contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    void drawContent(cairo_t* cr, const ColorTransform& ct) const override;
    bool hasContent() const override { return !text_.empty(); }
    bool hitTestContent(double lx, double ly) const override { return contentBounds().contains(lx, ly); }

    // Gap between the box's edge and the text, as in the editor's text fields.
    static constexpr double GUTTER = 2;

private:
    struct Layout;
    const Layout& layout() const;

    std::string text_;
    TextFormat format_;
    bool wordWrap_ = false;
    double boxWidth_ = 100;
    double boxHeight_ = 20;
    mutable std::shared_ptr<const Layout> layout_;  // null until measured after a change
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
