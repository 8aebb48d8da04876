/*
 * Feeds texts to Engine::Printable and compares each result with the exact escaped form expected.
 */
#include "engine/log/Printable.h"

#include <gtest/gtest.h>

namespace {

TEST(Printable, ControlCharactersAreWrittenOutAndTheRestIsKept) {
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"Move one match", "Move one match"},
        {"火柴 × ÷", "火柴 × ÷"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0!", 5), "nul\\x00!"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\u009b31m"},                 // CSI in its one-character form
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},  // U+00A0 prints
        {"back\\slash", "back\\\\slash"},  // so that an escape is never ambiguous
        {"\xff not UTF-8", "\\xff not UTF-8"},
        {"\xe2\x82 cut short, \xe2\x82\xac whole", "\\xe2\\x82 cut short, \xe2\x82\xac whole"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Printable(c.text), c.printed) << c.printed;
    }
}

}  // namespace
