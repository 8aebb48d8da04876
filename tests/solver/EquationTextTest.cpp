/*
 * Runs a table of texts through EquationText::AlphabetError and compares the message, or its
 * absence, with the expected one. Only the first fault in a text is named: the row with two
 * multiplication signs and a letter reports just column 1.
 */
#include "solver/EquationText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    // A std::string, because one row contains a zero byte at which a C string would end; that row
    // passes its length of 4 explicitly.
    std::string text;
    const char* error;  // nullptr: the text is a row of cells
};

TEST(EquationText, NamesAStrayCharacterAsItselfWithItsColumn) {
    const TextCase cases[] = {
        {"1+1=2", nullptr},
        {"-3=0-3", nullptr},
        {"8/4*2=4", nullptr},
        {"", "the equation is empty"},
        {"6x4=4", "\"x\" at column 2 is not an equation character (0-9 + - * / =)"},
        {"6\xC3\x97"
         "4=24",
         "\"\xC3\x97\" at column 2 is not an equation character (0-9 + - * / =)"},
        // Columns count characters, not bytes.
        {"\xC3\x97"
         "\xC3\x97"
         "a",
         "\"\xC3\x97\" at column 1 is not an equation character (0-9 + - * / =)"},
        {"1\xEF\xBC\x91"
         "=1",
         "\"\xEF\xBC\x91\" at column 2 is not an equation character (0-9 + - * / =)"},
        {"1=1 ", "\" \" at column 4 is not an equation character (0-9 + - * / =)"},
        {"1\t=1", "U+0009 at column 2 is not an equation character (0-9 + - * / =)"},
        {"1=1\xE2\x80\x8B", "U+200B at column 4 is not an equation character (0-9 + - * / =)"},
        {std::string("1=\0"
                     "1",
                     4),
         "U+0000 at column 3 is not an equation character (0-9 + - * / =)"},
        {"1+\xFF=2", "byte \\xFF at column 3 is not UTF-8 text"},
        {"1\xE2\x82", "byte \\xE2 at column 2 is not UTF-8 text"},     // cut short
        {"1\xC0\xAF", "byte \\xC0 at column 2 is not UTF-8 text"},     // over-long "/"
        {"\xED\xA0\x80", "byte \\xED at column 1 is not UTF-8 text"},  // a surrogate
    };
    for (const auto& c : cases) {
        const auto error = EquationText::AlphabetError(c.text);
        if (c.error == nullptr) {
            EXPECT_FALSE(error) << c.text << ": " << error.value_or("");
        } else {
            // The "(none)" fallback turns a missing error into an ordinary mismatch, so the loop
            // goes on to the remaining rows.
            EXPECT_EQ(error.value_or("(none)"), c.error) << c.text;
        }
    }
}

}  // namespace
