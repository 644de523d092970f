/*
 * Subscribes on the first frame, so that a change of the minimum sets the volume's window from
 * there to 1.
 */
#include "dicom/rendering/interactive_dicom_item.h"

#include "dicom/rendering/volume_rendered_object.h"

using namespace Engine;

void InteractiveDicomItem::OnFirstFrame() {
    _minVisibleValue
        .Subscribe([volume = GetNode().Get<VolumeRendering::VolumeRenderedObject>()](float value) {
            if (volume) volume->SetVisibilityWindow(value, 1);
        })
        .AddTo(Disposable());
}
