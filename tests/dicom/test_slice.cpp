/*
 * Turns a TestSlice into the bytes of a DICOM file and reads such bytes back. Encode is the base
 * of both Write, which puts them on disk, and Read, which parses them in memory.
 */
#include "dicom/test_slice.h"

#include "dicom/reader/dicom_parser.h"

#include <fstream>
#include <sstream>

namespace DicomTesting {

std::string TestSlice::Encode() const {
    using enum DicomVr;
    DicomWriter writer(syntax);
    const auto text = [&](DicomElementTagKey key, DicomVr vr, const std::string& value) {
        if (!value.empty()) writer.Text(key, vr, value);
    };
    // Elements go out in rising tag order, as DICOM demands of a data set, so a new one belongs at
    // the place of its tag.
    text(Tags::SeriesDate, DA, date);
    text(Tags::Modality, CS, modality);
    text(Tags::SeriesDescription, LO, description);
    text(Tags::ProtocolName, LO, protocol);
    text(Tags::StudyInstanceUID, UI, study);
    text(Tags::SeriesInstanceUID, UI, series);
    text(Tags::ImagePositionPatient, DS, position);
    text(Tags::ImageOrientationPatient, DS, orientation);
    writer.Word(Tags::SamplesPerPixel, samples);
    text(Tags::PhotometricInterpretation, CS, photometric);
    writer.Word(Tags::PlanarConfiguration, 0);
    text(Tags::NumberOfFrames, IS, frames);
    writer.Word(Tags::Rows, rows).Word(Tags::Columns, columns);
    text(Tags::PixelSpacing, DS, spacing);
    writer.Word(Tags::BitsAllocated, bits).Word(Tags::BitsStored, bits).Word(Tags::HighBit, bits - 1);
    writer.Word(Tags::PixelRepresentation, representation);
    text(Tags::WindowCenter, DS, windowCentre);
    text(Tags::WindowWidth, DS, windowWidth);
    text(Tags::RescaleIntercept, DS, intercept);
    text(Tags::RescaleSlope, DS, slope);
    // The conversion keeps the low 16 bits, so -1 is stored as 65535. Words are written even when
    // bits says 8.
    writer.Words(pixelTag, pixelVr, std::vector<std::uint16_t>(values.begin(), values.end()));
    return header ? writer.File() : writer.DataSet();
}

void TestSlice::Write(const Engine::Path& path) const {
    // A failed write is not reported, and the folder has to exist already.
    std::ofstream(path, std::ios::binary) << Encode();
}

std::shared_ptr<IDicomFile> TestSlice::Read() const {
    return ReadFromMemory(Encode());
}

std::shared_ptr<IDicomFile> ReadFromMemory(const std::string& bytes, std::optional<DicomElementTagKey> last) {
    // Constructed for its side effect, since the parser needs the dictionary loaded.
    const DicomReader loadsTheDictionary;
    std::stringbuf stream(bytes);
    return std::make_shared<DicomFile>(DicomParser(stream).Parse(last));
}

} // namespace DicomTesting
