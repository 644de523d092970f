/*
 * Turns a volume into one block of bytes and back by running a single list of attributes through
 * either of two archives: one appends to a growing buffer, the other consumes a span from its
 * front. No names or tags are stored, so both directions rely on the same order and the same field
 * types. Reading checks lengths before it copies, and the words must use up exactly what the
 * attributes leave.
 */
#include "dicom/volume/dicom_3d_data_serializer.h"

#include "dicom/reader/dicom_error.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Dicom::Scene {
namespace {

using namespace Tarvik::Dicom::Reader::Model;

static_assert(std::endian::native == std::endian::little, "Numbers are copied as they lie in memory.");
constexpr std::uint32_t Signature = 0x314C4F56; // "VOL1"

void Require(bool condition) {
    if (!condition) throw DicomError("The bytes of the volume are damaged.");
}

struct Writer {
    Engine::Bytes bytes;

    void Block(std::span<const std::byte> block) {
        const auto* start = reinterpret_cast<const std::uint8_t*>(block.data());
        bytes.insert(bytes.end(), start, start + block.size());
    }
    // The type of the number fixes the size of its field. Strings and optionals go to the
    // overloads below, since a plain function beats a template that fits equally well.
    void Field(const auto& number) { Block(std::as_bytes(std::span(&number, 1))); }
    void Field(const std::string& text) {
        Field(std::uint32_t(text.size()));
        Block(std::as_bytes(std::span(text)));
    }
    void Field(const std::optional<std::string>& text) {
        // The extra byte keeps an empty text apart from an absent one.
        Field(std::uint8_t(text.has_value()));
        if (text) Field(*text);
    }
};

struct Reader {
    std::span<const std::byte> left;

    void Block(std::span<std::byte> block) {
        Require(block.size() <= left.size());
        std::ranges::copy(left.first(block.size()), block.begin());
        left = left.subspan(block.size());
    }
    void Field(auto& number) { Block(std::as_writable_bytes(std::span(&number, 1))); }
    void Field(std::string& text) {
        std::uint32_t size = 0;
        Field(size);
        // Before the resize, so that a damaged length cannot ask for more memory than there is
        // input.
        Require(size <= left.size());
        text.resize(size);
        Block(std::as_writable_bytes(std::span(text)));
    }
    void Field(std::optional<std::string>& text) {
        std::uint8_t present = 0;
        Field(present);
        if (present) Field(text.emplace());
    }
};

/// The one list of attributes, for both directions.
void TransferAttributes(auto& archive, auto& volume) {
    // The comma fold runs from left to right, which fixes the order of the bytes.
    const auto fields = [&](auto&... field) { (archive.Field(field), ...); };
    fields(volume.seriesId, volume.protocolName, volume.dataOffset, volume.minValue, volume.maxValue);
    fields(volume.columns, volume.rows, volume.count, volume.height);
    for (auto& spacing : volume.pixelSpacing) fields(spacing.units, spacing.scale);
    fields(volume.modality, volume.orientation.alongRow, volume.orientation.downColumn);
}

} // namespace

Engine::Bytes TarvikDicom3dDataSerializer::Serialize(IDicom3dData& volume) const {
    Writer writer;
    writer.Field(Signature);
    TransferAttributes(writer, volume);
    writer.Block(std::as_bytes(volume.pixelData.Words()));
    // Without the move, returning a member of a local would copy the whole volume.
    return std::move(writer.bytes);
}

Dicom3dData TarvikDicom3dDataSerializer::Deserialize(std::span<const std::uint8_t> bytes) const {
    Reader reader{std::as_bytes(bytes)};
    std::uint32_t signature = 0;
    reader.Field(signature);
    Require(signature == Signature);

    Dicom3dData volume;
    TransferAttributes(reader, volume);
    Require(volume.dataOffset <= 0 && volume.minValue <= volume.maxValue);
    Require(std::isfinite(volume.height) && volume.height >= 0 && volume.orientation.IsSound());
    for (const Decimal spacing : volume.pixelSpacing)
        Require(spacing.units >= 0 && spacing.scale >= 0 && spacing.scale <= Decimal::MaxDigits);
    Require(volume.columns > 0 && volume.rows > 0 && volume.count > 0);
    const std::size_t sliceBytes = volume.SliceSize() * sizeof(std::uint16_t);
    // Dividing avoids a product of slice size and count that damaged numbers could overflow.
    // Slices of 8 bytes and a count of 3 need exactly 24 bytes: 23 leave a remainder, and 32 make
    // 4 slices.
    Require(reader.left.size() % sliceBytes == 0 && reader.left.size() / sliceBytes == std::size_t(volume.count));

    volume.pixelData = VoxelBuffer(volume.SliceSize() * volume.count);
    reader.Block(std::as_writable_bytes(volume.pixelData.Words()));
    return volume;
}

} // namespace Dicom::Scene
