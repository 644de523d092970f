/*
 * Keeps the root elements of one file sorted by tag and answers typed questions about them by
 * binary search. Simple attributes go through Get, which treats a missing element and one whose
 * value has another type alike, as no value. For pixels, ContainsImage looks only at which
 * elements are there, PixelCount refuses the kinds that are not read, and ReadPixels fills the
 * caller's words and rescales those of a CT. GetPixelData runs PixelCount, ReadPixels and
 * HasSignedPixels in that order.
 */
#include "dicom/reader/dicom_file.h"

#include "dicom/reader/dicom_error.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvik::Dicom::Reader::Model {

// TryGetDicomElement relies on this order for its binary search. Sorting also puts equal tags side
// by side, so comparing neighbours is enough to find a duplicate.
DicomFile::DicomFile(std::vector<DicomElement> rootElements, Engine::Path path)
    : _path(std::move(path)), _elements(std::move(rootElements)) {
    if (!std::ranges::is_sorted(_elements, {}, &DicomElement::Key))
        std::ranges::sort(_elements, {}, &DicomElement::Key);
    if (const auto twice = std::ranges::adjacent_find(_elements, {}, &DicomElement::Key); twice != _elements.end())
        throw DicomError(fmt::format("The tag ({:04X},{:04X}) occurs twice.", twice->Key().GroupNumber(),
                                     twice->Key().ElementNumber()));
}

// Finds root elements only, not those nested in sequences. The pointer leads into _elements, so it
// is valid only as long as this object.
const DicomElement* DicomFile::TryGetDicomElement(DicomElementTagKey key) const {
    const auto found = std::ranges::lower_bound(_elements, key, {}, &DicomElement::Key);
    return found != _elements.end() && found->Key() == key ? &*found : nullptr;
}

// Nothing is converted: asking for a std::uint16_t where the element holds a string gives nothing
// rather than a parsed number.
template <class T>
std::optional<T> DicomFile::Get(DicomElementTagKey key) const {
    const DicomElement* element = TryGetDicomElement(key);
    if (!element) return std::nullopt;
    TypedValue value = element->Value();
    T* wanted = std::get_if<T>(&value);
    return wanted ? std::optional(std::move(*wanted)) : std::nullopt;
}

std::optional<std::string> DicomFile::Modality() const {
    return Get<std::string>(Tags::Modality);
}

std::optional<std::string> DicomFile::StudyInstanceUid() const {
    return Get<std::string>(Tags::StudyInstanceUID);
}

std::optional<std::string> DicomFile::SeriesInstanceUid() const {
    return Get<std::string>(Tags::SeriesInstanceUID);
}

std::optional<std::string> DicomFile::ProtocolName() const {
    return Get<std::string>(Tags::ProtocolName);
}

std::optional<std::string> DicomFile::SeriesDescription() const {
    return Get<std::string>(Tags::SeriesDescription);
}

std::optional<std::string> DicomFile::SeriesDate() const {
    for (const auto key : {Tags::SeriesDate, Tags::StudyDate}) {
        const DicomElement* element = TryGetDicomElement(key);
        std::string date = element ? element->ValueAsString() : "";
        // The explicit length 2 keeps the NUL in the set of padding characters, as it would
        // otherwise end the string. A value of padding alone gives npos, which plus 1 wraps to 0,
        // so all of it is erased and the study's date is tried next.
        date.erase(date.find_last_not_of(" \0", std::string::npos, 2) + 1);
        if (!date.empty()) return date;
    }
    return std::nullopt;
}

std::optional<std::vector<Decimal>> DicomFile::ImagePositionPatient() const {
    return Get<std::vector<Decimal>>(Tags::ImagePositionPatient);
}

std::optional<std::vector<Decimal>> DicomFile::ImageOrientationPatient() const {
    return Get<std::vector<Decimal>>(Tags::ImageOrientationPatient);
}

std::optional<std::vector<Decimal>> DicomFile::PixelSpacing() const {
    return Get<std::vector<Decimal>>(Tags::PixelSpacing);
}

std::optional<int> DicomFile::Rows() const {
    return Get<std::uint16_t>(Tags::Rows);
}

std::optional<int> DicomFile::Columns() const {
    return Get<std::uint16_t>(Tags::Columns);
}

std::optional<int> DicomFile::SamplesPerPixel() const {
    return Get<std::uint16_t>(Tags::SamplesPerPixel);
}

std::optional<int> DicomFile::PixelRepresentation() const {
    return Get<std::uint16_t>(Tags::PixelRepresentation);
}

std::optional<Decimal> DicomFile::RescaleIntercept() const {
    return Get<Decimal>(Tags::RescaleIntercept);
}

std::optional<Decimal> DicomFile::RescaleSlope() const {
    return Get<Decimal>(Tags::RescaleSlope);
}

std::optional<std::pair<Decimal, Decimal>> DicomFile::Window() const {
    const auto centres = Get<std::vector<Decimal>>(Tags::WindowCenter);
    const auto widths = Get<std::vector<Decimal>>(Tags::WindowWidth);
    // Only the first width is tested: widths of 0.5 and 400 give no window, although the second
    // would do.
    if (!centres || !widths || centres->empty() || widths->empty() || widths->front().ToDouble() < 1)
        return std::nullopt;
    return std::pair(centres->front(), widths->front());
}

// Tests for presence, not for values, so a colour image passes here and is refused with a reason
// by PixelCount. The planar configuration matters only with several samples per pixel.
bool DicomFile::ContainsImage() const {
    for (const auto key :
         {Tags::Rows, Tags::Columns, Tags::BitsAllocated, Tags::BitsStored, Tags::HighBit, Tags::PixelData})
        if (!TryGetDicomElement(key)) return false;
    const int samples = SamplesPerPixel().value_or(0);
    return samples == 1 || (samples > 1 && TryGetDicomElement(Tags::PlanarConfiguration));
}

std::optional<std::size_t> DicomFile::PixelCount() const {
    const DicomElement* pixels = TryGetDicomElement(Tags::PixelData);
    if (!pixels) return std::nullopt;
    // What kind of image it is tells a user more than how its bytes are stored.
    if (SamplesPerPixel() != 1) throw DicomError("Colour images are not supported.", "Dicom_ColourImages");
    // Palette images have one sample per pixel, so the test above lets them through.
    if (Get<std::string>(Tags::PhotometricInterpretation) == "PALETTE COLOR")
        throw DicomError("Colour images are not supported: these are of a palette.", "Dicom_Palette");
    if (const auto bits = Get<std::uint16_t>(Tags::BitsAllocated); bits != 16)
        throw DicomError(fmt::format("Only 16-bit images are supported, and these are of {} bits.", bits.value_or(0)),
                         "Dicom_Bits", {std::to_string(bits.value_or(0))});
    if (pixels->Vr() == DicomVr::OB) throw DicomError("DICOM images encoded in byte[] arrays are not supported yet.");
    // A missing pixel representation counts as 2, and so ends here like any value other than 0 and
    // 1.
    if (pixels->Vr() != DicomVr::OW || PixelRepresentation().value_or(2) > 1) return std::nullopt;

    // A file without a number of frames passes, as an empty optional is less than any value.
    if (Get<std::int32_t>(Tags::NumberOfFrames) > 1)
        throw DicomError("Multi-frame images are not supported.", "Dicom_MultiFrame");

    const int columns = Columns().value_or(0), rows = Rows().value_or(0);
    // The cast comes before the product, as 65535 x 65535 overflows an int. An image of 512 x 512
    // needs 262144 words and may have up to 524287. A count of 0 is refused too, as any size is at
    // least twice that.
    const std::size_t count = std::size_t(columns) * rows, found = pixels->ValueSize() / 2;
    // Some writers pad the pixels, but never by a whole frame.
    if (found < count || found >= 2 * count)
        throw DicomError(fmt::format("An image of {} x {} pixels holds {} values.", columns, rows, found));
    return count;
}

// A CT counts as signed even if its stored values are not, as Hounsfield units go below zero.
bool DicomFile::HasSignedPixels() const {
    return Modality() == "CT" || PixelRepresentation() == 1;
}

void DicomFile::ReadPixels(std::span<std::uint16_t> words) const {
    // An empty count differs from any size, so this also ensures that the pixel data exists before
    // it is dereferenced.
    if (PixelCount() != words.size()) throw DicomError("The image does not have the expected number of pixels.");
    TryGetDicomElement(Tags::PixelData)->ReadWords(words);
    if (Modality() != "CT") return;
    const auto slope = RescaleSlope();
    // Left empty without a slope, so that the test of the intercept below covers both.
    const auto intercept = slope ? RescaleIntercept() : std::nullopt;
    // A slope of 1 with an intercept of 0 would change nothing. With 1 and -1024, a stored 24
    // becomes -1000.
    if (intercept && (slope != Decimal{1} || intercept != Decimal{0}))
        PixelData::Rescale(words, PixelRepresentation() == 1, *slope, *intercept);
}

std::optional<Pixels> DicomFile::GetPixelData() const {
    const auto count = PixelCount();
    if (!count) return std::nullopt;
    std::vector<std::uint16_t> words(*count);
    ReadPixels(words);
    // The words hold the bits of signed values, so the conversion turns 64536 back into -1000.
    if (HasSignedPixels()) return std::vector<std::int16_t>(words.begin(), words.end());
    return words;
}

} // namespace Tarvik::Dicom::Reader::Model
