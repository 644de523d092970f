#pragma once

#include "dicom/reader/decimal.h"
#include "dicom/reader/dicom_element_tag.h"
#include "dicom/reader/dicom_transfer_syntax.h"
#include "engine/core/files.h"
#include "foundation/common/date_times.h"

#include <memory>
#include <span>
#include <variant>

namespace Tarvik::Dicom::Reader::Model {

template <class... Numbers>
using ValueOrArrayOf = std::variant<std::monostate, std::string, Common::DateTimes::DateTime,
                                    Common::DateTimes::TimeSpan, Engine::Bytes, Numbers..., std::vector<Numbers>...>;

/// What an element's bytes mean; `std::monostate` if they mean nothing to this reader.
using TypedValue = ValueOrArrayOf<Decimal, double, float, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                                  std::int64_t, std::uint64_t>;

/// One data element: raw bytes that are converted on every request. Owned by its file or its container, and not
/// changed once read, so any thread may use it.
class DicomElement {
public:
    static constexpr std::int64_t UndefinedLength = -1;

    /// A value that was left in its file, to be fetched whenever it is asked for.
    struct FileRange {
        Engine::Path path;
        std::int64_t offset;
        std::size_t size;
    };

    DicomElement(const DicomTransferSyntax& syntax, DicomElementTagKey key, DicomVr explicitVr, std::int64_t length);

    DicomElementTagKey Key() const { return _key; }
    /// The dictionary's entry, or an "Unknown Tag".
    DicomElementTag Tag() const;
    DicomVr ExplicitVr() const { return _explicitVr; }
    DicomVr Vr() const;
    bool IsArray() const;
    /// A sequence or an item.
    bool IsContainer() const;
    bool IsSequenceWithExplicitSize() const { return IsContainer() && _length >= 0; }

    /// The length that the file declares. In a truncated file `ValueSize` is less.
    std::int64_t DicomValueLength() const { return _length; }
    std::size_t ValueSize() const { return _fileRange ? _fileRange->size : _bytes.size(); }
    Engine::Bytes DicomValue() const;
    /// Without trailing padding; empty unless the VR is one of text.
    std::string ValueAsString() const;
    /// Throws `DicomError` if there are too few bytes for the type.
    TypedValue Value() const;
    /// Fills `words` from the start of the value, in the machine's byte order.
    void ReadWords(std::span<std::uint16_t> words) const;

    /// The items of a sequence, or the elements of an item.
    const std::vector<DicomElement>& SubElementSequence() const { return _subElements; }
    std::vector<DicomElement>& SubElementSequence() { return _subElements; }

    void SetDicomValue(Engine::Bytes bytes) { _bytes = std::move(bytes); }
    void SetDicomValue(FileRange range) { _fileRange = std::make_shared<FileRange>(std::move(range)); }

private:
    bool NeedsSwapping() const;
    void CopyValue(std::span<std::byte> target) const;
    template <class Number>
    TypedValue BinaryNumbers() const;

    const DicomTransferSyntax* _transferSyntax;
    const DicomElementTag* _entry;
    DicomElementTagKey _key;
    DicomVr _explicitVr;
    std::int64_t _length;
    Engine::Bytes _bytes;
    std::shared_ptr<const FileRange> _fileRange;
    std::vector<DicomElement> _subElements;
};

using IDicomElement = const DicomElement;

} // namespace Tarvik::Dicom::Reader::Model
