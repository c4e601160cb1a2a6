/*
 * Turns a RenderFrame into an ordered list of draw calls plus the instance and vertex data they
 * read. Build() runs the planning steps in turn: items, instanced meshes, particles and lines are
 * checked and queued with a depth, opaque ones in _opaque and see-through ones in _pending. Opaque
 * draws go out near to far, then ground shadows and shapes, then the see-through queue far to
 * near, then the overlay. Calls refer to their data by index ranges, so instances are appended and
 * not moved. Meshes, textures and materials are held by plain pointer and must outlive the use of
 * the plan.
 */
#include "engine/render/FramePlanner.h"

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/StreamGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr uint64_t kForgetAfterFrames = 600;

// Planes of the view volume, pointing inwards, from the view-projection rows.
class Frustum {
public:
    // A point is in view when -w <= x <= w in clip space, and likewise for y and z, so w + row and
    // w - row are the two planes of each axis. glm stores columns first, so m[c][i] over c picks
    // out row i.
    explicit Frustum(const glm::mat4& m) {
        for (int i = 0; i < 3; ++i) {
            glm::vec4 row(m[0][i], m[1][i], m[2][i], m[3][i]);
            glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
            _planes[i * 2] = w + row;
            _planes[i * 2 + 1] = w - row;
        }
        // Unit normals, so that distances to the planes are in world units.
        for (glm::vec4& p : _planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    }
    // A sphere is out only when it lies wholly behind one plane: at distance -2 a radius of 3
    // still touches, a radius of 1 does not. Near the volume's corners it may keep a sphere that
    // is just outside, which costs a draw but loses nothing visible.
    bool Touches(const glm::vec3& center, float radius) const {
        for (const glm::vec4& p : _planes) {
            if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
        }
        return true;
    }
    bool Touches(const Bounds& b) const {
        for (const glm::vec4& p : _planes) {
            // The corner furthest along the plane's normal. If even that one is behind the plane,
            // the whole box is.
            glm::vec3 far(p.x >= 0 ? b.Max.x : b.Min.x, p.y >= 0 ? b.Max.y : b.Min.y,
                          p.z >= 0 ? b.Max.z : b.Min.z);
            if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> _planes;
};

// Depth along the view direction, not the straight distance to the eye; it is negative behind the
// camera.
float DepthOf(const Camera& camera, const glm::vec3& p) {
    return glm::dot(p - camera.Position, camera.Forward());
}

// Compares what a device would have to bind anew. Pass and the instance ranges are left to the
// caller, and depth writing follows from Blend for mesh draws.
bool SameBatch(const PlannedDraw& a, const PlannedDraw& b) {
    return a.Source == DrawSource::Mesh && b.Source == DrawSource::Mesh && a.Mesh == b.Mesh &&
           a.Shader == b.Shader && a.Blend == b.Blend && a.Texture == b.Texture &&
           a.Color == b.Color && a.CullBackFaces == b.CullBackFaces && a.Material == b.Material;
}
}  // namespace

FramePlanner::FramePlanner() : _billboard(MeshBuilder::Quad(1.0f, 1.0f)) {
    // Static, so planners share one copy of each texture.
    static const std::shared_ptr<const Texture> softDisc = Texture::SoftDisc(64);
    static const std::shared_ptr<const Texture> softEdge = Texture::SoftEdge(32);
    _line = Material(ShaderKind::Line);
    _line.Blend = BlendMode::Alpha;
    _line.DoubleSided = true;
    _line.MainTexture = softEdge;
    _particle = Material(ShaderKind::Unlit);
    _particle.Blend = BlendMode::Alpha;
    _particle.DoubleSided = true;
    _particle.MainTexture = softDisc;
    // A blob shadow reuses the particle look, a blended soft disc. This is a copy, so it must come
    // after _particle is filled in.
    _shadow = _particle;
    _shape = Material(ShaderKind::Shape);
    _shape.Blend = BlendMode::Alpha;
    _shape.DoubleSided = true;
}

// Validating walks the mesh, so the answer is kept by mesh id and worked out again only when the
// version changes. That also means a broken mesh is logged once per version, not once per frame.
bool FramePlanner::Drawable(const Mesh& mesh) {
    MeshCheck& check = _checked[mesh.Id()];
    check.LastFrame = _frame;
    if (check.Version != mesh.Version()) {
        check.Version = mesh.Version();
        std::string problem = mesh.Validate();
        // A mesh without indices is valid but has nothing to draw, so it is refused without an
        // error.
        check.Ok = problem.empty() && !mesh.Indices.empty();
        if (!problem.empty()) Log::Error("Render: mesh ", mesh.Id(), " is not drawn: ", problem);
    }
    return check.Ok;
}

// What a material asks of any draw it is used for.
PlannedDraw FramePlanner::FromMaterial(const Material& material, DrawPass pass) {
    PlannedDraw d;
    d.Pass = pass;
    // Kinds other than Lit and Shape, Line among them, are drawn as Unlit; what sets a line apart
    // here is its texture and blending.
    d.Shader = material.Shader == ShaderKind::Lit || material.Shader == ShaderKind::Shape
                   ? material.Shader
                   : ShaderKind::Unlit;
    d.Blend = material.Blend;
    // A blended surface that wrote depth would hide whatever is drawn behind it later.
    d.DepthWrite = material.Blend == BlendMode::Opaque;
    d.CullBackFaces = !material.DoubleSided;
    d.Texture = material.MainTexture.get();
    d.Color = material.Color;
    // Custom shaders read the material's named values when drawn.
    if (!material.CustomShader.empty()) d.Material = &material;
    return d;
}

PlannedDraw FramePlanner::MeshDraw(const Mesh& mesh, const Material& material, DrawPass pass,
                                   uint32_t firstInstance, uint32_t count) {
    PlannedDraw d = FromMaterial(material, pass);
    d.Source = DrawSource::Mesh;
    d.Mesh = &mesh;
    d.FirstInstance = firstInstance;
    d.InstanceCount = count;
    d.IndexCount = static_cast<uint32_t>(mesh.Indices.size());
    return d;
}

// Leaves the instance range at its default, first 0 and count 1, which is the identity copy
// Build() puts in first.
PlannedDraw FramePlanner::StreamDraw(const Material& material, DrawPass pass, uint32_t firstIndex,
                                     uint32_t count) {
    PlannedDraw d = FromMaterial(material, pass);
    d.Source = DrawSource::Stream;
    d.FirstIndex = firstIndex;
    d.IndexCount = count;
    return d;
}

// The order of steps matters: the four steps that queue draws must finish before either queue is
// sorted, and ground and see-through draws blend over the opaque scene already there.
void FramePlanner::Build(const RenderFrame& frame, FramePlan& plan) {
    plan.Clear();
    _opaque.clear();
    _pending.clear();
    ++_frame;
    // The identity copy that stream geometry is drawn with.
    plan.Instances.push_back(InstanceData{});

    PlanItems(frame, plan);
    PlanInstanced(frame, plan);
    PlanParticles(frame, plan);
    PlanLines(frame, plan);
    // Near to far, so that the depth test spares shading what is hidden.
    std::stable_sort(_opaque.begin(), _opaque.end(),
                     [](const Pending& a, const Pending& b) { return a.Depth < b.Depth; });
    for (const Pending& p : _opaque) plan.Draws.push_back(p.Draw);
    PlanGround(frame, plan);
    PlanTransparent(plan);
    _overlay.Build(frame.Overlay, frame.ViewCamera, plan);

    // Drops checks of meshes long unused, so the table does not grow as meshes come and go. The
    // sweep runs on each 600th frame: a mesh last seen at frame 100 survives the one at 600, being
    // 500 frames old, and goes at 1200.
    if (_frame % kForgetAfterFrames == 0) {
        std::erase_if(_checked, [&](const auto& entry) {
            return _frame - entry.second.LastFrame > kForgetAfterFrames;
        });
    }
}

void FramePlanner::PlanItems(const RenderFrame& frame, FramePlan& plan) {
    const Camera& camera = frame.ViewCamera;
    const Frustum frustum(camera.ViewProjection());
    // A member, so the list's memory is reused from frame to frame.
    std::vector<Keyed>& opaque = _keyed;
    opaque.clear();
    for (const DrawItem& item : frame.Items) {
        // The layer test comes first because it is cheapest, and it spares hidden items the mesh
        // check. An item is counted once, as culled or as skipped.
        if (!camera.SeesLayer(item.Layer)) {
            ++plan.Culled;
            continue;
        }
        if (!item.Mesh || !Drawable(*item.Mesh)) {
            ++plan.Skipped;
            continue;
        }
        if (!frustum.Touches(item.Mesh->GetBounds().Transformed(item.Model))) {
            ++plan.Culled;
            continue;
        }
        const Material* material = item.Material ? item.Material : &_lit;
        if (material->IsTransparent()) {
            // See-through items are queued one by one, since each needs its own place in the depth
            // order. PlanTransparent() joins them again where that order allows.
            const uint32_t first = static_cast<uint32_t>(plan.Instances.size());
            plan.Instances.push_back({item.Model, item.Tint});
            // By the mesh's centre: merged scenery sits at the origin's matrix.
            const glm::vec3 centre(item.Model * glm::vec4(item.Mesh->GetBounds().Center(), 1.0f));
            _pending.push_back({DepthOf(camera, centre),
                                MeshDraw(*item.Mesh, *material, DrawPass::Transparent, first, 1)});
            continue;
        }
        opaque.push_back({material, item.Mesh->Id(), &item});
    }
    // Brings items with the same material and mesh together, with materials of one shader side by
    // side. Comparing addresses gives no meaningful order, but it is enough to group equals.
    std::sort(opaque.begin(), opaque.end(), [](const Keyed& a, const Keyed& b) {
        if (a.material->Shader != b.material->Shader)
            return a.material->Shader < b.material->Shader;
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    // Each run of equal material and mesh becomes one instanced call. Items sorted as (A, 1), (A,
    // 1), (A, 2) give two calls, with 2 instances and 1 instance.
    for (size_t i = 0; i < opaque.size();) {
        size_t j = i;
        const uint32_t first = static_cast<uint32_t>(plan.Instances.size());
        float nearest = 1e30f;
        while (j < opaque.size() && opaque[j].material == opaque[i].material &&
               opaque[j].mesh == opaque[i].mesh) {
            const DrawItem& item = *opaque[j].item;
            plan.Instances.push_back({item.Model, item.Tint});
            // The batch takes the depth of its nearest copy, measured at the mesh centre, as its
            // key in the near-to-far order.
            nearest = std::min(
                nearest,
                DepthOf(camera,
                        glm::vec3(item.Model * glm::vec4(item.Mesh->GetBounds().Center(), 1.0f))));
            ++j;
        }
        _opaque.push_back(
            {nearest, MeshDraw(*opaque[i].item->Mesh, *opaque[i].material, DrawPass::Opaque, first,
                               static_cast<uint32_t>(j - i))});
        i = j;
    }
}

void FramePlanner::PlanInstanced(const RenderFrame& frame, FramePlan& plan) {
    const Camera& camera = frame.ViewCamera;
    const Frustum frustum(camera.ViewProjection());
    for (const InstancedDraw& draw : frame.Instanced) {
        if (!camera.SeesLayer(draw.Layer)) {
            ++plan.Culled;
            continue;
        }
        if (!draw.Mesh || !Drawable(*draw.Mesh)) {
            ++plan.Skipped;
            continue;
        }
        if (draw.Matrices.empty()) continue;
        const Material& material = draw.Material ? *draw.Material : _lit;
        // Colours count only when there is exactly one per matrix; with any other number the
        // copies are drawn white.
        const bool colored = draw.Colors.size() == draw.Matrices.size();
        const uint32_t first = static_cast<uint32_t>(plan.Instances.size());
        // Copies out of view are left out: a stack behind the camera costs nothing.
        const Bounds& bounds = draw.Mesh->GetBounds();
        const glm::vec3 localCenter = bounds.Center();
        // Half the box's diagonal: the sphere round the local box, which stays valid however a
        // copy is turned.
        const float localRadius = glm::length(bounds.Size()) * 0.5f;
        glm::vec3 center(0.0f);
        for (size_t i = 0; i < draw.Matrices.size(); ++i) {
            const glm::mat4& m = draw.Matrices[i];
            const glm::vec3 c(m * glm::vec4(localCenter, 1.0f));
            // The longest matrix column is the largest stretch along an axis. A scale of (1, 3, 2)
            // makes the radius three times as large, so the sphere still covers the copy.
            const float scale =
                std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                          glm::length(glm::vec3(m[2]))});
            if (!frustum.Touches(c, localRadius * scale)) {
                ++plan.Culled;
                continue;
            }
            plan.Instances.push_back({m, colored ? draw.Colors[i] : Color::White});
            center += c;
        }
        const uint32_t count = static_cast<uint32_t>(plan.Instances.size()) - first;
        // With no copy in view there is nothing to draw, and the average below would divide by
        // zero.
        if (!count) continue;
        // The whole group has one depth, that of the average centre of the copies kept.
        // See-through copies within it keep the order of the caller's list.
        const float depth = DepthOf(camera, center / static_cast<float>(count));
        if (material.IsTransparent()) {
            _pending.push_back(
                {depth, MeshDraw(*draw.Mesh, material, DrawPass::Transparent, first, count)});
        } else {
            _opaque.push_back(
                {depth, MeshDraw(*draw.Mesh, material, DrawPass::Opaque, first, count)});
        }
    }
}

void FramePlanner::PlanParticles(const RenderFrame& frame, FramePlan& plan) {
    const Camera& camera = frame.ViewCamera;
    // Turns a billboard the way the camera is turned, so that its quad stays parallel to the
    // screen.
    const glm::mat4 facing = glm::mat4_cast(camera.Rotation);
    for (const ParticleDraw& draw : frame.Particles) {
        if (!camera.SeesLayer(draw.Layer)) {
            ++plan.Culled;
            continue;
        }
        // Also keeps the average centre below from dividing by zero.
        if (draw.Particles.empty()) continue;
        const Mesh* mesh = draw.Mesh ? draw.Mesh : &_billboard;
        if (!Drawable(*mesh)) {
            ++plan.Skipped;
            continue;
        }
        const uint32_t first = static_cast<uint32_t>(plan.Instances.size());
        glm::vec3 center(0.0f);
        for (const Particle& p : draw.Particles) {
            glm::mat4 m = glm::translate(glm::mat4(1.0f), p.Position);
            if (draw.Mesh) {
                m *= glm::mat4_cast(p.Rotation);
            } else {
                // About the view axis; with the screen's right at local -x this turns clockwise.
                m = m * facing * glm::rotate(glm::mat4(1.0f), p.Angle, glm::vec3(0.0f, 0.0f, 1.0f));
            }
            // Scale is multiplied in last and so acts on the vertices first, before the turn and
            // the move; the size therefore does not stretch the particle's position.
            plan.Instances.push_back({glm::scale(m, glm::vec3(p.Size)), p.Color});
            center += p.Position;
        }
        const Material& material = draw.Material ? *draw.Material : _particle;
        const uint32_t count = static_cast<uint32_t>(draw.Particles.size());
        // The system is one call placed at its average position. Its particles are not culled one
        // by one, nor sorted among themselves.
        PlannedDraw d = MeshDraw(
            *mesh, material, material.IsTransparent() ? DrawPass::Transparent : DrawPass::Opaque,
            first, count);
        (material.IsTransparent() ? _pending : _opaque)
            .push_back({DepthOf(camera, center / static_cast<float>(count)), d});
    }
}

void FramePlanner::PlanGround(const RenderFrame& frame, FramePlan& plan) {
    const Camera& camera = frame.ViewCamera;
    // Shadows append to one index list, and the range from here to its end becomes a single call.
    // Shapes do the same after them and so are drawn over the shadows.
    uint32_t first = static_cast<uint32_t>(plan.StreamIndices.size());
    for (const BlobShadow& shadow : frame.Shadows) {
        if (!camera.SeesLayer(shadow.Layer)) {
            ++plan.Culled;
            continue;
        }
        StreamGeometry::AppendShadow(shadow, frame.ShadowColor, plan);
    }
    // With no shadows, or none that added indices, no call is made.
    if (uint32_t count = static_cast<uint32_t>(plan.StreamIndices.size()) - first) {
        PlannedDraw d = StreamDraw(_shadow, DrawPass::Ground, first, count);
        d.DepthWrite = false;
        plan.Draws.push_back(d);
    }
    first = static_cast<uint32_t>(plan.StreamIndices.size());
    for (const ShapeDraw& shape : frame.Shapes) {
        if (!camera.SeesLayer(shape.Layer)) {
            ++plan.Culled;
            continue;
        }
        StreamGeometry::AppendShape(shape, plan);
    }
    if (uint32_t count = static_cast<uint32_t>(plan.StreamIndices.size()) - first) {
        plan.Draws.push_back(StreamDraw(_shape, DrawPass::Ground, first, count));
    }
}

void FramePlanner::PlanLines(const RenderFrame& frame, FramePlan& plan) {
    const Camera& camera = frame.ViewCamera;
    // One call per line material: gather the lines of each in turn.
    std::vector<const Material*> materials;
    // Lists each material once, in order of first use. Lines without one share _line.
    for (const LineDraw& line : frame.Lines) {
        const Material* m = line.Material ? line.Material : &_line;
        if (std::find(materials.begin(), materials.end(), m) == materials.end())
            materials.push_back(m);
    }
    for (const Material* material : materials) {
        const uint32_t first = static_cast<uint32_t>(plan.StreamIndices.size());
        glm::vec3 center(0.0f);
        float points = 0.0f;
        for (const LineDraw& line : frame.Lines) {
            // The outer loop visits each material once, so a line is handled, and counted if
            // culled, in just one round.
            if ((line.Material ? line.Material : &_line) != material) continue;
            if (!camera.SeesLayer(line.Layer)) {
                ++plan.Culled;
                continue;
            }
            StreamGeometry::AppendRibbon(line, camera, plan);
            for (const glm::vec3& p : line.Points) center += p;
            points += static_cast<float>(line.Points.size());
        }
        const uint32_t count = static_cast<uint32_t>(plan.StreamIndices.size()) - first;
        // Happens when the material's lines are on hidden layers or gave no geometry; points may
        // then be zero, so the division below must not be reached.
        if (!count) continue;
        PlannedDraw d = StreamDraw(
            *material, material->IsTransparent() ? DrawPass::Transparent : DrawPass::Opaque, first,
            count);
        // A ribbon is seen from either side, whatever its material says about back faces.
        d.CullBackFaces = false;
        (material->IsTransparent() ? _pending : _opaque)
            .push_back({DepthOf(camera, center / points), d});
    }
}

void FramePlanner::PlanTransparent(FramePlan& plan) {
    // Far to near, so that nearer surfaces blend over those behind them. Equal depths keep the
    // order of queueing: items, instanced meshes, particles, lines.
    std::stable_sort(_pending.begin(), _pending.end(),
                     [](const Pending& a, const Pending& b) { return a.Depth > b.Depth; });
    for (const Pending& p : _pending) {
        PlannedDraw d = p.Draw;
        // Stream geometry is drawn from its own index range and needs no instances copied.
        if (d.Source != DrawSource::Mesh) {
            plan.Draws.push_back(d);
            continue;
        }
        // Copies go out again in drawing order, so neighbours that share
        // everything else become one call.
        const uint32_t first = static_cast<uint32_t>(plan.Instances.size());
        // The first copies stay where they were, as earlier ranges count on fixed positions. The
        // element is read by index each time because push_back may move the whole list.
        for (uint32_t i = 0; i < d.InstanceCount; ++i)
            plan.Instances.push_back(plan.Instances[d.FirstInstance + i]);
        d.FirstInstance = first;
        if (!plan.Draws.empty()) {
            PlannedDraw& last = plan.Draws.back();
            // Joins only with the call just before, so the depth order is kept. If that one starts
            // at 40 with 3 instances and this one was copied to 43, it becomes one call of 4. The
            // pass check keeps see-through copies out of an opaque call.
            if (last.Pass == DrawPass::Transparent && SameBatch(last, d) &&
                last.FirstInstance + last.InstanceCount == first) {
                last.InstanceCount += d.InstanceCount;
                continue;
            }
        }
        plan.Draws.push_back(d);
    }
}

}  // namespace engine
