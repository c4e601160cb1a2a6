#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A position inside one parsed JSON document: the value found there and the member path that
// leads to it ("Maps[1].Facilities[0]"), so that errors name the file and the field.
//
// Reads never throw. The first failure is kept for the whole document (every position made from
// another shares it) and later reads go on harmlessly, so a reader can read a whole record and
// check Ok() once at the end. A missing member leaves the target as it was (its default); a member
// of the wrong type or out of the target's range is a failure and also leaves the target alone.
//
// A position refers to the document it was made from: keep the document alive while reading.
class JsonRead {
public:
    // `file` is how errors name the document, for example "Configs/MapsConfig.json".
    JsonRead(const nlohmann::json& document, std::string file);

    bool Ok() const { return _state->Error.empty(); }
    // "file: path: message" of the first failure; empty while Ok().
    const std::string& Error() const { return _state->Error; }
    const std::string& File() const { return _state->File; }
    const std::string& Path() const { return _path; }

    // Records a failure here, or at a member of this position. Only the first one is kept.
    void Fail(std::string_view message) const;
    void FailAt(std::string_view member, std::string_view message) const;

    const nlohmann::json& Value() const { return *_value; }
    bool IsMissing() const { return _value->is_discarded(); }

    // This position is an object that holds `member`.
    bool Has(std::string_view member) const;
    // The member's position; reads at a missing member's position keep their targets. Asking
    // for a member of anything but an object is a failure.
    JsonRead Member(std::string_view member) const;
    // An element of an array, or a missing position when out of range.
    JsonRead At(size_t index) const;
    // Elements of an array or members of an object; 0 for anything else.
    size_t Size() const;

    // The value at this position itself.
    bool Read(bool& out) const;
    bool Read(int32_t& out) const;
    bool Read(float& out) const;
    bool Read(double& out) const;
    bool Read(std::string& out) const;
    bool Read(glm::vec3& out) const;  // [x, y, z]
    // An enumeration by member name, through TryParse(std::string_view, E&) and
    // EnumTypeName(E) declared next to E.
    template <class E>
    requires std::is_enum_v<E>
    bool Read(E& out) const;
    // A list: every element is read by `readElement(const JsonRead& element, T& item)` into a
    // value-initialised T. `out` is replaced only when the value is an array.
    template <class T, class F>
    bool ReadList(std::vector<T>& out, F&& readElement) const;

    // The same reads for a member. They return false, without a failure, when it is missing.
    template <class T>
    bool Get(std::string_view member, T& out) const;
    template <class T, class F>
    bool GetList(std::string_view member, std::vector<T>& out, F&& readElement) const;
    // A member handed to `read(const JsonRead& position)`; not called when missing.
    template <class F>
    bool GetWith(std::string_view member, F&& read) const;

    // Fails on the first member of any object at or below this position that no read has
    // asked for: in hand-written data an unknown member is almost always a misspelt one.
    void FailOnUnreadMembers() const;

private:
    struct State {
        std::string File;
        std::string Error;
        std::set<std::string> Visited;
    };

    JsonRead(std::shared_ptr<State> state, const nlohmann::json* value, std::string path);
    std::string MemberPath(std::string_view member) const;
    bool Expect(bool condition, const char* expected) const;
    void FailOnUnread(const nlohmann::json& value, const std::string& path) const;
    static const nlohmann::json& MissingValue();

    std::shared_ptr<State> _state;
    const nlohmann::json* _value;
    std::string _path;
};

template <class E>
requires std::is_enum_v<E>
bool JsonRead::Read(E& out) const {
    if (IsMissing()) return false;
    if (!_value->is_string()) {
        Fail(std::string("expected a name of ") + EnumTypeName(E{}));
        return false;
    }
    const auto& text = _value->template get_ref<const std::string&>();
    E parsed{};
    if (!TryParse(text, parsed)) {
        Fail(std::string("unknown ") + EnumTypeName(E{}) + " \"" + text + "\"");
        return false;
    }
    out = parsed;
    return true;
}

template <class T, class F>
bool JsonRead::ReadList(std::vector<T>& out, F&& readElement) const {
    if (IsMissing()) return false;
    if (!Expect(_value->is_array(), "an array")) return false;
    std::vector<T> items;
    items.reserve(_value->size());
    for (size_t i = 0; i < _value->size(); ++i) {
        T item{};
        readElement(At(i), item);
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <class T>
bool JsonRead::Get(std::string_view member, T& out) const {
    return Member(member).Read(out);
}

template <class T, class F>
bool JsonRead::GetList(std::string_view member, std::vector<T>& out, F&& readElement) const {
    return Member(member).ReadList(out, std::forward<F>(readElement));
}

template <class F>
bool JsonRead::GetWith(std::string_view member, F&& read) const {
    JsonRead position = Member(member);
    if (position.IsMissing()) return false;
    read(position);
    return true;
}

}  // namespace engine
