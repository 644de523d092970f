#include "dicom/volume/voxel_buffer.h"

#include <sys/mman.h>

namespace Dicom::Scene {

VoxelBuffer::VoxelBuffer(std::size_t count)
    : _words(std::make_unique_for_overwrite<std::uint16_t[]>(count)), _count(count) {
    // Only a hint: large pages save tens of thousands of page faults.
    constexpr std::size_t LargePage = 2 << 20;
    void* start = _words.get();
    std::size_t size = Words().size_bytes();
    if (std::align(LargePage, LargePage, start, size)) ::madvise(start, size - size % LargePage, MADV_HUGEPAGE);
}

} // namespace Dicom::Scene
