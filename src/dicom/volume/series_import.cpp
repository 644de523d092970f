#include "dicom/volume/series_import.h"

#include "dicom/reader/dicom_error.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

#include <algorithm>

namespace Dicom::Scene::SeriesImport {
namespace {

using namespace Tarvik::Dicom::Reader::Model;

constexpr std::size_t MostThumbnails = 6;

std::vector<Thumbnail> MakeThumbnails(const DicomFiles& files) {
    std::vector<Thumbnail> thumbnails(std::min(files.size(), MostThumbnails));
    Engine::ParallelFor(thumbnails.size(), [&](std::size_t i) {
        IDicomFile& file = *files[i == 0 ? 0 : i * (files.size() - 1) / (thumbnails.size() - 1)];
        const auto pixels = file.GetPixelData();
        if (!pixels) throw DicomError(fmt::format("{} has no pixels that can be read.", file.Path().string()));
        thumbnails[i] = {file.Columns().value(), file.Rows().value(), PixelData::ApplyWindowing(*pixels)};
    });
    return thumbnails;
}

} // namespace

Listing ListSeries(const DicomReader& reader, const Engine::Path& folder, const std::string& studyUid,
                   const std::function<void(float)>& progress) {
    Listing listing;
    const std::vector<std::string> uids = reader.GetDicomSeries(folder, studyUid);
    for (float done = 0; const std::string& uid : uids) {
        if (progress) progress(done++ / uids.size());
        try {
            DicomFiles files = reader.TryReadDicomImageFiles(folder, uid);
            if (files.empty()) continue;
            auto thumbnails = MakeThumbnails(files);
            listing.series.push_back({uid, std::move(files), std::move(thumbnails)});
        } catch (const std::exception& error) {
            Engine::Log::Error("The series {} is left out: {}", uid, error.what());
            listing.problems.emplace_back(error.what());
        }
    }
    return listing;
}

Dicom3dData BuildVolume(Slices slices, int scaleFactor, const SliceProgress& progress) {
    if (scaleFactor != 1 && scaleFactor != 2 && scaleFactor != 4)
        throw std::invalid_argument("Only scaleFactors 2 and 4 are supported.");
    Dicom3dData volume = Dicom3dDataFactory().Create(slices, progress);
    for (; scaleFactor > 1; scaleFactor /= 2) volume = Dicom3dDataExtensions::HalfSize(volume);
    return volume;
}

Dicom3dData LoadFirstSeries(const DicomReader& reader, const Engine::Path& folder) {
    std::string problem = "It holds no uncompressed DICOM images.";
    for (const std::string& study : reader.GetDicomStudies(folder)) {
        const Listing listing = ListSeries(reader, folder, study);
        if (!listing.problems.empty()) problem = listing.problems.front();
        for (const ListedSeries& series : listing.series) {
            try {
                return BuildVolume(series.files);
            } catch (const DicomError& error) {
                Engine::Log::Warning("The series {} gives no volume: {}", series.uid, error.what());
                problem = error.what();
            }
        }
    }
    throw DicomError(fmt::format("No usable series in {}. {}", folder.string(), problem));
}

} // namespace Dicom::Scene::SeriesImport
