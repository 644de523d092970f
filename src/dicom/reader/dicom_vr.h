#pragma once

#include <cstdint>
#include <string_view>

namespace Tarvik::Dicom::Reader::Model {

/// A value representation: the type of an element's value. Its number is its two ASCII letters.
enum class DicomVr : std::int32_t {
    None = 0,
    AE = 0x4145,
    AS = 0x4153,
    AT = 0x4154,
    CS = 0x4353,
    DA = 0x4441,
    DS = 0x4453,
    DT = 0x4454,
    FD = 0x4644,
    FL = 0x464C,
    IS = 0x4953,
    LO = 0x4C4F,
    LT = 0x4C54,
    OB = 0x4F42,
    OD = 0x4F44,
    OF = 0x4F46,
    OL = 0x4F4C,
    OV = 0x4F56,
    OW = 0x4F57,
    PN = 0x504E,
    SH = 0x5348,
    SL = 0x534C,
    SQ = 0x5351,
    SS = 0x5353,
    ST = 0x5354,
    SV = 0x5356,
    TM = 0x544D,
    UC = 0x5543,
    UI = 0x5549,
    UL = 0x554C,
    UN = 0x554E,
    UR = 0x5552,
    US = 0x5553,
    UT = 0x5554,
    UV = 0x5556,
};

namespace DicomVrExt {
/// `None` for anything but an exact code.
DicomVr Parse(std::string_view code);
bool IsString(DicomVr vr);
/// Whether explicit VR writes the length in 16 bits, and not as two reserved bytes and 32 bits.
bool IsValueLength16Bit(DicomVr vr);
} // namespace DicomVrExt

} // namespace Tarvik::Dicom::Reader::Model
