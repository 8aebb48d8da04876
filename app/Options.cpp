#include "app/Options.h"

#include <charconv>

#include "engine/log/Format.h"

namespace {

int WholeNumber(std::string_view option, std::string_view text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) {
        throw OptionsError(Engine::Format("{0} needs a whole number from {1} to {2}, not \"{3}\"",
                                          option, least, most, text));
    }
    return value;
}

}  // namespace

AppOptions ParseOptions(std::span<const std::string_view> args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        auto value = [&]() -> std::string_view {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                throw OptionsError(Engine::Format("{0} needs a value", arg));
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--software") {
            options.software = true;
        } else if (arg == "--assets") {
            options.assets = value();
        } else if (arg == "--prefs-dir") {
            options.prefsDir = value();
        } else if (arg == "--font") {
            options.font = value();
        } else if (arg == "--screenshot") {
            options.screenshot = value();
            if (options.screenshot.size() < 5 ||
                options.screenshot.substr(options.screenshot.size() - 4) != ".png") {
                throw OptionsError("--screenshot needs a file name ending in .png");
            }
        } else if (arg == "--script") {
            options.script = value();
        } else if (arg == "--frames") {
            options.frames = WholeNumber(arg, value(), 1, 1000000);
        } else if (arg == "--window") {
            const std::string_view size = value();
            const std::size_t x = size.find('x');
            if (x == std::string_view::npos) {
                throw OptionsError("--window needs WIDTHxHEIGHT, such as 540x960");
            }
            options.windowWidth = WholeNumber(arg, size.substr(0, x), 64, 16384);
            options.windowHeight = WholeNumber(arg, size.substr(x + 1), 64, 16384);
        } else {
            throw OptionsError(Engine::Format("unknown option \"{0}\"", arg));
        }
    }
    if (options.headless && !options.autoplay) {
        throw OptionsError("--headless goes with --autoplay");
    }
    if (options.autoplay && (options.demo || !options.script.empty() ||
                             !options.screenshot.empty() || options.frames)) {
        throw OptionsError(
            "--autoplay plays by itself: it does not go with --demo, --script, --screenshot or "
            "--frames");
    }
    return options;
}

std::string Usage() {
    return R"(usage: matchsticks [OPTIONS]

Move single matches until the equation holds.

  --software            draw in software even where a GPU renderer exists
  --demo                show the front end's own test scene instead of the game
  --window WxH          window size in points (default 540x960)
  --assets DIR          read the game's assets from DIR
  --prefs-dir DIR       keep the settings in DIR (default: the user's data directory)
  --font FILE           draw text with this TrueType font
  --screenshot FILE.png run without a display and write the last frame to FILE.png
                        (settings go to a fresh directory unless --prefs-dir is given)
  --script FILE         play the input script FILE (see below)
  --frames N            after the script, run N frames and stop (default 30 with
                        --screenshot; without it, run until the window closes)
  --autoplay            let the solver play every level through the screen, paced to
                        watch; exit status 0 once the end view opens (settings go to a
                        fresh directory unless --prefs-dir is given)
  --headless            with --autoplay: no window, as fast as the game runs
  --version             print the version
  --help                print this text

Keys: R replay, H help, M music on/off, Esc closes the help view.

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
  key NAME                     press a key (R, H, M, Escape)
  screenshot NAME.png          write the frame next to the --screenshot file
  expect NODE                  stop with an error unless NODE is shown
  expect-inactive NODE         stop with an error if NODE is shown
)";
}
