#pragma once

#include "dicom/reader/dicom_element.h"

#include <iosfwd>
#include <optional>

namespace Tarvik::Dicom::Reader::Model {

/// One pass over the bytes of one DICOM file, which are not trusted. `DicomReader` makes one for each read.
class DicomParser {
public:
    static constexpr std::size_t MaxDepth = 128;

    /// With a `path`, which must name the file that `stream` reads, the pixel data is left there until it is needed.
    explicit DicomParser(std::streambuf& stream, Engine::Path path = {});

    /// Whether "DICM" follows the preamble.
    bool IsDicom();

    /// The root elements, up to and including `last` if that is given. A truncated file gives what it has.
    /// Throws `DicomError` for another kind of file, an unknown transfer syntax or nesting beyond `MaxDepth`.
    std::vector<DicomElement> Parse(std::optional<DicomElementTagKey> last = {});

private:
    /// An open sequence or item. Its element stays in place, as only the innermost container grows.
    struct ReadingContext {
        DicomElement* parentElement;
        std::int64_t startPosition;
        const DicomTransferSyntax* syntax;
    };

    std::uint16_t ReadUInt16(bool isLittleEndian);
    std::optional<DicomElement> ReadDataElement(const DicomTransferSyntax& current);
    DicomElement ReadHeader(const DicomTransferSyntax& current);
    void ReadValue(DicomElement& element);
    void UpdateContainers(DicomElement& element, const DicomTransferSyntax& syntax);

    std::streambuf& _stream;
    Engine::Path _path;
    std::int64_t _size;
    std::int64_t _position = 0;
    std::vector<ReadingContext> _containers;
};

} // namespace Tarvik::Dicom::Reader::Model
