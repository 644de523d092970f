/*
 * Converts between `Image` and PNG bytes through the stb libraries. Images hold their bottom row
 * first and PNG its top row, so both directions turn the rows over. Decoding checks the signature,
 * the chunks' checksums and the size before any pixels are unpacked; `ReadPng` and `WritePng` only
 * add the file access.
 */
#include "engine/assets/png.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace Engine {
namespace {

constexpr int MaxSide = 16384;
constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The bytes 0, 0, 1, 2 give 258. The first is widened before its shift, which could overflow an
// `int`.
std::size_t BigEndian(const std::uint8_t* bytes) {
    return std::size_t(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

/// The decoder ignores checksums, and would turn a damaged file into a wrong picture.
bool ChunksAreWhole(std::span<const std::uint8_t> chunks) {
    constexpr std::size_t Field = 4; // Each of a chunk's length, type and checksum.
    while (chunks.size() >= 3 * Field) {
        const std::size_t length = BigEndian(chunks.data());
        // The loop's condition keeps this subtraction from going below zero; adding to `length` is
        // avoided until it is known to fit.
        if (length > chunks.size() - 3 * Field) return false;
        // The checksum covers the type and the data but not the length, hence `Field + length`
        // bytes.
        if (crc32_z(0, &chunks[Field], Field + length) != BigEndian(&chunks[2 * Field + length])) return false;
        // Only a file that reaches its end chunk is whole; bytes after it are not looked at.
        if (std::memcmp(&chunks[Field], "IEND", Field) == 0) return true;
        chunks = chunks.subspan(3 * Field + length);
    }
    return false;
}

} // namespace

Bytes EncodePng(const Image& image, PngChannels channels) {
    const int channelCount = channels == PngChannels::Rgb ? 3 : 4;
    Bytes rows;
    rows.reserve(image.pixels.size() * channelCount);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Color32 pixel = image.At(x, y);
            for (const std::uint8_t value : {pixel.r, pixel.g, pixel.b}) rows.push_back(value);
            if (channels == PngChannels::Rgba) rows.push_back(pixel.a);
        }
    }
    Bytes file;
    const auto append = [](void* target, void* data, int size) {
        auto& bytes = *static_cast<Bytes*>(target);
        bytes.insert(bytes.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    // An image without pixels is refused before the encoder is called. The last argument, 0, says
    // that rows are tightly packed.
    if (rows.empty() || !stbi_write_png_to_func(append, &file, image.width, image.height, channelCount, rows.data(), 0))
        throw std::runtime_error("The image cannot be encoded as a PNG");
    return file;
}

Image DecodePng(std::span<const std::uint8_t> bytes, const Path& source) {
    // The decoder knows other formats too, which nothing here should make it parse.
    if (bytes.size() < sizeof Signature || bytes.size() > std::numeric_limits<int>::max() ||
        !std::ranges::equal(bytes.first(sizeof Signature), Signature))
        throw FileError(source, "is not a PNG image");
    if (!ChunksAreWhole(bytes.subspan(sizeof Signature))) throw FileError(source, "is a damaged PNG image");
    int width = 0, height = 0, channels = 0;
    // Reads just the header, so an oversized image is refused before memory is taken for its
    // pixels. If even this fails, the full decode below reports the damage.
    if (stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels) &&
        std::max(width, height) > MaxSide)
        throw FileError(source, "is too large an image");
    // Asking for 4 channels gives RGBA whatever the file holds, which is the layout that the copy
    // into `Color32` pixels needs.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rows(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4), stbi_image_free);
    if (!rows) throw FileError(source, "is a damaged PNG image");
    Image image(width, height);
    std::memcpy(static_cast<void*>(image.pixels.data()), rows.get(), image.pixels.size() * sizeof(Color32));
    image.FlipRows();
    return image;
}

void WritePng(const Path& path, const Image& image, PngChannels channels) {
    ReplaceFile(path, EncodePng(image, channels));
}

Image ReadPng(const Path& path) {
    return DecodePng(ReadBytes(path), path);
}

} // namespace Engine
