/*
 * Assembles a volume that can be drawn. Both textures are awaited first, then the cube is
 * instantiated from the template under the holder node, and the component is added to the holder
 * itself and given the cube's renderer. Last, the material receives the textures and the scan's
 * description.
 */
#include "dicom/rendering/volume_object_factory.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/tasks/waits.h"

#include <random>

using namespace Engine;

namespace VolumeRendering {
namespace {

constexpr int NoiseSize = 512;

// The keyword is set either way, so it is also switched off for other scans, which get no limits.
void DescribeScan(Material& material, const VolumeDataset& dataset) {
    material.SetKeyword("CT_ON", dataset.IsCt());
    if (!dataset.IsCt()) return;
    material.SetFloat("_CTMin", dataset.ValueRange().x);
    material.SetFloat("_CTMax", dataset.ValueRange().y);
}

} // namespace

Task<Ref<VolumeRenderedObject>> VolumeObjectFactory::CreateObjectRaw(std::shared_ptr<VolumeDataset> dataset,
                                                                     Template container, Ref<Node> parent) {
    // The textures come first, so that a failure leaves nothing half built.
    const auto noise =
        co_await RunOnWorker([] { return NoiseTextureGenerator::GenerateNoiseTexture(NoiseSize, NoiseSize); });
    const auto data = co_await dataset->GetRawDataTexture();

    // Without a parent, a new node named after the scan holds the volume.
    Node& holder = parent.Identity() ? *parent : NewNode("VolumeRenderedObject_" + dataset->Name());
    // Resets scale and position, so the cube fills the holder's unit cube whatever the template
    // says.
    Node& cube = holder.Instantiate("Volume container", container).SetLocalScale(1).SetLocalPosition({});
    auto& volume = holder.Add<VolumeRenderedObject>({.dataset = dataset, .meshRenderer = cube.Get<MeshRenderer>()});
    volume.GetMaterial().SetTexture("_DataTex", data);
    volume.GetMaterial().SetTexture("_NoiseTex", noise);
    DescribeScan(volume.GetMaterial(), *dataset);
    volume.UpdateMaterialProperties();
    co_return volume;
}

std::shared_ptr<Texture> NoiseTextureGenerator::GenerateNoiseTexture(int width, int height) {
    // Widened before multiplying, so that large sizes do not overflow an int. One byte is one
    // texel of the R8 format.
    Bytes greys(std::size_t(width) * height);
    // The default seed is fixed, which makes each call produce the same noise. The cast keeps bits
    // 12 to 19 of each random number.
    std::ranges::generate(greys, [random = std::minstd_rand()]() mutable { return std::uint8_t(random() >> 12); });
    return std::make_shared<Texture>(Texture::Setup{.width = width,
                                                    .height = height,
                                                    .format = TextureFormat::R8,
                                                    .filter = TextureFilter::Nearest,
                                                    .wrap = TextureWrap::Repeat},
                                     std::move(greys));
}

} // namespace VolumeRendering
