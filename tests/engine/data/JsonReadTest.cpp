/*
 * Checks a JSON reader that walks a document by member and index, writing into the caller's
 * variables. A missing member leaves its target and the reader untouched, while a present member
 * of the wrong type records a failure with the file name and path. Readers made by Member, At or
 * GetList report into the same error as the root, and the first failure stands. The reader also
 * tracks which members were asked for, so FailOnUnreadMembers belongs after all the reads.
 */
#include "engine/data/JsonRead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colours {

enum class eColour : int32_t { Red = 1, Green = 2 };

// Sits in the enum's own namespace, where argument-dependent lookup finds it from other
// namespaces. It writes the result just on a match, so an unknown name leaves the target as it
// was.
bool TryParse(std::string_view text, eColour& out) {
    if (text == "Red")
        out = eColour::Red;
    else if (text == "Green")
        out = eColour::Green;
    else
        return false;
    return true;
}
// The argument serves to choose the overload; the text returned appears in messages such as:
// unknown eColour "Blue".
constexpr const char* EnumTypeName(eColour) {
    return "eColour";
}

}  // namespace colours

namespace {

using colours::eColour;
using engine::JsonRead;

nlohmann::json Parse(const char* text) {
    return nlohmann::json::parse(text);
}

TEST(JsonReadTest, MissingMembersKeepTheirDefaults) {
    const auto document = Parse("{}");
    JsonRead at(document, "a.json");
    int32_t count = 7;
    float time = 0.5f;
    std::string name = "keep";
    glm::vec3 point{1, 2, 3};
    eColour colour = eColour::Green;
    std::vector<int32_t> list{4};
    // False means nothing was read, which is not a failure: Ok stays true afterwards.
    EXPECT_FALSE(at.Get("Count", count));
    EXPECT_FALSE(at.Get("Time", time));
    EXPECT_FALSE(at.Get("Name", name));
    EXPECT_FALSE(at.Get("Point", point));
    EXPECT_FALSE(at.Get("Colour", colour));
    EXPECT_FALSE(at.GetList("List", list, [](const JsonRead& e, int32_t& v) { e.Read(v); }));
    EXPECT_TRUE(at.Ok());
    EXPECT_EQ(count, 7);
    EXPECT_EQ(time, 0.5f);
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(point, glm::vec3(1, 2, 3));
    EXPECT_EQ(colour, eColour::Green);
    EXPECT_EQ(list, std::vector<int32_t>{4});
}

TEST(JsonReadTest, ReadsPresentMembers) {
    // Time is written as the integer 2 and Point mixes integers with a fraction; both must be
    // accepted where floats are wanted.
    const auto document = Parse(
        R"({"Flag": true, "Count": -3, "Time": 2, "Rate": 0.25, "Name": "x",
            "Point": [1, 0, -2.5], "Colour": "Red", "List": [1, 2]})");
    JsonRead at(document, "a.json");
    bool flag = false;
    int32_t count = 0;
    float time = 0;
    double rate = 0;
    std::string name;
    glm::vec3 point{0};
    eColour colour = eColour::Green;
    // Starts longer than the list in the document, so the final {1, 2} shows that reading replaces
    // the elements rather than adding to them or overwriting the first two.
    std::vector<int32_t> list{9, 9, 9};
    EXPECT_TRUE(at.Get("Flag", flag));
    EXPECT_TRUE(at.Get("Count", count));
    EXPECT_TRUE(at.Get("Time", time));
    EXPECT_TRUE(at.Get("Rate", rate));
    EXPECT_TRUE(at.Get("Name", name));
    EXPECT_TRUE(at.Get("Point", point));
    EXPECT_TRUE(at.Get("Colour", colour));
    EXPECT_TRUE(at.GetList("List", list, [](const JsonRead& e, int32_t& v) { e.Read(v); }));
    ASSERT_TRUE(at.Ok()) << at.Error();
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, -3);
    EXPECT_EQ(time, 2.0f);
    EXPECT_EQ(rate, 0.25);
    EXPECT_EQ(name, "x");
    EXPECT_EQ(point, glm::vec3(1, 0, -2.5f));
    EXPECT_EQ(colour, eColour::Red);
    EXPECT_EQ(list, (std::vector<int32_t>{1, 2}));
}

TEST(JsonReadTest, WrongTypesFailWithFileAndPathAndKeepTheTarget) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // Several values are near misses. 2.5 is not cut to 2, 3000000000 is above the int32 limit of
    // 2147483647, and 1e39 fits a double but not a float, whose limit is about 3.4e38. Null counts
    // as present, so it fails instead of keeping the default. The number 1 is refused for a colour
    // even though Red has that value.
    const Case cases[] = {
        {R"({"Count": "3"})", "a.json: Count: expected an integer, found a string"},
        {R"({"Count": 2.5})", "a.json: Count: expected an integer, found a number"},
        {R"({"Count": 3000000000})", "a.json: Count: integer out of range"},
        {R"({"Count": null})", "a.json: Count: expected an integer, found null"},
        {R"({"Time": 1e39})", "a.json: Time: number out of range"},
        {R"({"Flag": 1})", "a.json: Flag: expected true or false, found an integer"},
        {R"({"Point": [1, 2]})", "a.json: Point: expected [x, y, z], found an array"},
        {R"({"Point": [1, 2, "z"]})", "a.json: Point[2]: expected a number, found a string"},
        {R"({"Colour": "Blue"})", "a.json: Colour: unknown eColour \"Blue\""},
        {R"({"Colour": 1})", "a.json: Colour: expected a name of eColour"},
        {R"({"List": {"a": 1}})", "a.json: List: expected an array, found an object"},
        {R"({"List": [1, true]})", "a.json: List[1]: expected an integer, found a boolean"},
    };
    // Each text holds one member, and all six reads run on it. The five that find nothing must not
    // fail, so the error can come just from the member present.
    for (const Case& c : cases) {
        const auto document = Parse(c.Text);
        JsonRead at(document, "a.json");
        int32_t count = 7;
        float time = 1;
        bool flag = false;
        glm::vec3 point{0};
        eColour colour = eColour::Green;
        std::vector<int32_t> list;
        at.Get("Count", count);
        at.Get("Time", time);
        at.Get("Flag", flag);
        at.Get("Point", point);
        at.Get("Colour", colour);
        at.GetList("List", list, [](const JsonRead& e, int32_t& v) { e.Read(v); });
        EXPECT_EQ(at.Error(), c.Error) << c.Text;
        EXPECT_EQ(count, 7);
        EXPECT_EQ(time, 1.0f);
        EXPECT_EQ(point, glm::vec3(0));
        EXPECT_EQ(colour, eColour::Green);
    }
}

TEST(JsonReadTest, NestedPathsNameListIndexesAndMembers) {
    // The empty first map puts the one of interest at index 1, so a path that lost its index would
    // show.
    const auto document = Parse(R"({"Maps": [{}, {"Facilities": [{"Facility": "Foo"}]}]})");
    JsonRead root(document, "Configs/MapsConfig.json");
    eColour colour = eColour::Red;
    // The failure happens in a reader four steps down but is read from the root.
    root.Member("Maps").At(1).Member("Facilities").At(0).Get("Facility", colour);
    EXPECT_EQ(root.Error(),
              "Configs/MapsConfig.json: Maps[1].Facilities[0].Facility: unknown eColour \"Foo\"");
}

TEST(JsonReadTest, KeepsOnlyTheFirstFailure) {
    const auto document = Parse(R"({"A": "x", "B": "y"})");
    JsonRead at(document, "a.json");
    int32_t a = 0, b = 0;
    at.Get("A", a);
    at.Get("B", b);
    // A failure stated by hand does not replace the earlier one either.
    at.Fail("later");
    EXPECT_EQ(at.Error(), "a.json: A: expected an integer, found a string");
}

TEST(JsonReadTest, MembersOfSomethingThatIsNotAnObjectFail) {
    const auto document = Parse(R"({"Items": [3]})");
    JsonRead at(document, "a.json");
    int32_t value = 0;
    // The path stops at Items[0], because the fault lies in the element being a number, not in the
    // member asked of it.
    at.Member("Items").At(0).Get("Value", value);
    EXPECT_EQ(at.Error(), "a.json: Items[0]: expected an object, found an integer");
}

TEST(JsonReadTest, UnreadMembersAreReportedWhereTheyStand) {
    // The second item holds a misspelt member next to a good one. Each element is read by its own
    // reader, yet the check on the root must reach down and name the right index.
    const auto document =
        Parse(R"({"Name": "a", "Items": [{"Value": 1}, {"Value": 2, "Vlaue": 3}]})");
    JsonRead at(document, "a.json");
    std::string name;
    std::vector<int32_t> values;
    at.Get("Name", name);
    at.GetList("Items", values, [](const JsonRead& e, int32_t& v) { e.Get("Value", v); });
    ASSERT_TRUE(at.Ok());
    // Called last, since a member not asked for yet would count as unknown.
    at.FailOnUnreadMembers();
    EXPECT_EQ(at.Error(), "a.json: Items[1].Vlaue: unknown member");
}

TEST(JsonReadTest, AskedForButMissingMembersAreNotUnread) {
    const auto document = Parse(R"({"Name": "a"})");
    JsonRead at(document, "a.json");
    std::string name;
    int32_t count = 0;
    at.Get("Name", name);
    // The check looks for document members nobody asked for, not for requests the document did not
    // answer, so an absent Count passes.
    at.Get("Count", count);
    at.FailOnUnreadMembers();
    EXPECT_TRUE(at.Ok()) << at.Error();
}

TEST(JsonReadTest, FailAtNamesTheMember) {
    const auto document = Parse(R"({"Maps": []})");
    JsonRead at(document, "a.json");
    // The named member need not exist; its name is just joined to the reader's path.
    at.Member("Maps").FailAt("Count", "too small");
    EXPECT_EQ(at.Error(), "a.json: Maps.Count: too small");
}

}  // namespace
