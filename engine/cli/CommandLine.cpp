/*
 * Keeps a table of options, parses arguments against it and writes the help text from it. Flag and
 * Option append entries through Add, and WhenMissing changes the latest entry, so it has to follow
 * the option it is meant for. Parse calls the handlers in the order of the words and returns the
 * operands. It throws at the first error, by which time the handlers of earlier words have already
 * run.
 */
#include "engine/cli/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {

namespace {

constexpr std::size_t kTextColumn = 24;

// Cuts at commas and drops leading spaces and empty names: "-h, --help" gives "-h" and "--help".
// Spaces after a name stay part of it.
std::vector<std::string> SplitNames(std::string_view names) {
    std::vector<std::string> split;
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        if (!name.empty()) {
            split.emplace_back(name);
        }
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return split;
}

// A word the parser reads as an option name: "--name..." or "-x..." with a letter.
bool LooksLikeOption(std::string_view word) {
    if (word.starts_with("--")) {
        return word.size() > 2;
    }
    // A single dash needs a letter after it, so "-5" and "-" are operands. The cast is needed
    // because isalpha is undefined for negative char values.
    return word.size() > 1 && word[0] == '-' &&
           std::isalpha(static_cast<unsigned char>(word[1])) != 0;
}

}  // namespace

CommandLine::Entry& CommandLine::Add(std::string_view names, std::string_view valueName,
                                     std::string_view help) {
    Entry& entry = entries.emplace_back();
    entry.names = SplitNames(names);
    entry.valueName = std::string(valueName);
    entry.help = std::string(help);
    return entry;
}

CommandLine& CommandLine::Flag(std::string_view names, std::string_view help,
                               std::function<void()> set) {
    // The empty value name is what marks the entry as a flag, and Parse then calls flag and not
    // value.
    Add(names, {}, help).flag = std::move(set);
    return *this;
}

CommandLine& CommandLine::Flag(std::string_view names, std::string_view help, bool& target) {
    // The target is held by reference, so it must outlive every Parse. A flag that is not given
    // leaves it unchanged.
    return Flag(names, help, [&target] { target = true; });
}

CommandLine& CommandLine::Option(std::string_view names, std::string_view valueName,
                                 std::string_view help, ValueHandler set) {
    Add(names, valueName, help).value = std::move(set);
    return *this;
}

CommandLine& CommandLine::Option(std::string_view names, std::string_view valueName,
                                 std::string_view help, std::string& target) {
    return Option(names, valueName, help,
                  [&target](std::string_view value) { target = std::string(value); });
}

CommandLine& CommandLine::WhenMissing(std::string_view text) {
    // Before the first option there is no entry to change, and the text is dropped.
    if (!entries.empty()) {
        entries.back().missing = std::string(text);
    }
    return *this;
}

CommandLine& CommandLine::EmptyValuesAreMissing() {
    emptyIsMissing = true;
    return *this;
}

const CommandLine::Entry* CommandLine::Find(std::string_view name) const {
    // Entries are searched in the order they were added, so the first one wins if two share a
    // name.
    for (const Entry& entry : entries) {
        if (std::find(entry.names.begin(), entry.names.end(), name) != entry.names.end()) {
            return &entry;
        }
    }
    return nullptr;
}

// The operands are views of the caller's text, not copies, so that text must outlive the result.
std::vector<std::string_view> CommandLine::Parse(std::span<const std::string_view> args) const {
    std::vector<std::string_view> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word == "--") {
            // Everything after "--" is an operand, even words that begin with a dash.
            operands.insert(operands.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            args.end());
            break;
        }
        if (!LooksLikeOption(word)) {
            operands.push_back(word);
            continue;
        }
        std::string_view name = word;
        std::optional<std::string_view> attached;
        // Only words with two dashes are split, at their first equals sign: "--moves=2" gives
        // "--moves" and "2", while "-m=2" is looked up whole.
        if (const std::size_t equals = word.find('=');
            word.starts_with("--") && equals != std::string_view::npos) {
            name = word.substr(0, equals);
            attached = word.substr(equals + 1);
        }
        const Entry* entry = Find(name);
        if (entry == nullptr) {
            throw CommandLineError(CommandLineError::Kind::UnknownOption, std::string(name),
                                   "unknown option " + std::string(name));
        }
        if (entry->valueName.empty()) {
            // This tests for presence, not for content, so a flag written with a bare equals sign
            // at its end is refused too.
            if (attached) {
                throw CommandLineError(CommandLineError::Kind::UnwantedValue, std::string(name),
                                       std::string(name) + " takes no value");
            }
            entry->flag();
            continue;
        }
        std::optional<std::string_view> value = attached;
        // The next word is taken as it stands, even if it looks like an option: after "--out", a
        // following "--help" is the value. An attached value, even an empty one, leaves the next
        // word alone.
        if (!value && i + 1 < args.size()) {
            value = args[++i];
        }
        if (!value || (emptyIsMissing && value->empty())) {
            throw CommandLineError(CommandLineError::Kind::MissingValue, std::string(name),
                                   std::string(name) + " " + entry->missing);
        }
        entry->value(*value);
    }
    return operands;
}

std::string CommandLine::Help(int indent) const {
    const std::string margin(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    // The text starts at column 24 or, with a deep indent, four past the margin: an indent of 2
    // gives 24, one of 24 gives 28.
    const std::size_t column = std::max(kTextColumn, margin.size() + 4);
    std::string text;
    for (const Entry& entry : entries) {
        std::string line = margin;
        for (std::size_t n = 0; n < entry.names.size(); ++n) {
            line += (n == 0 ? "" : ", ") + entry.names[n];
        }
        if (!entry.valueName.empty()) {
            line += " " + entry.valueName;
        }
        if (entry.help.empty()) {
            text += line + "\n";
            continue;
        }
        std::string_view help = entry.help;
        bool first = true;
        do {
            const std::size_t end = help.find('\n');
            const std::string_view part = help.substr(0, end);
            // The first line of help stands beside the names if at least one space fits between
            // them. With column 24, names that end at 23 share the line, and those that end at 24
            // get a line of their own. Later lines of help start on a fresh line, padded to the
            // same column.
            if (!first || line.size() + 1 > column) {
                text += line + "\n";
                line.clear();
            }
            line.resize(column, ' ');
            line += part;
            first = false;
            // A newline at the very end leaves nothing over, so it adds no blank line.
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
        } while (!help.empty());
        text += line + "\n";
    }
    return text;
}

CommandWord SplitCommand(std::span<const std::string_view> args) {
    if (args.empty()) {
        return {};
    }
    const std::string_view first = args.front();
    // The first word is returned as the command even when it asks for help, so the last field has
    // to be checked to tell the two apart.
    return {first, args.subspan(1), first == "--help" || first == "-h" || first == "help"};
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: from_chars stops early at "12x", and it refuses leading
    // spaces, a plus sign and values too large for int. A minus sign is accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

int NumberArgument(std::string_view option, std::string_view text, int least, int most) {
    const auto value = ParseWholeNumber(text);
    // Both bounds are allowed values. Text that is no number gets the same error as one out of
    // range: from 1 to 9, "0", "10" and "2x" all fail.
    if (!value || *value < least || *value > most) {
        throw CommandLineError(CommandLineError::Kind::BadValue, std::string(option),
                               std::string(option) + " takes a number from " +
                                   std::to_string(least) + " to " + std::to_string(most) +
                                   ", not \"" + std::string(text) + "\"");
    }
    return *value;
}

}  // namespace Engine
