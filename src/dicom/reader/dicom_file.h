#pragma once

#include "dicom/reader/dicom_element.h"
#include "dicom/reader/pixel_data.h"

#include <memory>
#include <optional>
#include <utility>

namespace Tarvik::Dicom::Reader::Model {

/// The root elements of one file, and the attributes that the viewer needs. Shared, and only read once made.
/// The pixels stay on disk until they are asked for, so a listing of many series takes little memory.
class DicomFile {
public:
    /// Throws `DicomError` if a tag occurs twice.
    explicit DicomFile(std::vector<DicomElement> rootElements, Engine::Path path = {});

    const Engine::Path& Path() const { return _path; }
    /// The root elements in the order of their tags.
    const std::vector<DicomElement>& TagDictionary() const { return _elements; }
    const DicomElement* TryGetDicomElement(DicomElementTagKey key) const;

    std::optional<std::string> Modality() const;
    std::optional<std::string> StudyInstanceUid() const;
    std::optional<std::string> SeriesInstanceUid() const;
    std::optional<std::string> ProtocolName() const;
    std::optional<std::string> SeriesDescription() const;
    /// As written: YYYYMMDD. The series', else the study's.
    std::optional<std::string> SeriesDate() const;
    /// x, y and z in millimetres.
    std::optional<std::vector<Decimal>> ImagePositionPatient() const;
    /// The direction along a row, then down a column.
    std::optional<std::vector<Decimal>> ImageOrientationPatient() const;
    /// Millimetres between rows, then between columns.
    std::optional<std::vector<Decimal>> PixelSpacing() const;
    std::optional<int> Rows() const;
    std::optional<int> Columns() const;
    std::optional<int> SamplesPerPixel() const;
    std::optional<int> PixelRepresentation() const;
    std::optional<Decimal> RescaleIntercept() const;
    std::optional<Decimal> RescaleSlope() const;
    /// The window that the files suggest for the rescaled values, the first where they give several: its centre,
    /// then its width, which is at least 1.
    std::optional<std::pair<Decimal, Decimal>> Window() const;

    bool ContainsImage() const;

    /// Rows times columns values, in Hounsfield units for a CT; nothing if the file does not say how to read them.
    /// Throws `DicomError` for a truncated, 8-bit, colour or multi-frame image.
    std::optional<Pixels> GetPixelData() const;

    /// `GetPixelData` in steps, for a caller that has the memory: how many values there are, with the same refusals,
    std::optional<std::size_t> PixelCount() const;
    /// whether they are signed,
    bool HasSignedPixels() const;
    /// and their bits.
    void ReadPixels(std::span<std::uint16_t> words) const;

private:
    template <class T>
    std::optional<T> Get(DicomElementTagKey key) const;

    Engine::Path _path;
    std::vector<DicomElement> _elements;
};

using IDicomFile = const DicomFile;
using DicomFiles = std::vector<std::shared_ptr<IDicomFile>>;

} // namespace Tarvik::Dicom::Reader::Model
