// How an item view unfolds into its parts and folds again.

#include "anatomy/disassembly/anatomy_sphere_item.h"
#include "anatomy/disassembly/disassemble_sphere_pool_handler.h"
#include "anatomy/disassembly/disassembly_presenter.h"
#include "anatomy/items/interactive_anatomy_item_instance.h"

namespace VR::Views {
namespace {

constexpr Seconds DisassemblyTime = 0.5s;
/// How much further from the item's centre its parts go.
constexpr float Spread = 1.75f;

} // namespace

void InteractiveAnatomyItemInstance::SetDisassembled(bool value) {
    if (value == (_assembly == Assembly::Unfolded)) return;
    _assembly = value ? Assembly::Unfolded : Assembly::Folding;
    _disassembleSequence.Kill();
    value ? DisassembleItem() : AssembleItem();
}

void InteractiveAnatomyItemInstance::DisassembleItem() {
    SetupManipulationSphere();
    SetInteractive(false);
    _appearance.TintTo({}, ColorTime);

    const auto parts = Parts();
    if (parts.empty()) return;
    SetChildrenEnabled(true);
    for (const auto& part : parts) {
        part->_itemReturnSequence.Complete(); // It was still folding.
        if (part->IsPicked()) continue;
        const Vec3 end = part->OriginalLocalTransform().localPosition * Spread;
        part->_spreadTween = TweenLocalPosition(part->GetNode(), end, DisassemblyTime);
    }
}

void InteractiveAnatomyItemInstance::AssembleItem() {
    if (const auto presenter = Find<IDisassemblyPresenter>()) presenter->ThrowGrabbed(false);
    for (const auto& part : Parts()) {
        part->Collider().SetEnabled(false);
        part->OnReturn(DisassemblyTime);
    }
    _disassembleSequence = DelayedCall(*this, DisassemblyTime, [this] { FinishAssembly(); });
}

void InteractiveAnatomyItemInstance::FinishAssembly() {
    _assembly = Assembly::Whole;
    SetInteractive(true);
    SetChildrenEnabled(false);
    // One that was unfolded in its place has nothing else to bring it back from its sphere.
    if (_manipulationSphere && !IsPicked()) OnReturn(ReturnTime);
}

void InteractiveAnatomyItemInstance::SetInteractive(bool interactive) {
    const bool movable = !Is(Database::ItemType::SubPart) && !Is(Database::ItemType::Hole);
    SetGrabEnabled(interactive && movable);
    SetAccioEnabled(interactive && movable);
    SetTouchEnabled(interactive);
    SetGazeEnabled(interactive);
}

void InteractiveAnatomyItemInstance::SetupManipulationSphere() {
    const auto pool = DisassembleSpherePoolHandler::Instance();
    if (_manipulationSphere || !pool) return;
    _manipulationSphere = pool->GetSphere();
    _manipulationSphere->SetupSphere(*this);
}

void InteractiveAnatomyItemInstance::ReturnManipulationSphere() {
    if (const auto sphere = std::exchange(_manipulationSphere, nullptr)) sphere->ReturnSphere();
}

} // namespace VR::Views
