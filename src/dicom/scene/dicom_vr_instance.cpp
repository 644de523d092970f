/*
 * Colours the border of a carried volume as it is pointed at, held or given the focus. The
 * handlers end in SetVisual, which picks one colour and fades to it.
 */
#include "dicom/scene/dicom_vr_instance.h"

#include "engine/render/material_tweens.h"
#include "engine/render/mesh_renderer.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace Dicom::Views {

void DicomVrInstance::SetFocused(bool focused) {
    _isFocused = focused;
    SetVisual(GazeCount() > 0 || GrabCount() > 0);
}

void DicomVrInstance::OnHoldStarted() {
    ThrowableObject::OnHoldStarted();
    SetVisual(true);
}

void DicomVrInstance::OnHoldCompleted() {
    ThrowableObject::OnHoldCompleted();
    SetVisual(GazeCount() > 0 || GrabCount() > 0);
}

void DicomVrInstance::SetVisual(bool lit) {
    const DicomVrInstanceSettings& colors = _setup.settings;
    const Color color = lit          ? colors.gazedBorderColor
                        : _isFocused ? colors.focusedBorderColor
                                     : colors.defaultBorderColor;
    // A repeated event gives the same colour and leaves here, so a running fade is not restarted.
    // The first call passes, since _lastColor starts empty.
    if (std::exchange(_lastColor, color) == color) return;
    _colorTweener.Kill();
    _colorTweener = TweenColor(*_setup.references->Parts().borderMeshRenderer, color, 0.4s);
}

} // namespace Dicom::Views
