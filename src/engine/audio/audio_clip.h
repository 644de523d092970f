#pragma once

#include "engine/core/files.h"
#include "engine/core/time.h"

#include <memory>

namespace Engine {

/// A recording in memory, of one channel and 16 bits. It never changes, and is shared by whoever plays it.
class AudioClip {
public:
    using Shared = std::shared_ptr<const AudioClip>;

    AudioClip(std::vector<std::int16_t> samples, int sampleRate);
    /// From a WAV file as `Write` makes it. Throws `FileError`.
    static Shared Read(const Path& file);
    /// One of the program's own sounds, such as "music", read once for each world. Null, with a warning, if it is lost.
    static Shared Named(const std::string& name);
    void Write(const Path& file) const;

    const std::vector<std::int16_t>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    Seconds Length() const { return Seconds(float(_samples.size()) / float(_sampleRate)); }

private:
    std::vector<std::int16_t> _samples;
    int _sampleRate;
};

} // namespace Engine
