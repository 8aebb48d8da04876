/*
 * Runs the command line of the synth tool: the first word picks render, info or tracks, and the
 * words after it fill one Options that the chosen command then works from. Each command loads its
 * scores itself; render writes a WAVE file, while the other two only compute lengths and print.
 * Results go to `out` and complaints to `err`, and the return value is the exit status. Bad
 * options and unreadable scores travel up as exceptions and become a message and a status in a
 * single place at the end.
 */
#include "tools/synth/SynthCommand.h"

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cli/CommandLine.h"
#include "engine/files/AtomicFile.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/Score.h"
#include "tools/synth/WavFile.h"

namespace {

// Usage spells this number out in its text, as it does the defaults of prefix and extension below,
// so a change here has to be made there too.
constexpr int DefaultRate = 44100;

constexpr std::string_view Usage = R"(usage: matchsticks-synth COMMAND [ARGS...]

Commands:
  render SCORE -o FILE.wav [--rate HZ]
                        render a score to a 16-bit stereo WAVE file (default 44100 Hz)
  info SCORE...         title, length in seconds, bars and notes of each score
  tracks [--prefix P] [--ext E] [--rate HZ] SCORE...
                        the game's music list as JSON, in the order given: for each score the
                        file P + score name + E (default "music/" and ".ogg") and its seconds
  -h, --help            this text

"--" ends the options: the words after it are scores.
Exit status: 0 on success, 1 on a problem in the input, 2 on wrong usage.
)";

// Returns the exit status so that a caller can report and leave in one statement.
int UsageError(std::ostream& err, std::string_view what) {
    err << "matchsticks-synth: " << what << "\n" << Usage;
    return SynthUsage;
}

// The member initialisers are the defaults for options that are not given. An empty output means
// that -o was absent, which render refuses.
struct Options {
    std::vector<std::string> scores;
    std::string output;
    std::string prefix = "music/";
    std::string extension = ".ogg";
    int rate = DefaultRate;
};

enum class Command { Render, Info, Tracks };

// Reads the words after the command into `options`; a CommandLineError when they do not fit it.
void ReadOptions(Command command, std::span<const std::string_view> words, Options& options) {
    Engine::CommandLine line;
    // Registered for all three commands, since info and tracks also divide a frame count by the
    // rate. The range is checked before the assignment, so options.rate stays within 8000 to
    // 192000.
    line.Option("--rate", "HZ", "", [&options](std::string_view value) {
        const auto rate = Engine::ParseWholeNumber(value);
        if (!rate || *rate < 8000 || *rate > 192000) {
            throw Engine::CommandLineError("--rate takes a whole number of Hz from 8000 to 192000");
        }
        options.rate = *rate;
    });
    if (command == Command::Render) {
        line.Option("-o, --output", "FILE.wav", "", options.output)
            .WhenMissing("needs a file name");
    }
    if (command == Command::Tracks) {
        line.Option("--prefix", "P", "", options.prefix)
            .Option("--ext", "E", "", options.extension);
    }
    // The parsed words are views into the arguments; Options keeps its own copies as strings.
    for (const std::string_view score : line.Parse(words)) {
        options.scores.emplace_back(score);
    }
    if (options.scores.empty()) {
        throw Engine::CommandLineError("no score given");
    }
}

// Three fixed decimals, so 12.5 gives "12.500". The local stream keeps the fixed format from
// sticking to the caller's stream, and Tracks puts the text straight into its JSON as a number.
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << seconds;
    return text.str();
}

int Render(const Options& options, std::ostream& out, std::ostream& err) {
    const Score score = LoadScore(options.scores.front());
    // Asked before the output is opened, so a refused score never touches the output file.
    if (const auto refusal = RenderRefusal(score, options.rate)) {
        err << "matchsticks-synth: " << options.scores.front() << ": " << *refusal << "\n";
        return SynthBadInput;
    }
    // Declared outside the try block because the summary line below still needs the frame count
    // and rate after the file has gone out of scope.
    StereoBuffer buffer;
    try {
        // Opened first: an output that cannot be written is said before the work of a render.
        Engine::AtomicFile file(options.output);
        buffer = RenderScore(score, options.rate);
        WriteWav(buffer, file);
    } catch (const Engine::FileNotWritten& error) {
        err << "matchsticks-synth: " << error.File() << ": cannot write: " << error.Reason()
            << "\n";
        return SynthBadInput;
    }
    // The cast comes first to avoid a whole-number division: 66150 frames at 44100 Hz print as
    // 1.500 s.
    out << options.output << ": " << Seconds(static_cast<double>(buffer.Frames()) / buffer.rate)
        << " s, " << buffer.rate << " Hz stereo\n";
    return SynthOk;
}

int Info(const Options& options, std::ostream& out) {
    // Each line is printed as soon as its score is loaded, so when a later score fails the lines
    // of the earlier ones are already out.
    for (const std::string& path : options.scores) {
        const Score score = LoadScore(path);
        const double seconds =
            static_cast<double>(RenderedFrames(score, options.rate)) / options.rate;
        // Both sides are in ticks: at 4 beats a bar holds 48 * 4 = 192, so a length of 1536 is 8
        // bars.
        const std::int64_t bars = score.length / (TicksPerBeat * score.beatsPerBar);
        out << path << ": \"" << score.title << "\", " << Seconds(seconds) << " s, " << bars
            << " bars at " << score.tempo << " bpm, " << score.notes.size() << " notes, "
            << score.instruments.size() << " instruments\n";
    }
    return SynthOk;
}

int Tracks(const Options& options, std::ostream& out) {
    // The list is gathered in a string and printed only at the end, so a score that fails to load
    // leaves no half-written JSON on `out`.
    std::string list = "[\n";
    for (std::size_t i = 0; i < options.scores.size(); ++i) {
        const std::string& path = options.scores[i];
        const Score score = LoadScore(path);
        const double seconds =
            static_cast<double>(RenderedFrames(score, options.rate)) / options.rate;
        // Only the stem of the path is kept: "scores/calm.txt" becomes "music/calm.ogg" with the
        // defaults. Scores of the same name in different directories therefore get the same entry
        // name.
        const std::string file =
            options.prefix + std::filesystem::path(path).stem().string() + options.extension;
        // dump() adds the quotes and escapes the file name; the seconds are appended as text to
        // keep their three decimals. The last entry gets no comma, as JSON allows none there.
        list += "  {\"file\": " + nlohmann::json(file).dump() +
                ", \"seconds\": " + Seconds(seconds) + "}" +
                (i + 1 < options.scores.size() ? ",\n" : "\n");
    }
    out << list << "]\n";
    return SynthOk;
}

}  // namespace

int RunSynthCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const auto [command, rest, help] = Engine::SplitCommand(args);
    // Help is answered before the command is looked at, so it succeeds even without one.
    if (help) {
        out << Usage;
        return SynthOk;
    }
    if (command.empty()) {
        return UsageError(err, "no command given");
    }
    Options options;
    try {
        if (command == "render") {
            ReadOptions(Command::Render, rest, options);
            // ReadOptions has already refused an empty list, so this catches two or more scores.
            if (options.scores.size() != 1) {
                return UsageError(err, "render takes one score");
            }
            if (options.output.empty()) {
                return UsageError(err, "render needs -o FILE.wav");
            }
            return Render(options, out, err);
        }
        if (command == "info") {
            ReadOptions(Command::Info, rest, options);
            return Info(options, out);
        }
        if (command == "tracks") {
            ReadOptions(Command::Tracks, rest, options);
            return Tracks(options, out);
        }
    } catch (const Engine::CommandLineError& error) {
        // Thrown by ReadOptions for words that do not fit the command; they end like the other
        // usage mistakes, with the usage text and status 2.
        return UsageError(err, error.what());
    } catch (const ScoreError& error) {
        // The message already starts with the file name, so no program name is put before it.
        err << error.what() << "\n";
        return SynthBadInput;
    }
    // Reached only when no command name matched, as each branch above returns or throws.
    return UsageError(err, "unknown command " + std::string(command));
}
