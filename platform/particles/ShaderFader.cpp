/*
 * Keeps a running clock of game time and passes it, with the bound material, to the subclass's
 * Write after each change. Binding a material leaves the clock as it is, and with none bound the
 * clock runs on without writing.
 */
#include "platform/particles/ShaderFader.h"

#include "platform/core/Time.h"
#include "platform/rendering/Material.h"

namespace Engine {

void ShaderFader::ResetFade() {
    elapsed = 0.0f;
    WriteNow();
}

void ShaderFader::Bind(std::shared_ptr<Material> target) {
    material = std::move(target);
    if (material) OnBind(*material);
    WriteNow();
}

void ShaderFader::Update() {
    elapsed += Time::DeltaTime();
    WriteNow();
}

void ShaderFader::WriteNow() {
    if (material) Write(*material, elapsed);
}

}  // namespace Engine
