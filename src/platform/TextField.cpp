#include "platform/TextField.h"

namespace platform {

// Placeholder until text rendering lands.
TextField::TextField() = default;

void TextField::setText(std::string text) {
    text_ = std::move(text);
    contentChanged();
}
void TextField::setFormat(const TextFormat& f) {
    format_ = f;
    contentChanged();
}
void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    contentChanged();
}
void TextField::setBoxSize(double w, double h) {
    boxWidth_ = w;
    boxHeight_ = h;
    contentChanged();
}
double TextField::textWidth() const { return 0; }
double TextField::textHeight() const { return 0; }
void TextField::drawContent(cairo_t*, const ColorTransform&) const {}

}  // namespace platform
