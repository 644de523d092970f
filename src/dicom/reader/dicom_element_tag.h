/*
 * Defines how data elements are named and what the dictionary records about them. A key packs
 * group and element into one 32-bit number, which gives it cheap comparison, ordering and hashing.
 * The constants in `Tags` are such keys, and a `DicomElementTag` ties a key to its possible VRs,
 * its multiplicity and its names.
 */
#pragma once

#include "dicom/reader/dicom_vr.h"

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace Tarvik::Dicom::Reader::Model {

/// The (group, element) pair that names a data element.
class DicomElementTagKey {
public:
    // The group takes the upper 16 bits: (0028,0010) becomes 0x00280010.
    constexpr DicomElementTagKey(std::uint16_t group, std::uint16_t element)
        : _id(std::uint32_t(group) << 16 | element) {}
    // Explicit, so that a plain number is not taken for a tag by accident.
    constexpr explicit DicomElementTagKey(std::uint32_t id) : _id(id) {}

    constexpr std::uint16_t GroupNumber() const { return std::uint16_t(_id >> 16); }
    // The cast drops the group and keeps the lower 16 bits.
    constexpr std::uint16_t ElementNumber() const { return std::uint16_t(_id); }
    constexpr std::uint32_t Id() const { return _id; }
    // Orders by group and then by element, as the group is in the upper bits. This is the order in
    // which DICOM data sets store their elements.
    constexpr auto operator<=>(const DicomElementTagKey&) const = default;

    struct Hash {
        std::size_t operator()(DicomElementTagKey key) const noexcept {
            // Two elements of one group never collide, since only the last XOR differs between
            // them. The product wraps around, which is well defined for unsigned numbers.
            return (2039373505u ^ key.GroupNumber()) * 16777619u ^ key.ElementNumber();
        }
    };

private:
    std::uint32_t _id;
};

/// The tags that the reader itself looks at.
namespace Tags {
// Belongs to the file meta group 0002, which is in explicit-VR little endian whatever syntax this
// element names for the rest.
inline constexpr DicomElementTagKey TransferSyntaxUID{0x0002, 0x0010};
inline constexpr DicomElementTagKey StudyDate{0x0008, 0x0020};
inline constexpr DicomElementTagKey SeriesDate{0x0008, 0x0021};
inline constexpr DicomElementTagKey Modality{0x0008, 0x0060};
inline constexpr DicomElementTagKey SeriesDescription{0x0008, 0x103E};
inline constexpr DicomElementTagKey ProtocolName{0x0018, 0x1030};
inline constexpr DicomElementTagKey StudyInstanceUID{0x0020, 0x000D};
inline constexpr DicomElementTagKey SeriesInstanceUID{0x0020, 0x000E};
inline constexpr DicomElementTagKey ImagePositionPatient{0x0020, 0x0032};
inline constexpr DicomElementTagKey ImageOrientationPatient{0x0020, 0x0037};
inline constexpr DicomElementTagKey SamplesPerPixel{0x0028, 0x0002};
inline constexpr DicomElementTagKey PhotometricInterpretation{0x0028, 0x0004};
inline constexpr DicomElementTagKey PlanarConfiguration{0x0028, 0x0006};
inline constexpr DicomElementTagKey NumberOfFrames{0x0028, 0x0008};
inline constexpr DicomElementTagKey Rows{0x0028, 0x0010};
inline constexpr DicomElementTagKey Columns{0x0028, 0x0011};
inline constexpr DicomElementTagKey PixelSpacing{0x0028, 0x0030};
inline constexpr DicomElementTagKey BitsAllocated{0x0028, 0x0100};
inline constexpr DicomElementTagKey BitsStored{0x0028, 0x0101};
inline constexpr DicomElementTagKey HighBit{0x0028, 0x0102};
inline constexpr DicomElementTagKey PixelRepresentation{0x0028, 0x0103};
inline constexpr DicomElementTagKey WindowCenter{0x0028, 0x1050};
inline constexpr DicomElementTagKey WindowWidth{0x0028, 0x1051};
inline constexpr DicomElementTagKey RescaleIntercept{0x0028, 0x1052};
inline constexpr DicomElementTagKey RescaleSlope{0x0028, 0x1053};
// A DICOM image has its pixels in one of this and the next two elements: integers here, 32-bit and
// 64-bit floating-point numbers in the others.
inline constexpr DicomElementTagKey PixelData{0x7FE0, 0x0010};
inline constexpr DicomElementTagKey FloatPixelData{0x7FE0, 0x0008};
inline constexpr DicomElementTagKey DoubleFloatPixelData{0x7FE0, 0x0009};
// These three carry no VR in a file, even in explicit-VR syntaxes. Of their group,
// `DicomElement::IsContainer` accepts only this one.
inline constexpr DicomElementTagKey Item{0xFFFE, 0xE000};
inline constexpr DicomElementTagKey ItemDelimitationItem{0xFFFE, 0xE00D};
inline constexpr DicomElementTagKey SequenceDelimitationItem{0xFFFE, 0xE0DD};
} // namespace Tags

/// One entry of the tag dictionary.
struct DicomElementTag {
    DicomElementTagKey key;
    /// Never empty. Implicit-VR files are read with the first.
    std::vector<DicomVr> implicitVr;
    // Kept as text. Empty or "1" means a single value and anything else an array; a plain count
    // such as "3" is also how many binary numbers are read.
    std::string multiplicity;
    std::string keyword;
    std::string name;
};

} // namespace Tarvik::Dicom::Reader::Model
