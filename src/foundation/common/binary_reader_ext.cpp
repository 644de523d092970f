/*
 * Reads a whole word from a stream buffer and swaps its bytes if the requested order is not the
 * machine's.
 */
#include "foundation/common/binary_reader_ext.h"

#include "foundation/common/number_ext.h"

#include <bit>
#include <streambuf>

namespace Tarvik::Common::IO {
namespace {

template <class Word>
Word Read(std::streambuf& reader, bool isLittleEndian) {
    Word word = 0;
    // The bytes of a word that is cut short have already been consumed when this throws.
    if (reader.sgetn(reinterpret_cast<char*>(&word), sizeof word) != sizeof word) throw EndOfStreamError();
    // True when both orders are little or both are not. The bytes 12 34, read as big-endian on a
    // little-endian machine, arrive as 0x3412 and are swapped to 0x1234.
    const bool native = isLittleEndian == (std::endian::native == std::endian::little);
    return native ? word : Numbers::NumberExt::ChangeEndianness(word);
}

} // namespace

std::uint16_t BinaryReaderExt::ReadUInt16(std::streambuf& reader, bool isLittleEndian) {
    return Read<std::uint16_t>(reader, isLittleEndian);
}

std::uint32_t BinaryReaderExt::ReadUInt32(std::streambuf& reader, bool isLittleEndian) {
    return Read<std::uint32_t>(reader, isLittleEndian);
}

} // namespace Tarvik::Common::IO
