#include "engine/json/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/json/Json.h"

namespace {

struct Flags {
    bool a = false;
    static constexpr auto JsonMembers() { return std::tuple{Engine::JsonMember{"a", &Flags::a}}; }
};

std::string Arrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonDepth, TheDeepestBracketIsFoundAndStringsAreNotCounted) {
    EXPECT_EQ(Engine::FindTooDeep(Arrays(Engine::MaxJsonDepth)), std::nullopt);
    EXPECT_EQ(Engine::FindTooDeep(Arrays(Engine::MaxJsonDepth + 1)), Engine::MaxJsonDepth);
    EXPECT_EQ(Engine::FindTooDeep(R"({"a": [{"b": 1}]})", 2), 7u);
    EXPECT_EQ(Engine::FindTooDeep(R"({"a": [{"b": 1}]})", 3), std::nullopt);
    // Brackets in strings, escaped quotes included, are text.
    EXPECT_EQ(Engine::FindTooDeep(R"(["[[[[", "\"[[[[", "\\", [1]])", 2), std::nullopt);
    EXPECT_EQ(Engine::FindTooDeep(R"(["\\", [[1]]])", 2), 8u);
    // Closing more than was opened is the parser's error to find, not a negative depth.
    EXPECT_EQ(Engine::FindTooDeep("]]]][[", 2), std::nullopt);
}

TEST(JsonDepth, ReadersRefuseTextsNestedTooDeep) {
    // Deep enough to overflow the stack wherever a tree of it is copied or written.
    const std::string deep = R"({"a": )" + Arrays(200'000) + "}";
    try {
        (void)Engine::Json::Read<Flags>(deep);
        ADD_FAILURE() << "read";
    } catch (const Engine::JsonError& error) {
        EXPECT_STREQ(error.what(), "nests deeper than 100 levels at byte 106");
    }
    EXPECT_EQ(Engine::JsonDepthProblem(Arrays(10)), std::nullopt);
}

}  // namespace
