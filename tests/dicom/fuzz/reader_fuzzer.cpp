/*
 * Runs arbitrary bytes through parsing, value conversion, pixel reading and windowing, where a
 * DicomError is the one exception let pass.
 */
#include "dicom/reader/dicom_error.h"
#include "dicom/reader/dicom_parser.h"
#include "dicom/reader/dicom_reader.h"

#include <sstream>

namespace {

using namespace Tarvik::Dicom::Reader::Model;

/// Refusing the input is fine. Any other exception, like any sanitizer report, is a finding.
void MayRefuse(auto step) {
    try {
        step();
    } catch (const DicomError&) {
    }
}

void ConvertAll(const std::vector<DicomElement>& elements) {
    for (const DicomElement& element : elements) {
        // Guarded one by one, so a refused value does not keep the elements after it from being
        // converted.
        MayRefuse([&] { element.Value(); });
        ConvertAll(element.SubElementSequence());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    // Static, so the dictionary is loaded once and not for each input.
    static const DicomReader loadsTheDictionary;
    std::stringbuf stream(std::string(data, size));
    MayRefuse([&] {
        const DicomFile file(DicomParser(stream).Parse());
        ConvertAll(file.TagDictionary());
        if (!file.ContainsImage()) return;
        if (const auto pixels = file.GetPixelData()) PixelData::ApplyWindowing(*pixels);
    });
    return 0;
}
