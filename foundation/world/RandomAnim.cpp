/*
 * Draws an idle number at Start and in each frame layer 0 is in "Start"; the last one drawn there
 * holds until that state returns.
 */
#include "foundation/world/RandomAnim.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"

namespace App {

void RandomAnim::Start() {
    m_Animator = GetComponent<Engine::Animator>();
    Draw();
}

void RandomAnim::Update() {
    if (m_Animator && m_Animator->GetCurrentAnimatorStateInfo(0).IsName("Start")) Draw();
}

void RandomAnim::Draw() {
    // The upper bound is exclusive: 7 variants give 0 to 6.
    random = Engine::Random::Range(0, IdleVariants);
    if (m_Animator) m_Animator->SetInteger("RandomIdle", random);
}

}  // namespace App
