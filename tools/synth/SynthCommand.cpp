#include "tools/synth/SynthCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/synth/Renderer.h"
#include "tools/synth/Score.h"
#include "tools/synth/WavFile.h"

namespace {

constexpr int DefaultRate = 44100;

constexpr std::string_view Usage = R"(usage: matchsticks-synth COMMAND [ARGS...]

Commands:
  render SCORE -o FILE.wav [--rate HZ]
                       render a score to a 16-bit stereo WAVE file (default 44100 Hz)
  info SCORE...        title, length in seconds, bars and notes of each score
  tracks [--prefix P] [--ext E] [--rate HZ] SCORE...
                       the game's music list as JSON, in the order given: for each score the
                       file P + score name + E (default "music/" and ".ogg") and its seconds
  --help               this text

Exit status: 0 on success, 1 on a problem in the input, 2 on wrong usage.
)";

int UsageError(std::ostream& err, std::string_view what) {
    err << "matchsticks-synth: " << what << "\n" << Usage;
    return SynthUsage;
}

struct Options {
    std::vector<std::string> scores;
    std::string output;
    std::string prefix = "music/";
    std::string extension = ".ogg";
    int rate = DefaultRate;
};

// Reads the words after the command; returns an error text, empty when they are fine.
std::string ReadOptions(std::span<const std::string_view> words, bool allowOutput, bool allowNames,
                        Options& options) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (word == "--rate") {
            if (!hasValue) {
                return "--rate needs a value";
            }
            const std::string_view value = words[++i];
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.rate);
            if (error != std::errc() || end != value.data() + value.size() || options.rate < 8000 ||
                options.rate > 192000) {
                return "--rate takes a whole number of Hz from 8000 to 192000";
            }
        } else if (allowOutput && (word == "-o" || word == "--output")) {
            if (!hasValue) {
                return std::string(word) + " needs a file name";
            }
            options.output = std::string(words[++i]);
        } else if (allowNames && word == "--prefix") {
            if (!hasValue) {
                return "--prefix needs a value";
            }
            options.prefix = std::string(words[++i]);
        } else if (allowNames && word == "--ext") {
            if (!hasValue) {
                return "--ext needs a value";
            }
            options.extension = std::string(words[++i]);
        } else if (word.size() > 1 && word.front() == '-') {
            return "unknown option " + std::string(word);
        } else {
            options.scores.emplace_back(word);
        }
    }
    if (options.scores.empty()) {
        return "no score given";
    }
    return {};
}

std::string Seconds(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << seconds;
    return text.str();
}

int Render(const Options& options, std::ostream& out, std::ostream& err) {
    const Score score = LoadScore(options.scores.front());
    const StereoBuffer buffer = RenderScore(score, options.rate);
    try {
        WriteWav(buffer, options.output);
    } catch (const std::runtime_error& error) {
        err << "matchsticks-synth: " << error.what() << "\n";
        return SynthBadInput;
    }
    out << options.output << ": " << Seconds(static_cast<double>(buffer.Frames()) / buffer.rate)
        << " s, " << buffer.rate << " Hz stereo\n";
    return SynthOk;
}

int Info(const Options& options, std::ostream& out) {
    for (const std::string& path : options.scores) {
        const Score score = LoadScore(path);
        const double seconds =
            static_cast<double>(RenderedFrames(score, options.rate)) / options.rate;
        const std::int64_t bars = score.length / (TicksPerBeat * score.beatsPerBar);
        out << path << ": \"" << score.title << "\", " << Seconds(seconds) << " s, " << bars
            << " bars at " << score.tempo << " bpm, " << score.notes.size() << " notes, "
            << score.instruments.size() << " instruments\n";
    }
    return SynthOk;
}

int Tracks(const Options& options, std::ostream& out) {
    std::string list = "[\n";
    for (std::size_t i = 0; i < options.scores.size(); ++i) {
        const std::string& path = options.scores[i];
        const Score score = LoadScore(path);
        const double seconds =
            static_cast<double>(RenderedFrames(score, options.rate)) / options.rate;
        const std::string file =
            options.prefix + std::filesystem::path(path).stem().string() + options.extension;
        list += "  {\"file\": " + nlohmann::json(file).dump() +
                ", \"seconds\": " + Seconds(seconds) + "}" +
                (i + 1 < options.scores.size() ? ",\n" : "\n");
    }
    out << list << "]\n";
    return SynthOk;
}

}  // namespace

int RunSynthCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return UsageError(err, "no command given");
    }
    const std::string_view command = args.front();
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage;
        return SynthOk;
    }
    const auto rest = args.subspan(1);
    Options options;
    std::string problem;
    try {
        if (command == "render") {
            problem = ReadOptions(rest, true, false, options);
            if (problem.empty() && options.scores.size() != 1) {
                problem = "render takes one score";
            }
            if (problem.empty() && options.output.empty()) {
                problem = "render needs -o FILE.wav";
            }
            return problem.empty() ? Render(options, out, err) : UsageError(err, problem);
        }
        if (command == "info") {
            problem = ReadOptions(rest, false, false, options);
            return problem.empty() ? Info(options, out) : UsageError(err, problem);
        }
        if (command == "tracks") {
            problem = ReadOptions(rest, false, true, options);
            return problem.empty() ? Tracks(options, out) : UsageError(err, problem);
        }
    } catch (const ScoreError& error) {
        err << error.what() << "\n";
        return SynthBadInput;
    }
    return UsageError(err, "unknown command " + std::string(command));
}
