#pragma once

#include "dicom/reader/dicom_error.h"
#include "dicom/reader/dicom_file.h"
#include "foundation/common/double_key_dictionary.h"

#include <iosfwd>

namespace Tarvik::Dicom::Reader::Model {

/// Reads uncompressed DICOM files and scans folders of them. It has no state: copy it to whichever worker needs it.
/// A scan covers the files directly in a folder, in name order, and skips with a warning those it cannot read.
class DicomReader {
public:
    using GroupedFiles = Common::Collections::DoubleKeyDictionary<std::string, std::string, DicomFiles>;

    /// The first reader loads the tag dictionary: the application's own, or the given one.
    DicomReader();
    explicit DicomReader(std::istream& dictionary);

    /// Throws `Engine::FileError` if the file cannot be opened.
    bool IsDicomFile(const Engine::Path& path) const;
    /// Null for a file that cannot be read, for whatever reason.
    std::shared_ptr<IDicomFile> TryReadDicomFile(const Engine::Path& path) const;

    /// The distinct UIDs in the order first met; none for a folder that does not exist.
    std::vector<std::string> GetDicomStudies(const Engine::Path& folder) const;
    std::vector<std::string> GetDicomSeries(const Engine::Path& folder, const std::string& studyUid) const;

    /// Why a folder without studies has none: what kept the first of its files from being read, or else nothing. A
    /// reason that says what the files are comes first, such as a compression that a user can undo, and a disc's
    /// folder is told where its images are.
    std::optional<DicomError> WhyNoStudy(const Engine::Path& folder) const;
    /// Why a study has no images that are read, where its files tell: floating-point pixels.
    std::optional<DicomError> WhyNoImages(const Engine::Path& folder, const std::string& studyUid) const;

    /// The images of one series in slice order. The folder must exist. Throws `DicomError` for a series whose images
    /// are of a kind that is not read, which says so before any missing position would.
    DicomFiles TryReadDicomImageFiles(const Engine::Path& folder, const std::string& seriesUid) const;
    /// All images by study and series, each series in slice order.
    GroupedFiles TryReadDicomImageFiles(const Engine::Path& folder) const;
    /// The images of one study by series, in the order first met, each as the folder lists them: one reading of the
    /// folder, however many series it holds. Check and sort each with `CheckPixels` and `Series::SortSlices`.
    std::vector<std::pair<std::string, DicomFiles>> ReadStudyImages(const Engine::Path& folder,
                                                                    const std::string& studyUid) const;
    /// Throws `DicomError` if an image is of a kind that is not read: colour, 8-bit or multi-frame.
    static void CheckPixels(const DicomFiles& files);
};

} // namespace Tarvik::Dicom::Reader::Model
