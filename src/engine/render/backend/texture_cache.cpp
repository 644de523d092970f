#include "engine/render/backend/texture_cache.h"

#include "engine/core/log.h"

#include <algorithm>

namespace Engine::Backend {
namespace {

// 8 MiB, shared by all 3D textures of a frame that need not be complete.
constexpr std::size_t SliceBytesInFrame = 8 << 20;

struct GlFormat {
    GLint storage;
    GLenum channels, type;
};

GlFormat FormatOf(const Texture& texture) {
    switch (texture.Description().format) {
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::RHalf: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
    default: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

bool HasMipmaps(const Texture& texture) {
    return texture.Description().filter == TextureFilter::Mipmapped && texture.Depth() == 0;
}

} // namespace

void TextureCache::BeginFrame(bool complete) {
    _sliceBytesLeft = complete ? SIZE_MAX : SliceBytesInFrame;
    const DriverCall call(_statistics);
    std::erase_if(_entries, [](const auto& entry) { return entry.second.source.expired(); });
    // Rows are packed without padding. With GL's default alignment of 4, a one-byte format 5
    // texels wide would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

TextureCache::Entry& TextureCache::EntryOf(const std::shared_ptr<Texture>& texture) {
    Entry& entry = _entries[texture.get()];
    // A new entry has an empty `source`, which counts as expired. So does one left by a destroyed
    // texture whose address has been used again, and resetting it keeps the old picture from being
    // taken for the new texture's.
    if (entry.source.expired()) entry = {.source = texture};
    return entry;
}

const Framebuffer& TextureCache::FramebufferOf(const std::shared_ptr<Texture>& renderTexture) {
    Entry& entry = EntryOf(renderTexture);
    // The size is taken once, when the framebuffer is made.
    if (!entry.framebuffer) entry.framebuffer.emplace(glm::ivec2(renderTexture->Width(), renderTexture->Height()));
    return *entry.framebuffer;
}

GLuint TextureCache::Resolve(const std::shared_ptr<Texture>& texture, GLenum target) {
    const bool volume = target == GL_TEXTURE_3D;
    const auto& standIn = volume ? _zero : _white;
    // A texture whose dimension does not suit the target is replaced as a missing one is, since GL
    // cannot bind a 2D texture to a 3D target or the reverse.
    if (!texture || volume != (texture->Depth() > 0)) return Resolve(standIn, target);
    // A texture without texels of its own is one that is drawn into, so its framebuffer's picture
    // is used.
    if (texture->Texels().empty()) return FramebufferOf(texture).Texture();

    Entry& entry = EntryOf(texture);
    if (!entry.texture) Create(entry, *texture, target);
    if (entry.version != texture->Version()) UploadChangedRows(entry, *texture);
    // A 2D texture has depth 0 and never enters here.
    if (entry.slices < texture->Depth()) UploadSlices(entry, *texture);
    return entry.slices < texture->Depth() ? Resolve(standIn, target) : entry.texture;
}

void TextureCache::Create(Entry& entry, const Texture& texture, GLenum target) {
    const auto [storage, channels, type] = FormatOf(texture);
    const Texture::Setup& setup = texture.Description();
    const DriverCall call(_statistics);
    GLint largest = 0;
    glGetIntegerv(target == GL_TEXTURE_3D ? GL_MAX_3D_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE, &largest);
    if (std::max({setup.width, setup.height, setup.depth}) > largest)
        Log::Error("A texture exceeds the {} texels a side that the graphics device can hold", largest);

    entry.texture = GlObject(GlObject::Kind::Texture);
    // `Create` sends all rows of a 2D texture, so noting the version keeps `Resolve` from sending
    // them again.
    entry.version = texture.Version();
    glBindTexture(target, entry.texture);
    if (target == GL_TEXTURE_3D) {
        // Only reserves storage. `UploadSlices` fills it, over several frames if need be.
        glTexImage3D(target, 0, storage, setup.width, setup.height, setup.depth, 0, channels, type, nullptr);
    } else {
        glTexImage2D(target, 0, storage, setup.width, setup.height, 0, channels, type, texture.Texels().data());
        _statistics.uploadedBytes += texture.Texels().size();
    }
    const GLint filter = setup.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete, so it is set in either case.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, HasMipmaps(texture) ? GL_LINEAR_MIPMAP_LINEAR : filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(target, axis, setup.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    if (HasMipmaps(texture)) glGenerateMipmap(target);
}

// Sends one block from the first changed row to the last, with any unchanged rows between. If rows
// 3 and 7 changed, `begin` is 3, `end` is 8, and five rows go up.
void TextureCache::UploadChangedRows(Entry& entry, const Texture& texture) {
    const auto rows = texture.RowVersions();
    const auto changed = [&](std::uint32_t version) { return version > entry.version; };
    const auto begin = std::ranges::find_if(rows, changed) - rows.begin();
    const auto end = rows.rend() - std::find_if(rows.rbegin(), rows.rend(), changed);
    // Must follow both searches, because `changed` reads `entry.version` by reference. It comes
    // before the return so that a version without changed rows is not searched again.
    entry.version = texture.Version();
    if (end <= begin) return;

    const GlFormat format = FormatOf(texture);
    const DriverCall call(_statistics);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(begin), texture.Width(), GLsizei(end - begin), format.channels,
                    format.type, &texture.Texels()[begin * texture.RowBytes()]);
    // The smaller levels are derived from level 0 and would otherwise still show the old rows.
    if (HasMipmaps(texture)) glGenerateMipmap(GL_TEXTURE_2D);
    _statistics.uploadedBytes += (end - begin) * texture.RowBytes();
}

void TextureCache::UploadSlices(Entry& entry, const Texture& texture) {
    const std::size_t sliceBytes = texture.RowBytes() * texture.Height();
    // With slices of 1 MiB and the full budget, 8 go up at once. At least one goes up even when
    // the budget is spent or a slice exceeds it, so every call makes progress. The caller makes
    // sure that a slice is left.
    const int count = int(std::clamp<std::size_t>(_sliceBytesLeft / sliceBytes, 1, texture.Depth() - entry.slices));
    const GlFormat format = FormatOf(texture);
    const DriverCall call(_statistics);
    glBindTexture(GL_TEXTURE_3D, entry.texture);
    glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, entry.slices, texture.Width(), texture.Height(), count, format.channels,
                    format.type, &texture.Texels()[entry.slices * sliceBytes]);
    entry.slices += count;
    // The forced slice may cost more than is left, and the unsigned budget would wrap around
    // without the `min`.
    _sliceBytesLeft -= std::min(_sliceBytesLeft, count * sliceBytes);
    _statistics.uploadedBytes += count * sliceBytes;
}

} // namespace Engine::Backend
