/*
 * Fills a Material from a JSON object, one member at a time, and turns bad input into a DataError
 * that names the member at fault. Simple values go through the field registry's ReadValue, while
 * enum names are matched against a list given at the call. The shared_ptr overload builds a new
 * material with the plain one.
 */
#include "engine/render/MaterialJson.h"

#include "engine/data/FieldRegistry.h"
#include "engine/render/ShaderLibrary.h"

#include <string>

namespace engine {
namespace {
// Catches the reader's error and throws it again with the member name in front, so the message
// shows which value was bad.
template <class T>
void Read(const nlohmann::json& value, const std::string& member, T& out) {
    LoadContext unused;
    try {
        ReadValue(value, out, unused);
    } catch (const DataError& e) {
        throw DataError(member + ": " + e.what());
    }
}

// Matching is exact and case-sensitive. A non-string value ends in the same error as an unknown
// name, for example "Blend: expected one of Opaque, Alpha, Additive".
template <class E>
E Choose(const nlohmann::json& value, const std::string& member,
         std::initializer_list<std::pair<const char*, E>> choices) {
    if (value.is_string()) {
        for (const auto& [name, e] : choices) {
            if (value.get<std::string>() == name) return e;
        }
    }
    std::string expected;
    for (const auto& [name, e] : choices)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    throw DataError(member + ": expected one of " + expected);
}
}  // namespace

// Members absent from the JSON keep what `out` already holds. An error part way through leaves the
// members read before it changed.
void ReadFromJson(const nlohmann::json& j, Material& out) {
    if (!j.is_object()) throw DataError("expected a material object");
    for (const auto& [member, value] : j.items()) {
        if (member == "Shader") {
            out.Shader =
                Choose(value, member,
                       {std::pair{"Lit", ShaderKind::Lit}, std::pair{"Unlit", ShaderKind::Unlit}});
        } else if (member == "CustomShader") {
            Read(value, member, out.CustomShader);
            // Checked here too so that a bad name is reported where it is written.
            if (!out.CustomShader.empty() && !ShaderLibrary::IsValidName(out.CustomShader)) {
                throw DataError(member + ": \"" + out.CustomShader +
                                "\" is not a shader name (letters, digits, _ and - only)");
            }
        } else if (member == "Color") {
            Read(value, member, out.Color);
        } else if (member == "Blend") {
            out.Blend = Choose(
                value, member,
                {std::pair{"Opaque", BlendMode::Opaque}, std::pair{"Alpha", BlendMode::Alpha},
                 std::pair{"Additive", BlendMode::Additive}});
        } else if (member == "DoubleSided") {
            Read(value, member, out.DoubleSided);
        } else if (member == "Floats" || member == "Vectors") {
            if (!value.is_object())
                throw DataError(member + ": expected an object of named values");
            for (const auto& [name, v] : value.items()) {
                if (member == "Floats") {
                    float f = 0.0f;
                    // The error prefix includes the inner name, as in "Floats._Strength".
                    Read(v, member + "." + name, f);
                    out.SetFloat(name, f);
                } else {
                    glm::vec4 vector(0.0f);
                    Read(v, member + "." + name, vector);
                    // A vector named "_Color" lands in the main colour. The JSON object iterates
                    // in key order, so it overrides a "Color" member, which is read earlier.
                    out.SetVector(name, vector);
                }
            }
        } else {
            throw DataError("unknown material member \"" + member + "\"");
        }
    }
}

void ReadFromJson(const nlohmann::json& j, std::shared_ptr<Material>& out) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    // Reading into a new material leaves `out` untouched if this throws, and other holders of the
    // old material never see it change.
    auto material = std::make_shared<Material>();
    ReadFromJson(j, *material);
    out = std::move(material);
}

}  // namespace engine
