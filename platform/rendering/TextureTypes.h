#pragma once

namespace Engine {

// Pixel storage of a plain texture. The 8-bit formats keep each channel to steps of 1/255; RGB24 has no alpha
// (it reads as 1); RGBAFloat keeps colours as given.
enum class TextureFormat { ARGB32, RGBA32, RGB24, RGBAFloat };

// Pixel storage of a render texture. Default is the device's choice, which here is ARGB32.
enum class RenderTextureFormat { Default, ARGB32, ARGBHalf, ARGBFloat };

enum class TextureWrapMode { Repeat, Clamp, Mirror };

enum class FilterMode { Point, Bilinear, Trilinear };

}  // namespace Engine
