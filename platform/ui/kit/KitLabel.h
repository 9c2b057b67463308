#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "platform/ui/Font.h"
#include "platform/ui/kit/KitFont.h"
#include "platform/ui/kit/KitWidget.h"

namespace Engine {

enum class KitLabelEffect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
enum class KitLabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

// A text widget of the kit. With ResizeFreely the widget's size follows the text (headless metric: the longest
// line's character count times half the font size wide, the line count times the font size high); with
// ResizeHeight only the height does.
class KitLabel final : public KitWidget {
public:
    // A new label on a new child object of the parent (same layer), drawn over everything under the parent.
    static KitLabel* AddChild(Engine::GameObject& parent, std::string name);

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    // A label draws with a kit font or with an engine font; setting one clears the other.
    const std::shared_ptr<KitFont>& BitmapFont() const { return bitmapFont; }
    void SetBitmapFont(std::shared_ptr<KitFont> value);
    const std::optional<Engine::Font>& TrueTypeFont() const { return trueTypeFont; }
    void SetTrueTypeFont(Engine::Font value);
    int FontSize() const { return fontSize; }
    // Sizes below 1 throw std::invalid_argument.
    void SetFontSize(int value);
    Engine::FontStyle FontStyle() const { return fontStyle; }
    void SetFontStyle(Engine::FontStyle value) { fontStyle = value; }

    bool ApplyGradient() const { return applyGradient; }
    void SetApplyGradient(bool value) { applyGradient = value; }
    glm::vec4 GradientTop() const { return gradientTop; }
    void SetGradientTop(glm::vec4 value) { gradientTop = value; }
    glm::vec4 GradientBottom() const { return gradientBottom; }
    void SetGradientBottom(glm::vec4 value) { gradientBottom = value; }

    KitLabelEffect Effect() const { return effect; }
    void SetEffect(KitLabelEffect value) { effect = value; }
    glm::vec4 EffectColor() const { return effectColor; }
    void SetEffectColor(glm::vec4 value) { effectColor = value; }

    KitLabelOverflow Overflow() const { return overflow; }
    void SetOverflow(KitLabelOverflow value);

private:
    void FitToText();

    std::string text;
    std::shared_ptr<KitFont> bitmapFont;
    std::optional<Engine::Font> trueTypeFont = Engine::Font();
    int fontSize = 16;
    Engine::FontStyle fontStyle = Engine::FontStyle::Normal;
    bool applyGradient = false;
    glm::vec4 gradientTop{1.0f};
    glm::vec4 gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    KitLabelEffect effect = KitLabelEffect::None;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    KitLabelOverflow overflow = KitLabelOverflow::ShrinkContent;
};

}  // namespace Engine
