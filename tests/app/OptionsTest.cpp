/*
 * Checks both ways a command line can end in ParseOptions: a filled AppOptions, or an OptionsError
 * whose text names the problem. Between those tests, another compares the printed usage text with
 * the key table in Host, so that a key action cannot exist without being documented. No window or
 * game is started; only strings go in, and structs or messages come out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "host/KeyActions.h"

namespace {

AppOptions Parse(std::vector<std::string_view> args) {
    return ParseOptions(args);
}

TEST(Options, ReadsEveryOption) {
    const AppOptions o = Parse({"--software", "--assets", "data", "--prefs-dir", "p", "--font",
                                "f.ttf", "--screenshot", "out/shot.png", "--script", "s.txt",
                                "--frames", "12", "--window", "720x1280"});
    EXPECT_TRUE(o.software);
    EXPECT_EQ(o.assets, "data");
    EXPECT_EQ(o.prefsDir, "p");
    EXPECT_EQ(o.font, "f.ttf");
    EXPECT_EQ(o.screenshot, "out/shot.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);

    // An empty command line must parse too. The frame count is then absent rather than zero, so a
    // caller can tell "not given" from a number.
    const AppOptions defaults = Parse({});
    EXPECT_FALSE(defaults.software);
    EXPECT_FALSE(defaults.frames.has_value());
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);
    // The two flags are given together because --headless by itself is refused, as the bad command
    // lines below show.
    const AppOptions autoplay = Parse({"--autoplay", "--headless"});
    EXPECT_TRUE(autoplay.autoplay && autoplay.headless);
    EXPECT_FALSE(defaults.autoplay || defaults.headless);
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"--version"}).version);
}

// The help names every key the game answers to, both where it lists the keys and where it
// lists what a script's "key" takes, and every action has a key there.
TEST(Options, HelpListsEveryKey) {
    const std::string usage = Usage();
    const std::size_t keys = usage.find("Keys:");
    const std::size_t script = usage.find("key NAME");
    ASSERT_NE(keys, std::string::npos);
    ASSERT_NE(script, std::string::npos);
    // The list of keys runs to the first blank line. Were there none, find would give npos and
    // substr would simply take the rest of the text.
    const std::string keyLines = usage.substr(keys, usage.find("\n\n", keys) - keys);
    const std::string scriptLines = usage.substr(script, usage.find("screenshot", script) - script);
    struct Key {
        const char* scriptName;  // as a script names it
        // Single letters carry a trailing space, so that "R " is not found in the "Return" of some
        // other line; the four arrows share one word.
        const char* helpName;    // as the list of keys calls it
    };
    const std::vector<Key> table{
        {"R", "R "},         {"H", "H "},        {"M", "M "},          {"T", "T "},
        {"Left", "arrow"},   {"Right", "arrow"}, {"Up", "arrow"},      {"Down", "arrow"},
        {"Return", "Enter"}, {"Space", "Space"}, {"Delete", "Delete"}, {"Backspace", "Backspace"},
        {"Escape", "Esc"},   {"L", "L "},
    };
    // One flag per action, not per key: several keys may lead to the same action, and an action
    // that no row of the table reaches stays false and fails in the last loop.
    std::vector<bool> covered(Host::KeyActionCount, false);
    for (const Key& key : table) {
        const auto action = Host::KeyActionForName(key.scriptName);
        // Ends the test here if the name is unknown, since the next line dereferences the result.
        ASSERT_TRUE(action.has_value()) << key.scriptName;
        covered[static_cast<std::size_t>(*action)] = true;
        EXPECT_NE(scriptLines.find(key.scriptName), std::string::npos) << key.scriptName;
        EXPECT_NE(keyLines.find(key.helpName), std::string::npos) << key.helpName;
    }
    for (std::size_t i = 0; i < covered.size(); ++i) {
        EXPECT_TRUE(covered[i]) << Host::KeyActionName(static_cast<Host::KeyAction>(i));
    }
}

TEST(Options, BadCommandLinesSayWhy) {
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // Each message is a fragment looked up in the full error text. The area has a limit of its
    // own: 8192x8192 passes the check on each side, yet its 67108864 pixels are four times the
    // 16777216 allowed. A frame count too long for a 32-bit int is reported as not a whole number,
    // not as out of range.
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--assets"}, "--assets needs a value"},
        {{"--assets", ""}, "--assets needs a value"},
        {{"--screenshot", "shot.jpg"}, "ending in .png"},
        {{"--frames", "0"}, "from 1 to 1000000"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "99999999999"}, "whole number"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "10x960"}, "from 64 to 8192"},
        {{"--window", "8193x100"}, "from 64 to 8192"},
        {{"--window", "8192x8192"}, "is 67108864 pixels; a window may have at most 16777216"},
        {{"--window", "540x-960"}, "whole number"},
        {{"--headless"}, "--headless goes with --autoplay"},
        {{"--autoplay", "--script", "s.txt"}, "--autoplay plays by itself"},
        {{"--screenshot", "a.png", "--autoplay"}, "--autoplay plays by itself"},
    };
    for (const Case& c : cases) {
        try {
            ParseOptions(c.args);
            // Reached only when nothing was thrown, so a command line that is wrongly accepted
            // fails without stopping the remaining cases.
            ADD_FAILURE() << "accepted " << c.args.front();
        } catch (const OptionsError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
