/*
 * Numbers resources from one process-wide counter and, when one is destroyed, appends its id to
 * each subscribed list.
 */
#include "engine/render/RenderResource.h"

#include <algorithm>
#include <atomic>

namespace loam {

// Relaxed order is enough: only uniqueness matters, also when a worker builds a resource.
static uint64_t NextResourceId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

static std::vector<std::vector<uint64_t>*>& Subscribers() {
    static std::vector<std::vector<uint64_t>*> lists;
    return lists;
}

RenderResource::RenderResource() : id_(NextResourceId()) {}

// A copy is a new resource: the GPU copy of the original must not be shared with it.
RenderResource::RenderResource(const RenderResource&) : id_(NextResourceId()) {}

// Keeps this object's own id and bumps the version, so renderers upload the new contents under the
// same id.
RenderResource& RenderResource::operator=(const RenderResource&) {
    BumpVersion();
    return *this;
}

RenderResource::~RenderResource() {
    for (std::vector<uint64_t>* list : Subscribers())
        list->push_back(id_);
}

void RenderResource::SubscribeReleases(std::vector<uint64_t>* released) {
    Subscribers().push_back(released);
}

void RenderResource::UnsubscribeReleases(std::vector<uint64_t>* released) {
    auto& s = Subscribers();
    s.erase(std::remove(s.begin(), s.end(), released), s.end());
}

}  // namespace loam
