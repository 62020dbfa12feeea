// A line or block of text in a UI widget's rectangle. Does not catch pointer rays unless asked,
// so labels on buttons let the click through to the button's image. Drawn by the draw list
// builder; game code sets the text and its colour. A scene text may name a localization key
// instead of (or beside) its literal: at awake the text becomes that key's text in the player's
// language.
#pragma once

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/UiGraphic.h"

#include <string>

namespace fb {

class Text final : public ComponentOf<Text>, public UiGraphic {
public:
    static constexpr const char* kTypeName = "Text";
    void fields(Fields& f) override;
    void awake() override;

    const std::string& text() const { return text_; }
    // Localization key of the scene's text; empty when the text is set by code or not translated.
    const std::string& key() const { return key_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Height of a line in canvas pixels, before the widget's scale.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    Color color() const override { return color_; }
    void setColor(Color color) override { color_ = color; }
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign align) { alignment_ = align; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    bool raycastTarget() const override { return raycastTarget_; }
    void setRaycastTarget(bool target) override { raycastTarget_ = target; }

private:
    std::string text_;
    std::string key_;
    float fontSize_ = 24;
    Color color_;
    TextAlign alignment_ = TextAlign::Center;
    bool bold_ = false;
    bool raycastTarget_ = false;
};

} // namespace fb
