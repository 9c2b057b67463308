/*
 * Creates text labels and, in the two resizing overflow modes, refits the widget when its text,
 * font size or mode is set. The size is an estimate from line and character counts, so changing
 * the font itself does not refit it.
 */
#include "platform/ui/kit/KitLabel.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/text/Format.h"

namespace Engine {

KitLabel* KitLabel::AddChild(Engine::GameObject& parent, std::string name) {
    // Read before the child is created, so the new label cannot affect the result.
    int depth = NextFreeDepth(parent);
    Engine::GameObject* child = Engine::GameObject::Create(std::move(name), &parent.Transform());
    child->SetLayer(parent.Layer());
    auto* label = child->AddComponent<KitLabel>();
    label->SetDepth(depth);
    return label;
}

void KitLabel::SetText(std::string value) {
    text = std::move(value);
    FitToText();
}

void KitLabel::SetBitmapFont(std::shared_ptr<KitFont> value) {
    if (!value) throw std::invalid_argument("SetBitmapFont needs a font");
    bitmapFont = std::move(value);
    trueTypeFont.reset();
}

void KitLabel::SetTrueTypeFont(Engine::Font value) {
    trueTypeFont = std::move(value);
    bitmapFont.reset();
}

void KitLabel::SetFontSize(int value) {
    if (value < 1) throw std::invalid_argument(Format("Font size {0} is not valid", value));
    fontSize = value;
    FitToText();
}

void KitLabel::SetOverflow(KitLabelOverflow value) {
    overflow = value;
    FitToText();
}

void KitLabel::FitToText() {
    if (overflow != KitLabelOverflow::ResizeFreely && overflow != KitLabelOverflow::ResizeHeight) return;
    int lines = 1;
    std::size_t longest = 0, current = 0;
    for (char c : text) {
        // In UTF-8, bytes of the form 10xxxxxx continue a character that an earlier byte began.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // count characters, not bytes
        if (c == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    float textHeight = static_cast<float>(lines * fontSize);
    // For "abc\nabcdef" at size 16 the longest line has 6 characters, giving 48 wide and 32 high.
    // Empty text still counts as one line, so it is 0 wide and 16 high.
    float textWidth = static_cast<float>(longest) * static_cast<float>(fontSize) * 0.5f;
    SetSize(overflow == KitLabelOverflow::ResizeFreely ? textWidth : Width(), textHeight);
}

}  // namespace Engine
