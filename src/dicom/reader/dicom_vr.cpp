/*
 * Tells value representations apart by binary search in sorted tables. Parse accepts exactly the
 * codes of the short and long forms together.
 */
#include "dicom/reader/dicom_vr.h"

#include <algorithm>
#include <array>

namespace Tarvik::Dicom::Reader::Model {
namespace {

using enum DicomVr;
// Each table must stay in ascending order, or the searches miss entries.
constexpr std::array Texts{AE, AS, CS, DA, DS, DT, IS, LO, LT, PN, SH, ST, TM, UI, UR, UT};
constexpr std::array ShortForms{AE, AS, AT, CS, DA, DS, DT, FD, FL, IS, LO, LT, PN, SH, SL, SS, ST, TM, UI, UL, US};
constexpr std::array LongForms{OB, OD, OF, OL, OV, OW, SQ, SV, UC, UN, UR, UT, UV};

} // namespace

DicomVr DicomVrExt::Parse(std::string_view code) {
    if (code.size() != 2) return None;
    // The first letter is the high byte: "DA" gives 0x44 << 8 | 0x41 = 0x4441.
    const auto vr = DicomVr(std::uint8_t(code[0]) << 8 | std::uint8_t(code[1]));
    return IsValueLength16Bit(vr) || std::ranges::binary_search(LongForms, vr) ? vr : None;
}

bool DicomVrExt::IsString(DicomVr vr) {
    return std::ranges::binary_search(Texts, vr);
}

bool DicomVrExt::IsValueLength16Bit(DicomVr vr) {
    return std::ranges::binary_search(ShortForms, vr);
}

} // namespace Tarvik::Dicom::Reader::Model
