/*
 * Keeps texels as bytes in main memory, and reads or overwrites them there. Write stamps the rows
 * it touches with a new version, so a holder of a copy can tell which rows are newer than the
 * version it last saw. Without texels, as in a render texture, both Pixel and Write throw.
 */
#include "engine/render/texture.h"

#include <glm/gtc/packing.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Engine {
namespace {

std::size_t TexelBytes(TextureFormat format) {
    return format == TextureFormat::Rgba8 ? 4 : format == TextureFormat::RHalf ? 2 : 1;
}

Bytes BytesOf(const Image& image) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(image.pixels.data());
    return {first, first + image.pixels.size() * sizeof(Color32)};
}

} // namespace

Texture::Texture(Setup setup, Bytes texels) : _setup(setup), _texels(std::move(texels)) {
    if (setup.width < 1 || setup.height < 1 || setup.depth < 0) throw std::invalid_argument("A texture needs a size");
    // A depth of 0 counts as one slice: 4 by 2 texels of Rgba8 take 16 * 2 * 1 = 32 bytes.
    const std::size_t size = RowBytes() * setup.height * std::max(setup.depth, 1);
    if (_texels.empty()) _texels.resize(size);
    if (_texels.size() != size) throw std::invalid_argument("The texels do not match the size of their texture");
    _rowVersions.resize(setup.height);
}

Texture::Texture(const Image& image, TextureFilter filter, TextureWrap wrap)
    : Texture({.width = image.width, .height = image.height, .filter = filter, .wrap = wrap}, BytesOf(image)) {}

std::size_t Texture::RowBytes() const {
    return _setup.width * TexelBytes(_setup.format);
}

Color32 Texture::Pixel(int x, int y, int z) const {
    if (_texels.empty()) throw std::logic_error("A render texture is read through Graphics::ReadPixels");
    const auto wrap = [&](int at, int size) -> std::size_t {
        // A remainder keeps its sign in C++, hence the added size: -1 in a width of 4 gives (-1 +
        // 4) % 4 = 3.
        return _setup.wrap == TextureWrap::Repeat ? (at % size + size) % size : std::clamp(at, 0, size - 1);
    };
    // Whole slices come before the row; in a 2D texture z always wraps to 0.
    const std::size_t row = wrap(z, std::max(Depth(), 1)) * Height() + wrap(y, Height());
    const std::uint8_t* texel = &_texels[row * RowBytes() + wrap(x, Width()) * TexelBytes(_setup.format)];
    if (_setup.format == TextureFormat::Rgba8) return {texel[0], texel[1], texel[2], texel[3]};
    if (_setup.format == TextureFormat::R8) return {.r = texel[0]};
    std::uint16_t half = 0;
    std::memcpy(&half, texel, sizeof half);
    return Color32::From({.r = glm::unpackHalf1x16(half)});
}

Color32 Texture::PixelAt(Vec2 uv) const {
    // A cast alone rounds towards zero: -0.1 in a width of 4 must give texel -1, not 0.
    return Pixel(int(std::floor(uv.x * Width())), int(std::floor(uv.y * Height())));
}

void Texture::Write(int x, int y, int width, int height, std::span<const std::uint8_t> texels) {
    const std::size_t texelBytes = TexelBytes(_setup.format), rowBytes = width * texelBytes;
    const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= Width() && y + height <= Height();
    if (!inside || Depth() != 0 || _texels.empty() || texels.size() != rowBytes * height)
        throw std::invalid_argument("The rectangle does not fit the texture");
    // Raised only after the checks, so a refused write changes nothing.
    ++_version;
    for (int row = 0; row < height; ++row) {
        std::ranges::copy(texels.subspan(row * rowBytes, rowBytes),
                          _texels.data() + (y + row) * RowBytes() + x * texelBytes);
        _rowVersions[y + row] = _version;
    }
}

} // namespace Engine
