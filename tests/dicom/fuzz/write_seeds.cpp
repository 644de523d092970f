/*
 * Writes the fuzzer's seed files into the folder named by its one argument, two for each transfer
 * syntax. Whatever that folder held before is deleted.
 */
#include "dicom/test_slice.h"

/// Starts the fuzzer's corpus afresh: a small image and a file of sequences in each transfer syntax.
int main(int argc, char** argv) {
    using namespace DicomTesting;
    using enum DicomVr;
    if (argc != 2) return 2;
    const Engine::Path folder = argv[1];
    std::filesystem::remove_all(folder);
    for (const auto& syntax : AllSyntaxes) {
        const std::string name(syntax.uid);
        Engine::ReplaceFile(folder / ("image-" + name),
                            TestSlice{.syntax = syntax, .slope = "0.5", .intercept = "-1E3"}.Encode());

        DicomWriter writer(syntax);
        // The item's length of 10 is the 8 bytes of the element header and the 2 of its text. The
        // last header opens a sequence that the file ends without closing.
        writer.Text({0x0008, 0x0020}, DA, "20240229")
            .Text({0x0008, 0x002A}, DT, "20240229120000.5+0100")
            .Text({0x0008, 0x0030}, TM, "123456.7")
            .Header({0x0008, 0x1140}, SQ, DicomWriter::UndefinedLength)
            .Header(Tags::Item, None, 10)
            .Text({0x0008, 0x1160}, IS, "12")
            .Header(Tags::SequenceDelimitationItem, None, 0)
            .Header({0x0009, 0x1000}, UN, DicomWriter::UndefinedLength);
        Engine::ReplaceFile(folder / ("sequences-" + name), writer.File());
    }
}
