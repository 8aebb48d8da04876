#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A command line that cannot be used; the message says why.
class OptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line of `matchsticks` asks for.
struct AppOptions {
    bool software = false;
    bool demo = false;       // --demo: the front end's own scene instead of the game
    std::string assets;      // --assets DIR
    std::string prefsDir;    // --prefs-dir DIR
    std::string font;        // --font FILE
    std::string screenshot;  // --screenshot FILE.png
    std::string script;      // --script FILE
    std::optional<int> frames;
    bool autoplay = false;  // --autoplay: the solver plays every level through the screen
    bool headless = false;  // --headless: with --autoplay, no window and no pacing
    int windowWidth = 540;
    int windowHeight = 960;
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name; an OptionsError for a bad one.
AppOptions ParseOptions(std::span<const std::string_view> args);

// The text of --help.
std::string Usage();
