/*
 * Turns the text of a score into a Score, or throws a ScoreError that names the file and, where
 * one line is to blame, that line. Text passes through in one forward run: comments are cut, a
 * line outside a section changes the score or opens a section, and a line inside one adds notes at
 * tick positions counted from the section's start. Closing a section checks that its voices agree
 * in length and fill whole bars. After the last line the play order is resolved, copying section
 * notes to their place in the track. Instruments must be declared before the voices that use them,
 * and the meter before the first section, while play may name sections defined further down.
 */
#include "tools/synth/Score.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>

#include "engine/files/LimitedFile.h"
#include "tools/synth/Pitch.h"

namespace {

// Longest track accepted, 30 minutes including the tail. Exactly 1800 seconds still passes.
constexpr double MaxSeconds = 1800.0;

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

// The '\r' is stripped so that files with CRLF line ends read like the others: the word splitters
// below break on spaces and tabs alone and would leave it glued to the last word. Blank text gives
// an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A comment starts with a '#' at the start of a line or after a space; the '#' of a sharp
// (F#4) is part of its word.
std::size_t CommentStart(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return i;
        }
    }
    // With no comment the size is returned, so the caller's substr(0, ...) keeps the whole line.
    return line.size();
}

// The words are views into the given text, so that text has to outlive them. Blank text gives an
// empty list.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') {
            ++at;
        }
        if (at > start) {
            words.push_back(text.substr(start, at - start));
        }
    }
    return words;
}

std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0.0;
    // from_chars does not take a leading '+' or a bare leading '.', which authors write.
    std::string spelled;
    if (!text.empty() && text.front() == '.') {
        spelled.append("0").append(text);
    } else if (text.size() > 1 && text[0] == '-' && text[1] == '.') {
        spelled.append("-0").append(text.substr(1));
    } else {
        spelled.assign(text);
    }
    const char* first = spelled.data();
    const char* last = first + spelled.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole token has to be consumed, so "4x" is refused. from_chars also reads "inf" and
    // "nan"; they are dropped here because a NaN would slip through the range comparisons in
    // Number.
    if (first == last || error != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A decimal or a fraction of two whole numbers ("1/3").
std::optional<double> ParseNumber(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) {
        return ParseDecimal(text);
    }
    const auto top = ParseDecimal(text.substr(0, slash));
    const auto bottom = ParseDecimal(text.substr(slash + 1));
    // Both halves must be whole, so "1.5/2" is refused, and a bottom of zero never reaches the
    // division. In "1/2/3" the bottom is "2/3", which is not a decimal, so that fails too.
    if (!top || !bottom || *top != std::floor(*top) || *bottom != std::floor(*bottom) ||
        *bottom <= 0.0) {
        return std::nullopt;
    }
    return *top / *bottom;
}

// Spells a tick count the way an author writes lengths, for failure messages. At 48 ticks a beat,
// 72 ticks are 1 whole and 24 left over; the gcd of 24 and 48 is 24, giving "1 1/2 beats". A
// length under one beat drops the whole part, so 16 ticks read "1/3 beats".
std::string BeatsText(std::int64_t ticks) {
    const std::int64_t whole = ticks / TicksPerBeat;
    const std::int64_t rest = ticks % TicksPerBeat;
    if (rest == 0) {
        return std::to_string(whole) + (whole == 1 ? " beat" : " beats");
    }
    const std::int64_t divisor = std::gcd(rest, TicksPerBeat);
    std::string text = whole > 0 ? std::to_string(whole) + " " : "";
    return text + std::to_string(rest / divisor) + "/" + std::to_string(TicksPerBeat / divisor) +
           " beats";
}

// A numeric setting of an instrument and the values it accepts.
struct InstrumentSetting {
    std::string_view key;
    // A pointer to member lets one lookup in InstrumentLine write any of these fields without a
    // branch for each key.
    double Instrument::*member;
    // Both bounds are themselves accepted values.
    double low;
    double high;
};

// A new setting held as a double needs just a row here to be parsed and range checked. The type,
// harmonics and voices keys have their own branches in InstrumentLine because their fields are not
// plain doubles.
constexpr InstrumentSetting InstrumentSettings[] = {
    {"gain", &Instrument::gain, 0.0, 2.0},
    {"pan", &Instrument::pan, -1.0, 1.0},
    {"reverb", &Instrument::reverb, 0.0, 1.0},
    {"echo", &Instrument::echo, 0.0, 1.0},
    {"attack", &Instrument::attack, 0.0, 10.0},
    {"decay", &Instrument::decay, 0.0, 30.0},
    {"sustain", &Instrument::sustain, 0.0, 1.0},
    {"release", &Instrument::release, 0.0, 10.0},
    {"cutoff", &Instrument::cutoff, 20.0, 20000.0},
    {"keytrack", &Instrument::keytrack, 0.0, 1.0},
    {"resonance", &Instrument::resonance, 0.5, 8.0},
    {"sweep", &Instrument::sweep, 0.0, 20000.0},
    {"sweepdecay", &Instrument::sweepDecay, 0.001, 10.0},
    {"ratio", &Instrument::ratio, 0.0625, 16.0},
    {"index", &Instrument::index, 0.0, 20.0},
    {"indexdecay", &Instrument::indexDecay, 0.001, 30.0},
    {"indexsustain", &Instrument::indexSustain, 0.0, 1.0},
    {"damping", &Instrument::damping, 0.0, 50.0},
    {"detune", &Instrument::detune, 0.0, 100.0},
    {"vibrato", &Instrument::vibrato, 0.0, 100.0},
    {"vibratorate", &Instrument::vibratoRate, 0.1, 20.0},
    {"vibratodelay", &Instrument::vibratoDelay, 0.0, 10.0},
    {"strum", &Instrument::strum, 0.0, 0.5},
    {"transpose", &Instrument::transpose, -48.0, 48.0},
    {"tone", &Instrument::tone, 0.0, 16000.0},
    {"length", &Instrument::length, 0.0, 10.0},
};

struct TimbreName {
    std::string_view name;
    Timbre timbre;
};

// The same names are spelled out in InstrumentLine's "unknown type" message, so a change here has
// to be made there as well.
constexpr TimbreName TimbreNames[] = {
    {"sine", Timbre::Sine},   {"fm", Timbre::Fm},       {"additive", Timbre::Additive},
    {"pad", Timbre::Pad},     {"pluck", Timbre::Pluck}, {"kick", Timbre::Kick},
    {"snare", Timbre::Snare}, {"hat", Timbre::Hat},     {"shaker", Timbre::Shaker},
    {"wood", Timbre::Wood},
};

// A section being read: its notes relative to its start, and how far each voice has got.
struct Section {
    // Line of the 'section' statement, reported when the text runs out before its 'end'.
    int line = 0;
    std::vector<Note> notes;
    // Ticks written so far, keyed by instrument name. It persists between lines, so a voice can go
    // on over several lines of one section. Rests count.
    std::map<std::string, std::int64_t, std::less<>> voiceLength;
    // Stays zero until EndSection sets it to the longest voice.
    std::int64_t length = 0;
};

// Reads one score and is then spent, because Parse moves the result out. Whichever line is being
// read is kept as state, so the failure messages need no position passed to them.
class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : text(text), fileName(fileName) {}

    Score Parse() {
        std::size_t at = 0;
        // The '<=' gives a text ending in a newline one extra empty line, which is skipped. At the
        // last line find returns npos, min turns that into the size, and the next start lies past
        // the end, which stops the loop.
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            // Counted before blank and comment lines are skipped, so the reported numbers match
            // those of the file.
            ++line;
            std::string_view content = text.substr(at, end - at);
            content = Trim(content.substr(0, CommentStart(content)));
            if (!content.empty()) {
                Statement(content);
            }
            at = end + 1;
        }
        if (current != nullptr) {
            // Points the message at the line that opened the section instead of at the end of the
            // file.
            line = current->line;
            Fail("section " + Quote(currentName) + " has no 'end'");
        }
        // Thrown without Fail because no single line is to blame.
        if (playOrder.empty()) {
            throw ScoreError(fileName + ": nothing to play: add a 'play' line naming sections");
        }
        // Runs once all sections are known, which is what lets a 'play' line come before the
        // sections it names.
        Arrange();
        // Rendering holds the whole track in memory; no game track comes near this.
        // The tail is rendered too, so it counts.
        const double seconds =
            static_cast<double>(score.length) / TicksPerBeat * score.SecondsPerBeat() + score.tail;
        if (seconds > MaxSeconds) {
            throw ScoreError(fileName + ": the arrangement lasts " +
                             std::to_string(static_cast<long long>(seconds)) +
                             " seconds with its tail; a track may last at most " +
                             std::to_string(static_cast<int>(MaxSeconds)));
        }
        // score is a member, so a plain return would copy all its notes.
        return std::move(score);
    }

private:
    // Reports whatever `line` holds, so code that finds a mistake belonging to an earlier line
    // sets `line` first. Being noreturn, it lets callers use a checked value right after the test.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw ScoreError(fileName + ":" + std::to_string(line) + ": " + reason);
    }

    // Reads a decimal or a fraction and checks it against an inclusive range. `what` names the
    // value in the message, and the token is echoed as it was typed.
    double Number(std::string_view what, std::string_view token, double low, double high) const {
        const auto value = ParseNumber(token);
        if (!value) {
            Fail(std::string(what) + ": " + Quote(token) + " is not a number");
        }
        if (*value < low || *value > high) {
            std::ostringstream range;
            range << what << " must be between " << low << " and " << high << ", not " << token;
            Fail(range.str());
        }
        return *value;
    }

    // Expects trimmed, non-empty content, since it takes the first word without checking.
    // Repeating a single-value setting such as tempo replaces the earlier value.
    void Statement(std::string_view content) {
        // An open section claims each line until 'end'. A setting such as "tempo 120" in there is
        // read as a voice line and fails for want of a colon.
        if (current != nullptr) {
            if (content == "end") {
                EndSection();
            } else {
                VoiceLine(content);
            }
            return;
        }
        const auto words = Words(content);
        const std::string_view keyword = words.front();
        // Cut from the line itself, not rebuilt from the words, so a title keeps its inner
        // spacing.
        const std::string_view rest = Trim(content.substr(keyword.size()));
        if (keyword == "title") {
            score.title = std::string(rest);
        } else if (keyword == "tempo") {
            score.tempo = Number("tempo", Single(words), 30.0, 300.0);
        } else if (keyword == "meter") {
            const double meter = Number("meter", Single(words), 1.0, 16.0);
            if (meter != std::floor(meter)) {
                Fail("meter must be a whole number of beats");
            }
            // Bar lines and section lengths are checked against the meter as sections are read, so
            // a later change would leave earlier sections checked against another bar length.
            if (!sections.empty()) {
                Fail("meter must come before the first section");
            }
            score.beatsPerBar = static_cast<int>(meter);
        } else if (keyword == "swing") {
            score.swing = Number("swing", Single(words), 0.0, 0.5);
        } else if (keyword == "humanize") {
            score.humanize = Number("humanize", Single(words), 0.0, 0.05);
        } else if (keyword == "seed") {
            // The ceiling of 1e15 is below 2^53, so a whole seed passes through the double
            // exactly. A fraction is cut off: 2.5 becomes 2.
            score.seed = static_cast<std::uint64_t>(Number("seed", Single(words), 0.0, 1e15));
        } else if (keyword == "tail") {
            score.tail = Number("tail", Single(words), 0.1, 30.0);
        } else if (keyword == "level") {
            score.level = Number("level", Single(words), -40.0, -0.1);
        } else if (keyword == "reverb") {
            ReverbLine(words);
        } else if (keyword == "echo") {
            EchoLine(words);
        } else if (keyword == "instrument") {
            InstrumentLine(words);
        } else if (keyword == "section") {
            BeginSection(words);
        } else if (keyword == "play") {
            if (words.size() < 2) {
                Fail("play needs the names of the sections to play");
            }
            // Names are appended, so several 'play' lines continue one another and a section may
            // be named repeatedly. The line number is stored because the names are not looked up
            // until Arrange.
            for (std::size_t i = 1; i < words.size(); ++i) {
                playOrder.emplace_back(std::string(words[i]), line);
            }
        } else if (keyword == "end") {
            // Reached only outside a section; inside one, 'end' is handled above.
            Fail("'end' without a section");
        } else if (content.find(':') != std::string_view::npos) {
            Fail("notes outside a section (start one with 'section NAME')");
        } else {
            Fail("unknown word " + Quote(keyword) +
                 " (expected title, tempo, meter, swing, humanize, seed, tail, level, reverb, "
                 "echo, instrument, section or play)");
        }
    }

    // The list includes the keyword, hence two words for one value.
    std::string_view Single(const std::vector<std::string_view>& words) const {
        if (words.size() != 2) {
            Fail(std::string(words.front()) + " takes one value");
        }
        return words[1];
    }

    // Splits "key=value"; fails naming the statement when the word has no '='.
    std::pair<std::string_view, std::string_view> KeyValue(std::string_view owner,
                                                           std::string_view word) const {
        // Splits at the first '=', so any further one belongs to the value. An empty key or an
        // empty value is refused.
        const auto equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == word.size()) {
            Fail(std::string(owner) + ": expected key=value, not " + Quote(word));
        }
        return {word.substr(0, equals), word.substr(equals + 1)};
    }

    // Settings not named on the line keep the value they had, so several reverb lines add up.
    void ReverbLine(const std::vector<std::string_view>& words) {
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto [key, value] = KeyValue("reverb", words[i]);
            if (key == "size") {
                score.reverb.size = Number("reverb size", value, 0.0, 0.98);
            } else if (key == "damp") {
                score.reverb.damp = Number("reverb damp", value, 0.0, 1.0);
            } else if (key == "level") {
                score.reverb.level = Number("reverb level", value, 0.0, 4.0);
            } else if (key == "predelay") {
                score.reverb.predelay = Number("reverb predelay", value, 0.0, 0.5);
            } else {
                Fail("reverb: unknown setting " + Quote(key) +
                     " (expected size, damp, level or predelay)");
            }
        }
    }

    void EchoLine(const std::vector<std::string_view>& words) {
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto [key, value] = KeyValue("echo", words[i]);
            if (key == "beats") {
                // Goes through Number, so a fraction works: beats=3/4 is stored as 0.75.
                score.echo.beats = Number("echo beats", value, 1.0 / 16.0, 4.0);
            } else if (key == "feedback") {
                score.echo.feedback = Number("echo feedback", value, 0.0, 0.9);
            } else if (key == "tone") {
                score.echo.tone = Number("echo tone", value, 100.0, 16000.0);
            } else {
                Fail("echo: unknown setting " + Quote(key) + " (expected beats, feedback or tone)");
            }
        }
    }

    void InstrumentLine(const std::vector<std::string_view>& words) {
        // The '=' test catches a forgotten name, as in "instrument type=pad", before the setting
        // is taken for one.
        if (words.size() < 2 || words[1].find('=') != std::string_view::npos) {
            Fail("instrument needs a name: instrument NAME type=... key=value...");
        }
        Instrument instrument;
        instrument.name = std::string(words[1]);
        // This limit also keeps ':' and '*' out of names, which VoiceLine relies on to split
        // "lead*4: C4". The cast is needed because isalnum is undefined for negative char values.
        for (char c : instrument.name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
                Fail("instrument name " + Quote(instrument.name) +
                     " may only hold letters, digits, '-' and '_'");
            }
        }
        // FindInstrument returns the first match, so a second instrument of the same name could
        // never be played.
        if (FindInstrument(instrument.name) >= 0) {
            Fail("instrument " + Quote(instrument.name) + " is declared twice");
        }
        const std::string owner = "instrument " + Quote(instrument.name);
        bool typed = false;
        for (std::size_t i = 2; i < words.size(); ++i) {
            // Plain names, not a structured binding: the lambdas below capture them.
            const auto pair = KeyValue(owner, words[i]);
            const std::string_view key = pair.first;
            const std::string_view value = pair.second;
            if (key == "type") {
                typed = true;
                const auto found = std::find_if(std::begin(TimbreNames), std::end(TimbreNames),
                                                [&](const auto& t) { return t.name == value; });
                if (found == std::end(TimbreNames)) {
                    Fail(owner + ": unknown type " + Quote(value) +
                         " (expected sine, fm, additive, pad, pluck, kick, snare, hat, shaker "
                         "or wood)");
                }
                instrument.timbre = found->timbre;
            } else if (key == "harmonics") {
                // The list replaces the harmonics the instrument already has instead of extending
                // them.
                instrument.harmonics.clear();
                std::size_t at = 0;
                // The '<=' makes a trailing comma yield an empty last item, which Number refuses.
                // "1,0.5,0.25" gives three items, starting at 0, 2 and 6.
                while (at <= value.size()) {
                    const std::size_t comma = std::min(value.find(',', at), value.size());
                    instrument.harmonics.push_back(
                        Number(owner + " harmonics", value.substr(at, comma - at), 0.0, 1.0));
                    at = comma + 1;
                }
                if (instrument.harmonics.size() > 32) {
                    Fail(owner + ": at most 32 harmonics");
                }
            } else if (key == "voices") {
                instrument.voices = static_cast<int>(Number(owner + " voices", value, 1.0, 7.0));
            } else {
                const auto found =
                    std::find_if(std::begin(InstrumentSettings), std::end(InstrumentSettings),
                                 [&](const auto& s) { return s.key == key; });
                if (found == std::end(InstrumentSettings)) {
                    Fail(owner + ": unknown setting " + Quote(key));
                }
                instrument.*(found->member) =
                    Number(owner + " " + std::string(key), value, found->low, found->high);
            }
        }
        // The type may stand anywhere among the settings, so its presence can be judged only after
        // the loop.
        if (!typed) {
            Fail(owner + " needs a type=...");
        }
        score.instruments.push_back(std::move(instrument));
    }

    // Gives the index that notes store, or -1. Instruments are only ever appended, so an index
    // stays valid while parsing goes on.
    int FindInstrument(std::string_view name) const {
        for (std::size_t i = 0; i < score.instruments.size(); ++i) {
            if (score.instruments[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    void BeginSection(const std::vector<std::string_view>& words) {
        if (words.size() != 2) {
            Fail("section needs one name: section NAME");
        }
        // try_emplace leaves an existing section untouched, and `added` tells the two cases apart.
        const auto [it, added] = sections.try_emplace(std::string(words[1]));
        if (!added) {
            Fail("section " + Quote(words[1]) + " is defined twice");
        }
        // Pointing into the map is sound because std::map does not move its elements when others
        // are inserted.
        current = &it->second;
        current->line = line;
        currentName = it->first;
    }

    void EndSection() {
        // A voice gets its entry even when it holds nothing but rests, so a silent section is
        // accepted.
        if (current->voiceLength.empty()) {
            Fail("section " + Quote(currentName) + " has no notes");
        }
        const std::int64_t bar = TicksPerBeat * score.beatsPerBar;
        // The longest voice has to be known before any voice can be compared with it, hence two
        // passes. With a pad of 8 beats and a lead of 7 1/2, the second pass reports the lead.
        for (const auto& [voice, length] : current->voiceLength) {
            current->length = std::max(current->length, length);
        }
        for (const auto& [voice, length] : current->voiceLength) {
            if (length != current->length) {
                Fail("section " + Quote(currentName) + ": voice " + Quote(voice) + " lasts " +
                     BeatsText(length) + " but the section lasts " + BeatsText(current->length));
            }
        }
        // At 48 ticks a beat a 4-beat bar is 192 ticks. A section of 6 beats is 288 ticks, which
        // leaves 96 over and is refused.
        if (current->length % bar != 0) {
            Fail("section " + Quote(currentName) + " lasts " + BeatsText(current->length) +
                 ", not a whole number of " + std::to_string(score.beatsPerBar) + "-beat bars");
        }
        // Hands the following lines back to the statement keywords.
        current = nullptr;
    }

    // Converts beats to whole ticks. 1/3 has no exact double, so the product is rounded and may
    // differ from the tick by up to 1e-6: 1/3 of 48 is taken as 16, while 1/5 gives 9.6, lies 0.4
    // from a tick and is refused.
    std::int64_t Duration(std::string_view token) const {
        const double exact = Number("length", token, 0.0, 256.0) * TicksPerBeat;
        const auto ticks = static_cast<std::int64_t>(std::llround(exact));
        if (std::abs(exact - static_cast<double>(ticks)) > 1e-6) {
            Fail("length " + Quote(token) +
                 " is not a whole number of 1/48 beats (write thirds as 1/3)");
        }
        // Number lets zero through, and a tiny length can round to it; a note has to last at least
        // one tick.
        if (ticks <= 0) {
            Fail("length " + Quote(token) + " must be more than zero");
        }
        return ticks;
    }

    // Splits on blanks like Words, but keeps a chord in one piece although it has spaces inside.
    std::vector<std::string_view> Tokens(std::string_view phrase) const {
        std::vector<std::string_view> tokens;
        std::size_t at = 0;
        while (at < phrase.size()) {
            if (phrase[at] == ' ' || phrase[at] == '\t') {
                ++at;
                continue;
            }
            const std::size_t start = at;
            if (phrase[at] == '[') {
                at = phrase.find(']', at);
                if (at == std::string_view::npos) {
                    Fail("chord " + Quote(Trim(phrase.substr(start))) + " has no closing ']'");
                }
            }
            while (at < phrase.size() && phrase[at] != ' ' && phrase[at] != '\t') {
                ++at;
            }
            tokens.push_back(phrase.substr(start, at - start));
        }
        return tokens;
    }

    void VoiceLine(std::string_view content) {
        // The first colon ends the voice name; later ones introduce note lengths.
        const auto colon = content.find(':');
        if (colon == std::string_view::npos) {
            Fail("expected 'voice: notes...' or 'end' in section " + Quote(currentName));
        }
        std::string_view voice = Trim(content.substr(0, colon));
        int repeats = 1;
        if (const auto star = voice.find('*'); star != std::string_view::npos) {
            const double count = Number("repeat count", voice.substr(star + 1), 1.0, 256.0);
            if (count != std::floor(count)) {
                Fail("repeat count must be a whole number");
            }
            repeats = static_cast<int>(count);
            voice = Trim(voice.substr(0, star));
        }
        const int instrument = FindInstrument(voice);
        if (instrument < 0) {
            Fail("unknown instrument " + Quote(voice) + " (declare it with 'instrument " +
                 std::string(voice) + " type=...')");
        }
        const bool drum = score.instruments[static_cast<std::size_t>(instrument)].IsDrum();
        const auto tokens = Tokens(content.substr(colon + 1));
        if (tokens.empty()) {
            Fail("voice " + Quote(voice) + " has no notes on this line");
        }
        // A reference into the section, so moving it forward below is what records the voice's
        // progress. A voice new to this section starts at 0.
        std::int64_t& position = current->voiceLength[std::string(voice)];
        const std::int64_t bar = TicksPerBeat * score.beatsPerBar;
        for (int r = 0; r < repeats; ++r) {
            // A length carries over to the notes after it: "C4:1/2 D4 E4:2" lasts 1/2, 1/2 and 2
            // beats. It is reset for each repeat so that every pass has the same rhythm.
            std::int64_t length = TicksPerBeat;
            for (std::string_view token : tokens) {
                if (token == "|") {
                    // A bar line takes no time and only checks that the voice stands on a bar
                    // boundary. It is tested again in each repeat, at the new position.
                    if (position % bar != 0) {
                        Fail("bar line in voice " + Quote(voice) + " after " +
                             BeatsText(position % bar) + " of a " +
                             std::to_string(score.beatsPerBar) + "-beat bar");
                    }
                    continue;
                }
                std::string_view item = token;
                // Unlike the length, velocity does not carry over to the next note.
                double velocity = 1.0;
                if (const auto at = item.rfind('@');
                    at != std::string_view::npos && item.find(']', at) == std::string_view::npos) {
                    velocity = Number("velocity", item.substr(at + 1), 0.0, 1.0);
                    item = item.substr(0, at);
                }
                if (const auto at = item.rfind(':');
                    at != std::string_view::npos && item.find(']', at) == std::string_view::npos) {
                    length = Duration(item.substr(at + 1));
                    item = item.substr(0, at);
                }
                AddNotes(instrument, drum, voice, item, position, length, velocity);
                // Moves on once per token, so a chord's notes share one start and a rest still
                // takes up its time.
                position += length;
            }
        }
    }

    // Expects an item already stripped of length and velocity, and leaves moving the position to
    // the caller.
    void AddNotes(int instrument, bool drum, std::string_view voice, std::string_view item,
                  std::int64_t position, std::int64_t length, double velocity) {
        Note note;
        note.instrument = instrument;
        note.start = position;
        note.length = length;
        note.velocity = velocity;
        if (item == "r") {
            return;
        }
        if (drum) {
            if (item != "x" && item != "o") {
                Fail("drum " + Quote(voice) +
                     " plays 'x' (hit), 'o' (soft hit) or 'r' (rest), not " + Quote(item));
            }
            note.velocity *= item == "o" ? 0.5 : 1.0;
            current->notes.push_back(note);
            return;
        }
        std::vector<std::string_view> pitches;
        if (item.size() >= 2 && item.front() == '[' && item.back() == ']') {
            pitches = Words(item.substr(1, item.size() - 2));
            if (pitches.empty()) {
                Fail("empty chord " + Quote(item));
            }
        } else {
            pitches.push_back(item);
        }
        // One note is reused for the whole chord, changing just its pitch and its index. "[C4 E4
        // G4]" adds three notes with indexes 0, 1 and 2, in the order written.
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            const auto pitch = ParsePitch(pitches[i]);
            if (!pitch) {
                Fail(Quote(pitches[i]) +
                     " is not a pitch (expected a letter A-G, then # or b if sharp or flat, then "
                     "an octave, like C4 or F#3; or r for a rest)");
            }
            note.pitch = *pitch;
            note.chordIndex = static_cast<int>(i);
            current->notes.push_back(note);
        }
    }

    // Lays the played sections end to end. If A lasts 768 ticks and B 384, "play A B A" starts
    // them at 0, 768 and 1152, for a length of 1920. Notes keep the order they were written in, so
    // the list is not sorted by start.
    void Arrange() {
        for (const auto& [name, playLine] : playOrder) {
            const auto found = sections.find(name);
            if (found == sections.end()) {
                // All lines have been read by now, so the stored number is put back for the
                // message to name the 'play' line.
                line = playLine;
                Fail("play: unknown section " + Quote(name));
            }
            // Taken by value: the section's own notes must stay relative to its start for the next
            // time it is played.
            for (Note note : found->second.notes) {
                note.start += score.length;
                score.notes.push_back(note);
            }
            // Must follow the loop above, which uses the old length as this section's offset.
            score.length += found->second.length;
        }
    }

    // The text and the file name are borrowed, not copied, so both must outlive the parser.
    std::string_view text;
    const std::string& fileName;
    int line = 0;
    Score score;
    std::map<std::string, Section, std::less<>> sections;
    // Null outside a section; Statement decides by it how a line is read.
    Section* current = nullptr;
    std::string currentName;
    std::vector<std::pair<std::string, int>> playOrder;
};

}  // namespace

// The name is used only in messages. The parser lasts for this one expression, and titles and
// instrument names are copied into strings, so the result does not depend on `text`.
Score ParseScore(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).Parse();
}

Score LoadScore(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = Engine::ReadLimitedFile(path, Engine::FileKind::Score);
    } catch (const Engine::FileRefused& refused) {
        throw ScoreError(path + ": cannot read the file: " + refused.Reason());
    }
    if (!text) {
        throw ScoreError(path + ": cannot open the file");
    }
    return ParseScore(*text, path);
}
