#pragma once

#include <string_view>

namespace Tarvik::Dicom::Reader::Model {

/// How a data set is encoded. Only the three uncompressed syntaxes exist here.
struct DicomTransferSyntax {
    std::string_view uid;
    bool isVrExplicit;
    bool isLittleEndian;

    static const DicomTransferSyntax LittleEndianExplicitVr, LittleEndianImplicitVr, BigEndianExplicitVr;
};

inline constexpr DicomTransferSyntax DicomTransferSyntax::LittleEndianExplicitVr{"1.2.840.10008.1.2.1", true, true};
inline constexpr DicomTransferSyntax DicomTransferSyntax::LittleEndianImplicitVr{"1.2.840.10008.1.2", false, true};
inline constexpr DicomTransferSyntax DicomTransferSyntax::BigEndianExplicitVr{"1.2.840.10008.1.2.2", true, false};

} // namespace Tarvik::Dicom::Reader::Model
