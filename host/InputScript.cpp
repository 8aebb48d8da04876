/*
 * Turns the text of an input script into a list of checked commands. Parse cuts the text into
 * lines, drops comments and splits each line into words; ParseLine then finds the command and has
 * a LineReader check and store its arguments. The first fault throws a ScriptError that names the
 * line, so a caller gets a complete script or none. Node paths are checked for form only, since no
 * scene is consulted here.
 */
#include "host/InputScript.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/log/Format.h"
#include "engine/log/NumberText.h"
#include "engine/log/Printable.h"
#include "host/KeyActions.h"

namespace Host {

namespace {

// Splits at spaces, tabs and carriage returns, so lines ending in CRLF read like the others:
// "click  10,20\r" gives "click" and "10,20". The words are views into the line and hold only
// while its text does.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') {
            ++j;
        }
        // After trailing blanks both indexes stand at the end of the line, and no empty word may
        // be added.
        if (j > i) {
            words.push_back(line.substr(i, j - i));
        }
        i = j;
    }
    return words;
}

// Infinity and NaN are refused here because the callers' range tests would let NaN through: every
// < or > comparison with it is false.
std::optional<double> Number(std::string_view word) {
    const auto value = Engine::ParseDouble(word);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// Far beyond any canvas, and well inside what a float and a window position can hold.
constexpr double FarthestPoint = 1e6;

// A comma decides the reading: "120,-40" is a point with an empty node, "Board/Cell" a node path
// with a default point. A word with a comma is never tried as a path.
std::optional<ScriptPosition> Position(std::string_view word) {
    if (const std::size_t comma = word.find(','); comma != std::string_view::npos) {
        const auto x = Number(word.substr(0, comma));
        const auto y = Number(word.substr(comma + 1));
        if (!x || !y || std::fabs(*x) > FarthestPoint || std::fabs(*y) > FarthestPoint) {
            return std::nullopt;
        }
        return ScriptPosition{{}, {static_cast<float>(*x), static_cast<float>(*y)}};
    }
    // Words yields no empty word, so front and back have a character to read. A slash at either
    // end would leave an empty part in the path.
    if (word.front() == '/' || word.back() == '/') {
        return std::nullopt;
    }
    return ScriptPosition{std::string(word), {}};
}

// What is wrong with the indexes of a node path ("MatchCell[-1]/5"), or nothing. An index
// counts namesakes from 0; a negative one would otherwise be taken for a plain name, and an
// expectation about it could never be tested.
std::optional<std::string> IndexProblem(std::string_view path) {
    // Takes the path part by part. In "MatchCell[-1]/5" the first part has 13 characters and its
    // bracket at 9, so digits is the 2 characters from 10, "-1", and the part is refused.
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        const std::size_t open = part.rfind('[');
        if (part.size() > 3 && part.back() == ']' && open != std::string_view::npos &&
            open + 2 < part.size() && part[open + 1] == '-') {
            long long index = 0;
            const std::string_view digits = part.substr(open + 1, part.size() - open - 2);
            const auto [at, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // A number too large for long long still counts as an index and is refused. "[-x]" has
            // no number and "[-1x]" has something after it, so both pass as plain names.
            if (error != std::errc::invalid_argument && at == digits.data() + digits.size()) {
                return Engine::Format("\"{0}\": a node index counts from 0", part);
            }
        }
        start = end + 1;
    }
    return std::nullopt;
}

// A shot is written next to the run's own screenshot, so a script can only name a file.
bool IsPlainPngName(std::string_view name) {
    // The length test must come first: for a name under 4 characters, size() - 4 would wrap round
    // and substr would throw. Five is the least that leaves a character before the ending, as in
    // "a.png". The ending is matched in lower case only.
    if (name.size() < 5 || name.substr(name.size() - 4) != ".png" || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0') {
            return false;
        }
    }
    return true;
}

struct CommandWord {
    std::string_view name;
    ScriptCommandKind kind;
};

// A new command needs a row here and a case in ParseLine; names match exactly, including case.
constexpr CommandWord CommandWords[] = {
    {"wait", ScriptCommandKind::Wait},
    {"frames", ScriptCommandKind::Frames},
    {"press", ScriptCommandKind::Press},
    {"move", ScriptCommandKind::Move},
    {"release", ScriptCommandKind::Release},
    {"click", ScriptCommandKind::Click},
    {"drag", ScriptCommandKind::Drag},
    {"tap", ScriptCommandKind::Tap},
    {"touch-drag", ScriptCommandKind::TouchDrag},
    {"key", ScriptCommandKind::Key},
    {"screenshot", ScriptCommandKind::Screenshot},
    {"expect", ScriptCommandKind::Expect},
    {"expect-inactive", ScriptCommandKind::ExpectInactive},
};

const CommandWord* FindCommandWord(std::string_view name) {
    for (const CommandWord& word : CommandWords) {
        if (word.name == name) {
            return &word;
        }
    }
    return nullptr;
}

// Reads the arguments of one script line into its command, throwing ScriptError on the first
// one that does not fit.
class LineReader {
public:
    // Keeps references to the words and the command, so both must outlive the reader. Word 0 is
    // the command's name and arguments start at 1.
    LineReader(int lineNumber, const std::vector<std::string_view>& lineWords, ScriptCommand& into)
        : number(lineNumber), words(lineWords), command(into) {}

    // Builds the error without throwing it; the throw stands at each call, where a reader can see
    // that the path ends.
    ScriptError Fail(std::string_view why) const {
        // The words of the line are echoed: a control byte goes out escaped, not to the terminal.
        return ScriptError(Engine::Printable(Engine::Format("script line {0}: {1}", number, why)));
    }

    // Cannot wrap below zero, because Parse passes on only lines with at least one word.
    std::size_t Args() const { return words.size() - 1; }

    void ExpectArgs(std::size_t least, std::size_t most, std::string_view usage) const {
        if (Args() < least || Args() > most) {
            throw Fail(Engine::Format("usage: {0}", usage));
        }
    }

    // Reads words[i] unchecked, so ExpectArgs has to run before it.
    void ReadPosition(std::size_t i) {
        auto p = Position(words[i]);
        if (!p) {
            throw Fail(Engine::Format("\"{0}\" is neither X,Y nor a node path", words[i]));
        }
        // For a point the node is empty, and an empty path has no index to object to.
        if (auto problem = IndexProblem(p->node)) {
            throw Fail(*problem);
        }
        command.positions.push_back(std::move(*p));
    }

    void ReadSeconds(std::size_t i, double most) {
        const auto value = Number(words[i]);
        if (!value || *value < 0 || *value > most) {
            throw Fail(
                Engine::Format("\"{0}\" is not a time from 0 to {1} seconds", words[i], most));
        }
        command.seconds = *value;
    }

    void ReadFrames() {
        ExpectArgs(1, 1, "frames N");
        const auto value = Number(words[1]);
        // The upper bound also keeps the cast to int below within range, and the comparison with
        // floor refuses fractions such as 2.5.
        if (!value || *value < 1 || *value > 1000000 || *value != std::floor(*value)) {
            throw Fail("frames needs a whole number from 1 to 1000000");
        }
        command.frames = static_cast<int>(*value);
    }

    void ReadDrag() {
        ExpectArgs(2, 3, Engine::Format("{0} FROM TO [SECONDS]", words[0]));
        ReadPosition(1);
        ReadPosition(2);
        // The default stands unless a third argument replaces it: "drag 10,10 200,10 2" takes 2
        // seconds, and without the 2 it takes DefaultDragSeconds.
        command.seconds = DefaultDragSeconds;
        if (Args() == 3) {
            ReadSeconds(3, 60);
        }
    }

    void ReadKey(const InputScript::KeyNameCheck& knownKey) {
        ExpectArgs(1, 1, "key NAME");
        command.text = std::string(words[1]);
        // A check supplied by the caller decides alone; KeyActionForName is asked only when there
        // is none.
        if (knownKey ? !knownKey(command.text) : !KeyActionForName(command.text)) {
            throw Fail(Engine::Format("unknown key \"{0}\"", words[1]));
        }
    }

    void ReadScreenshot() {
        ExpectArgs(1, 1, "screenshot FILE.png");
        if (!IsPlainPngName(words[1])) {
            throw Fail("a screenshot is a plain file name ending in .png");
        }
        command.text = std::string(words[1]);
    }

    void ReadExpectation() {
        ExpectArgs(1, 1, Engine::Format("{0} NODE", words[0]));
        if (auto problem = IndexProblem(words[1])) {
            throw Fail(*problem);
        }
        command.text = std::string(words[1]);
    }

private:
    int number;
    const std::vector<std::string_view>& words;
    ScriptCommand& command;
};

ScriptCommand ParseLine(int number, const std::vector<std::string_view>& words,
                        const InputScript::KeyNameCheck& knownKey) {
    ScriptCommand command;
    command.line = number;
    // The reader writes straight into command, which is returned only if no argument throws.
    LineReader reader(number, words, command);
    const CommandWord* known = FindCommandWord(words[0]);
    if (!known) {
        throw reader.Fail(Engine::Format("unknown command \"{0}\"", words[0]));
    }
    command.kind = known->kind;
    switch (command.kind) {
        case ScriptCommandKind::Wait:
            reader.ExpectArgs(1, 1, "wait SECONDS");
            reader.ReadSeconds(1, 3600);
            break;
        case ScriptCommandKind::Frames:
            reader.ReadFrames();
            break;
        case ScriptCommandKind::Press:
        case ScriptCommandKind::Move:
        case ScriptCommandKind::Release:
        case ScriptCommandKind::Click:
        case ScriptCommandKind::Tap:
            reader.ExpectArgs(1, 1, Engine::Format("{0} POSITION", words[0]));
            reader.ReadPosition(1);
            break;
        case ScriptCommandKind::Drag:
        case ScriptCommandKind::TouchDrag:
            reader.ReadDrag();
            break;
        case ScriptCommandKind::Key:
            reader.ReadKey(knownKey);
            break;
        case ScriptCommandKind::Screenshot:
            reader.ReadScreenshot();
            break;
        case ScriptCommandKind::Expect:
        case ScriptCommandKind::ExpectInactive:
            reader.ReadExpectation();
            break;
    }
    return command;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const KeyNameCheck& knownKey) {
    InputScript script;
    int number = 0;
    double waited = 0;
    std::size_t start = 0;
    // The <= lets a last line without a newline through and gives empty text one blank line. After
    // the final line start is size() + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Blank and comment lines count too, so the number in a message matches the one in a text
        // editor.
        ++number;
        std::string_view line = text.substr(start, end - start);
        // A # starts a comment anywhere, even inside a word: "click Board#2" is read as "click
        // Board".
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        if (const auto words = Words(line); !words.empty()) {
            // The command stores its own strings, not views, so the script does not depend on text
            // once Parse returns.
            script.commands.push_back(ParseLine(number, words, knownKey));
            const ScriptCommand& command = script.commands.back();
            // The limits on single commands, such as 3600 seconds for a wait, do not bound their
            // sum. Adding up after each line lets the error name the line that crosses the total.
            waited += command.seconds + command.frames / FramesPerSecond;
            if (waited > MostScriptSeconds) {
                throw ScriptError(Engine::Format(
                    "script line {0}: the script's waits, drags and frames add up to more than "
                    "{1} seconds, the most a script may last",
                    number, MostScriptSeconds));
            }
        }
        start = end + 1;
    }
    return script;
}

}  // namespace Host
