/*
 * Keeps the world boxes of the renderers a Fadeable holds and tells the registry when that
 * grouping changes. Enabling or disabling raises the static version, and the next bounds() or
 * parts() call sees the new number and measures again.
 */
#include "engine/render/Fadeable.h"

#include "engine/core/Object.h"
#include "engine/data/FieldRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

#include <vector>

namespace engine {

Fadeable* Fadeable::Of(const MeshRenderer& renderer) {
    Fadeable* f = renderer.object().GetComponentInParent<Fadeable>();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

const Bounds& Fadeable::bounds() const {
    Measure();
    return _bounds;
}

const std::vector<Bounds>& Fadeable::parts() const {
    Measure();
    return _parts;
}

void Fadeable::Measure() const {
    const uint64_t version = RenderRegistry::Of(object().world()).staticVersion();
    // The stored version starts at ~0, so the first call measures; later calls return here until
    // the registry's number moves.
    if (_boundsVersion == version) return;
    _boundsVersion = version;
    _bounds = Bounds{};
    _parts.clear();
    for (MeshRenderer* r : object().GetComponentsInChildren<MeshRenderer>()) {
        // A renderer under a nested Fadeable belongs to that one. While this component is disabled
        // Of() does not return it, so both results come out empty.
        if (!r->isActiveAndEnabled() || Of(*r) != this) continue;
        const Mesh* m = r->mesh();
        if (!m || m->GetBounds().Empty()) continue;
        _parts.push_back(m->GetBounds().Transformed(r->ModelMatrix()));
        _bounds.Grow(_parts.back());
    }
}

void Fadeable::Awake() {
    if (!perChild) return;
    // A copy: adding components must not disturb the walk.
    const std::vector<std::shared_ptr<Object>> children = transform().children();
    for (const std::shared_ptr<Object>& child : children) {
        // A child that already has a Fadeable keeps its own colour.
        if (!child->GetComponent<Fadeable>()) child->AddComponent<Fadeable>()->color = color;
    }
}

void Fadeable::OnEnable() {
    RenderRegistry& registry = RenderRegistry::Of(object().world());
    registry.Add(this);
    registry.MarkStaticChanged();
}

void Fadeable::OnDisable() {
    RenderRegistry& registry = RenderRegistry::Of(object().world());
    registry.Remove(this);
    registry.MarkStaticChanged();
}

void Fadeable::DescribeFields(FieldSet& f) {
    f.Field("Color", &Fadeable::color).Field("PerChild", &Fadeable::perChild);
}

}  // namespace engine
