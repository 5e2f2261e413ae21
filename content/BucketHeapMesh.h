#pragma once
// The soil heap inside the bucket: a mound over a rectangle, with one blend shape ("Empty") that
// at weight 100 flattens it onto the floor just below it (hidden by the bucket), so that the blend
// weight 100 - fill% shows the fill.
#include <memory>

#include "engine/render/Mesh.h"

namespace loam::content {

std::shared_ptr<Mesh> BucketHeapMesh(float width, float depth, float height);

}  // namespace loam::content
