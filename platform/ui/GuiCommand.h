#pragma once

#include <memory>
#include <string>

#include "platform/ui/Rect.h"

namespace Engine {

class Texture;

enum class GuiCommandKind { Texture, Label, Button };

// One thing drawn by the immediate-mode pass, in GUI coordinates: pixels from the top-left corner, y down.
struct GuiCommand {
    GuiCommandKind kind = GuiCommandKind::Label;
    Rect rect;
    std::string text;
    std::shared_ptr<Engine::Texture> texture;
    bool clicked = false;  // buttons: whether this frame's click hit it
};

}  // namespace Engine
