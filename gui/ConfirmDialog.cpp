/*
 * Show hooks both buttons to Answer, which runs the callback and then closes; Close takes the
 * listeners off again for the next question.
 */
#include "gui/ConfirmDialog.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace App::GUI {

void ConfirmDialog::Show(std::string text, std::function<void(Result)> callback) {
    if (Engine::Label* label = textDescription.Get()) label->SetText(std::move(text));
    resultCallback = std::move(callback);
    if (Engine::Button* accept = buttonAccept.Get()) accept->OnClick.Add(this, [this] { Answer(Result::Accept); });
    if (Engine::Button* close = buttonClose.Get()) close->OnClick.Add(this, [this] { Answer(Result::Cancel); });
    // Comes last, so the dialog appears with its text and listeners ready.
    SetActive(true);
}

void ConfirmDialog::Answer(Result result) {
    // The callback runs before Close, so a question it opened on this dialog would be closed too.
    if (resultCallback) resultCallback(result);
    Close();
}

void ConfirmDialog::Close() {
    if (Engine::Button* accept = buttonAccept.Get()) accept->OnClick.Clear();
    if (Engine::Button* close = buttonClose.Get()) close->OnClick.Clear();
    SetActive(false);
}

void ConfirmDialog::SetActive(bool isActive) { GameObject().SetActive(isActive); }

}  // namespace App::GUI
