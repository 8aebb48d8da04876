#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A command line that cannot be used. what() is the reason, as a program prints it after its
// own name; Option() is the option it is about (empty when none).
class CommandLineError : public std::runtime_error {
public:
    enum class Kind { UnknownOption, MissingValue, UnwantedValue, BadValue };

    // A value an option's handler refuses.
    explicit CommandLineError(const std::string& message)
        : CommandLineError(Kind::BadValue, {}, message) {}
    CommandLineError(Kind kind, std::string option, const std::string& message)
        : std::runtime_error(message), kind(kind), option(std::move(option)) {}

    Kind GetKind() const { return kind; }
    const std::string& Option() const { return option; }

private:
    Kind kind;
    std::string option;
};

// The options of one program, or of one command of it, as every program of the game reads them:
//   --name value  and  --name=value   an option with a value
//   --name                            a flag; "--name=..." is refused
//   -x [value]                        a short name, where one is declared ("-h", "-o")
//   --                                the end of the options: every word after it is an operand
// Any other word is an operand, and so is a word of a minus and no letter after it ("-3=3",
// "-#=#", "-"), so that equations and shapes need no "--" in front.
//
// Help() lays the options out the same way in every program: the names and the value at two
// spaces, the text from column 24 (on the next line when the names are longer).
class CommandLine {
public:
    using ValueHandler = std::function<void(std::string_view value)>;

    // `names` is "-h, --help" or "--json"; `help` may hold line breaks.
    CommandLine& Flag(std::string_view names, std::string_view help, std::function<void()> set);
    CommandLine& Flag(std::string_view names, std::string_view help, bool& target);
    // `valueName` shows in the help ("--moves K").
    CommandLine& Option(std::string_view names, std::string_view valueName, std::string_view help,
                        ValueHandler set);
    CommandLine& Option(std::string_view names, std::string_view valueName, std::string_view help,
                        std::string& target);
    // What follows the option's name when its value is missing (default "needs a value"), for
    // the option declared last.
    CommandLine& WhenMissing(std::string_view text);
    // An empty value is a missing one, for every option.
    CommandLine& EmptyValuesAreMissing();

    // Runs the handlers of the options in the order given and returns the operands. Throws
    // CommandLineError for an unknown option, a missing or unwanted value, and passes on what a
    // handler throws.
    std::vector<std::string_view> Parse(std::span<const std::string_view> args) const;

    // One line (or more) per option, each starting with `indent` spaces.
    std::string Help(int indent = 2) const;

private:
    struct Entry {
        std::vector<std::string> names;
        std::string valueName;  // empty: a flag
        std::string help;
        std::string missing = "needs a value";
        std::function<void()> flag;
        ValueHandler value;
    };
    const Entry* Find(std::string_view name) const;
    Entry& Add(std::string_view names, std::string_view valueName, std::string_view help);

    std::vector<Entry> entries;
    bool emptyIsMissing = false;
};

// The first word of a program of commands ("matchsticks-levels check FILE"): the command and
// the words after it. `help` is set for "--help", "-h" and "help"; `command` is empty when
// there is no word at all.
struct CommandWord {
    std::string_view command;
    std::span<const std::string_view> rest;
    bool help = false;
};
CommandWord SplitCommand(std::span<const std::string_view> args);

// A whole number in decimal and nothing else, or nothing.
std::optional<int> ParseWholeNumber(std::string_view text);

// The value of `option` as a whole number from `least` to `most`; a CommandLineError
// "OPTION takes a number from LEAST to MOST, not "TEXT"" otherwise.
int NumberArgument(std::string_view option, std::string_view text, int least, int most);

// The value `parsed` made of the text of `option`; a CommandLineError
// "OPTION takes CHOICES, not "TEXT"" when it made none.
template <class T>
T ChoiceArgument(std::string_view option, std::string_view text, std::optional<T> parsed,
                 std::string_view choices) {
    if (!parsed) {
        throw CommandLineError(CommandLineError::Kind::BadValue, std::string(option),
                               std::string(option) + " takes " + std::string(choices) + ", not \"" +
                                   std::string(text) + "\"");
    }
    return *parsed;
}

}  // namespace Engine
