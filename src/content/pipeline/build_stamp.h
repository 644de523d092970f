#pragma once

#include "engine/core/files.h"

namespace Content {

/// Tells whether a pack was built from the present inputs, by their sizes and times. The running program always counts
/// as an input, since the shapes are partly code.
class BuildStamp {
public:
    static constexpr std::string_view FileName = "build.stamp";

    /// Each input is a file or a folder.
    explicit BuildStamp(const std::vector<Engine::Path>& inputs);

    /// Also false if a file of the pack has gone missing.
    bool Matches(const Engine::Path& packFolder) const;
    void Write(const Engine::Path& packFolder) const;

private:
    std::string _text;
};

} // namespace Content
