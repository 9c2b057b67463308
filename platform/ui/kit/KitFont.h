#pragma once

#include <optional>
#include <string>

#include "platform/ui/Font.h"

namespace Engine {

// A font of the kit: a bitmap font, or a dynamic one that draws with an engine font in a style.
class KitFont {
public:
    // A bitmap font; sizes below 1 throw std::invalid_argument.
    KitFont(std::string name, int defaultSize);
    // A dynamic font over an engine font.
    KitFont(std::string name, Engine::Font dynamicFont, Engine::FontStyle style, int defaultSize);

    const std::string& Name() const { return name; }
    int DefaultSize() const { return defaultSize; }
    bool IsDynamic() const { return dynamicFont.has_value(); }
    // Only for dynamic fonts (std::logic_error otherwise).
    const Engine::Font& DynamicFont() const;
    Engine::FontStyle DynamicFontStyle() const { return dynamicStyle; }

private:
    std::string name;
    int defaultSize;
    std::optional<Engine::Font> dynamicFont;
    Engine::FontStyle dynamicStyle = Engine::FontStyle::Normal;
};

}  // namespace Engine
