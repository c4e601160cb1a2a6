/*
 * Builds live objects from the JSON of scene files. BuildScene loads the file and calls ReadObject
 * for each root, which creates the object or instantiates a template, applies transform,
 * components and overrides, then recurses into the children. References between objects are only
 * queued in the LoadContext during this pass and are set by ResolveFixups once all ids are known,
 * so an object may refer to one that comes later in the file. Errors travel up as DataError,
 * gaining the object path on the way, and BuildScene turns them into a false result with a text.
 */
#include "engine/data/ObjectReader.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ContentName.h"
#include "engine/data/Resources.h"
#include "engine/data/Templates.h"

namespace engine {

using nlohmann::json;

namespace {

// Absent members leave the transform as it is, so a template instance keeps the template's values
// for them.
void ReadTransform(const json& j, Object& obj, LoadContext& ctx) {
    Transform& t = obj.transform();
    if (j.contains("position")) {
        glm::vec3 p;
        ReadValue(j["position"], p, ctx);
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        glm::quat q;
        ReadValue(j["rotation"], q, ctx);
        t.SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        const json& s = j["scale"];
        // A single number scales all axes alike: 2 becomes (2, 2, 2).
        if (s.is_number()) {
            t.SetLocalScale(glm::vec3(s.get<float>()));
        } else {
            glm::vec3 v;
            ReadValue(s, v, ctx);
            t.SetLocalScale(v);
        }
    }
}

void ReadComponent(const json& cj, Object& obj, LoadContext& ctx, bool reuseExisting) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        throw DataError("component without a \"type\"");
    }
    std::string typeName = cj["type"].get<std::string>();
    const ComponentType* type = FieldRegistry::Get().Find(typeName);
    if (!type) throw DataError("unknown component type \"" + typeName + "\"");
    Component* target = nullptr;
    if (reuseExisting) {
        // An override changes the first component of that type the template has.
        std::shared_ptr<Component> probe = type->create();
        for (auto& c : obj.components()) {
            // The probe exists only to give the concrete type. The match is exact, so a component
            // of a derived class is not taken.
            if (typeid(*c) == typeid(*probe)) {
                target = c.get();
                break;
            }
        }
        if (!target) throw DataError("no component \"" + typeName + "\" to override");
    } else {
        target = obj.AddComponent(type->create(), false);
    }
    if (cj.contains("enabled")) {
        bool e = true;
        ReadValue(cj["enabled"], e, ctx);
        target->SetEnabled(e);
    }
    FieldRegistry::Apply(*type, *target, cj, ctx);
}

}  // namespace

Object* ObjectReader::ReadObject(const json& j, Transform* parent, Scene* scene, LoadContext& ctx,
                                 const std::string& parentPath) {
    if (!j.is_object()) throw DataError(parentPath + ": expected an object");
    std::string name = j.value("name", std::string("Object"));
    if (j.contains("name") && !j["name"].is_string())
        throw DataError(parentPath + ": name: expected a text");
    // Names the object in errors, for example "Yard/Bench" for Bench under the root Yard.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    World& world = World::Current();
    Object* obj = nullptr;
    try {
        if (j.contains("template")) {
            TemplateRef ref;
            ReadValue(j["template"], ref, ctx);
            std::string error;
            obj = Templates::Build(ref.path, parent, scene, error);
            if (!obj) throw DataError(error);
            // Without a name in the file, the instance keeps the one it was built with.
            if (j.contains("name")) obj->SetName(name);
        } else {
            obj = world.CreateObject(name, parent, scene);
        }
        if (j.contains("id")) {
            if (!j["id"].is_string()) throw DataError("id: expected a text");
            // If an id is repeated, references get the object read last.
            ctx.ids[j["id"].get<std::string>()] = obj;
        }
        if (j.contains("layer")) {
            int layer = 0;
            ReadValue(j["layer"], layer, ctx);
            // Runs before "children" is read, so it covers what a template brought along but not
            // the children listed in this file.
            obj->SetLayerRecursively(layer);
        }
        ReadTransform(j, *obj, ctx);
        if (j.contains("components")) {
            if (!j["components"].is_array()) throw DataError("components: expected a list");
            for (auto& cj : j["components"]) ReadComponent(cj, *obj, ctx, false);
        }
        // Comes after "components", so an override can also change a component added just above.
        // An empty path means the object itself.
        if (j.contains("overrides")) {
            if (!j["overrides"].is_array()) throw DataError("overrides: expected a list");
            for (auto& oj : j["overrides"]) {
                std::string sub = oj.value("path", std::string());
                Transform* t = sub.empty() ? &obj->transform() : obj->transform().Find(sub);
                if (!t) throw DataError("overrides: no child \"" + sub + "\"");
                ReadComponent(oj, t->object(), ctx, true);
            }
        }
        if (j.contains("active")) {
            bool active = true;
            ReadValue(j["active"], active, ctx);
            obj->SetActive(active);
        }
    } catch (const DataError& e) {
        // Still null when the creation itself failed, and then there is nothing to destroy.
        if (obj) Object::Destroy(obj);
        throw DataError(path + ": " + e.what());
    }
    // Kept outside the try block above because a child's error already carries the full path;
    // passing through that handler would add this object's path a second time. The object is
    // destroyed here before the error goes on up.
    if (j.contains("children")) {
        try {
            if (!j["children"].is_array()) throw DataError(path + ": children: expected a list");
            for (auto& cj : j["children"]) ReadObject(cj, &obj->transform(), nullptr, ctx, path);
        } catch (const DataError&) {
            Object::Destroy(obj);
            throw;
        }
    }
    return obj;
}

void ObjectReader::ResolveFixups(LoadContext& ctx) {
    // Moving the list out first means that a second call does not run the same references again.
    // The first reference that cannot be resolved throws and the rest are not run.
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& f : fixups) f();
}

bool ObjectReader::BuildScene(const std::string& name, Scene& scene, std::string& error) {
    auto file = ResolveContentName(Resources::Root() / "Scenes", name, ".json", error);
    if (!file) {
        error = "scene " + error;
        return false;
    }
    json j;
    if (!Resources::ReadJson(*file, j, error)) return false;
    // The queued references hold a pointer to this context and to fields of the new objects, so
    // both must live until ResolveFixups has run.
    LoadContext ctx;
    ctx.file = Resources::Display(*file);
    try {
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            throw DataError("objects: expected a list of objects");
        }
        // Roots read before a failure are not removed from the scene here.
        for (auto& oj : j["objects"]) ReadObject(oj, nullptr, &scene, ctx, "");
        ResolveFixups(ctx);
    } catch (const std::exception& e) {
        error = ctx.file + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace engine
