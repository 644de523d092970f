#pragma once

#include "dicom/reader/dicom_reader.h"
#include "dicom/samples/dicom_writer.h"

#include <array>

namespace DicomTesting {

using namespace Tarvik::Dicom::Reader::Model;
using Dicom::Samples::DicomWriter;

inline constexpr std::array AllSyntaxes{DicomTransferSyntax::LittleEndianExplicitVr,
                                        DicomTransferSyntax::LittleEndianImplicitVr,
                                        DicomTransferSyntax::BigEndianExplicitVr};

/// A tiny, valid CT image, of which a test changes what it is about. An empty text leaves its element out.
struct TestSlice {
    DicomTransferSyntax syntax = DicomTransferSyntax::LittleEndianExplicitVr;
    std::string modality = "CT", study = "1.1", series = "1.1.1";
    std::string position = "0\\0\\0", spacing = "0.5\\0.75", orientation;
    std::string date, description, protocol;
    std::string slope, intercept, frames, photometric;
    std::string windowCentre, windowWidth;
    std::uint16_t columns = 2, rows = 2, samples = 1, bits = 16, representation = 0;
    DicomVr pixelVr = DicomVr::OW;
    DicomElementTagKey pixelTag = Tags::PixelData;
    /// Behind a preamble and a meta group, as a file should be; without them, a bare data set.
    bool header = true;
    std::vector<int> values = {1, 2, 3, 4};

    std::string Encode() const;
    void Write(const Engine::Path& path) const;
    std::shared_ptr<IDicomFile> Read() const;
};

std::shared_ptr<IDicomFile> ReadFromMemory(const std::string& bytes, std::optional<DicomElementTagKey> last = {});

} // namespace DicomTesting
