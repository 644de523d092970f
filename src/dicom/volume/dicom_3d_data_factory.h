#pragma once

#include "dicom/reader/series.h"
#include "dicom/volume/dicom_3d_data.h"

#include <functional>

namespace Dicom::Scene {

using Slices = Tarvik::Dicom::Reader::Model::Series::Slices;

/// Told 0, 1, 2, ... as slices are done: from any worker, but never from two at once. May be empty.
using SliceProgress = std::function<void(int)>;

class IDicom3dDataFactory {
public:
    virtual ~IDicom3dDataFactory() = default;
    /// Stacks at least two files, given in slice order, and moves slices that lie unevenly or sheared onto an even
    /// grid. It blocks, so call it on a worker. Throws for a truncated, 8-bit, colour, multi-frame or mixed-size
    /// series, one without a pixel spacing, and one with two slices in the same place.
    virtual Dicom3dData Create(Slices series, const SliceProgress& progress) const = 0;
};

/// Reads the slices side by side, straight into the volume.
class Dicom3dDataFactory final : public IDicom3dDataFactory {
public:
    Dicom3dData Create(Slices series, const SliceProgress& progress) const override;
};

} // namespace Dicom::Scene
