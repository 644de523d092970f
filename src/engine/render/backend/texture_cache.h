#pragma once

#include "engine/render/backend/framebuffer.h"
#include "engine/render/texture.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace Engine::Backend {

/// The device's copies of textures: made on first use, kept current, and dropped once their texture is gone.
class TextureCache {
public:
    explicit TextureCache(RenderStatistics& statistics) : _statistics(statistics) {}

    /// Unless the frame must be `complete`, it uploads only some slices of a large 3D texture.
    void BeginFrame(bool complete);
    /// The name to bind to `target`. A missing or unfinished texture stands as plain white (2D) or zero (3D).
    GLuint Resolve(const std::shared_ptr<Texture>& texture, GLenum target);
    const Framebuffer& FramebufferOf(const std::shared_ptr<Texture>& renderTexture);

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        GlObject texture;
        std::optional<Framebuffer> framebuffer;
        std::uint32_t version = 0;
        int slices = 0; ///< Uploaded so far.
    };

    Entry& EntryOf(const std::shared_ptr<Texture>& texture);
    void Create(Entry& entry, const Texture& texture, GLenum target);
    void UploadChangedRows(Entry& entry, const Texture& texture);
    void UploadSlices(Entry& entry, const Texture& texture);

    RenderStatistics& _statistics;
    std::unordered_map<const Texture*, Entry> _entries;
    std::shared_ptr<Texture> _white = std::make_shared<Texture>(Image(1, 1, {255, 255, 255}));
    std::shared_ptr<Texture> _zero = std::make_shared<Texture>(Texture::Setup{.depth = 1});
    std::size_t _sliceBytesLeft = 0;
};

} // namespace Engine::Backend
