/*
 * Checks the tag dictionary, the parser and the conversion of element values on bytes put together
 * in memory. DicomWriter writes lengths and values as told, which lets a test give false lengths,
 * stray delimiters or cut ends. The parser needs the dictionary, which ReadFromMemory loads before
 * it parses. Damage at the end of a file costs just that end, while input that cannot be
 * understood raises a DicomError.
 */
#include "dicom/reader/dicom_error.h"
#include "dicom/reader/dicom_specification_dictionary.h"
#include "dicom/test_slice.h"
#include "support/test_support.h"

#include <sstream>

namespace {

using namespace DicomTesting;
using enum DicomVr;
using testing::ElementsAre;

constexpr auto Undefined = DicomWriter::UndefinedLength;
constexpr DicomElementTagKey Sequence(0x0008, 0x1140), Private(0x0009, 0x1000);
constexpr auto Explicit = DicomTransferSyntax::LittleEndianExplicitVr;

TEST(DicomDictionary, KeepsVrOrderSkipsRangesAndSurvivesAFaultyDocument) {
    namespace Dictionary = DicomSpecificationDictionary;
    // The group 60xx stands for a range and is skipped, blanks around a number are ignored, and an
    // empty or repeated VR is dropped while the order stays.
    std::istringstream good(R"(<dictionary><tag group="60xx"/>
        <tag group=" 7fe0 " element="0010" vr="OW//OB/ob" vm="1" keyword="K">Name</tag>
        <tag group="1" element="2" vr="NONE" vm="1" keyword="L"/></dictionary>)");
    const auto tags = Dictionary::GetDicomDataElementTags(good);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].key, Tags::PixelData);
    EXPECT_THAT(tags[0].implicitVr, ElementsAre(OW, OB));
    EXPECT_THAT(tags[1].implicitVr, ElementsAre(None));

    // Loads the real dictionary first, so the lookups at the end can show that a failed load
    // leaves it in place. The last faulty document gives one tag twice, as 1 and as 01.
    const DicomReader reader;
    for (const char* faulty :
         {"<dictionary>", "<other/>", R"(<dictionary><tag group="1" element="1" vm="1"/></dictionary>)",
          R"(<dictionary><tag group="1" element="1" vm="1" keyword=""/>
                                  <tag group="01" element="1" vm="1" keyword=""/></dictionary>)"}) {
        std::istringstream xml(faulty);
        EXPECT_THROW(Dictionary::InitializeDictionaries(xml), DicomError) << faulty;
    }
    ASSERT_TRUE(Dictionary::TryGetTag(Tags::Rows));
    EXPECT_EQ(Dictionary::TryGetTag(Tags::Rows)->keyword, "Rows");
}

TEST(DicomParser, SequencesOfEveryFormCloseAndOnlyARootUidStopsTheRead) {
    for (const auto& syntax : AllSyntaxes) {
        SCOPED_TRACE(syntax.uid);
        DicomWriter writer(syntax);
        writer.Header({0x0008, 0x1110}, SQ, 0);
        // The length of 28 is the item header's 8 bytes, the UID element's 8 + 4 with its text
        // padded to an even length, and the item delimiter's 8.
        writer.Header(Sequence, SQ, 28).Header(Tags::Item, None, Undefined).Text(Tags::StudyInstanceUID, UI, "9.9");
        writer.Header(Tags::ItemDelimitationItem, None, 0);
        writer.Header(Tags::SequenceDelimitationItem, None, 0); // A stray one.
        writer.Header(Private, UN, Undefined);
        // The content of a UN element of undefined length is in implicit little endian whatever
        // the syntax around it, so it has a writer of its own.
        DicomWriter inside(DicomTransferSyntax::LittleEndianImplicitVr), after(syntax);
        inside.Header(Tags::Item, None, 12)
            .Text(Tags::StudyInstanceUID, UI, "8.8")
            .Header(Tags::SequenceDelimitationItem, None, 0);
        after.Text(Tags::StudyInstanceUID, UI, "1.2.3").Text(Tags::SeriesInstanceUID, UI, "4.5");

        // Reading is to stop at the study UID. The nested 9.9 and 8.8 must not trigger that, but
        // 1.2.3 at the root does, which leaves the series UID behind it unread.
        const auto file = ReadFromMemory(writer.File() + inside.DataSet() + after.DataSet(), Tags::StudyInstanceUID);
        EXPECT_EQ(file->StudyInstanceUid(), "1.2.3");
        EXPECT_EQ(file->SeriesInstanceUid(), std::nullopt);
        const auto nested = [&](DicomElementTagKey key) {
            return file->TryGetDicomElement(key)->SubElementSequence().at(0).SubElementSequence().at(0).ValueAsString();
        };
        EXPECT_EQ(nested(Sequence), "9.9");
        EXPECT_EQ(nested(Private), "8.8");
    }
}

TEST(DicomParser, KeepsWhatADamagedEndLeaves) {
    const std::string start = DicomWriter(Explicit).Text(Tags::Modality, CS, "MR").File();
    const std::string hugeValue = DicomWriter(Explicit).Header(Private, OB, 0xFFFFFFF0).DataSet() + "abc";
    // The three ends are zero padding, a tag cut in half, and a value that claims almost 4 GB but
    // has 3 bytes. The explicit sizes are needed because the strings contain zeros.
    for (const std::string& end : {std::string(40, '\0'), std::string("\x10\0\x10", 3), hugeValue})
        EXPECT_EQ(ReadFromMemory(start + end)->Modality(), "MR");
    EXPECT_EQ(ReadFromMemory(start + hugeValue)->TryGetDicomElement(Private)->ValueSize(), 3u);
}

TEST(DicomParser, RefusesWhatItCannotRead) {
    DicomWriter deep(Explicit);
    // Nesting this deep must end in an error before recursion uses up the stack.
    for (int i = 0; i < 1000; ++i) deep.Header(Sequence, SQ, Undefined).Header(Tags::Item, None, Undefined);
    for (const std::string& bytes : {deep.File(), std::string(100, 'x'), std::string(200, 'x'),
                                     DicomWriter({"1.2.840.10008.1.2.4.50", true, true}).File(),
                                     DicomWriter(Explicit).Word(Tags::Rows, 1).Word(Tags::Rows, 2).File()})
        EXPECT_THROW(ReadFromMemory(bytes), DicomError);
    // A preamble with the mark in small letters and no elements behind it still counts as a file.
    EXPECT_NO_THROW(ReadFromMemory(std::string(128, '\0') + "dicm"));
}

TEST(DicomElement, ConvertsByVrMultiplicityAndByteOrder) {
    const auto valueOf = [](DicomElementTagKey key, DicomVr vr, std::string_view bytes) {
        const auto file =
            ReadFromMemory(DicomWriter(DicomTransferSyntax::BigEndianExplicitVr).Text(key, vr, bytes).File());
        return file->TryGetDicomElement(key)->Value();
    };
    // In a list of decimals an empty part is dropped and an unreadable one becomes 0, whereas a
    // single unreadable decimal stays text. Numbers are big endian here, so the bytes 1 and 2 give
    // 0x0102. An empty expected value means that there is no conversion.
    const std::tuple<DicomElementTagKey, DicomVr, std::string_view, TypedValue> cases[] = {
        {Tags::ImagePositionPatient, DS, "1.50\\\\-2\\x", std::vector<Decimal>{{15, 1}, {-2}, {0}}},
        {Tags::RescaleSlope, DS, " +2.5E1", Decimal{25}},
        {Tags::RescaleSlope, DS, "abc", std::string("abc")},
        {Tags::NumberOfFrames, IS, " +12", 12},
        {Tags::Rows, US, "\1\2", std::uint16_t(0x0102)},
        {{0x0018, 0x1310}, US, "\1\2\3\4\5\6\7\1", std::vector<std::uint16_t>{0x0102, 0x0304, 0x0506, 0x0701}},
        {{0x0008, 0x1161}, UL, "1234", {}},
        {Private, FL, {"\x3F\xC0\0\0", 4}, 1.5f},
        {Private, DA, "2024", std::string("2024")},
        {Private, UC, "text", {}}};
    for (const auto& [key, vr, bytes, expected] : cases) EXPECT_TRUE(valueOf(key, vr, bytes) == expected) << bytes;
    // An FD value takes 8 bytes, and 4 are given.
    EXPECT_THROW(valueOf(Private, FD, "1234"), DicomError);
}

} // namespace
