/*
 * Checks the reading of command-line arguments: options are declared first, each bound to a
 * variable, then parsing fills those variables and returns the operands that are left. The first
 * three tests go through a helper that builds a fresh parser and result per call, so no value
 * carries over between cases. Wrong usage arrives as a CommandLineError with a kind and a message.
 * The later tests cover help layout, whole numbers and splitting off a command word.
 */
#include "engine/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::CommandLine;
using Engine::CommandLineError;

// What a small program read from its arguments: "--json", "-h, --help", "--moves K" (a number),
// "-o, --output FILE".
struct Read {
    bool json = false;
    bool help = false;
    std::string moves;
    std::string output;
    std::vector<std::string> operands;
};

Read Parse(std::vector<std::string_view> args) {
    Read read;
    CommandLine line;
    // The parser writes through these references, so read has to stay alive until parsing is done.
    // WhenMissing applies to the option declared just before it: -o reports "needs a file name"
    // while --moves keeps the general "needs a value".
    line.Flag("--json", "print JSON", read.json)
        .Flag("-h, --help", "this text", read.help)
        .Option("--moves", "K", "moves", read.moves)
        .Option("-o, --output", "FILE", "where", read.output)
        .WhenMissing("needs a file name");
    for (const auto operand : line.Parse(args)) {
        // Copies the operand into a string, so the result does not depend on the caller's argument
        // views.
        read.operands.emplace_back(operand);
    }
    return read;
}

TEST(CommandLine, ReadsBothValueFormsFlagsAndOperandsInAnyOrder) {
    const Read read = Parse({"6+4=4", "--moves", "2", "--json", "-o", "x", "-o", "out.txt", "-h"});
    EXPECT_EQ(read.moves, "2");
    EXPECT_EQ(read.output, "out.txt");  // the last one given wins
    EXPECT_TRUE(read.json && read.help);
    EXPECT_EQ(read.operands, (std::vector<std::string>{"6+4=4"}));

    EXPECT_EQ(Parse({"--moves=3", "--output=a=b"}).moves, "3");
    // The first equals sign ends the name and later ones belong to the value. An empty value after
    // the sign is accepted here as given.
    EXPECT_EQ(Parse({"--output=a=b"}).output, "a=b");
    EXPECT_EQ(Parse({"--moves="}).moves, "");
}

TEST(CommandLine, DoubleDashEndsTheOptionsAndMinusDigitIsAnOperand) {
    // The first -- is swallowed, and what follows is taken as operands even when it names a
    // declared flag.
    EXPECT_EQ(Parse({"--", "--1=1", "--json"}).operands,
              (std::vector<std::string>{"--1=1", "--json"}));
    EXPECT_FALSE(Parse({"--", "--json"}).json);
    // A dash followed by a digit or #, or a dash alone, is an operand, and options are still
    // recognised after it: --json is absent from the list.
    EXPECT_EQ(Parse({"-3=3", "-#=#", "-", "--json"}).operands,
              (std::vector<std::string>{"-3=3", "-#=#", "-"}));
    // A value may itself look like an option.
    EXPECT_EQ(Parse({"--moves", "--json"}).moves, "--json");
}

TEST(CommandLine, WrongUsageSaysWhy) {
    struct Case {
        std::vector<std::string_view> args;
        CommandLineError::Kind kind;
        const char* message;
    };
    // For --fast=1 the message names just the part before the equals sign. Short options have no
    // such form, so -o=x is looked up, and reported, as a whole.
    const Case cases[] = {
        {{"--fast"}, CommandLineError::Kind::UnknownOption, "unknown option --fast"},
        {{"--fast=1"}, CommandLineError::Kind::UnknownOption, "unknown option --fast"},
        {{"-x"}, CommandLineError::Kind::UnknownOption, "unknown option -x"},
        {{"-o=x"}, CommandLineError::Kind::UnknownOption, "unknown option -o=x"},
        {{"--moves"}, CommandLineError::Kind::MissingValue, "--moves needs a value"},
        {{"x", "-o"}, CommandLineError::Kind::MissingValue, "-o needs a file name"},
        {{"--json=yes"}, CommandLineError::Kind::UnwantedValue, "--json takes no value"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.args);
            // Reached when Parse returns normally, which would otherwise let a wrongly accepted
            // case pass unnoticed.
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const CommandLineError& error) {
            EXPECT_EQ(error.GetKind(), c.kind) << c.message;
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    CommandLine strict;
    std::string value;
    // With this switch an empty value is an error in both forms, unlike --moves= above.
    strict.EmptyValuesAreMissing().Option("--assets", "DIR", "", value);
    EXPECT_THROW(strict.Parse(std::vector<std::string_view>{"--assets", ""}), CommandLineError);
    EXPECT_THROW(strict.Parse(std::vector<std::string_view>{"--assets="}), CommandLineError);
}

TEST(CommandLine, HelpPutsEveryTextAtOneColumn) {
    bool unused = false;
    std::string text;
    CommandLine line;
    line.Flag("-h, --help", "print this help", unused)
        .Option("--moves", "K", "search within K moves;\nby default the least", text)
        .Option("--screenshot-of-it", "FILE.png", "a long name", text);
    // Texts start after 24 characters. "  --screenshot-of-it FILE.png" takes 29, so its text moves
    // to the next line, and a line break inside a text continues at the same column.
    EXPECT_EQ(line.Help(),
              "  -h, --help            print this help\n"
              "  --moves K             search within K moves;\n"
              "                        by default the least\n"
              "  --screenshot-of-it FILE.png\n"
              "                        a long name\n");
    // The argument changes the indent of the names, here 6 instead of 2, while the texts stay at
    // column 24.
    EXPECT_EQ(line.Help(6).substr(0, 30), "      -h, --help        print ");
}

TEST(CommandLine, WholeNumbers) {
    EXPECT_EQ(Engine::ParseWholeNumber("42"), 42);
    EXPECT_EQ(Engine::ParseWholeNumber("-7"), -7);
    // The whole text has to be the number, so spaces, a plus sign, trailing letters and hex are
    // refused, as is a value too large for a 32-bit int.
    for (const char* bad : {"", "4x", " 4", "+4", "99999999999", "0x10"}) {
        EXPECT_FALSE(Engine::ParseWholeNumber(bad).has_value()) << bad;
    }
    EXPECT_EQ(Engine::NumberArgument("--count", "5", 1, 9), 5);
    try {
        Engine::NumberArgument("--count", "10", 1, 9);
        ADD_FAILURE();
    } catch (const CommandLineError& error) {
        EXPECT_STREQ(error.what(), "--count takes a number from 1 to 9, not \"10\"");
    }
}

TEST(CommandLine, SplitCommandNamesTheCommandOrAsksForHelp) {
    const std::vector<std::string_view> check{"check", "levels.json"};
    const auto split = Engine::SplitCommand(check);
    EXPECT_EQ(split.command, "check");
    EXPECT_EQ(split.rest.size(), 1u);
    EXPECT_FALSE(split.help);
    for (std::string_view help : {"--help", "-h", "help"}) {
        EXPECT_TRUE(Engine::SplitCommand(std::vector<std::string_view>{help}).help) << help;
    }
    // No arguments at all is neither an error nor a request for help, so a caller has to check for
    // an empty command itself.
    const auto none = Engine::SplitCommand({});
    EXPECT_TRUE(none.command.empty() && none.rest.empty() && !none.help);
}

}  // namespace
