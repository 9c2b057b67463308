/*
 * Checks three components that animate a material over time: an alpha fade, a float ramp and a
 * texture sheet. A test makes a component on a new object, configures it and binds it to a
 * material, which applies the first state at once, then steps frames and reads the material back.
 * The expected values work out at 60 frames a second.
 */
#include <memory>
#include <stdexcept>

#include "platform/particles/ShaderColorFader.h"
#include "platform/particles/ShaderFloatFader.h"
#include "platform/particles/TextureSheetAnimator.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Shader.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

class ParticleKitTest : public EngineTest {
protected:
    std::shared_ptr<Material> Overlay() {
        auto material = std::make_shared<Material>(Shader::Find("Particles/Standard Unlit"));
        // An alpha of 0.8 tells scaling the material's own alpha from writing 0 to 1 directly.
        material->SetColor("_TintColor", {1.0f, 0.5f, 0.25f, 0.8f});
        material->SetFloat("_Cutoff", 0.7f);
        return material;
    }
    template <class T>
    T& Make() {
        return *GameObject::Create("Effect")->AddComponent<T>();
    }
};

TEST_F(ParticleKitTest, ColourFaderFadesTheAlphaInHoldsAndFadesOut) {
    auto& fader = Make<ShaderColorFader>();
    fader.SetFadeInSeconds(0.5f);
    fader.SetFadeOutDelaySeconds(1.0f);
    fader.SetFadeOutSeconds(0.5f);
    auto material = Overlay();
    fader.Bind(material);
    EXPECT_FLOAT_EQ(0.0f, material->GetColor("_TintColor").w) << "bound at the start of the fade-in";
    EXPECT_EQ(glm::vec3(1.0f, 0.5f, 0.25f), glm::vec3(material->GetColor("_TintColor"))) << "colour kept";

    // The delay counts from the end of the fade-in: in until frame 30, hold until 90, out until
    // 120. Frame 105 is halfway out, so the alpha is 0.8 * 0.5 = 0.4.
    struct Sample {
        int frames;  // from the reset
        float strength;
    } samples[] = {{15, 0.5f}, {30, 1.0f}, {60, 1.0f}, {105, 0.5f}, {150, 0.0f}};
    int stepped = 0;
    for (const Sample& s : samples) {
        // The table holds totals, so just the difference is stepped and the rows have to be in
        // rising order.
        Step(s.frames - stepped);
        stepped = s.frames;
        EXPECT_NEAR(0.8f * s.strength, material->GetColor("_TintColor").w, 1e-3f) << "after " << s.frames << " frames";
    }
    fader.ResetFade();
    EXPECT_FLOAT_EQ(0.0f, material->GetColor("_TintColor").w);
    Step(30);
    EXPECT_NEAR(0.8f, material->GetColor("_TintColor").w, 1e-3f) << "the full alpha is the one found at binding";

    fader.SetFadeOutDelaySeconds(-1.0f);
    Step(600);
    EXPECT_NEAR(0.8f, material->GetColor("_TintColor").w, 1e-3f) << "a negative delay holds for ever";
}

TEST_F(ParticleKitTest, ValueFaderRunsOnceOrLoops) {
    // After 75 frames 1.25 s have passed on a 1 s ramp: the single run stays at the end value 1,
    // the loop wraps to 0.25.
    struct Case {
        bool loop;
        int frames;
        float value;
    } cases[] = {{false, 15, 0.25f}, {false, 75, 1.0f}, {true, 15, 0.25f}, {true, 75, 0.25f}};
    for (const Case& c : cases) {
        auto& fader = Make<ShaderFloatFader>();
        fader.SetStartValue(0.0f);
        fader.SetEndValue(1.0f);
        fader.SetSeconds(1.0f);
        fader.SetLoop(c.loop);
        auto material = Overlay();
        fader.Bind(material);
        EXPECT_FLOAT_EQ(0.0f, material->GetFloat("_Cutoff"));
        Step(c.frames);
        EXPECT_NEAR(c.value, material->GetFloat("_Cutoff"), 1e-3f) << (c.loop ? "looping" : "once") << ", " << c.frames;
        Destroy(&fader.GameObject());
    }
}

TEST_F(ParticleKitTest, TextureSheetShowsOneCellAtATimeFromTheTopLeft) {
    auto& sheet = Make<TextureSheetAnimator>();
    sheet.SetGrid(2, 2);
    sheet.SetFramesPerSecond(4.0f);
    auto material = Overlay();
    sheet.Bind(material, {0.1f, 0.0f});
    EXPECT_EQ(glm::vec2(0.5f), material->GetTextureScale("_MainTex"));

    // At 4 cells a second a cell lasts 15 frames. The later samples fall mid-cell, such as 22 / 15
    // = 1.47 for cell 1, so rounding cannot shift them, and 67 / 15 = 4.47 has wrapped to cell 0.
    // The upper row has y offset 0.5, and the x offset carries the 0.1 given to Bind.
    struct Frame {
        int frames;
        glm::vec2 offset;
    } frames[] = {{0, {0.1f, 0.5f}}, {22, {0.6f, 0.5f}}, {37, {0.1f, 0.0f}}, {52, {0.6f, 0.0f}}, {67, {0.1f, 0.5f}}};
    int stepped = 0;
    for (const Frame& f : frames) {
        Step(f.frames - stepped);
        stepped = f.frames;
        glm::vec2 offset = material->GetTextureOffset("_MainTex");
        EXPECT_NEAR(f.offset.x, offset.x, 1e-5f) << "after " << f.frames << " frames";
        EXPECT_NEAR(f.offset.y, offset.y, 1e-5f) << "after " << f.frames << " frames";
    }
    sheet.SetLoop(false);
    // 60 frames are four cells, enough to reach the last one from any start.
    Step(60);
    EXPECT_EQ(3, sheet.CurrentFrame()) << "a sheet that does not loop stays on its last cell";
    sheet.Bind(material, {0.0f, 0.0f});
    EXPECT_EQ(0, sheet.CurrentFrame()) << "binding starts over";
    EXPECT_THROW(sheet.SetGrid(0, 2), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
