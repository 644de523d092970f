/*
 * Appends encoded elements to one growing byte string. The transfer syntax decides the byte order
 * and whether the VR is written, and Header applies both for Text and Words. File puts the meta
 * group in front, which is encoded as explicit little endian whatever the syntax of the data set.
 */
#include "dicom/samples/dicom_writer.h"

#include <bit>
#include <utility>

namespace Dicom::Samples {

using namespace Tarvik::Dicom::Reader::Model;

void DicomWriter::Put(std::uint32_t number, int size) {
    // For 0x0010 in two bytes, little endian gives 10 00 and big endian 00 10.
    for (int i = 0; i < size; ++i) _bytes += char(number >> 8 * (_syntax.isLittleEndian ? i : size - 1 - i));
}

DicomWriter& DicomWriter::Header(DicomElementTagKey key, DicomVr vr, std::uint32_t length) {
    Put(key.GroupNumber(), 2);
    Put(key.ElementNumber(), 2);
    const bool writesVr = _syntax.isVrExplicit && vr != DicomVr::None;
    const bool shortForm = writesVr && DicomVrExt::IsValueLength16Bit(vr);
    if (writesVr) _bytes += {char(int(vr) >> 8), char(vr)};
    // The long form has two reserved bytes here and then a length of four bytes. The short form
    // has a length of two, so it must stay below 65536.
    if (writesVr && !shortForm) Put(0, 2);
    Put(length, shortForm ? 2 : 4);
    return *this;
}

DicomWriter& DicomWriter::Text(DicomElementTagKey key, DicomVr vr, std::string_view text) {
    // Three characters get one byte of padding and a length of 4.
    const std::size_t padding = text.size() % 2;
    Header(key, vr, text.size() + padding);
    _bytes.append(text).append(padding, vr == DicomVr::UI ? '\0' : ' ');
    return *this;
}

DicomWriter& DicomWriter::Words(DicomElementTagKey key, DicomVr vr, std::span<const std::uint16_t> words) {
    Header(key, vr, words.size_bytes());
    // In the machine's own byte order the words can be copied as they lie in memory.
    if (_syntax.isLittleEndian == (std::endian::native == std::endian::little))
        _bytes.append(reinterpret_cast<const char*>(words.data()), words.size_bytes());
    else
        for (const std::uint16_t word : words) Put(word, 2);
    return *this;
}

std::string DicomWriter::File(std::string_view sopClass, std::string_view sopInstance) const {
    DicomWriter meta(DicomTransferSyntax::LittleEndianExplicitVr), length = meta;
    meta.Text({0x0002, 0x0001}, DicomVr::OB, {"\0\1", 2})
        .Text({0x0002, 0x0002}, DicomVr::UI, sopClass)
        .Text({0x0002, 0x0003}, DicomVr::UI, sopInstance)
        .Text(Tags::TransferSyntaxUID, DicomVr::UI, _syntax.uid);
    // The group length counts the bytes that follow it, so it can only be written once the rest of
    // the group is complete.
    length.Header({0x0002, 0x0000}, DicomVr::UL, 4).Put(meta._bytes.size(), 4);
    return std::string(128, '\0') + "DICM" + length._bytes + meta._bytes + _bytes;
}

} // namespace Dicom::Samples
