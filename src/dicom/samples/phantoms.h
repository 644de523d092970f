#pragma once

/// Made-up patients, as a value at each point. Millimetres from the middle of the scan, in DICOM's frame: x towards
/// the patient's left, y towards the back, z towards the head.
namespace Dicom::Samples::Phantoms {

/// Hounsfield units, within 360 x 360 x 295 mm. A metal letter L lies on the left breast.
float Chest(float x, float y, float z);

/// MR signals from 0 to about 1000, within 230 x 230 x 200 mm. A bright capsule lies on the left temple.
float HeadT1(float x, float y, float z);
float HeadT2(float x, float y, float z);

} // namespace Dicom::Samples::Phantoms
