/*
 * Checks that an archive with an entry pointing outside its destination is refused and that
 * nothing of it stays on disk.
 */
#include "dicom/scene/dicom_local_android_provider.h"
#include "support/test_support.h"

#include <zip.h>

using namespace Engine;

using Utilities::DicomLocalAndroidProvider;

TEST(SampleArchives, AnExtractionThatFailsMidwayLeavesNothing) {
    const Testing::TemporaryFolder folder;
    zip_t* archive = zip_open((folder / "Scan.zip").c_str(), ZIP_CREATE, nullptr);
    // The good entry comes first, so there may already be something to clear away when the second
    // is refused.
    for (const char* name : {"Scan/1.dcm", "Scan/../../../escaped"})
        zip_file_add(archive, name, zip_source_buffer(archive, "x", 1, 0), 0);
    // libzip writes the archive when it is closed.
    zip_close(archive);

    EXPECT_THAT([&] { DicomLocalAndroidProvider::SaveData(folder / "Scan.zip", folder / "data"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("outside the specified destination")));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "data"));
    EXPECT_FALSE(std::filesystem::exists(folder / "escaped"));
}
