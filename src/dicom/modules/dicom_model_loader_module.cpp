/*
 * Turns the scene's view state into a plain model keyed by instance id, and plays such a model
 * back onto the modules. GetModel walks the placed volumes and reads the modules for each.
 * LoadModel resolves the ids again and sets focus, colouring, windows, placements, slices and
 * slice plane poses, in that order. Windows rely on the colouring being set already, and poses on
 * the slices.
 */
#include "dicom/modules/dicom_model_loader_module.h"

#include "dicom/modules/slice_module.h"

using namespace Engine;

namespace Dicom::Modules {

using Common::Modules::IScenePlacementModule;
using Common::Modules::ScenePlacementData;

std::optional<std::string> DicomSceneInstanceResolver::GetId(const VolumeRef& volume) const {
    return volume ? std::optional(volume->InstanceId()) : std::nullopt;
}

VolumeRef DicomSceneInstanceResolver::ResolveFromId(const std::optional<std::string>& id) const {
    return id ? _dicomSceneManager->GetInstance(*id) : nullptr;
}

DicomModel DicomModelLoaderModule::GetModel() const {
    const auto& modules = _moduleProvider;
    const auto slices = modules.GetModule<ISliceModule>();
    DicomModel model{.focusedObject = _resolver->GetId(modules.GetModule<IFocusModule>()->FocusedObject())};
    // The placement module decides which volumes get entries; the focused one is noted apart from
    // it.
    for (const auto& [volume, placement] : modules.GetModule<IScenePlacementModule>()->AllScenePlacementData()) {
        const std::string id = _resolver->GetId(volume).value();
        // A volume without a window gets no entry, so LoadModel sets none for it.
        if (const auto window = modules.GetModule<IWindowingModule>()->GetWindowingData(volume))
            model.windowingData.emplace_back(id, *window);
        model.scenePlacementData.emplace_back(id, placement);
        model.coloringModeData.emplace_back(id, modules.GetModule<IColoringModule>()->GetColoringMode(volume));
        model.sliceEnabledData.emplace_back(id, slices->GetSliceEnabled(volume));
        // A plane that is switched off still has its pose taken; only a volume without a plane is
        // left out.
        if (const auto plane = slices->SlicePlane(volume))
            model.slicePlaneScenePlacementData.emplace_back(id, ScenePlacementData::Of(plane->GetNode()));
    }
    return model;
}

Task<> DicomModelLoaderModule::LoadModel(DicomModel model, CancellationToken token) {
    // Turns true again only after the last step, so a load that throws halfway leaves ModelLoaded
    // false.
    _modelLoaded = false;
    const auto& modules = _moduleProvider;
    const auto slices = modules.GetModule<ISliceModule>();
    // An entry for a volume that is not here, perhaps removed since, is passed over; the rest still apply.
    const auto volume = [this](const std::optional<std::string>& id) { return _resolver->ResolveFromId(id); };

    // Unlike the entries below, an absent focus is not skipped: null goes on to the focus module.
    co_await modules.GetModule<IFocusModule>()->SetFocusedObject(volume(model.focusedObject), token);
    // Colouring converts a window, and those of the model are converted already.
    for (const auto& [id, mode] : model.coloringModeData)
        if (const VolumeRef scan = volume(id))
            co_await modules.GetModule<IColoringModule>()->SetColoringMode(scan, mode, token);
    for (const auto& [id, window] : model.windowingData)
        if (const VolumeRef scan = volume(id))
            co_await modules.GetModule<IWindowingModule>()->SetWindowingData(scan, window, token);
    for (const auto& [id, placement] : model.scenePlacementData)
        if (const VolumeRef scan = volume(id))
            modules.GetModule<IScenePlacementModule>()->SetScenePlacementData(scan, placement);
    // Comes before the poses, because SliceModule makes the missing plane here, even for false,
    // and the next loop can only pose a plane that exists.
    for (const auto& [id, enabled] : model.sliceEnabledData)
        if (const VolumeRef scan = volume(id)) co_await slices->SetSliceEnabled(scan, enabled, token);
    for (const auto& [id, placement] : model.slicePlaneScenePlacementData)
        if (const auto plane = slices->SlicePlane(volume(id))) placement.ApplyTo(plane->GetNode());
    _modelLoaded = true;
}

} // namespace Dicom::Modules
