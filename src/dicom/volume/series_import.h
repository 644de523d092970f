#pragma once

#include "dicom/reader/dicom_reader.h"
#include "dicom/volume/dicom_3d_data_factory.h"

/// The steps of an import that need no scene: `DicomReader::GetDicomStudies`, then `ListSeries`, then `BuildVolume`.
/// All of them block, so the viewer runs each on a worker.
namespace Dicom::Scene::SeriesImport {

using Tarvik::Dicom::Reader::Model::DicomFiles;
using Tarvik::Dicom::Reader::Model::DicomReader;

/// One slice, stretched to the full range, with its top row first.
struct Thumbnail {
    int columns = 0, rows = 0;
    std::vector<std::uint16_t> samples;
};

struct ListedSeries {
    std::string uid;
    /// Its description or else its protocol, its modality and its date, as far as the files say them; else its UID.
    std::string name;
    /// In slice order, and never empty.
    DicomFiles files;
    /// At most six, spread over the series.
    std::vector<Thumbnail> thumbnails;
    /// Where its slices lie; from it the series page says whether the volume will be resampled.
    Tarvik::Dicom::Reader::Model::Series::SliceLayout layout;
    /// Why it gives no volume, if it does not: a single slice, or two in one place. It is still shown.
    std::string refusal;
};

struct Listing {
    std::vector<ListedSeries> series;
    /// Why each of the others was left out; if the study has no images that are read, why not, where its files tell.
    std::vector<Tarvik::Dicom::Reader::Model::DicomError> problems;
};

/// The series of a study that hold images, reading each file once. One that cannot be read is logged as an error and
/// does not hide the rest. `progress` is told the share of the series that is done.
Listing ListSeries(const DicomReader& reader, const Engine::Path& folder, const std::string& studyUid,
                   const std::function<void(float)>& progress = {});

/// The volume of the slices, with its resolution divided by `scaleFactor`: 1, 2 or 4.
Dicom3dData BuildVolume(Slices slices, int scaleFactor = 1, const SliceProgress& progress = {});

/// All three steps for the whole of the first series that gives a volume. Throws `DicomError`, saying why, if none
/// does.
Dicom3dData LoadFirstSeries(const DicomReader& reader, const Engine::Path& folder);

} // namespace Dicom::Scene::SeriesImport
