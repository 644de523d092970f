/*
 * Derives a scan's name, size and value range from its voxels, and turns the stored words into a
 * texture of half floats between 0 and 1. The texture is built on a worker from a table with one
 * entry for each possible word.
 */
#include "dicom/rendering/volume_dataset.h"

#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/render/texture.h"
#include "engine/tasks/waits.h"
#include "engine/text/unicode.h"

#include <glm/gtc/packing.hpp>

#include <cstring>

using namespace Engine;
using namespace std::chrono_literals;

namespace VolumeRendering {

const std::string& VolumeDataset::Name() const {
    const auto& protocol = _voxels->protocolName;
    return protocol && !Unicode::IsBlank(*protocol) ? *protocol : _voxels->seriesId;
}

// The spacing between columns belongs to the width: 512 columns at 0.5 mm make 256 mm.
Vec3 VolumeDataset::Extent() const {
    const auto& [betweenRows, betweenColumns] = _voxels->pixelSpacing;
    return {betweenColumns.ToDouble() * _voxels->columns, betweenRows.ToDouble() * _voxels->rows, _voxels->Depth()};
}

// Stored words are shifted by the offset, so a least word of 24 with an offset of -1024 means
// -1000.
Vec2 VolumeDataset::ValueRange() const {
    return Vec2(_voxels->minValue, _voxels->maxValue) + float(_voxels->dataOffset);
}

Task<std::shared_ptr<Texture>> VolumeDataset::GetRawDataTexture() {
    // The lambda holds its own reference, so the voxels outlive the work.
    if (!_dataTexture) _dataTexture = co_await RunOnWorker([voxels = _voxels] { return CreateRawTexture(*voxels); });
    co_return _dataTexture;
}

std::shared_ptr<Texture> VolumeDataset::CreateRawTexture(Dicom::Scene::IDicom3dData& voxels) {
    const auto start = std::chrono::steady_clock::now();
    // Far fewer values than voxels, so each is converted only once.
    std::vector<std::uint16_t> halves(0x10000);
    const int range = voxels.maxValue - voxels.minValue;
    // The least and greatest values index the table, so they must lie within 0 to 65535. From 0 to
    // 4000, the word 1000 becomes 0.25. With a single value the loop does not run, which avoids
    // dividing by zero.
    for (int step = 1; step <= range; ++step) halves[voxels.minValue + step] = glm::packHalf1x16(float(step) / range);

    const std::size_t sliceBytes = voxels.SliceSize() * sizeof(std::uint16_t);
    Bytes texels(sliceBytes * voxels.count);
    // Each index writes only its own slice's bytes, so the workers need no lock.
    ParallelFor(voxels.count, [&](std::size_t index) {
        std::uint8_t* texel = &texels[index * sliceBytes];
        for (const std::uint16_t word : voxels.Slice(index)) {
            std::memcpy(texel, &halves[word], sizeof word);
            texel += sizeof word;
        }
    });
    Log::Info("Task Time {}", (std::chrono::steady_clock::now() - start) / 1ms);
    return std::make_shared<Texture>(
        Texture::Setup{
            .width = voxels.columns, .height = voxels.rows, .depth = voxels.count, .format = TextureFormat::RHalf},
        std::move(texels));
}

} // namespace VolumeRendering
