/*
 * Looks the source up once, at creation, and keeps it for later calls; a child named "Sounds" that
 * is added afterwards is not noticed.
 */
#include "foundation/scene/CameraSounds.h"

#include "foundation/helpers/CustomKestruneExtensions.h"
#include "platform/audio/AudioSource.h"

namespace App::Util {

void CameraSounds::OnCreate() {
    audioSource = CustomKestruneExtensions::GetComponentInChildren<Engine::AudioSource>(this, SourceName, true);
}

void CameraSounds::PlayOneShot(std::shared_ptr<Engine::AudioClip> clip) {
    if (audioSource) audioSource->PlayOneShot(std::move(clip));
}

}  // namespace App::Util
