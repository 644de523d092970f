/*
 * Turns an element's raw bytes into typed values on request. `Value` picks a conversion by the VR:
 * text is trimmed and parsed, binary numbers are copied and put in the machine's byte order.
 * `CopyValue` is the one place where value bytes are fetched, from memory or from the file, and
 * where a value that is too short is refused. The tag dictionary supplies the VR where the file
 * gives none, and decides whether a value is an array.
 */
#include "dicom/reader/dicom_element.h"

#include "dicom/reader/dicom_error.h"
#include "dicom/reader/dicom_specification_dictionary.h"
#include "foundation/common/delegates_ext.h"
#include "foundation/common/number_ext.h"
#include "foundation/common/number_text.h"

#include <algorithm>
#include <bit>
#include <fstream>

namespace Tarvik::Dicom::Reader::Model {
namespace {

using namespace Common::DateTimes;
using Common::Numbers::ParseNumber;

constexpr char ArraySeparator = '\\';

// Text that does not parse is handed on as it is, so a malformed date still reaches the caller as
// a string.
template <class T>
TypedValue OrText(std::optional<T> value, const std::string& text) {
    return value ? TypedValue(*value) : TypedValue(text);
}

// A single number that does not parse comes back as text. In an array, empty parts are left out,
// so `1\\3` gives two numbers, but a part that does not parse still adds an element.
template <class Number>
TypedValue TextNumbers(const std::string& text, bool isArray, std::optional<Number> (*parse)(std::string_view)) {
    if (!isArray) return OrText(parse(text), text);
    const Common::Systems::TryMethod<std::string_view, Number> tryParse = [parse](auto part, Number& number) {
        const auto parsed = parse(part);
        if (parsed) number = *parsed;
        return parsed.has_value();
    };
    std::vector<Number> numbers;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        // Without a further separator, `end` becomes the text's size, which ends the loop after
        // this part.
        end = std::min(text.find(ArraySeparator, start), text.size());
        const auto part = std::string_view(text).substr(start, end - start);
        if (!part.empty()) numbers.push_back(Common::Systems::DelegatesExt::TryGetDefault(tryParse, part));
    }
    return numbers;
}

} // namespace

// Keeps a pointer to `syntax`, which must outlive the element. `_entry` is null for a tag that the
// dictionary lacks.
DicomElement::DicomElement(const DicomTransferSyntax& syntax, DicomElementTagKey key, DicomVr explicitVr,
                           std::int64_t length)
    : _transferSyntax(&syntax),
      _entry(DicomSpecificationDictionary::TryGetTag(key)),
      _key(key),
      _explicitVr(explicitVr),
      _length(length) {}

DicomElementTag DicomElement::Tag() const {
    return _entry ? *_entry : DicomElementTag{_key, {_explicitVr}, "", "UnknownTag", "Unknown Tag"};
}

// The file's own VR wins. An unknown tag without one stays `None`, which `Value` turns into an
// empty result.
DicomVr DicomElement::Vr() const {
    return _explicitVr == DicomVr::None && _entry ? _entry->implicitVr.front() : _explicitVr;
}

// Goes by the dictionary and not by the data: a multiplicity of "3" makes an array even if one
// number is present, and an unknown tag is never one.
bool DicomElement::IsArray() const {
    return _entry && !_entry->multiplicity.empty() && _entry->multiplicity != "1";
}

bool DicomElement::IsContainer() const {
    // The delimiters share the item's group but hold nothing, so they must not reach the length
    // test below.
    if (_key.GroupNumber() == Tags::Item.GroupNumber()) return _key == Tags::Item;
    // Only items can follow an undefined length, whatever the VR says.
    return Vr() == DicomVr::SQ || _length == UndefinedLength;
}

bool DicomElement::NeedsSwapping() const {
    return _transferSyntax->isLittleEndian != (std::endian::native == std::endian::little);
}

// Copies the first `target.size()` bytes. Each call opens a stream of its own, so threads share no
// file position.
void DicomElement::CopyValue(std::span<std::byte> target) const {
    if (target.size() > ValueSize()) throw DicomError("A DICOM value is too short for its type.");
    if (!_fileRange) {
        std::ranges::copy(std::as_bytes(std::span(_bytes)).first(target.size()), target.begin());
        return;
    }
    std::ifstream file(_fileRange->path, std::ios::binary);
    // A short read fails as well, so a file that has been cut since it was scanned gives an error
    // and not a half-filled value.
    if (!file.seekg(_fileRange->offset).read(reinterpret_cast<char*>(target.data()), std::ssize(target)))
        throw Engine::FileError(_fileRange->path, "can no longer be read");
}

Engine::Bytes DicomElement::DicomValue() const {
    Engine::Bytes bytes(ValueSize());
    CopyValue(std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

// Fewer words than the value holds are fine; more throw.
void DicomElement::ReadWords(std::span<std::uint16_t> words) const {
    CopyValue(std::as_writable_bytes(words));
    if (NeedsSwapping())
        for (auto& word : words) word = Common::Numbers::NumberExt::ChangeEndianness(word);
}

std::string DicomElement::ValueAsString() const {
    if (!DicomVrExt::IsString(Vr())) return {};
    std::string text(ValueSize(), '\0');
    CopyValue(std::as_writable_bytes(std::span(text)));
    // Null padding goes first, so that spaces in front of it are trimmed next. If nothing else is
    // there, `npos + 1` is 0 and the whole text is erased.
    text.erase(text.find_last_not_of('\0') + 1);
    text.erase(text.find_last_not_of(Common::Numbers::WhiteSpace) + 1);
    return text;
}

template <class Number>
TypedValue DicomElement::BinaryNumbers() const {
    // A multiplicity that is not a plain number counts as 0 and gives no value. With "3", an FD
    // value needs 24 bytes; further bytes are ignored.
    const int count = IsArray() ? ParseNumber<int>(_entry->multiplicity).value_or(0) : 1;
    if (count <= 0) return {};
    std::vector<Number> numbers(count);
    CopyValue(std::as_writable_bytes(std::span(numbers)));
    if (NeedsSwapping())
        for (auto& number : numbers) std::ranges::reverse(std::as_writable_bytes(std::span(&number, 1)));
    return IsArray() ? TypedValue(std::move(numbers)) : TypedValue(numbers.front());
}

TypedValue DicomElement::Value() const {
    using enum DicomVr;
    const std::string text = ValueAsString();
    switch (Vr()) {
    case DA: return OrText(DateTimeExt::TryParseDicomDate(text), text);
    case DT: return OrText(DateTimeExt::TryParseDicomDateTime(text), text);
    case TM: return OrText(TimeSpanExt::TryParseDicomTime(text), text);
    // Read as `Decimal` and not `double`, so that a number such as 0.1 stays exact.
    case DS: return TextNumbers(text, IsArray(), Decimal::Parse);
    case IS: return TextNumbers(text, IsArray(), ParseNumber<std::int32_t>);
    case FD: return BinaryNumbers<double>();
    case FL: return BinaryNumbers<float>();
    case SL: return BinaryNumbers<std::int32_t>();
    case SS: return BinaryNumbers<std::int16_t>();
    case SV: return BinaryNumbers<std::int64_t>();
    case UL: return BinaryNumbers<std::uint32_t>();
    case US: return BinaryNumbers<std::uint16_t>();
    case UV: return BinaryNumbers<std::uint64_t>();
    // The content of a container is in its sub-elements, so it has no bytes to return. Other bytes
    // are returned in file order.
    case OB: return IsContainer() ? TypedValue() : TypedValue(DicomValue());
    case OW: {
        if (IsContainer() || ValueSize() % 2 != 0) throw DicomError("A DICOM value does not consist of whole words.");
        std::vector<std::uint16_t> words(ValueSize() / 2);
        ReadWords(words);
        return words;
    }
    default: return DicomVrExt::IsString(Vr()) ? TypedValue(text) : TypedValue();
    }
}

} // namespace Tarvik::Dicom::Reader::Model
