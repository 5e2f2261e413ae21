#pragma once
// Base of data the GPU keeps a copy of (meshes, textures). Each resource has a process-unique id
// and a version that its owner bumps after editing; a renderer re-uploads when the version it
// holds differs, and frees its copy after the resource is destroyed (each live renderer is told
// the ids of destroyed resources). Resources are shared through std::shared_ptr, and edited and
// destroyed on the main thread only (a worker may build a mesh and hand it over).
#include <cstdint>
#include <vector>

namespace loam {

class RenderResource {
public:
    RenderResource();
    RenderResource(const RenderResource&);
    RenderResource& operator=(const RenderResource&);
    virtual ~RenderResource();

    uint64_t resourceId() const { return id_; }
    uint32_t version() const { return version_; }

    // A renderer subscribes a list that receives the id of every resource destroyed from then on,
    // and unsubscribes it before it goes away. Main thread only.
    static void SubscribeReleases(std::vector<uint64_t>* released);
    static void UnsubscribeReleases(std::vector<uint64_t>* released);

protected:
    void BumpVersion() { ++version_; }

private:
    uint64_t id_;
    uint32_t version_ = 1;
};

}  // namespace loam
