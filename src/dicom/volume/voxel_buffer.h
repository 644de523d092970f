#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace Dicom::Scene {

/// The words of a volume in one block, slice after slice. Unlike a vector it starts unwritten, so that the workers
/// that fill it also share the cost of fresh memory, which is most of the cost of loading a scan.
class VoxelBuffer {
public:
    VoxelBuffer() = default;
    explicit VoxelBuffer(std::size_t count);

    std::span<std::uint16_t> Words() { return {_words.get(), _words ? _count : 0}; }
    std::span<const std::uint16_t> Words() const { return {_words.get(), _words ? _count : 0}; }

private:
    std::unique_ptr<std::uint16_t[]> _words;
    std::size_t _count = 0;
};

} // namespace Dicom::Scene
