/*
 * Checks that lists and maps survive the way to JSON and back through wrapper types. A list is
 * written either as an object with a "list" member or as a bare array, and two text helpers add
 * and remove that wrapping. A map is written as two parallel lists, keys and values, which are
 * paired by position on reading. Serialization refuses a repeated key, while SerializedDictionary
 * lets the later value win.
 */
#include "extras/json/Serialization.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "extras/json/SerializedDictionary.h"

namespace {

using Engine::JsonError;
using Engine::JsonMember;
using Util = Serialization<>;

// JsonMembers ties each JSON name to a field, and its order is the order in the output, value
// before name. The defaulted comparison lets whole vectors of cards be compared.
struct Card {
    int value = 0;
    std::string name;
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"value", &Card::value}, JsonMember{"name", &Card::name}};
    }
    bool operator==(const Card&) const = default;
};

TEST(Serialization, AListRoundTripsAsABareArray) {
    // The second argument asks for the bare array; without it the "list" object stays around the
    // numbers.
    const std::string json = Util::ToJson(Serialization<int>({1, 2, 3}), true);
    EXPECT_EQ(json, "[1,2,3]");
    EXPECT_EQ(Util::ToJson(Serialization<int>({1, 2, 3})), R"({"list":[1,2,3]})");
    EXPECT_EQ(Util::FromJsonList<int>(json), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Util::FromJsonList<int>(R"({"list":[4]})"), std::vector<int>{4});  // already wrapped

    const std::vector<Card> cards{{1, "红"}, {2, "黑"}};
    const std::string cardJson = Util::ToJson(Serialization<Card>(cards), true);
    EXPECT_EQ(cardJson, R"([{"value":1,"name":"红"},{"value":2,"name":"黑"}])");
    EXPECT_EQ(Util::FromJsonList<Card>(cardJson), cards);
    // With true, FromJson also accepts a bare array for the wrapper type itself.
    EXPECT_EQ(Util::FromJson<Serialization<Card>>(cardJson, true).ToList(), cards);
}

TEST(Serialization, EmptyListsAndWhatIsNoList) {
    EXPECT_EQ(Util::ToJson(Serialization<int>(), true), "[]");
    EXPECT_TRUE(Util::FromJsonList<int>("[]").empty());
    // Empty text is wrapped to {"list":}, which is not valid JSON.
    EXPECT_THROW(Util::FromJsonList<int>(""), JsonError);
    EXPECT_THROW(Util::FromJsonList<int>(R"({"a":1})"), JsonError);  // wraps to {"list":{"a":1}}
    EXPECT_THROW(Util::FromJsonList<int>(R"(["x"])"), JsonError);
}

TEST(Serialization, ListStartMarker) {
    struct Case {
        const char* json;
        const char* added;
        const char* removed;
    };
    // Both helpers work on plain text and do not parse it. Adding is skipped if the text begins
    // with exactly the marker; removing cuts the marker's 8 characters and then one more from the
    // end. The leading space in the last row hides the marker, so that text is wrapped again and
    // is left alone on removal.
    const Case cases[] = {
        {"[1]", R"({"list":[1]})", "[1]"},
        {R"({"list":[1]})", R"({"list":[1]})", "[1]"},  // wrapped once only
        {"", R"({"list":})", ""},
        {R"({"list":)", R"({"list":)", ""},
        {R"({"list":[1]!)", R"({"list":[1]!)", "[1]"},  // the last character goes, whatever it is
        {R"({"list":"火柴")", R"({"list":"火柴")", "\"火柴"},  // a whole character
        {R"( {"list":[1]})", R"({"list": {"list":[1]}})", R"( {"list":[1]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::AddListStart(c.json), c.added) << c.json;
        EXPECT_EQ(Util::RemoveListStart(c.json), c.removed) << c.json;
    }
    EXPECT_EQ(Util::AddListStart(Util::AddListStart("[2]")), R"({"list":[2]})");
    EXPECT_EQ(Util::listStart.size(), 8u);
}

using ScoreMap = Serialization<std::string, int>;

TEST(SerializationMap, RoundTripsThroughParallelLists) {
    // The pairs are given out of order, but std::map sorts by key, so the keys come out as a, b, c
    // with their values still in step.
    const std::map<std::string, int> scores{{"b", 2}, {"a", 1}, {"c", 3}};
    ScoreMap wrapper(scores);
    const std::string json = Util::ToJson(wrapper);
    EXPECT_EQ(json, R"({"keys":["a","b","c"],"values":[1,2,3]})");
    EXPECT_EQ(Util::FromJson<ScoreMap>(json).value(), scores);
    // Missing lists are read as empty ones.
    EXPECT_TRUE(Util::FromJson<ScoreMap>("{}").value().empty());
}

TEST(SerializationMap, PairsUpAsFarAsTheShorterListAndRefusesARepeatedKey) {
    const auto three =
        Util::FromJson<Serialization<std::string, int>>(R"({"keys":["a","b","c"],"values":[1,2]})");
    // The third key has no value at its position and is dropped; in the next case the spare value
    // "y" goes the same way.
    EXPECT_EQ(three.value(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    const auto shortKeys =
        Util::FromJson<Serialization<int, std::string>>(R"({"keys":[7],"values":["x","y"]})");
    EXPECT_EQ(shortKeys.value(), (std::map<int, std::string>{{7, "x"}}));
    try {
        Util::FromJson<Serialization<std::string, int>>(R"({"keys":["a","a"],"values":[1,2]})");
        // Reached if nothing was thrown, which would otherwise go unnoticed. The message counts
        // from 0 and points at the second "a", hence keys[1].
        ADD_FAILURE();
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "keys[1]: the key is already in the map");
    }
}

TEST(SerializedDictionary, TheLaterOfTwoEqualKeysWins) {
    // The input is the one that Serialization refuses above. Here the second pair overwrites the
    // first, leaving one entry with the value 2.
    const auto read = Util::FromJson<SerializedDictionary<std::string, int>>(
        R"({"keys":["a","a"],"values":[1,2]})");
    EXPECT_EQ(read.size(), 1u);
    EXPECT_EQ(read.at("a"), 2);
    const auto shorter = Util::FromJson<SerializedDictionary<std::string, int>>(
        R"({"keys":["a","b","c"],"values":[1,2]})");
    EXPECT_EQ(shorter.size(), 2u);
}

TEST(SerializedDictionary, IsAMapThatRoundTrips) {
    SerializedDictionary<std::string, std::vector<int>> dictionary;
    // "odd" goes in first but is written second, as the keys are sorted; each inner list stays at
    // the position of its key.
    dictionary["odd"] = {1, 3};
    dictionary["even"] = {2};
    const std::string json = Util::ToJson(dictionary);
    EXPECT_EQ(json, R"({"keys":["even","odd"],"values":[[2],[1,3]]})");
    auto read = Util::FromJson<SerializedDictionary<std::string, std::vector<int>>>(json);
    EXPECT_EQ(read.at("odd"), (std::vector<int>{1, 3}));
    // Writing again after a change writes the map as it is now, not the lists as they were read.
    read.erase("odd");
    EXPECT_EQ(Util::ToJson(read), R"({"keys":["even"],"values":[[2]]})");
    // An empty dictionary still writes both members, each as an empty list.
    EXPECT_EQ(Util::ToJson(SerializedDictionary<int, int>()), R"({"keys":[],"values":[]})");
}

}  // namespace
