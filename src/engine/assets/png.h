#pragma once

#include "engine/core/files.h"
#include "engine/render/image.h"

/// PNG files. Safe on any thread.
namespace Engine {

enum class PngChannels { Rgb, Rgba };

Bytes EncodePng(const Image& image, PngChannels channels = PngChannels::Rgb);
/// Throws a `FileError` that names `source` if the bytes are not a whole PNG.
Image DecodePng(std::span<const std::uint8_t> bytes, const Path& source);

void WritePng(const Path& path, const Image& image, PngChannels channels = PngChannels::Rgb);
Image ReadPng(const Path& path);

} // namespace Engine
