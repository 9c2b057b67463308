/*
 * Runs one drawing pass per frame: EndOfFrame drops the old commands, gathers the frame's clicks,
 * then calls OnGui on the components. The static drawing calls find the current world's module
 * through Drawing, which checks inPass, and append to the command list. Clicks are gathered first,
 * so Button can answer at once.
 */
#include "platform/ui/ImmediateGui.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GuardedCall.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/text/Format.h"

namespace Engine {

// Asking for the input module here makes sure it exists before the first pass reads it.
ImmediateGui::ImmediateGui(World& world) : world(world) { world.Module<InputSystem>(); }

ImmediateGui& ImmediateGui::Current() { return World::Current().Module<ImmediateGui>(); }

void ImmediateGui::CollectClicks() {
    const InputSystem& input = world.Module<InputSystem>();
    float height = static_cast<float>(input.ScreenHeight());
    // Input positions have y up and GUI rectangles y down: on a screen 600 high, y 580 becomes 20.
    auto toGui = [&](glm::vec2 screen) { return glm::vec2(screen.x, height - screen.y); };
    clicks.clear();
    if (input.KeyUp(KeyCode::Mouse0)) clicks.push_back(toGui(input.MousePosition()));
    for (const Touch& touch : input.Touches())
        if (touch.phase == TouchPhase::Ended) clicks.push_back(toGui(touch.position));
}

void ImmediateGui::EndOfFrame(float) {
    commands.clear();
    CollectClicks();
    // OnGui may create or destroy objects: walk a snapshot. Destroyed components stay in memory until the end
    // of the frame, so the snapshot's pointers stay valid and IsActiveAndEnabled skips the dead.
    std::vector<Component*> snapshot = world.ComponentsInCreationOrder();
    inPass = true;
    for (Component* c : snapshot)
        if (c->IsActiveAndEnabled()) GuardedCall([&] { c->OnGui(); });
    inPass = false;
}

ImmediateGui& ImmediateGui::Drawing(const char* call) {
    ImmediateGui& gui = Current();
    if (!gui.inPass) throw std::logic_error(Format("{0} can only be called from OnGui", call));
    return gui;
}

void ImmediateGui::DrawTexture(const Rect& rect, std::shared_ptr<Texture> texture) {
    // Checked before Drawing, so a null texture throws std::invalid_argument even outside a pass.
    if (!texture) throw std::invalid_argument("DrawTexture needs a texture");
    ImmediateGui& gui = Drawing("DrawTexture");
    gui.commands.push_back({GuiCommandKind::Texture, rect, {}, std::move(texture), false});
}

void ImmediateGui::Label(const Rect& rect, std::string text) {
    Drawing("Label").commands.push_back({GuiCommandKind::Label, rect, std::move(text), nullptr, false});
}

bool ImmediateGui::Button(const Rect& rect, std::string text) {
    ImmediateGui& gui = Drawing("Button");
    // Clicks are tested, not consumed: overlapping buttons that contain the same point each return
    // true.
    bool clicked = std::any_of(gui.clicks.begin(), gui.clicks.end(), [&](glm::vec2 p) { return rect.Contains(p); });
    gui.commands.push_back({GuiCommandKind::Button, rect, std::move(text), nullptr, clicked});
    return clicked;
}

}  // namespace Engine
