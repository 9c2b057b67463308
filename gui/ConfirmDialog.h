#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace App::GUI {

// A yes-or-no question on screen: one question at a time, each answer closes it.
class ConfirmDialog : public Engine::Behaviour {
public:
    enum class Result { Cancel = 0, Accept = 1 };

    Engine::Ref<Engine::Button> buttonAccept;
    Engine::Ref<Engine::Button> buttonClose;
    Engine::Ref<Engine::Label> textDescription;

    // Shows the text and answers through the callback; the dialog is still on while the callback runs.
    void Show(std::string text, std::function<void(Result)> callback);
    // Hides the dialog without answering; its buttons keep no listeners.
    void Close();
    void SetActive(bool isActive);

private:
    void Answer(Result result);

    std::function<void(Result)> resultCallback;
};

}  // namespace App::GUI
