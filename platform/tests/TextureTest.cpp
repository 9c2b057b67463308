/*
 * Exercises the texture path from pixel writes to saved screenshots. A Texture2D holds pixels that
 * the program writes and reads, plus a device copy that Apply refreshes, and sampling and blits
 * work from the device copy. Blits draw into a RenderTexture and leave it as the active target,
 * which ReadPixels then copies back into a Texture2D for checking. Temporary render textures come
 * from a pool that the graphics device keeps, so they must be released, and stepping frames ages
 * them out. The capture tests run on a derived fixture that sends files to a folder of its own,
 * and an independent decoder confirms the row order of the PNG data.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/GraphicsDevice.h"
#include "platform/rendering/ImageConversion.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/ScreenCapture.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/Sprite.h"
#include "platform/rendering/Texture2D.h"
#include "platform/testing/EngineTest.h"

// An independent decoder, to check the byte order of written files.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace Engine {
namespace {

// One step of an 8-bit channel: a stored byte n reads back as n * Step8, so 0.5 comes back as 128
// * Step8, about 0.502.
constexpr float Step8 = 1.0f / 255.0f;

// The default tolerance is half an 8-bit step, so a value one byte off fails. Callers that round
// several times on the way pass a wider one, and exact comparisons pass a narrower one.
void ExpectColour(const glm::vec4& expected, const glm::vec4& actual, float eps = 0.5f * Step8) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
    EXPECT_NEAR(expected.w, actual.w, eps);
}

// A 4x2 picture whose pixels all differ: red counts columns, green rows.
std::shared_ptr<Texture2D> Gradient() {
    // Without mipmaps, so the device holds just the level the tests compute their expected values
    // from.
    auto texture = std::make_shared<Texture2D>(4, 2, TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {x * 0.25f, y * 0.5f, 0.0f, 1.0f});
    // Sample and Blit read the device copy, so without this call the tests would see none of the
    // pixels set above.
    texture->Apply();
    return texture;
}

class TextureTest : public EngineTest {};

TEST_F(TextureTest, PixelsAreKeptAsTheFormatStoresThem) {
    struct Case {
        TextureFormat format;
        glm::vec4 written;
        glm::vec4 read;
    } cases[] = {
        {TextureFormat::RGBA32, {0.5f, 2.0f, -1.0f, 0.25f}, {128 * Step8, 1.0f, 0.0f, 64 * Step8}},
        {TextureFormat::ARGB32, {0.1f, 0.2f, 0.3f, 0.4f}, {26 * Step8, 51 * Step8, 77 * Step8, 102 * Step8}},
        {TextureFormat::RGB24, {0.5f, 0.5f, 0.5f, 0.0f}, {128 * Step8, 128 * Step8, 128 * Step8, 1.0f}},
        {TextureFormat::RGBAFloat, {0.5f, 2.0f, -1.0f, 0.25f}, {0.5f, 2.0f, -1.0f, 0.25f}},
    };
    // Byte formats clamp to 0..1 and then round, halves going up: 0.1 * 255 = 25.5 is kept as 26,
    // and 2.0 is kept as 1.0. RGB24 has no alpha, so the 0.0 written reads as 1.0. RGBAFloat keeps
    // values outside 0..1.
    for (const Case& c : cases) {
        Texture2D texture(2, 2, c.format);
        texture.SetPixel(1, 1, c.written);
        // The expected values are already rounded to the format, so the tolerance can be far below
        // one step. No Apply is needed, because GetPixel reads what SetPixel wrote.
        ExpectColour(c.read, texture.GetPixel(1, 1), 1e-6f);
    }
    // Mipmaps are on by default: 4x4, 2x2 and 1x1 make three levels.
    Texture2D texture(4, 4);
    EXPECT_EQ(3, texture.MipmapCount());
    EXPECT_EQ(1, Texture2D(4, 4, TextureFormat::RGBA32, false).MipmapCount());
    EXPECT_THROW(texture.GetPixel(4, 0), std::out_of_range);
    // A full write must supply 4 * 4 = 16 colours; one too few is refused rather than written in
    // part.
    EXPECT_THROW(texture.SetPixels(std::vector<glm::vec4>(15)), std::invalid_argument);
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
}

TEST_F(TextureTest, WritesReachTheDeviceOnlyOnApply) {
    Texture2D texture(1, 1);
    // The revision tells a back end whether its copy is out of date, so it has to stay put on
    // SetPixel and change on Apply.
    const unsigned revision = texture.DeviceRevision();
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    // Before the first Apply the device copy is all zero, whatever has been written on the
    // program's side.
    EXPECT_EQ(glm::vec4(0.0f), texture.Sample({0.5f, 0.5f}));
    EXPECT_EQ(revision, texture.DeviceRevision()) << "a back end's copy is still good";
    texture.Apply();
    EXPECT_EQ(glm::vec4(1, 0, 0, 1), texture.Sample({0.5f, 0.5f}));
    EXPECT_NE(revision, texture.DeviceRevision()) << "a back end's copy must be made again";

    // Passing true gives up the readable pixels after the upload. From then on GetPixel throws,
    // while Sample still works.
    texture.Apply(true);
    EXPECT_FALSE(texture.IsReadable());
    EXPECT_THROW(texture.GetPixel(0, 0), std::logic_error);
    EXPECT_EQ(glm::vec4(1, 0, 0, 1), texture.Sample({0.5f, 0.5f})) << "the device keeps its copy";
}

TEST_F(TextureTest, SamplingWrapsAndFilters) {
    auto texture = Gradient();
    texture->SetFilter(FilterMode::Point);
    struct Case {
        TextureWrapMode wrap;
        glm::vec2 uv;
        float red;
    } cases[] = {
        {TextureWrapMode::Repeat, {1.125f, 0.25f}, 0.0f},   // column 0 again
        {TextureWrapMode::Repeat, {-0.125f, 0.25f}, 0.75f}, // column 3 from the left
        {TextureWrapMode::Clamp, {1.6f, 0.25f}, 0.75f},
        {TextureWrapMode::Clamp, {-3.0f, 0.25f}, 0.0f},
        {TextureWrapMode::Mirror, {1.125f, 0.25f}, 0.75f},  // the mirrored copy starts with column 3
        {TextureWrapMode::Mirror, {1.875f, 0.25f}, 0.0f},
    };
    // Column centres lie at u = 0.125, 0.375, 0.625 and 0.875, and v = 0.25 is the centre of row
    // 0. Repeat takes 1.125 to 0.125, which is column 0. Mirror takes 1.875 to 2 - 1.875 = 0.125,
    // also column 0, and 1.125 to 0.875, column 3.
    for (const Case& c : cases) {
        texture->SetWrapMode(c.wrap);
        EXPECT_NEAR(c.red, texture->Sample(c.uv).x, Step8) << "u = " << c.uv.x;
    }
    texture->SetWrapMode(TextureWrapMode::Clamp);
    // Bilinear mixes neighbours by distance: u = 0.5 is midway between the centres 0.375 and
    // 0.625, giving (0.25 + 0.5) / 2 = 0.375.
    texture->SetFilter(FilterMode::Bilinear);
    // Half-way between the centres of columns 1 and 2.
    EXPECT_NEAR(0.375f, texture->Sample({0.5f, 0.25f}).x, Step8);
    // Row 0 has green 0 and row 1 has 0.5, so their mean is 0.25.
    EXPECT_NEAR(0.25f, texture->Sample({0.5f, 0.5f}).y, Step8) << "between the two rows";
}

TEST_F(TextureTest, BlitThroughAMaterialPassAndReadBackGivesThePassResult) {
    // Pass 0 inverts red and green and pass 1 multiplies by _Tint. The last argument of Blit picks
    // the pass by its index in this list, and _MainTex is the slot Blit fills with its source.
    Shader::Register({"Test/Combine",
                      {[](const ShaderPassInput& in) {
                           glm::vec4 c = in.material.SampleTexture("_MainTex", in.uv);
                           return glm::vec4(1.0f - c.x, 1.0f - c.y, c.z, c.w);
                       },
                       [](const ShaderPassInput& in) {
                           return in.material.SampleTexture("_MainTex", in.uv) * in.material.GetColor("_Tint");
                       }},
                      Shader::GeometryQueue,
                      {},
                      {{"_Tint", glm::vec4(1.0f)}},
                      {"_MainTex"}});
    Material combine(Shader::Find("Test/Combine"));
    combine.SetColor("_Tint", {0.5f, 1.0f, 1.0f, 0.5f});
    auto source = Gradient();

    // Same size as the source, so each destination centre falls on a source pixel centre and
    // filtering mixes nothing into the result.
    auto first = RenderTexture::GetTemporary(4, 2);
    Graphics::Blit(source, first, &combine, 0);
    EXPECT_EQ(first, RenderTexture::Active()) << "the destination becomes the active target";
    EXPECT_EQ(source, combine.MainTexture()) << "the source is bound as the main texture";
    // A second target is needed because a blit may not read and write the same texture; the end of
    // this test checks that it throws.
    auto second = RenderTexture::GetTemporary(4, 2);
    Graphics::Blit(first, second, &combine, 1);

    Texture2D readBack(4, 2, TextureFormat::ARGB32, true);
    // Reads from the active target, which is the second texture since the last blit. Another blit
    // or SetActive before this line would change what is read.
    readBack.ReadPixels({0, 0, 4, 2}, 0, 0);
    readBack.Apply();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            // For pixel (1, 1) the source is (0.25, 0.5), inverted to (0.75, 0.5), and the tint
            // makes it (0.375, 0.5, 0, 0.5).
            glm::vec4 inverted(1.0f - x * 0.25f, 1.0f - y * 0.5f, 0.0f, 1.0f);
            // The value is rounded to 8 bits in the source and again in each of the two targets,
            // at up to half a step each time, hence 1.5 steps.
            ExpectColour(inverted * glm::vec4(0.5f, 1.0f, 1.0f, 0.5f), readBack.GetPixel(x, y), 1.5f * Step8);
        }

    Texture2D corner(2, 2, TextureFormat::RGBAFloat, false);
    // Copies the two pixels starting at (2, 1) to row 1 of the corner texture. Source pixel (2, 1)
    // is (0.5, 0.5), which gives red (1 - 0.5) * 0.5 = 0.25 and green 0.5.
    corner.ReadPixels({2, 1, 2, 1}, 0, 1);
    ExpectColour(glm::vec4(0.5f * 0.5f, 0.5f, 0.0f, 0.5f), corner.GetPixel(0, 1), 1.5f * Step8);
    EXPECT_EQ(glm::vec4(0.0f), corner.GetPixel(0, 0)) << "only the read rectangle changes";

    // The shader has passes 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(Graphics::Blit(source, second, &combine, 2), std::out_of_range);
    EXPECT_THROW(Graphics::Blit(source, nullptr), std::invalid_argument);
    EXPECT_THROW(Graphics::Blit(second, second), std::invalid_argument);
    // Columns 3 and 4 are asked for, but the active target is 4 wide.
    EXPECT_THROW(corner.ReadPixels({3, 0, 2, 1}, 0, 0), std::out_of_range);
    RenderTexture::SetActive(nullptr);
    EXPECT_THROW(corner.ReadPixels({0, 0, 1, 1}, 0, 0), std::logic_error);
    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(second);
}

TEST_F(TextureTest, PlainBlitCopiesAndScales) {
    auto source = Gradient();
    // Point filtering takes a single column. Bilinear at u = 0.25 would mix columns 0 and 1 and
    // give 0.125 in place of 0.25.
    source->SetFilter(FilterMode::Point);
    auto half = std::make_shared<RenderTexture>(2, 1, 0);
    const unsigned revision = half->DeviceRevision();
    Graphics::Blit(source, half);
    EXPECT_NE(revision, half->DeviceRevision()) << "drawing into it changes the device copy";
    // The two destination centres (u 0.25 and 0.75) fall on source columns 1 and 3.
    EXPECT_NEAR(0.25f, half->DevicePixel(0, 0).x, Step8);
    EXPECT_NEAR(0.75f, half->DevicePixel(1, 0).x, Step8);
}

TEST_F(TextureTest, TemporariesComeBackFromThePoolByDescription) {
    GraphicsDevice& device = GraphicsDevice::Current();
    auto a = RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32);
    a->Clear({1, 0, 0, 1});
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(0, device.TemporariesInUse());
    EXPECT_EQ(1, device.TemporariesInPool());
    EXPECT_THROW(RenderTexture::ReleaseTemporary(a), std::invalid_argument) << "released twice";
    // A texture of the right size that did not come from GetTemporary is refused, so the pool
    // hands out just what it made itself.
    EXPECT_THROW(RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(8, 8, 0)), std::invalid_argument);

    // The first texture is back in the pool here, so these requests show that format and depth
    // must both match before it is reused.
    EXPECT_NE(a, RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::ARGBFloat)) << "other format";
    EXPECT_NE(a, RenderTexture::GetTemporary(8, 8, 24, RenderTextureFormat::ARGB32)) << "other depth";
    auto again = RenderTexture::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32);
    EXPECT_EQ(a, again);
    EXPECT_EQ(glm::vec4(1, 0, 0, 1), again->DevicePixel(3, 3)) << "a pooled texture keeps what was drawn";
    // The two results that were not kept above still count as in use, because neither was
    // released.
    EXPECT_EQ(3, device.TemporariesInUse());

    RenderTexture::ReleaseTemporary(again);
    // A free texture survives exactly this many frames in the pool, and the next frame drops it.
    Step(GraphicsDevice::FreeFramesBeforeDrop);
    EXPECT_EQ(1, device.TemporariesInPool());
    Step();
    EXPECT_EQ(0, device.TemporariesInPool()) << "unused temporaries are dropped";
    EXPECT_THROW(RenderTexture(4, 4, 8), std::invalid_argument);
}

TEST_F(TextureTest, SpritesCoverAnAreaOfTheirTexture) {
    auto texture = std::make_shared<Texture2D>(200, 100);
    texture->SetName("Atlas");
    // At 50 pixels per unit the 100x50 area measures 2x1 units. Its uv range runs from 50 / 200 =
    // 0.25 to 150 / 200 = 0.75 across, and from 0 to 50 / 100 = 0.5 up.
    auto sprite = Sprite::Create(texture, {50, 0, 100, 50}, {0.5f, 0.0f}, 50.0f);
    EXPECT_EQ("Atlas", sprite->Name());
    EXPECT_EQ(glm::vec2(2.0f, 1.0f), sprite->Size());
    EXPECT_EQ(glm::vec2(0.25f, 0.0f), sprite->UvMin());
    EXPECT_EQ(glm::vec2(0.75f, 0.5f), sprite->UvMax());
    // The area would end at 150 + 100 = 250, past the texture width of 200.
    EXPECT_THROW(Sprite::Create(texture, {150, 0, 100, 50}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.0f), std::invalid_argument);
}

// Gives each test an output folder and an 8x4 screen. The destructor removes the folder with
// whatever the test saved in it.
class ScreenCaptureTest : public TextureTest {
protected:
    ScreenCaptureTest() {
        // One folder per process: CTest runs the tests of this suite side by side, and addresses repeat
        // between processes under the sanitizers.
        folder = std::filesystem::temp_directory_path() /
                 ("render-capture-" + std::to_string(::getpid()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        ScreenCapture::SetOutputFolder(folder);
        InputSystem::Current().SetScreen(8, 4, 96.0f);
    }
    ~ScreenCaptureTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(ScreenCaptureTest, CapturesTheScreenAsAPngFile) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    // With nothing else in the scene the capture shows just this background, so a single pixel is
    // enough to check; green 0.5 is stored as 128.
    cameraObject->AddComponent<Camera>()->SetBackgroundColor({1.0f, 0.5f, 0.0f, 1.0f});

    ScreenCapture::CaptureScreenshot("Ruvor_ScreenShot-1280x720-0.png");
    auto shot = ImageConversion::LoadImageFile(folder / "Ruvor_ScreenShot-1280x720-0.png");
    EXPECT_EQ("Ruvor_ScreenShot-1280x720-0", shot->Name());
    EXPECT_EQ(8, shot->Width()) << "the capture has the screen's own size";
    EXPECT_EQ(4, shot->Height());
    ExpectColour({1.0f, 128 * Step8, 0.0f, 1.0f}, shot->GetPixel(7, 3));

    // The argument multiplies the screen size: 8 * 2 = 16. Zero would leave no picture and is
    // refused.
    EXPECT_EQ(16, ScreenCapture::CaptureScreenshotAsTexture(2)->Width());
    EXPECT_THROW(ScreenCapture::CaptureScreenshotAsTexture(0), std::invalid_argument);
}

TEST_F(ScreenCaptureTest, TheBackEndsFrameIsCapturedTheRightWayUp) {
    auto frame = std::make_shared<Texture2D>(1, 2, TextureFormat::RGBA32, false);
    frame->SetPixel(0, 0, {1, 0, 0, 1});  // bottom
    frame->SetPixel(0, 1, {0, 0, 1, 1});  // top
    frame->Apply();
    // The source takes the place of a camera, as this test creates none. The lambda holds a shared
    // pointer, so the frame lives as long as the source is set.
    ScreenCapture::SetScreenSource([frame] { return frame; });
    auto png = ImageConversion::EncodeToPng(*ScreenCapture::CaptureScreenshotAsTexture());
    int w = 0, h = 0, channels = 0;
    // Four channels are requested, so bytes 0 to 3 are the first pixel and 4 to 7 the second:
    // raw[2] is the blue of the top pixel and raw[4] the red of the bottom one.
    unsigned char* raw = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(nullptr, raw);
    EXPECT_EQ(255, raw[2]) << "image files start with the top row: blue first";
    EXPECT_EQ(255, raw[4]);
    stbi_image_free(raw);

    auto decoded = ImageConversion::DecodeImage(png);
    ASSERT_EQ(2, decoded->Height());
    // Decoding turns the rows round again, so row 0 is the bottom in memory although the file
    // starts at the top.
    EXPECT_EQ(glm::vec4(1, 0, 0, 1), decoded->GetPixel(0, 0));
    EXPECT_EQ(glm::vec4(0, 0, 1, 1), decoded->GetPixel(0, 1));
    EXPECT_EQ(2, decoded->MipmapCount());
    EXPECT_THROW(ImageConversion::DecodeImage({1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(ImageConversion::LoadImageFile(folder / "missing.png"), std::runtime_error);
}

TEST_F(ScreenCaptureTest, NamesThatLeaveTheCaptureFolderAreRefused) {
    // The last two names stay inside but resolve to the capture folder itself, which cannot be a
    // file to write.
    for (const char* name : {"", "/tmp/shot.png", "../shot.png", "shots/../../shot.png", ".", "shots/.."}) {
        EXPECT_THROW(ScreenCapture::CaptureScreenshot(name), std::invalid_argument) << "'" << name << "'";
    }
    // Capturing does not create folders, so the same kind of path works further down once its
    // folder exists.
    EXPECT_THROW(ScreenCapture::CaptureScreenshot("missing-folder/shot.png"), std::runtime_error);
    std::filesystem::create_directories(folder / "shots");
    ScreenCapture::CaptureScreenshot("shots/./shot.png");
    EXPECT_TRUE(std::filesystem::exists(folder / "shots" / "shot.png"));
}

}  // namespace
}  // namespace Engine
