/*
 * Walks a parsed JSON document through light position objects, each holding a pointer to a value
 * and the path that led there. Member and At make new positions that share one State with the
 * root, so a failure recorded anywhere shows in Ok() of them all. The Read overloads check kind
 * and range and write the target only on success. Member also notes each path it is asked for, and
 * FailOnUnreadMembers compares the document with those notes, so it has to run after all other
 * reads.
 */
#include "engine/data/JsonRead.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

const char* KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        // Reached by the discarded value that stands for a missing member.
        default:
            return "nothing";
    }
}

}  // namespace

JsonRead::JsonRead(const nlohmann::json& document, std::string file)
    : JsonRead(std::make_shared<State>(), &document, "") {
    _state->File = std::move(file);
}

JsonRead::JsonRead(std::shared_ptr<State> state, const nlohmann::json* value, std::string path)
    : _state(std::move(state)), _value(value), _path(std::move(path)) {}

// A discarded value differs from a JSON null, which is present and fails a typed read as "found
// null". Being static, it outlives each position that points to it.
const nlohmann::json& JsonRead::MissingValue() {
    static const nlohmann::json missing(nlohmann::json::value_t::discarded);
    return missing;
}

void JsonRead::Fail(std::string_view message) const {
    // Later failures are often consequences of the first, so only that one is kept. A full text
    // reads "Configs/MapsConfig.json: Maps[1].Name: expected a string, found null".
    if (!_state->Error.empty()) return;
    _state->Error = _state->File + ": ";
    if (!_path.empty()) _state->Error += _path + ": ";
    _state->Error += message;
}

void JsonRead::FailAt(std::string_view member, std::string_view message) const {
    // The temporary position only supplies the longer path; the error lands in the shared state.
    JsonRead(_state, &MissingValue(), MemberPath(member)).Fail(message);
}

std::string JsonRead::MemberPath(std::string_view member) const {
    if (_path.empty()) return std::string(member);
    return _path + "." + std::string(member);
}

bool JsonRead::Expect(bool condition, const char* expected) const {
    if (!condition) Fail(std::string("expected ") + expected + ", found " + KindOf(*_value));
    return condition;
}

// Does not mark the member as visited, so one that is only tested here still counts as unread in
// FailOnUnreadMembers.
bool JsonRead::Has(std::string_view member) const {
    return _value->is_object() && _value->contains(std::string(member));
}

JsonRead JsonRead::Member(std::string_view member) const {
    std::string path = MemberPath(member);
    // The missing test comes first, so chained lookups below an absent member stay silent, while a
    // present value that is not an object is a failure.
    if (IsMissing() || !Expect(_value->is_object(), "an object")) {
        return JsonRead(_state, &MissingValue(), std::move(path));
    }
    // Noted whether or not the member exists; what matters is that a reader knows the name.
    _state->Visited.insert(path);
    auto found = _value->find(std::string(member));
    if (found == _value->end()) return JsonRead(_state, &MissingValue(), std::move(path));
    return JsonRead(_state, &*found, std::move(path));
}

JsonRead JsonRead::At(size_t index) const {
    std::string path = _path + "[" + std::to_string(index) + "]";
    // Unlike Member, a wrong kind or index records no failure here.
    if (!_value->is_array() || index >= _value->size()) {
        return JsonRead(_state, &MissingValue(), std::move(path));
    }
    return JsonRead(_state, &(*_value)[index], std::move(path));
}

size_t JsonRead::Size() const {
    return (_value->is_array() || _value->is_object()) ? _value->size() : 0;
}

bool JsonRead::Read(bool& out) const {
    if (IsMissing() || !Expect(_value->is_boolean(), "true or false")) return false;
    out = _value->get<bool>();
    return true;
}

bool JsonRead::Read(int32_t& out) const {
    if (IsMissing()) return false;
    if (!Expect(_value->is_number_integer(), "an integer")) return false;
    bool inRange;
    // Unsigned values are compared as unsigned. Read as int64_t, 18446744073709551615 would turn
    // into -1 and pass the range test below.
    if (_value->is_number_unsigned()) {
        inRange = _value->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
    } else {
        const int64_t v = _value->get<int64_t>();
        inRange =
            v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    }
    if (!inRange) {
        Fail("integer out of range");
        return false;
    }
    out = static_cast<int32_t>(_value->get<int64_t>());
    return true;
}

bool JsonRead::Read(double& out) const {
    if (IsMissing() || !Expect(_value->is_number(), "a number")) return false;
    const double v = _value->get<double>();
    if (!std::isfinite(v)) {
        Fail("number out of range");
        return false;
    }
    out = v;
    return true;
}

bool JsonRead::Read(float& out) const {
    double v = 0;
    if (!Read(v)) return false;
    // Tested as a double before narrowing: 1e39 is a valid double but exceeds the float maximum of
    // about 3.4e38.
    if (std::fabs(v) > double(std::numeric_limits<float>::max())) {
        Fail("number out of range");
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool JsonRead::Read(std::string& out) const {
    if (IsMissing() || !Expect(_value->is_string(), "a string")) return false;
    out = _value->get<std::string>();
    return true;
}

bool JsonRead::Read(glm::vec3& out) const {
    if (IsMissing()) return false;
    if (!_value->is_array() || _value->size() != 3) {
        Fail(std::string("expected [x, y, z], found ") + KindOf(*_value));
        return false;
    }
    // Filled apart from the target, so a bad third element does not leave out half changed. The
    // failure then names the element, as in "Position[2]".
    glm::vec3 v;
    for (size_t i = 0; i < 3; ++i) {
        if (!At(i).Read(v[static_cast<glm::length_t>(i)])) return false;
    }
    out = v;
    return true;
}

void JsonRead::FailOnUnreadMembers() const {
    FailOnUnread(*_value, _path);
}

// Rebuilds paths in the same form as MemberPath and At, such as "Maps[1].Name"; the two must stay
// in step or members that were read would be reported as unknown. Array elements are not looked up
// themselves, only the object members inside them.
void JsonRead::FailOnUnread(const nlohmann::json& value, const std::string& path) const {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string member = path.empty() ? it.key() : path + "." + it.key();
            if (!_state->Visited.count(member)) {
                JsonRead(_state, &MissingValue(), member).Fail("unknown member");
                return;
            }
            FailOnUnread(it.value(), member);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            FailOnUnread(value[i], path + "[" + std::to_string(i) + "]");
        }
    }
}

}  // namespace engine
