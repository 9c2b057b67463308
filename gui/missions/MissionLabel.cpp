/*
 * Shows one text on the object's label and, when asked, hides it again after a time. Show does the
 * set-up itself if OnCreate has not run yet; Update polls the timer that Show starts and Hide
 * stops.
 */
#include "gui/missions/MissionLabel.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "foundation/localization/LocalizedTextPelion.h"
#include "platform/core/GameObject.h"
#include "platform/ui/kit/KitLabel.h"

namespace App::GUI {

void MissionLabel::OnCreate() { Init(); }

void MissionLabel::Update() {
    if (hideTimer.Done()) Hide();
}

void MissionLabel::Init() {
    // Show calls this every time, and a later OnCreate would otherwise switch a shown object off
    // again.
    if (initialized) return;
    initialized = true;
    label = CustomKestruneExtensions::GetComponentSafe<Engine::KitLabel>(*this);
    GameObject().SetActive(false);
}

void MissionLabel::Show(const std::string& text, float hideAfter) {
    if (!Engine::IsAlive(this)) return;
    Init();
    if (label) label->SetText(text);
    GameObject().SetActive(true);
    // Stopping matters too: a lasting text shown during a result's seconds must not be hidden by
    // the result's timer.
    if (hideAfter > 0.0f)
        hideTimer.Run(hideAfter);
    else
        hideTimer.Stop();
}

void MissionLabel::Hide() {
    GameObject().SetActive(false);
    hideTimer.Stop();
}

void MissionLabel::setMissionText(int Textid, int missionParametr) {
    if (auto* text = CustomKestruneExtensions::GetComponentSafe<LocalizedTextPelion>(*this))
        text->GetDisplayText(Textid, missionParametr);
}

const std::string& MissionLabel::Text() const {
    static const std::string none;
    return label ? label->Text() : none;
}

}  // namespace App::GUI
