/*
 * Turns JSON values into typed fields and keeps the table of component types that data files can
 * name. FieldRegistry::Apply walks the members of a component's JSON object, finds the setter
 * registered for each and runs it; setters made by FieldSet::Field end in a ReadValue overload.
 * The overloads report a wrong JSON type by throwing DataError with a bare message, and Apply puts
 * the component and field names in front. A type must be registered before a file that uses it is
 * read.
 */
#include "engine/data/FieldRegistry.h"

#include "engine/data/ContentName.h"

#include <cstdio>

namespace engine {

using nlohmann::json;

// Null means that no object read so far has this id, so the answer is final only once the whole
// file has been read.
Object* LoadContext::ResolveId(const std::string& id) const {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
}

void ReadValue(const json& j, bool& out, LoadContext&) {
    if (!j.is_boolean()) throw DataError("expected true or false");
    out = j.get<bool>();
}

void ReadValue(const json& j, int& out, LoadContext&) {
    // A number written with a fraction, even 3.0, is held as a float and refused here, so nothing
    // is rounded silently.
    if (!j.is_number_integer()) throw DataError("expected an integer");
    out = j.get<int>();
}

void ReadValue(const json& j, int64_t& out, LoadContext&) {
    if (!j.is_number_integer()) throw DataError("expected an integer");
    out = j.get<int64_t>();
}

void ReadValue(const json& j, float& out, LoadContext&) {
    if (!j.is_number()) throw DataError("expected a number");
    out = j.get<float>();
}

void ReadValue(const json& j, double& out, LoadContext&) {
    if (!j.is_number()) throw DataError("expected a number");
    out = j.get<double>();
}

void ReadValue(const json& j, std::string& out, LoadContext&) {
    if (!j.is_string()) throw DataError("expected a text");
    out = j.get<std::string>();
}

namespace {
// Accepts minCount to N numbers. A shorter list leaves the remaining floats as they were, so the
// caller must set them first.
template <int N>
void ReadFloats(const json& j, float* out, int minCount) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N) {
        throw DataError("expected a list of " + std::to_string(minCount == N ? N : minCount) +
                        " numbers");
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw DataError("expected numbers");
        out[i] = j[i].get<float>();
    }
}
}  // namespace

void ReadValue(const json& j, glm::vec2& out, LoadContext&) {
    ReadFloats<2>(j, &out.x, 2);
}
void ReadValue(const json& j, glm::vec3& out, LoadContext&) {
    ReadFloats<3>(j, &out.x, 3);
}

void ReadValue(const json& j, glm::vec4& out, LoadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // Length 7 leaves alpha at 255, length 9 supplies it. "#ff8000" scans as 255, 128, 0 and
        // becomes about (1, 0.5, 0, 1).
        bool ok = s.size() == 7 || s.size() == 9;
        ok = ok && s[0] == '#';
        ok = ok &&
             (s.size() == 7 ? std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3
                            : std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) throw DataError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        out = glm::vec4(r, g, b, a) / 255.0f;
        return;
    }
    // Set before the read, so a list of three numbers ends with w = 1 and a fourth number
    // overwrites it.
    out.w = 1.0f;
    ReadFloats<4>(j, &out.x, 3);
}

void ReadValue(const json& j, glm::quat& out, LoadContext& ctx) {
    glm::vec3 e;
    ReadValue(j, e, ctx);
    out = EulerDegreesToQuat(e);
}

void ReadValue(const json& j, TemplateRef& out, LoadContext&) {
    if (!j.is_string()) throw DataError("expected a template name");
    const std::string& name = j.get_ref<const std::string&>();
    // Empty means "none"; anything else must stay inside the templates folder.
    if (!name.empty() && !IsSafeContentName(name))
        throw DataError("template \"" + name +
                        "\" is not a relative name inside the assets folder");
    out.path = name;
}

FieldRegistry& FieldRegistry::Get() {
    static FieldRegistry registry;
    return registry;
}

void FieldRegistry::Register(ComponentType type) {
    std::string name = type.name;
    _types[name] = std::move(type);
}

const ComponentType* FieldRegistry::Find(const std::string& name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

void FieldRegistry::Apply(const ComponentType& type, Component& c, const json& fields,
                          LoadContext& ctx) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        // These members are handled by the code that reads the component; "path" selects the child
        // in an override.
        if (key == "type" || key == "enabled" || key == "path") continue;
        const FieldSet::Setter* setter = type.fields.Find(key);
        if (!setter) throw DataError(type.name + "." + key + ": unknown field");
        try {
            (*setter)(c, it.value(), ctx);
        } catch (const DataError& e) {
            throw DataError(type.name + "." + key + ": " + e.what());
        } catch (const std::exception& e) {
            // Other exceptions, such as those of the JSON library, become DataError too, because
            // ObjectReader::ReadObject catches only that type when it destroys a half-built
            // object.
            throw DataError(type.name + "." + key + ": " + e.what());
        }
    }
}

}  // namespace engine
