#pragma once

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace Engine {

// A text label. Labels do not catch the pointer unless asked, so that a button's caption never steals its
// clicks.
class Label final : public Graphic {
public:
    Label() { SetRaycastTarget(false); }

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const Engine::Font& Font() const { return font; }
    void SetFont(Engine::Font value) { font = std::move(value); }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }

private:
    std::string text;
    Engine::Font font;
    int fontSize = 14;
};

}  // namespace Engine
