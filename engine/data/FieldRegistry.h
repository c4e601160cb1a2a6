#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// Thrown while reading a data file; the reader adds the file and object path.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A reference to a template file by name (assets/Templates/NAME.json).
struct TemplateRef {
    std::string path;
    bool empty() const { return path.empty(); }
};

// State of one file being read: ids of its objects and the references that
// are resolved once every object of the file exists.
struct LoadContext {
    std::string file;
    std::unordered_map<std::string, Object*> ids;
    std::vector<std::function<void()>> fixups;
    Object* ResolveId(const std::string& id) const;
};

// Reading a field value from JSON. Game types add their own with an overload
// of ReadFromJson(const nlohmann::json&, T&) found by argument lookup; enums
// read a number or, through TryParse(std::string_view, E&), a member name.
void ReadValue(const nlohmann::json& j, bool& out, LoadContext&);
void ReadValue(const nlohmann::json& j, int& out, LoadContext&);
void ReadValue(const nlohmann::json& j, int64_t& out, LoadContext&);
void ReadValue(const nlohmann::json& j, float& out, LoadContext&);
void ReadValue(const nlohmann::json& j, double& out, LoadContext&);
void ReadValue(const nlohmann::json& j, std::string& out, LoadContext&);
void ReadValue(const nlohmann::json& j, glm::vec2& out, LoadContext&);
void ReadValue(const nlohmann::json& j, glm::vec3& out, LoadContext&);
void ReadValue(const nlohmann::json& j, glm::vec4& out,
               LoadContext&);  // also colours: [r,g,b(,a)] or "#rrggbb(aa)"
void ReadValue(const nlohmann::json& j, glm::quat& out, LoadContext&);  // Euler degrees
void ReadValue(const nlohmann::json& j, TemplateRef& out, LoadContext&);

template <class T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx);
template <class T>
void ReadValue(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx);

template <class E>
requires std::is_enum_v<E>
void ReadValue(const nlohmann::json& j, E& out, LoadContext&) {
    if (j.is_number_integer()) {
        out = static_cast<E>(j.get<int64_t>());
    } else if (j.is_string()) {
        if (!TryParse(j.get<std::string>(), out))
            throw DataError("unknown value \"" + j.get<std::string>() + "\"");
    } else {
        throw DataError("expected an enumeration name or number");
    }
}

template <class T>
requires requires(const nlohmann::json& j, T& t) {
    ReadFromJson(j, t);
}
void ReadValue(const nlohmann::json& j, T& out, LoadContext&) {
    ReadFromJson(j, out);
}

template <class T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) throw DataError("expected a list");
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            ReadValue(j[i], out[i], ctx);
        } catch (const DataError& e) {
            throw DataError("[" + std::to_string(i) + "]: " + e.what());
        }
    }
}

// "#id" names an object of the same file; a component reference takes the
// first component of that type on it. null leaves the handle empty.
template <class T>
void ReadValue(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.Reset();
        return;
    }
    if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>()[0] != '#') {
        throw DataError("expected a reference \"#id\"");
    }
    std::string id = j.get<std::string>().substr(1);
    Ref<T>* target = &out;
    LoadContext* c = &ctx;
    // The vector that holds `out` is sized before any fixup runs, so the
    // address stays valid until the file is finished.
    ctx.fixups.push_back([target, id, c]() {
        Object* obj = c->ResolveId(id);
        if (!obj) throw DataError("no object with id \"" + id + "\"");
        if constexpr (std::is_same_v<T, Object>) {
            *target = obj->ref();
        } else {
            T* comp = obj->GetComponent<T>();
            if (!comp)
                throw DataError("object \"" + id + "\" has no component of the referenced type");
            *target = Ref<T>::From(comp);
        }
    });
}

// The fields one component type accepts from files.
class FieldSet {
public:
    using Setter = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;

    template <class C, class M>
    FieldSet& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<Component, C>);
        _setters[name] = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            ReadValue(j, static_cast<C&>(c).*member, ctx);
        };
        return *this;
    }
    // An engine enumeration written by name in files: one of `choices`.
    template <class C, class E>
    FieldSet& Choice(const std::string& name, E C::*member,
                     std::vector<std::pair<std::string, E>> choices) {
        static_assert(std::is_base_of_v<Component, C>);
        _setters[name] = [member, choices](Component& c, const nlohmann::json& j, LoadContext&) {
            if (j.is_string()) {
                for (auto& [text, value] : choices) {
                    if (j.get<std::string>() == text) {
                        static_cast<C&>(c).*member = value;
                        return;
                    }
                }
            }
            std::string expected;
            for (size_t i = 0; i < choices.size(); ++i) {
                expected += (i == 0                    ? ""
                             : i + 1 == choices.size() ? " or "
                                                       : ", ") +
                            choices[i].first;
            }
            throw DataError("expected " + expected);
        };
        return *this;
    }
    FieldSet& Custom(const std::string& name, Setter setter) {
        _setters[name] = std::move(setter);
        return *this;
    }
    const Setter* Find(const std::string& name) const {
        auto it = _setters.find(name);
        return it == _setters.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Setter> _setters;
};

struct ComponentType {
    std::string name;
    std::function<std::shared_ptr<Component>()> create;
    FieldSet fields;
};

// Component types by the name files use for them.
class FieldRegistry {
public:
    static FieldRegistry& Get();
    void Register(ComponentType type);
    // Registers T under `name`; registering a name again replaces it.
    template <class T>
    void Add(const char* name) {
        ComponentType t;
        t.name = name;
        t.create = [] { return std::make_shared<T>(); };
        T::DescribeFields(t.fields);
        Register(std::move(t));
    }
    const ComponentType* Find(const std::string& name) const;
    // Applies the fields of a JSON object (except "type" and "enabled").
    static void Apply(const ComponentType& type, Component& c, const nlohmann::json& fields,
                      LoadContext& ctx);

private:
    std::unordered_map<std::string, ComponentType> _types;
};

}  // namespace engine
