#pragma once
#include "platform/render/mesh.h"

namespace platform {

// GL buffers of meshes freed while no context was current are released by the renderer at its
// next frame (renderer internals).
void QueueGpuRelease(const Mesh::GpuHandles& handles);

}  // namespace platform
