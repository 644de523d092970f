#pragma once

#include "engine/core/files.h"
#include "engine/render/image.h"

#include <span>

namespace Engine {

enum class TextureFormat {
    Rgba8,
    R8,    ///< One byte, in the red channel.
    RHalf, ///< One 16-bit float (glm::packHalf1x16), in the red channel.
};
enum class TextureFilter { Nearest, Linear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

/// A 2D or 3D texture, held by `std::shared_ptr`. It stays readable in main memory, may be made on any thread, and
/// reaches the graphics device when it is first drawn. Texture coordinate (0, 0) is the start of row 0, bottom left.
class Texture {
public:
    struct Setup {
        int width = 1, height = 1;
        int depth = 0; ///< The slices of a 3D texture; 0 for a 2D one.
        TextureFormat format = TextureFormat::Rgba8;
        TextureFilter filter = TextureFilter::Linear;
        TextureWrap wrap = TextureWrap::Clamp;
    };

    /// `texels` run row by row and slice by slice; none means all zero. Throws if their number is wrong.
    explicit Texture(Setup setup, Bytes texels = {});
    explicit Texture(const Image& image, TextureFilter filter = TextureFilter::Linear,
                     TextureWrap wrap = TextureWrap::Clamp);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const Setup& Description() const { return _setup; }
    int Width() const { return _setup.width; }
    int Height() const { return _setup.height; }
    int Depth() const { return _setup.depth; }
    std::size_t RowBytes() const;
    std::span<const std::uint8_t> Texels() const { return _texels; }

    /// Coordinates outside the texture follow its wrap mode.
    Color32 Pixel(int x, int y, int z = 0) const;
    /// The nearest texel, unfiltered.
    Color32 PixelAt(Vec2 uv) const;

    /// Overwrites a rectangle of a 2D texture with tightly packed rows.
    void Write(int x, int y, int width, int height, std::span<const std::uint8_t> texels);
    /// For each row of a 2D texture, the `Version` at which it was last written.
    std::span<const std::uint32_t> RowVersions() const { return _rowVersions; }
    std::uint32_t Version() const { return _version; }

protected:
    /// Has no texels in main memory.
    Texture(int width, int height) : _setup{.width = width, .height = height} {}

private:
    Setup _setup;
    Bytes _texels;
    std::vector<std::uint32_t> _rowVersions;
    std::uint32_t _version = 0;
};

/// A texture that a camera draws into, with a 24-bit depth buffer. Materials can show it, and `Graphics::ReadPixels`
/// brings it into main memory; `Pixel` does not see it.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}
};

} // namespace Engine
