/*
 * Turns small records into JSON text and back to fix the behaviour of Json::Write, Read and
 * ReadInto. A record takes part by listing its keys and member pointers in JsonMembers(), and may
 * add OnBeforeWrite and OnAfterRead hooks to prepare or derive state. The tests cover exact
 * output, defaults for absent members, round trips at the limits of the number types, and errors
 * that give the path to the offending value. They also check that a failed ReadInto leaves the
 * record alone, and the order in which hooks run.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log/Format.h"

namespace {

using Engine::Json;
using Engine::JsonError;
using Engine::JsonMember;

// Records shaped like the game's own.
struct SettingConfig {
    bool openMusic = false;
    bool isFirstRun = false;

    // Pairs each JSON key with a pointer to its member. The order in this list is the order in the
    // written text.
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"openMusic", &SettingConfig::openMusic},
                          JsonMember{"isFirstRun", &SettingConfig::isFirstRun}};
    }
};

struct QueData {
    int step = 0;
    std::string title;
    std::vector<std::string> equations;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"step", &QueData::step}, JsonMember{"title", &QueData::title},
                          JsonMember{"equations", &QueData::equations}};
    }
};

// Wraps the list in an object, since a record is read from a JSON object and not from a bare
// array.
struct Question {
    std::vector<QueData> questions;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"questions", &Question::questions}};
    }
};

// Written as its number, so Blue is 7 in the text. The underlying type sets the range accepted on
// reading: 256 is refused because it does not fit in 8 bits.
enum class Colour : std::uint8_t { Red = 1, Blue = 7 };

// Gathers the kinds of member the reader and writer handle: integers of several widths, both
// floating types, an enum, an optional, nested lists and a nested record.
struct Everything {
    std::int8_t small = -1;
    std::uint16_t unsignedShort = 2;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    float ratio = 0.5f;
    double precise = 0.25;
    Colour colour = Colour::Red;
    std::optional<int> maybe;
    // std::vector<bool> packs its elements into bits and hands out proxies instead of bool
    // references, so it cannot be filled quite like other vectors.
    std::vector<bool> flags;
    std::vector<std::vector<int>> grid;
    SettingConfig nested;

    static constexpr auto JsonMembers() {
        using E = Everything;
        return std::tuple{
            JsonMember{"small", &E::small},   JsonMember{"unsignedShort", &E::unsignedShort},
            JsonMember{"big", &E::big},       JsonMember{"huge", &E::huge},
            JsonMember{"ratio", &E::ratio},   JsonMember{"precise", &E::precise},
            JsonMember{"colour", &E::colour}, JsonMember{"maybe", &E::maybe},
            JsonMember{"flags", &E::flags},   JsonMember{"grid", &E::grid},
            JsonMember{"nested", &E::nested}};
    }
};

TEST(Json, WritesCompactlyInDeclarationOrder) {
    EXPECT_EQ(Json::Write(SettingConfig{true, false}), R"({"openMusic":true,"isFirstRun":false})");
    const Question level{{{3, "第1关", {"1+1=3", "6-5=4"}}, {1, "", {}}}};
    EXPECT_EQ(Json::Write(level),
              R"({"questions":[{"step":3,"title":"第1关","equations":["1+1=3","6-5=4"]},)"
              R"({"step":1,"title":"","equations":[]}]})");
}

TEST(Json, ReadsTheWrappedLevelFileInFileOrder) {
    const std::string file =
        R"([ {"step": 2, "title": "热身", "equations": ["9+5=8", "2+2=5"]},
             {"step": 5, "title": "难", "equations": ["0-1=7"], "author": "ignored"} ])";
    // The level file is a bare array, so the text around it turns it into an object with one key.
    // The second entry also has an "author" key that no member claims, and it is skipped.
    const auto level = Json::Read<Question>("{\"questions\":" + file + "}");
    ASSERT_EQ(level.questions.size(), 2u);
    EXPECT_EQ(level.questions[0].step, 2);
    EXPECT_EQ(level.questions[0].title, "热身");
    EXPECT_EQ(level.questions[0].equations, (std::vector<std::string>{"9+5=8", "2+2=5"}));
    EXPECT_EQ(level.questions[1].equations, std::vector<std::string>{"0-1=7"});
    EXPECT_TRUE(Json::Read<Question>(R"({"questions":[]})").questions.empty());
}

TEST(Json, AbsentMembersKeepTheirDefaults) {
    const auto config = Json::Read<SettingConfig>(R"({"isFirstRun":true})");
    EXPECT_FALSE(config.openMusic);
    EXPECT_TRUE(config.isFirstRun);
    const auto level = Json::Read<Question>(R"({"questions":[{"title":"x"}]})");
    // The list element is made afresh, so its missing step is the 0 from the declaration.
    EXPECT_EQ(level.questions.at(0).step, 0);
    Everything everything;
    // 99 differs from the declared default of 0, which tells keeping the present value apart from
    // resetting it. The nested record is filled in the same way.
    everything.big = 99;
    Json::ReadInto(R"({"nested":{"openMusic":true}})", everything);
    EXPECT_EQ(everything.big, 99);
    EXPECT_TRUE(everything.nested.openMusic);
}

TEST(Json, EveryKindOfMemberRoundTrips) {
    Everything original;
    // The values differ from the declared defaults, so a member that was not written or read would
    // show. The integers sit at the ends of their ranges; UINT64_MAX would also be rounded if it
    // passed through a double.
    original.small = -128;
    original.unsignedShort = 65535;
    original.big = INT64_MIN;
    original.huge = UINT64_MAX;
    original.ratio = 0.1f;
    // One third has no finite decimal form, so the text needs enough digits to give back the very
    // same double.
    original.precise = 1.0 / 3.0;
    original.colour = Colour::Blue;
    original.maybe = 4;
    original.flags = {true, false, true};
    original.grid = {{1, 2}, {}, {3}};
    original.nested = {true, true};
    const std::string text = Json::Write(original);
    EXPECT_NE(text.find(R"("ratio":0.1,)"), std::string::npos) << text;  // shortest float form
    EXPECT_NE(text.find(R"("colour":7,)"), std::string::npos) << text;
    const auto copy = Json::Read<Everything>(text);
    EXPECT_EQ(copy.small, original.small);
    EXPECT_EQ(copy.unsignedShort, original.unsignedShort);
    EXPECT_EQ(copy.big, original.big);
    EXPECT_EQ(copy.huge, original.huge);
    EXPECT_EQ(copy.ratio, original.ratio);
    EXPECT_EQ(copy.precise, original.precise);
    EXPECT_EQ(copy.colour, original.colour);
    EXPECT_EQ(copy.maybe, original.maybe);
    EXPECT_EQ(copy.flags, original.flags);
    EXPECT_EQ(copy.grid, original.grid);
    EXPECT_TRUE(copy.nested.openMusic);

    original.maybe.reset();
    // JSON has no notation for NaN, yet it must come back as NaN. Simply leaving the member out
    // would give the default 0.5 instead.
    original.ratio = NAN;
    const auto again = Json::Read<Everything>(Json::Write(original));
    EXPECT_FALSE(again.maybe.has_value());
    EXPECT_TRUE(std::isnan(again.ratio));
}

TEST(Json, WhatDoesNotFitIsAnErrorNamingTheMember) {
    // Messages start with the path to the value: member names joined by dots, list positions in
    // brackets counted from 0. 2147483648 is one more than a 32-bit integer can hold, and
    // 18446744073709551616 is one more than the largest unsigned 64-bit number.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"questions":[{"step":1},{"step":"3"}]})",
         "questions[1].step: expected an integer, found a string"},
        {R"({"questions":[{"step":1.5}]})",
         "questions[0].step: expected an integer, found a fractional number"},
        {R"({"questions":[{"step":2147483648}]})",
         "questions[0].step: 2147483648 does not fit in a 32-bit integer"},
        // Past 64 bits the parser holds it as a double; it is still a whole number.
        {R"({"questions":[{"step":18446744073709551616}]})",
         "questions[0].step: the number is too large for a 32-bit integer"},
        {R"({"questions":[{"step":-1e300}]})",
         "questions[0].step: the number is too large for a 32-bit integer"},
        // A key given twice would silently drop the first value.
        {R"({"questions":[{"step":1,"equations":["1+1=3"],"title":"A","equations":[]}]})",
         "not JSON: the key \"equations\" appears twice in one object"},
        {R"({"questions":[{"step":1}],"questions":[]})",
         "not JSON: the key \"questions\" appears twice in one object"},
        {R"({"questions":[{"equations":["1+1=2",3]}]})",
         "questions[0].equations[1]: expected a string, found an integer"},
        {R"({"questions":{}})", "questions: expected an array, found an object"},
        {R"({"questions":[null]})", "questions[0]: expected an object, found null"},
        {R"([1,2])", "the JSON text: expected an object, found an array"},
    };
    for (const auto& c : cases) {
        try {
            Json::Read<Question>(c.text);
            ADD_FAILURE() << c.text;
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The same checks for other types. -129 is one below the 8-bit minimum, and a plain cast would
    // turn -1 into a huge unsigned number. 1e39 is a valid double but lies above the largest
    // float, about 3.4e38.
    const struct {
        const char* text;
        const char* message;
    } numbers[] = {
        {R"({"small":-129})", "small: -129 does not fit in an 8-bit integer"},
        {R"({"unsignedShort":-1})", "unsignedShort: -1 does not fit in an unsigned 16-bit integer"},
        {R"({"huge":-1})", "huge: -1 does not fit in an unsigned 64-bit integer"},
        {R"({"ratio":1e39})", "ratio: 1e+39 does not fit in a float"},
        {R"({"colour":256})", "colour: 256 does not fit in an unsigned 8-bit integer"},
        {R"({"nested":{"openMusic":1}})", "nested.openMusic: expected a boolean, found an integer"},
        {R"({"flags":[true,"no"]})", "flags[1]: expected a boolean, found a string"},
        {R"({"grid":[[1],[2,[3]]]})", "grid[1][1]: expected an integer, found an array"},
    };
    for (const auto& c : numbers) {
        try {
            Json::Read<Everything>(c.text);
            ADD_FAILURE() << c.text;
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Keys are compared within one object only: "step" appears in both list entries and neither counts
// as a repeat.
TEST(Json, TheSameKeyInDifferentObjectsIsFine) {
    const auto level =
        Json::Read<Question>(R"({"questions":[{"step":1,"title":"A","equations":["1+1=3"]},)"
                             R"({"step":2,"title":"B","equations":["2+2=5"]}]})");
    ASSERT_EQ(level.questions.size(), 2u);
    EXPECT_EQ(level.questions[1].title, "B");
}

TEST(Json, TextThatIsNotJsonIsAnErrorAndReadIntoKeepsTheRecord) {
    // Among these, "\xff" is not valid UTF-8 and 1e999 is too large even for a double.
    for (const char* text : {"", "{", R"({"openMusic":tru})", "{} trailing", "\xff", "[1e999]"}) {
        EXPECT_THROW(Json::Read<SettingConfig>(text), JsonError) << text;
    }
    try {
        Json::Read<SettingConfig>(R"({"openMusic":tru})");
    } catch (const JsonError& error) {
        // Column 17 is the closing brace, where the last letter of "true" was expected. Only the
        // start is compared, as the rest of the message is the parser's own wording.
        EXPECT_EQ(std::string(error.what()).rfind("not JSON: parse error at line 1, column 17", 0),
                  0u)
            << error.what();
    }
    Question level{{{4, "kept", {"1=1"}}}};
    // The first entry is valid and the second fails, so the error comes when part of the data has
    // already been read. The record must still hold its old entry, not "new" or a mixture.
    EXPECT_THROW(Json::ReadInto(R"({"questions":[{"title":"new"},{"step":"x"}]})", level),
                 JsonError);
    EXPECT_EQ(level.questions.size(), 1u);
    EXPECT_EQ(level.questions[0].title, "kept");
}

TEST(Json, TextThatIsNotUtf8IsNotWritten) {
    // The byte 0xc3 opens a two-byte UTF-8 character, but the string ends there. The path in the
    // error points to the second equation.
    const Question level{{{1, "fine", {"ok", "bad\xc3"}}}};
    try {
        Json::Write(level);
        ADD_FAILURE();
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "questions[0].equations[1]: the text is not valid UTF-8");
    }
    // Escapes and characters outside the basic plane survive.
    const QueData tricky{1, "\"quoted\"\n\t\\ 🔥 \u0001", {}};
    // The title goes out and back through quotes, a newline, a tab, a backslash, a four-byte
    // character and a control character, and must be equal at the end.
    EXPECT_EQ(Json::Read<QueData>(Json::Write(tricky)).title, tricky.title);
}

// Hooks: a record whose JSON form is derived from state that is not written.
struct Tally {
    std::vector<int> counts;  // written
    int total = 0;            // derived, never written
    int beforeWrites = 0;
    int afterReads = 0;

    // Rebuilds the written member from the derived one, replacing what was there: a total of 5
    // gives counts of 5 and 10.
    void OnBeforeWrite() {
        ++beforeWrites;
        counts = {total, total * 2};
    }
    // Restores the total from the first count. With no counts it becomes -1, which differs from
    // the default 0 and so proves that the hook ran.
    void OnAfterRead() {
        ++afterReads;
        total = counts.empty() ? -1 : counts[0];
    }

    static constexpr auto JsonMembers() { return std::tuple{JsonMember{"counts", &Tally::counts}}; }
};

struct Report {
    std::vector<Tally> tallies;
    Tally last;
    std::vector<std::string> order;  // when each hook ran

    // Records how many tallies are present when it runs, so the text shows whether the members
    // were read before the outer hook. `order` is not in JsonMembers() and never reaches the JSON.
    void OnAfterRead() { order.push_back(Engine::Format("report after {0}", tallies.size())); }

    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"tallies", &Report::tallies},
                          JsonMember{"last", &Report::last}};
    }
};

TEST(Json, HooksRunBeforeWritingAndAfterReading) {
    Tally tally;
    tally.total = 5;
    EXPECT_EQ(Json::Write(tally), R"({"counts":[5,10]})");
    EXPECT_EQ(tally.beforeWrites, 1);  // a record written in place is prepared in place
    EXPECT_EQ(tally.counts, (std::vector<int>{5, 10}));

    // The lambda sets the total on an ordinary object and returns it, so that the result can be
    // const.
    const Tally frozen = [] {
        Tally t;
        t.total = 2;
        return t;
    }();
    EXPECT_EQ(Json::Write(frozen), R"({"counts":[2,4]})");  // a const one in a copy
    // OnBeforeWrite changes the object, so it cannot be called on a const one; the counter of the
    // original stays at 0.
    EXPECT_EQ(frozen.beforeWrites, 0);

    const auto read = Json::Read<Tally>(R"({"counts":[7,1]})");
    EXPECT_EQ(read.total, 7);  // the hook saw the members already read
    EXPECT_EQ(read.afterReads, 1);
    EXPECT_EQ(Json::Read<Tally>("{}").total, -1);  // it runs even when nothing was there

    Report report;
    report.tallies.resize(2);
    report.tallies[1].total = 3;
    report.last.total = 9;
    const std::string text = Json::Write(report);
    // The hooks of nested records run too, in the list as well as in the single member: totals of
    // 0, 3 and 9 give the three pairs.
    EXPECT_EQ(text, R"({"tallies":[{"counts":[0,0]},{"counts":[3,6]}],"last":{"counts":[9,18]}})");
    const auto back = Json::Read<Report>(text);
    EXPECT_EQ(back.tallies[1].total, 3);
    EXPECT_EQ(back.last.total, 9);
    // A single entry means that the outer hook ran once, and the 2 that both tallies were in place
    // by then.
    EXPECT_EQ(back.order, std::vector<std::string>{"report after 2"});
}

TEST(Json, HookErrorsReachTheCaller) {
    // Uses its hook to check a value: -3 is a valid integer for the reader, so only the hook can
    // refuse it, and its exception has to pass out through Read.
    struct Picky {
        int value = 0;
        void OnAfterRead() {
            if (value < 0) {
                throw JsonError("value: must not be negative");
            }
        }
        static constexpr auto JsonMembers() {
            return std::tuple{JsonMember{"value", &Picky::value}};
        }
    };
    EXPECT_EQ(Json::Read<Picky>(R"({"value":3})").value, 3);
    EXPECT_THROW(Json::Read<Picky>(R"({"value":-3})"), JsonError);
}

}  // namespace
