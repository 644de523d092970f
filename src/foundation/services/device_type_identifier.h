#pragma once

/// Tells a phone from a tablet by its screen.
namespace DeviceTypeIdentifier {

/// The longer side divided by the shorter.
float GetAspectRatio();
/// More than 6.5 inches across, and less than twice as long as wide.
bool IsDeviceATablet();
/// A square counts as horizontal.
bool IsScreenHorizontal();
/// Asks for landscape on a tablet, and for portrait on a phone.
void SetDeviceOrientation(bool isTablet);

} // namespace DeviceTypeIdentifier
