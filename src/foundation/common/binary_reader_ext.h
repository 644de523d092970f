#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>

/// Unsigned reads from a byte stream in either byte order.
namespace Tarvik::Common::IO {

class EndOfStreamError : public std::runtime_error {
public:
    EndOfStreamError() : std::runtime_error("The data ends too early.") {}
};

namespace BinaryReaderExt {
std::uint16_t ReadUInt16(std::streambuf& reader, bool isLittleEndian);
std::uint32_t ReadUInt32(std::streambuf& reader, bool isLittleEndian);
} // namespace BinaryReaderExt

} // namespace Tarvik::Common::IO
