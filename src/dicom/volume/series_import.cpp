/*
 * Lists the series of a study with names, thumbnails and slice layout, and builds volumes from
 * their sorted files. A failure stays with its own series: it becomes a refusal or a problem in
 * the listing while the loop goes on. Loading a whole folder chains both steps over its studies,
 * returns at the first volume that succeeds, and otherwise throws with the last reason it noted.
 */
#include "dicom/volume/series_import.h"

#include "dicom/reader/dicom_error.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

#include <fmt/format.h>

#include <algorithm>

namespace Dicom::Scene::SeriesImport {
namespace {

using namespace Tarvik::Dicom::Reader::Model;

constexpr std::size_t MostThumbnails = 6;

std::vector<Thumbnail> MakeThumbnails(const DicomFiles& files) {
    std::vector<Thumbnail> thumbnails(std::min(files.size(), MostThumbnails));
    // Each call writes only its own element of a vector that already has its full size, so no lock
    // is needed.
    Engine::ParallelFor(thumbnails.size(), [&](std::size_t i) {
        // Spreads the picks from the first file to the last: 11 files give 6 thumbnails, of files
        // 0, 2, 4, 6, 8 and 10. The case for 0 also keeps a single file from dividing by zero.
        IDicomFile& file = *files[i == 0 ? 0 : i * (files.size() - 1) / (thumbnails.size() - 1)];
        const auto pixels = file.GetPixelData();
        if (!pixels) throw DicomError(fmt::format("{} has no pixels that can be read.", file.Path().string()));
        thumbnails[i] = {file.Columns().value(), file.Rows().value(), PixelData::ApplyWindowing(*pixels)};
    });
    return thumbnails;
}

/// "20240131" as "2024-01-31".
std::string DateOf(const std::string& date) {
    // Text of another form, such as "2024.01.31", is returned unchanged.
    const bool isDate = date.size() == 8 && std::ranges::all_of(date, [](char c) { return c >= '0' && c <= '9'; });
    return isDate ? date.substr(0, 4) + '-' + date.substr(4, 2) + '-' + date.substr(6, 2) : date;
}

// DICOM pads text with spaces, so a value of spaces alone counts as absent.
bool HasText(const std::optional<std::string>& text) {
    return text && text->find_first_not_of(' ') != std::string::npos;
}

/// What the series shows, by which scanner and when; where the files tell none of these, its UID.
std::string NameOf(IDicomFile& file, const std::string& uid) {
    std::vector<std::string> parts;
    if (const auto description = file.SeriesDescription(); HasText(description))
        parts.push_back(*description);
    else if (const auto protocol = file.ProtocolName(); HasText(protocol))
        parts.push_back(*protocol);
    if (const auto modality = file.Modality(); HasText(modality)) parts.push_back(*modality);
    if (const auto date = file.SeriesDate()) parts.push_back(DateOf(*date));
    return parts.empty() ? uid : fmt::format("{}", fmt::join(parts, ", "));
}

} // namespace

Listing ListSeries(const DicomReader& reader, const Engine::Path& folder, const std::string& studyUid,
                   const std::function<void(float)>& progress) {
    Listing listing;
    auto allSeries = reader.ReadStudyImages(folder, studyUid);
    for (float done = 0; auto& [uid, files] : allSeries) {
        // Told before each series is read: for four series 0, 0.25, 0.5 and 0.75, but not 1.
        if (progress) progress(done++ / allSeries.size());
        try {
            DicomReader::CheckPixels(files);
            Series::SortSlices(files);
            // The name and thumbnails are made before the entry is added, so a failure in them
            // leaves no half-filled series in the listing.
            ListedSeries& series = listing.series.emplace_back(
                ListedSeries{.uid = uid, .name = NameOf(*files.front(), uid), .thumbnails = MakeThumbnails(files)});
            // A layout that cannot be measured only sets the refusal; without this inner block the
            // outer one would report a problem for a series that is already listed.
            try {
                series.layout = Series::MeasureLayout(files);
            } catch (const DicomError& error) {
                series.refusal = error.what();
            }
            // Moved last, because the steps above still read the files.
            series.files = std::move(files);
        } catch (const DicomError& error) {
            Engine::Log::Error("The series {} is left out: {}", uid, error.what());
            listing.problems.push_back(error);
        } catch (const std::exception& error) {
            Engine::Log::Error("The series {} is left out: {}", uid, error.what());
            listing.problems.emplace_back(error.what());
        }
    }
    if (listing.series.empty() && listing.problems.empty())
        if (auto why = reader.WhyNoImages(folder, studyUid)) listing.problems.push_back(std::move(*why));
    return listing;
}

Dicom3dData BuildVolume(Slices slices, int scaleFactor, const SliceProgress& progress) {
    if (scaleFactor != 1 && scaleFactor != 2 && scaleFactor != 4)
        throw std::invalid_argument("Only scaleFactors 2 and 4 are supported.");
    Dicom3dData volume = Dicom3dDataFactory().Create(slices, progress);
    // Halves once for 2 and twice for 4; a factor of 1 skips the loop.
    for (; scaleFactor > 1; scaleFactor /= 2) volume = Dicom3dDataExtensions::HalfSize(volume);
    return volume;
}

Dicom3dData LoadFirstSeries(const DicomReader& reader, const Engine::Path& folder) {
    std::string problem = "It holds no uncompressed DICOM images.";
    for (const std::string& study : reader.GetDicomStudies(folder)) {
        const Listing listing = ListSeries(reader, folder, study);
        if (!listing.problems.empty()) problem = listing.problems.front().what();
        for (const ListedSeries& series : listing.series) {
            // Refused series are tried too. Only a `DicomError` moves on to the next series; other
            // exceptions leave the function.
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
