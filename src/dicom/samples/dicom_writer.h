#pragma once

#include "dicom/reader/dicom_element_tag.h"
#include "dicom/reader/dicom_transfer_syntax.h"

#include <span>

namespace Dicom::Samples {

using Tarvik::Dicom::Reader::Model::DicomElementTagKey;
using Tarvik::Dicom::Reader::Model::DicomTransferSyntax;
using Tarvik::Dicom::Reader::Model::DicomVr;

/// Encodes data elements in the order given, for the sample scans and for tests. It checks nothing.
class DicomWriter {
public:
    static constexpr std::uint32_t UndefinedLength = 0xFFFFFFFF;

    explicit DicomWriter(const DicomTransferSyntax& syntax) : _syntax(syntax) {}

    /// Tag, VR and length alone: opens a sequence or an item, or closes one.
    DicomWriter& Header(DicomElementTagKey key, DicomVr vr, std::uint32_t length);
    /// Pads the value to an even length.
    DicomWriter& Text(DicomElementTagKey key, DicomVr vr, std::string_view text);
    DicomWriter& Words(DicomElementTagKey key, DicomVr vr, std::span<const std::uint16_t> words);
    DicomWriter& Word(DicomElementTagKey key, std::uint16_t word) { return Words(key, DicomVr::US, {&word, 1}); }

    /// The elements so far.
    const std::string& DataSet() const { return _bytes; }
    /// The same behind a preamble and a meta group.
    std::string File(std::string_view sopClass = "", std::string_view sopInstance = "") const;

private:
    void Put(std::uint32_t number, int size);

    DicomTransferSyntax _syntax;
    std::string _bytes;
};

} // namespace Dicom::Samples
