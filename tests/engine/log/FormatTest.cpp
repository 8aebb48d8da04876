/*
 * Pins down Engine::Format: which argument a numbered placeholder takes, how values become text,
 * and what happens to patterns that are not well formed.
 */
#include "engine/log/Format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* pattern;
    const char* expected;
};

TEST(Format, PlaceholdersTakeArgumentsByPosition) {
    EXPECT_EQ(Engine::Format("未知字符 {0}", ','), "未知字符 ,");
    EXPECT_EQ(Engine::Format("{1}-{0}-{1}", 7, std::string("x")), "x-7-x");
    EXPECT_EQ(Engine::Format("{0}<size=60>- {1}</size>", "第1关", "移动一根"),
              "第1关<size=60>- 移动一根</size>");
    EXPECT_EQ(Engine::Format("{0}", true), "True");
}

TEST(Format, MalformedPatternsStayAsWritten) {
    // With two arguments the valid indexes are 0 and 1, so {2} stays. Doubled braces collapse to
    // single ones and take no argument. The long index does not fit in 32 bits and must not wrap
    // round to a valid one.
    const FormatCase cases[] = {
        {"{2}", "{2}"},   {"{", "{"},   {"}", "}"}, {"{x}", "{x}"},
        {"{{0}}", "{0}"}, {"{0", "{0"}, {"", ""},   {"{99999999999}", "{99999999999}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Format(c.pattern, 1, 2), c.expected) << c.pattern;
    }
}

}  // namespace
