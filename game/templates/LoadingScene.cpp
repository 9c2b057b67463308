#include "game/templates/LoadingScene.h"

#include "ads/ContentsKestruneads.h"
#include "ads/Reklamaa.h"
#include "foundation/classification/Tags.h"
#include "foundation/levels/Loading.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/music/MusicPlayer.h"
#include "game/templates/SceneLoading.h"
#include "game/templates/ScreenTexts.h"
#include "game/templates/Widgets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/kit/KitProgressBar.h"

namespace App::Content {

namespace {

using namespace Widgets;

constexpr glm::vec2 CardSize{860.0f, 380.0f};

// Shown only while the gate is up: it goes on accepting and, when the timer passes the gate instead, as soon
// as the bar shows the load. Returns the accept button.
Engine::Button* BuildConsentGate(Engine::KitProgressBar& bar) {
    Engine::GameObject* panel = MakeScreen("ConsentPanel", nullptr);
    panel->SetActive(Engine::World::Current().Store().GetInt(Loading::ConsentKey) != 1);
    Engine::Transform& on = panel->Transform();
    MakePanel(on, "Card", {0.0f, 0.0f}, CardSize, ScreenColours::Card);
    ScreenTexts::Localize(*MakeCentredLabel(on, "Title", "Welcome to Ruvor City", 44, 110.0f),
                          ScreenTexts::ConsentTitle);
    ScreenTexts::Localize(
        *MakeCentredLabel(on, "ConsentText", "This game shows ads and keeps its progress on this device.", 24, 25.0f),
        ScreenTexts::ConsentText);
    Engine::Button* accept = MakeButton(on, "AcceptButton", "Accept", {0.5f, 0.5f}, {0.0f, -95.0f},
                                        {280.0f, 72.0f}, ButtonLook::Prominent);
    ScreenTexts::Localize(*accept, ScreenTexts::Accept);
    auto hide = [panel = Engine::Ref<Engine::GameObject>(panel)] {
        if (panel) panel->SetActive(false);
    };
    accept->OnClick.Add(hide);
    bar.OnChange.Add([hide](float) { hide(); });
    return accept;
}

void BuildMusicObject() {
    Engine::GameObject* music = Engine::GameObject::Create("MusicPlayer");
    music->SetTag(Tags::MusicPlayer);
    music->AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
    auto* player = music->AddComponent<MusicPlayer>();
    // The two placeholder loops take turns over the whole list, which starts past its first eleven tracks.
    auto first = Engine::AudioClip::Load("Audio/MusicLoop1");
    auto second = Engine::AudioClip::Load("Audio/MusicLoop2");
    for (int i = 0; i <= MusicPlayer::FirstTrack; ++i) player->Clips.push_back(i % 2 == 0 ? first : second);
    music->AddComponent<Reklamaa>();
    Engine::DontDestroyOnLoad(music);
}

}  // namespace

void BuildLoadingScreen() {
    MakeBackdropCamera();
    // The loader below loads the system language's texts when it is created; the screens need them first.
    LocalizationManager::Instance().LoadSystemLanguage();
    Engine::KitProgressBar* bar = MakeLoadingBar(ScreenTexts::Text(ScreenTexts::LoadingCity));
    Engine::Button* accept = BuildConsentGate(*bar);
    BuildMusicObject();
    Engine::GameObject::Create("ContentsKestruneads")->AddComponent<ContentsKestruneads>();

    // Made inactive: its creation step reads the fields, so they are set first.
    Engine::GameObject* go = Engine::GameObject::Create("Loading");
    go->SetActive(false);
    go->AddComponent<Engine::AudioSource>();
    auto* loading = go->AddComponent<Loading>();
    loading->loadingUI = bar;
    loading->ContinueButton = &accept->GameObject();
    loading->soundForLoading = LoadingSounds();
    go->SetActive(true);

    accept->ClickCalls().Add(*loading, "ContensContinue");
    bar->ChangeCalls().Add(*loading, "ProgressSoundLoading");
}

}  // namespace App::Content
