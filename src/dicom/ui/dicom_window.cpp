#include "dicom/ui/dicom_window.h"

#include "anatomy/presentation/viewer.h"
#include "engine/render/camera.h"

using namespace Engine;

namespace {

/// In a window the panels are small and near, so that nothing in the scene comes before them.
constexpr float DeskDistance = 0.4f;
constexpr float HeadsetYaw = 36;
const Vec3 HeadsetOffset{0, -0.25f, 1.1f};

} // namespace

DicomWindow::DicomWindow(float width)
    : _width(width),
      _dock(GetNode().Add<Viewer::WindowDock>(
          {.anchor = {1, 0}, .offset = {-0.014f, 0.012f}, .distance = DeskDistance})) {}

void DicomWindow::OnEnable() {
    Node& window = GetNode();
    if (_dock->Dock()) {
        window.SetLocalScale(DeskDistance);
    } else if (const auto camera = Viewer::PlayerCamera()) {
        const Node& head = camera->GetNode();
        const Quat side = Euler(0, head.EulerAngles().y + HeadsetYaw, 0);
        // Under the tracking space, it goes along when the user teleports.
        window.SetParent(head.Parent());
        window.SetLocalScale(1).SetPose({head.Position() + side * (HeadsetOffset + Vec3(_width / 2, 0, 0)), side});
    }
}
