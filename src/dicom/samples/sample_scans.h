#pragma once

#include "engine/core/files.h"

/// The scans that ship with the application. They are computed at build time; no patient is in them.
namespace Dicom::Samples {

struct SampleFile {
    std::string name;
    std::string content;
};

std::vector<SampleFile> ChestCt();
std::vector<SampleFile> HeadMr();
/// A coarse chest CT, and a head MR with two series.
std::vector<SampleFile> TwoStudies();

/// Writes Chest-CT.zip, Head-MR.zip and Two-Studies.zip. Each holds one folder, named like the archive.
void WriteArchives(const Engine::Path& folder);

} // namespace Dicom::Samples
