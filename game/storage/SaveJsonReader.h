#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// Reads the members of a saved record strictly, the way the writer lays them
// out. A missing member keeps the target's value; a member of another JSON
// type, a fraction in an integer member or a value outside the member's range
// is a failure. The first failure is kept (with its member path) for the whole
// document and later reads go on harmlessly, so a record is read in full and
// checked once with Ok(). Float members accept integers ("5" reads as 5.0).
//
// A reader refers to the parsed document: keep it alive while reading.
class SaveJsonReader {
public:
    explicit SaveJsonReader(const nlohmann::json& document);

    bool Ok() const { return _state->Error.empty(); }
    const std::string& Error() const { return _state->Error; }
    void Fail(std::string_view message) const;

    bool IsObject() const { return _value && _value->is_object(); }
    bool Has(std::string_view member) const;

    void Get(std::string_view member, bool& out) const;
    void Get(std::string_view member, int32_t& out) const;
    void Get(std::string_view member, int64_t& out) const;
    void Get(std::string_view member, float& out) const;
    void Get(std::string_view member, double& out) const;

    // An enumeration stored as its integer value.
    template <class E>
    requires std::is_enum_v<E>
    void GetEnum(std::string_view member, E& out) const {
        int32_t value = static_cast<int32_t>(out);
        if (Member(member).ReadInt32(value)) out = static_cast<E>(value);
    }
    template <class E>
    requires std::is_enum_v<E>
    void GetEnumList(std::string_view member, std::vector<E>& out) const {
        SaveJsonReader list = Member(member);
        if (list.IsMissing() || !list.Expect(list._value->is_array(), "an array")) return;
        std::vector<E> items;
        for (size_t i = 0; i < list._value->size(); ++i) {
            int32_t value = 0;
            if (!list.At(i).ReadInt32(value)) return;
            items.push_back(static_cast<E>(value));
        }
        out = std::move(items);
    }
    // An array of objects, each read by `read(const SaveJsonReader&, T&)` into a
    // value made by `make()`.
    template <class T, class Make, class Read>
    void GetObjectList(std::string_view member, std::vector<T>& out, Make&& make,
                       Read&& read) const {
        SaveJsonReader list = Member(member);
        if (list.IsMissing() || !list.Expect(list._value->is_array(), "an array")) return;
        std::vector<T> items;
        for (size_t i = 0; i < list._value->size(); ++i) {
            SaveJsonReader element = list.At(i);
            if (!element.Expect(element.IsObject(), "an object")) return;
            T item = make();
            read(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
    // Calls `visit(name, const SaveJsonReader& value)` for each member of the
    // object `member`, in text order.
    template <class Visit>
    bool ForEachMember(std::string_view member, Visit&& visit) const {
        SaveJsonReader object = Member(member);
        if (object.IsMissing() || !object.Expect(object.IsObject(), "an object")) return false;
        for (auto it = object._value->begin(); it != object._value->end(); ++it) {
            visit(it.key(), SaveJsonReader(_state, &it.value(), object._path + "." + it.key()));
        }
        return true;
    }

    // The value at this position itself.
    bool ReadDouble(double& out) const;

private:
    struct State {
        std::string Error;
    };
    SaveJsonReader(std::shared_ptr<State> state, const nlohmann::json* value, std::string path);

    bool IsMissing() const { return _value == nullptr; }
    SaveJsonReader Member(std::string_view member) const;
    SaveJsonReader At(size_t index) const;
    bool Expect(bool condition, const char* expected) const;
    bool ReadInt64(int64_t& out) const;
    bool ReadInt32(int32_t& out) const;

    std::shared_ptr<State> _state;
    const nlohmann::json* _value;
    std::string _path;
};

}  // namespace game
