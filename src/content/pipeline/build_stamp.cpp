/*
 * Reduces the inputs to a hash of their sorted paths, sizes and modification times, and compares
 * it with the text kept in a pack folder. File contents are not read.
 */
#include "content/pipeline/build_stamp.h"

#include "anatomy_data/pack/pack_manifest.h"
#include "content/model/stable_hash.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Content {

namespace fs = std::filesystem;

BuildStamp::BuildStamp(const std::vector<Engine::Path>& inputs) {
    // The set sorts the files and drops repeats, so neither the order of the inputs nor
    // overlapping folders change the hash.
    std::set<Engine::Path> files{"/proc/self/exe"};
    for (const Engine::Path& input : inputs) {
        // An input that is neither a file nor a folder, such as a missing one, adds nothing.
        if (fs::is_regular_file(input)) files.insert(fs::canonical(input));
        if (!fs::is_directory(input)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(fs::canonical(input)))
            if (entry.is_regular_file()) files.insert(entry.path());
    }
    std::string listing;
    for (const Engine::Path& file : files)
        listing += fmt::format("{} {} {}\n", file.string(), fs::file_size(file),
                               fs::last_write_time(file).time_since_epoch().count());
    _text = fmt::format("{:016x}\n", StableHash(listing));
}

bool BuildStamp::Matches(const Engine::Path& packFolder) const {
    try {
        if (Engine::ReadText(packFolder / FileName) != _text) return false;
        const auto manifest = Database::PackManifest::Read(packFolder);
        return std::ranges::all_of(manifest.files,
                                   [&](const auto& entry) { return fs::exists(packFolder / entry.second); });
    } catch (const Engine::FileError&) {
        // A stamp or manifest that raises a FileError counts as no match, so the pack gets built
        // again.
        return false;
    }
}

void BuildStamp::Write(const Engine::Path& packFolder) const {
    Engine::ReplaceFile(packFolder / FileName, _text);
}

} // namespace Content
