/*
 * Runs a material pass on the CPU for each pixel of a render texture, then makes that texture the
 * active target. The textures are checked before the material or destination is changed.
 */
#include "platform/rendering/Graphics.h"

#include <stdexcept>

#include "platform/rendering/Material.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/Shader.h"

namespace Engine {

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    Material* material, int pass) {
    if (!destination) throw std::invalid_argument("Blit needs a destination render texture");
    if (source == destination) throw std::invalid_argument("Blit cannot draw a render texture into itself");
    Material copy(Shader::Find("Hidden/BlitCopy"));
    Material& used = material ? *material : copy;
    // A material passed in still has the source as its main texture after the call.
    used.SetMainTexture(source);
    const Shader& shader = *used.Shader();
    float w = static_cast<float>(destination->Width());
    float h = static_cast<float>(destination->Height());
    destination->Create();
    for (int y = 0; y < destination->Height(); ++y)
        for (int x = 0; x < destination->Width(); ++x) {
            // The half pixel moves the sample to the pixel's centre: in a target 4 wide, x = 0
            // gives u = 0.125.
            glm::vec2 uv((static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h);
            destination->WritePixel(x, y, shader.RunPass(pass, {used, uv}));
        }
    RenderTexture::SetActive(destination);
}

}  // namespace Engine
