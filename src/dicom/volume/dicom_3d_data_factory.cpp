#include "dicom/volume/dicom_3d_data_factory.h"

#include "dicom/reader/dicom_error.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <mutex>

namespace Dicom::Scene {
namespace {

using namespace Tarvik::Dicom::Reader::Model;

/// Checked before anything is allocated, so the volume is never larger than its files.
void CheckSlices(Slices series) {
    if (series.empty()) throw std::invalid_argument("series cannot be empty.");
    IDicomFile& first = *series.front();
    Engine::ParallelFor(series.size(), [&](std::size_t i) {
        IDicomFile& file = *series[i];
        if (!file.PixelCount())
            throw DicomError(fmt::format("{} has no pixels that can be read.", file.Path().string()));
        if (file.Rows() != first.Rows() || file.Columns() != first.Columns())
            throw DicomError("The images of the series differ in size.");
    });
}

/// Zero where the files do not say: the volume is then shown at a set size.
std::array<Decimal, 2> SpacingOf(IDicomFile& file) {
    if (const auto spacing = Series::GetPixelSpacing(file)) return *spacing;
    Engine::Log::Info("The images of {} give no size of their pixels", file.SeriesInstanceUid().value_or(""));
    return {};
}

std::pair<int, int> RangeOf(std::span<const std::uint16_t> words, bool isSigned) {
    // Flipping the top bit orders unsigned words as signed ones, which every processor compares many at a time.
    const std::uint16_t flip = isSigned ? 0 : 0x8000;
    std::int16_t low = INT16_MAX, high = INT16_MIN;
    for (const std::uint16_t word : words) {
        const auto value = std::int16_t(word ^ flip);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    return {low + flip, high + flip};
}

} // namespace

Dicom3dData Dicom3dDataFactory::Create(Slices series, const SliceProgress& progress) const {
    CheckSlices(series);
    const Series::SliceLayout layout = Series::MeasureLayout(series);
    IDicomFile& first = *series.front();
    Dicom3dData volume{.seriesId = first.SeriesInstanceUid().value_or(""),
                       .protocolName = first.ProtocolName(),
                       .columns = first.Columns().value(),
                       .rows = first.Rows().value(),
                       .count = int(series.size()),
                       .height = Series::GetHeight(series),
                       .pixelSpacing = SpacingOf(first),
                       .modality = first.Modality(),
                       .orientation = Series::GetImageOrientation(first).value_or(Series::Orientation())};
    volume.pixelData = VoxelBuffer(volume.SliceSize() * series.size());

    const bool isSigned = first.HasSignedPixels();
    std::mutex mutex;
    int low = INT_MAX, high = INT_MIN, done = 0;
    // Each worker takes a run of slices, so that two seldom wait for the same fresh page.
    const std::size_t perRun = series.size() / 24 + 1;
    Engine::ParallelFor((series.size() + perRun - 1) / perRun, [&](std::size_t run) {
        for (std::size_t i = run * perRun; i < std::min((run + 1) * perRun, series.size()); ++i) {
            series[i]->ReadPixels(volume.Slice(i));
            const auto [sliceLow, sliceHigh] = RangeOf(volume.Slice(i), isSigned);
            const std::scoped_lock lock(mutex);
            low = std::min(low, sliceLow);
            high = std::max(high, sliceHigh);
            if (progress) progress(done++);
        }
    });

    const int offset = std::min(low, 0);
    if (offset != 0) {
        Engine::ParallelFor(series.size(), [&volume, offset](std::size_t i) {
            for (auto& word : volume.Slice(i)) word = std::uint16_t(word - offset);
        });
    }
    volume.dataOffset = std::int16_t(offset);
    volume.minValue = std::uint16_t(low - offset);
    volume.maxValue = std::uint16_t(high - offset);
    if (layout.IsEven()) return volume;
    // A stack of such slices would stretch, squash or shear the patient.
    Engine::Log::Info("The slices of {} lie {}; placing them on an even grid", volume.seriesId,
                      layout.isTilted ? "sheared by a tilted gantry" : "unevenly");
    return Dicom3dDataExtensions::ResampleEvenly(volume, layout);
}

} // namespace Dicom::Scene
