/*
 * Turns the bytes of one DICOM file into a tree of elements in a single forward pass. Parse checks
 * the magic, then reads one element at a time and appends it to the root or to the innermost open
 * container. UpdateContainers keeps the stack of open sequences and items, which decides where the
 * next element goes and in which syntax it is read. The methods share the stream and _position,
 * which must advance together, since the ends of containers and of the file are judged by
 * _position alone.
 */
#include "dicom/reader/dicom_parser.h"

#include "dicom/reader/dicom_error.h"
#include "dicom/reader/dicom_specification_dictionary.h"
#include "foundation/common/binary_reader_ext.h"
#include "foundation/common/number_ext.h"

#include <fmt/format.h>

#include <algorithm>
#include <ios>
#include <streambuf>

namespace Tarvik::Dicom::Reader::Model {
namespace {

using namespace Common::IO;

constexpr std::int64_t PreambleSize = 128;
constexpr std::uint16_t MetaGroup = 0x0002;

bool IsDelimiter(DicomElementTagKey key) {
    return key == Tags::ItemDelimitationItem || key == Tags::SequenceDelimitationItem;
}

/// A syntax that is not read, by the start of its UID, with a Debian tool and package that decompress it, if any.
struct Compression {
    std::string_view uid, name, tool, package;
};
// The first row that fits wins, so a longer prefix must stand before a shorter one that it
// contains. A UID ending in 4.110 starts with both 4.11 and 4.1, and is named JPEG XL only because
// that row comes first. The last row catches the rest of the 4 branch, without a name.
constexpr Compression Compressions[] = {
    {"1.2.840.10008.1.2.4.5", "JPEG", "dcmdjpeg", "dcmtk"},
    {"1.2.840.10008.1.2.4.6", "JPEG", "dcmdjpeg", "dcmtk"},
    {"1.2.840.10008.1.2.4.70", "JPEG", "dcmdjpeg", "dcmtk"},
    {"1.2.840.10008.1.2.4.8", "JPEG-LS", "dcmdjpls", "dcmtk"},
    {"1.2.840.10008.1.2.4.9", "JPEG 2000", "gdcmconv --raw", "libgdcm-tools"},
    {"1.2.840.10008.1.2.4.20", "High-Throughput JPEG 2000", "", ""},
    {"1.2.840.10008.1.2.4.11", "JPEG XL", "", ""},
    {"1.2.840.10008.1.2.4.1", "MPEG or HEVC video", "", ""},
    {"1.2.840.10008.1.2.5", "RLE", "dcmdrle", "dcmtk"},
    {"1.2.840.10008.1.2.1.99", "deflate", "dcmconv +te", "dcmtk"},
    {"1.2.840.10008.1.2.4.", "", "", ""},
};

// The dictionary is asked first, so the table of compressions matters only for syntaxes that it
// does not know.
const DicomTransferSyntax& SyntaxNamedBy(const DicomElement& element) {
    const std::string uid = element.ValueAsString();
    if (const auto* syntax = DicomSpecificationDictionary::TryGetDicomTransferSyntax(uid)) return *syntax;
    if (std::ranges::any_of(Compressions, [&](const Compression& each) { return uid.starts_with(each.uid); }))
        throw CompressedFileError(uid);
    throw DicomError(
        fmt::format("Failed to detect the dicom transfer syntax because the UID '{:.64}' is unknown.", uid));
}

} // namespace

// A row without a name is described by its UID, cut to 64 characters as it comes from the file. A
// UID outside the table gets the same answer as a row without a tool.
DicomError CompressedFileError(std::string_view uid) {
    const auto found =
        std::ranges::find_if(Compressions, [&](const Compression& each) { return uid.starts_with(each.uid); });
    const std::string name = found == std::end(Compressions) || found->name.empty()
                                 ? fmt::format("transfer syntax {:.64}", uid)
                                 : std::string(found->name);
    if (found == std::end(Compressions) || found->tool.empty())
        return DicomError(
            fmt::format("The files are compressed ({}), and no Debian tool decompresses them for reading.", name),
            "Dicom_CompressedNoTool", {name});
    return DicomError(fmt::format("The files are compressed ({}), and compressed DICOM files are not read. {} from "
                                  "Debian's {} package can decompress them.",
                                  name, found->tool, found->package),
                      "Dicom_Compressed", {name, std::string(found->tool), std::string(found->package)});
}

// Measuring the size leaves the stream at its end; IsDicom moves it back.
DicomParser::DicomParser(std::streambuf& stream, Engine::Path path)
    : _stream(stream), _path(std::move(path)), _size(stream.pubseekoff(0, std::ios::end, std::ios::in)) {}

// Leaves the stream and _position just after the magic, at byte 132, where the first element
// starts. Parse relies on this.
bool DicomParser::IsDicom() {
    std::string magic(4, '\0');
    _position = PreambleSize + std::ssize(magic);
    if (_size < _position) return false;
    _stream.pubseekpos(PreambleSize, std::ios::in);
    _stream.sgetn(magic.data(), std::ssize(magic));
    // Clearing bit 0x20 turns a lower-case letter into its capital, so "dicm" passes as well.
    return std::ranges::equal(magic, std::string_view("DICM"),
                              [](char found, char capital) { return (found & ~0x20) == capital; });
}

std::vector<DicomElement> DicomParser::Parse(std::optional<DicomElementTagKey> last) {
    if (!IsDicom()) throw DicomError("This is not a DICOM file.");
    _containers.clear();
    std::vector<DicomElement> root;
    // Holds until a transfer syntax is named, and for the whole file if none is.
    const DicomTransferSyntax* fileSyntax = &DicomTransferSyntax::LittleEndianExplicitVr;
    for (;;) {
        const bool atRoot = _containers.empty();
        const DicomTransferSyntax& syntax = atRoot ? *fileSyntax : *_containers.back().syntax;
        auto read = ReadDataElement(syntax);
        if (!read) break;
        // A stray delimiter at the root closes nothing, and UpdateContainers would pop an empty
        // stack for it.
        if (atRoot && IsDelimiter(read->Key())) continue;

        auto& siblings = atRoot ? root : _containers.back().parentElement->SubElementSequence();
        DicomElement& element = siblings.emplace_back(std::move(*read));
        // Nested elements may carry the same tag, so only one at the root ends the pass. If it is
        // a sequence, its content is not read.
        if (atRoot && element.Key() == last) break;
        if (atRoot && element.Key() == Tags::TransferSyntaxUID) fileSyntax = &SyntaxNamedBy(element);
        UpdateContainers(element, syntax);
    }
    return root;
}

void DicomParser::UpdateContainers(DicomElement& element, const DicomTransferSyntax& syntax) {
    if (element.IsContainer()) {
        if (_containers.size() == MaxDepth) throw DicomError("The DICOM sequences are nested too deeply.");
        // Whoever wrote UN did not know the element, and left its content in the default syntax.
        const bool unknown = element.ExplicitVr() == DicomVr::UN;
        // The header has been read by now, so _position is the first byte of the content, from
        // which an explicit length counts.
        _containers.push_back({&element, _position, unknown ? &DicomTransferSyntax::LittleEndianImplicitVr : &syntax});
    } else if (IsDelimiter(element.Key())) {
        _containers.pop_back();
    }
    // One element can end several containers, as when the last item of a sequence ends where the
    // sequence does. An empty sequence is pushed above and popped here at once. Those of undefined
    // length wait for their delimiter.
    while (!_containers.empty()) {
        const auto& [parent, start, ignored] = _containers.back();
        if (!parent->IsSequenceWithExplicitSize() || _position - start < parent->DicomValueLength()) break;
        _containers.pop_back();
    }
}

std::uint16_t DicomParser::ReadUInt16(bool isLittleEndian) {
    _position += 2;
    return BinaryReaderExt::ReadUInt16(_stream, isLittleEndian);
}

// Nothing means the end of what can be read, be it the end of the file, zeros or a header cut
// short. Parse then returns the elements it has, including containers still open.
std::optional<DicomElement> DicomParser::ReadDataElement(const DicomTransferSyntax& current) {
    if (_position >= _size) return std::nullopt;
    try {
        DicomElement element = ReadHeader(current);
        if (element.Key().Id() == 0) return std::nullopt; // Trailing zeros.
        if (!element.IsContainer()) ReadValue(element);
        return element;
    } catch (const EndOfStreamError&) {
        return std::nullopt;
    }
}

DicomElement DicomParser::ReadHeader(const DicomTransferSyntax& current) {
    // The group is read as little-endian before the syntax is known, as the meta group is always
    // explicit little-endian, whatever the file uses after it. In a big-endian file, group 0x0008
    // arrives as 0x0800 and is swapped back.
    std::uint16_t group = ReadUInt16(true);
    const DicomTransferSyntax& syntax = group == MetaGroup ? DicomTransferSyntax::LittleEndianExplicitVr : current;
    if (!syntax.isLittleEndian) group = Common::Numbers::NumberExt::ChangeEndianness(group);
    const DicomElementTagKey key(group, ReadUInt16(syntax.isLittleEndian));

    DicomVr vr = DicomVr::None;
    // Items and delimiters have no VR, even in an explicit syntax.
    if (syntax.isVrExplicit && group != Tags::Item.GroupNumber()) {
        const std::uint16_t letters = ReadUInt16(false);
        const char code[] = {char(letters >> 8), char(letters)};
        vr = DicomVrExt::Parse({code, 2});
    }
    if (DicomVrExt::IsValueLength16Bit(vr)) return {syntax, key, vr, ReadUInt16(syntax.isLittleEndian)};

    if (vr != DicomVr::None) ReadUInt16(true); // Reserved.
    // ReadUInt16 advances _position itself, but this read of 32 bits does not.
    _position += 4;
    const std::uint32_t length = BinaryReaderExt::ReadUInt32(_stream, syntax.isLittleEndian);
    return {syntax, key, vr, length == 0xFFFFFFFF ? DicomElement::UndefinedLength : std::int64_t(length)};
}

void DicomParser::ReadValue(DicomElement& element) {
    // The length comes from the file, so it is cut to the bytes that are left before any memory is
    // allocated for it.
    const std::int64_t size = std::min(element.DicomValueLength(), _size - _position);
    if (size <= 0) return;
    if (element.Key() == Tags::PixelData && !_path.empty()) {
        // Only the place of the pixels is kept, and the stream skips over them.
        element.SetDicomValue(DicomElement::FileRange{_path, _position, std::size_t(size)});
        _stream.pubseekpos(_position + size, std::ios::in);
    } else {
        Engine::Bytes bytes(size);
        bytes.resize(_stream.sgetn(reinterpret_cast<char*>(bytes.data()), size));
        element.SetDicomValue(std::move(bytes));
    }
    _position += size;
}

} // namespace Tarvik::Dicom::Reader::Model
