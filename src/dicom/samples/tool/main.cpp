/*
 * Writes the sample archives into the given folder, exiting with 2 for wrong usage and 1 for a
 * reported error.
 */
#include "dicom/samples/sample_scans.h"

#include <fmt/format.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "Usage: osmira-dicom-samples FOLDER\n");
        return 2;
    }
    try {
        Dicom::Samples::WriteArchives(argv[1]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
