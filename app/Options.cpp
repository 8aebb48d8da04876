/*
 * Turns the command line into an AppOptions and produces the help text. A single table, built by
 * CommandLineOf, ties each option to the field it fills, and both ParseOptions and Usage build it
 * afresh, so the option list in the help matches what is parsed. Values are checked as they are
 * read, while rules about combinations wait until the whole line has been parsed. Bad usage found
 * here is reported by throwing OptionsError.
 */
#include "app/Options.h"

#include <cstdint>
#include <vector>

#include "engine/cli/CommandLine.h"
#include "engine/log/Format.h"

namespace {

// At most 8192 a side and the area of the largest picture: the window and a screenshot of it
// then stay well within the memory the game may take.
constexpr int MostWindowSide = 8192;
// Both limits apply: 8192x2048 is exactly 16777216 pixels and passes, while 8192x2049 keeps within
// the side limit but is refused for its area.
constexpr std::int64_t MostWindowPixels = std::int64_t{4096} * 4096;

// Both bounds are inclusive. Text that does not parse and a number out of range give the same
// message, which quotes the text as typed.
int WholeNumber(std::string_view option, std::string_view text, int least, int most) {
    const auto value = Engine::ParseWholeNumber(text);
    if (!value || *value < least || *value > most) {
        throw OptionsError(Engine::Format("{0} needs a whole number from {1} to {2}, not \"{3}\"",
                                          option, least, most, text));
    }
    return *value;
}

// The table writes into `options` through references, including those its lambdas capture, so it
// must not outlive the object passed in.
Engine::CommandLine CommandLineOf(AppOptions& options) {
    Engine::CommandLine line;
    line.EmptyValuesAreMissing()
        .Flag("--software", "draw in software even where a GPU renderer exists", options.software)
        .Flag("--demo", "show the front end's own test scene instead of the game", options.demo)
        .Option(
            "--window", "WxH", "window size in points (default 540x960)",
            [&options](std::string_view size) {
                // Splits at the first lower-case x: "540x960" gives "540" and "960". With
                // "540X960" nothing is found and the size is refused; with "x960" the empty width
                // goes on to WholeNumber.
                const std::size_t x = size.find('x');
                if (x == std::string_view::npos) {
                    throw OptionsError("--window needs WIDTHxHEIGHT, such as 540x960");
                }
                options.windowWidth =
                    WholeNumber("--window", size.substr(0, x), 64, MostWindowSide);
                options.windowHeight =
                    WholeNumber("--window", size.substr(x + 1), 64, MostWindowSide);
                // The frame is held a few times over (the window, a screenshot's copy), so
                // its area is bounded as a picture's is.
                const std::int64_t pixels =
                    std::int64_t{options.windowWidth} * options.windowHeight;
                if (pixels > MostWindowPixels) {
                    throw OptionsError(Engine::Format(
                        "--window {0}x{1} is {2} pixels; a window may have at most {3} (4096x4096)",
                        options.windowWidth, options.windowHeight, pixels, MostWindowPixels));
                }
            })
        .Option("--assets", "DIR", "read the game's assets from DIR", options.assets)
        .Option("--prefs-dir", "DIR",
                "keep the settings in DIR (default: the user's data directory)", options.prefsDir)
        .Option("--font", "FILE", "draw text with this TrueType font", options.font)
        .Option("--screenshot", "FILE.png",
                "run without a display and write the last frame to FILE.png\n"
                "(settings go to a fresh directory unless --prefs-dir is given)",
                [&options](std::string_view file) {
                    // The length test comes first because size() - 4 is unsigned and would wrap
                    // round for a shorter name. It also refuses a bare ".png"; "a.png" is the
                    // shortest name accepted. The comparison is case-sensitive, so "a.PNG" is
                    // refused.
                    if (file.size() < 5 || file.substr(file.size() - 4) != ".png") {
                        throw OptionsError("--screenshot needs a file name ending in .png");
                    }
                    options.screenshot = std::string(file);
                })
        .Option("--script", "FILE", "play the input script FILE (see below)", options.script)
        .Option("--frames", "N",
                "after the script, run N frames and stop (default 30 with\n"
                "--screenshot; without it, run until the window closes)",
                [&options](std::string_view count) {
                    // Zero is refused, and an option not given leaves the field unset, which lets
                    // the app choose its own default.
                    options.frames = WholeNumber("--frames", count, 1, 1000000);
                })
        .Flag("--autoplay",
              "let the solver play every level through the screen, paced to\n"
              "watch; exit status 0 once the end view opens (settings go to a\n"
              "fresh directory unless --prefs-dir is given)",
              options.autoplay)
        .Flag("--headless", "with --autoplay: no window, as fast as the game runs",
              options.headless)
        .Flag("--version", "print the version", options.version)
        .Flag("-h, --help", "print this text", options.help);
    return line;
}

}  // namespace

// Throws OptionsError for the parser's own errors too, so a caller has one type to catch for bad
// usage. The options are returned only if every check passes, so fields filled before a failure
// are never seen.
AppOptions ParseOptions(std::span<const std::string_view> args) {
    AppOptions options;
    std::vector<std::string_view> operands;
    try {
        operands = CommandLineOf(options).Parse(args);
    } catch (const Engine::CommandLineError& error) {
        if (error.GetKind() == Engine::CommandLineError::Kind::UnknownOption) {
            throw OptionsError(Engine::Format("unknown option \"{0}\"", error.Option()));
        }
        throw OptionsError(error.what());
    }
    // The program takes no plain arguments, so a stray word is reported like an unknown option;
    // only the first one is named.
    if (!operands.empty()) {
        throw OptionsError(Engine::Format("unknown option \"{0}\"", operands.front()));
    }
    // Checked after parsing so that the order does not matter: "--headless --autoplay" is as good
    // as the reverse.
    if (options.headless && !options.autoplay) {
        throw OptionsError("--headless goes with --autoplay");
    }
    // `options.frames` is tested for being present, not for its value. The remaining options, such
    // as --window, --font and --prefs-dir, may accompany --autoplay.
    if (options.autoplay && (options.demo || !options.script.empty() ||
                             !options.screenshot.empty() || options.frames)) {
        throw OptionsError(
            "--autoplay plays by itself: it does not go with --demo, --script, --screenshot or "
            "--frames");
    }
    return options;
}

std::string Usage() {
    // The table needs fields to bind to even when it is only asked for its help text; this object
    // is thrown away afterwards. The keys and script commands further down are written by hand, so
    // a change to either has to be repeated there.
    AppOptions unused;
    return "usage: matchsticks [OPTIONS]\n"
           "\n"
           "Move single matches until the equation holds.\n"
           "\n" +
           CommandLineOf(unused).Help() + R"(
Keys: R replay, H help, M sound (music and effects) on/off, T hint, L the level
list; the arrow keys select a match and carry it (and walk the level list), Enter
or Space picks it up and drops it (and chooses in the picker or the level list,
presses a dialog's button), Delete or Backspace deletes the carried match, Esc
puts it back or closes the level list or the help view.

An input script has one command per line; '#' starts a comment. A POS is X,Y in
canvas units from the top-left corner (the canvas is 1080 x 1920) or the path of
a node ("Game/UI/TopView/Help"; its last parts are enough; "MatchCell[4]" is the
fifth sibling of that name), meaning its centre.
  wait SECONDS                 let game time pass
  frames N                     let N frames pass
  press POS | move POS | release POS    the left mouse button
  click POS                    press and release
  drag FROM TO [SECONDS]       press, move over SECONDS (default 0.25), release
  tap POS                      a finger touches and lifts
  touch-drag FROM TO [SECONDS] the same drag with a finger
  key NAME                     press a key: R, H, M, T, L, Left, Right, Up, Down,
                               Return, Space, Delete, Backspace, Escape
  screenshot NAME.png          write the frame next to the --screenshot file
  expect NODE                  stop with an error unless NODE is shown
  expect-inactive NODE         stop with an error if NODE is shown
)";
}
