/*
 * Checks how script text becomes a list of commands and how key names are matched to actions.
 * Parse gives each command its kind, its source line and the fields that kind needs, or throws a
 * ScriptError whose message the tests match in part. Key lines are judged by a check the caller
 * may pass in, or else by the key action names, which the KeyActions test looks up directly.
 */
#include "host/InputScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "host/KeyActions.h"

namespace {

using Host::InputScript;
using Host::ScriptCommandKind;

TEST(InputScript, ReadsEveryCommand) {
    const InputScript script = InputScript::Parse(R"(# a session
wait 0.5
frames 3
press 100,200
move Canvas/Board      # a node
release 100.5,-20
click Help
drag Match 540,960
drag 1,2 3,4 1.5
tap Help
touch-drag Match Board/Slot 0
key Escape
screenshot after.png
expect Canvas/SuccessView
expect-inactive Help
)");
    ASSERT_EQ(script.commands.size(), 14u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, ScriptCommandKind::Wait);
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].frames, 3);
    EXPECT_FALSE(c[2].positions[0].IsNode());
    EXPECT_EQ(c[2].positions[0].point, Engine::Vec2(100, 200));
    // The trailing comment and the spaces before it are not part of the node path.
    EXPECT_EQ(c[3].positions[0].node, "Canvas/Board");
    EXPECT_EQ(c[4].positions[0].point, Engine::Vec2(100.5f, -20));
    EXPECT_EQ(c[6].kind, ScriptCommandKind::Drag);
    // A drag without a time takes the default; the next one gives its own 1.5.
    EXPECT_DOUBLE_EQ(c[6].seconds, Host::DefaultDragSeconds);
    EXPECT_DOUBLE_EQ(c[7].seconds, 1.5);
    EXPECT_EQ(c[9].kind, ScriptCommandKind::TouchDrag);
    // The 0 that ends the touch-drag line is its time, not part of the path "Board/Slot", and an
    // explicit 0 is accepted.
    EXPECT_DOUBLE_EQ(c[9].seconds, 0);
    EXPECT_EQ(c[10].text, "Escape");
    EXPECT_EQ(c[11].text, "after.png");
    EXPECT_EQ(c[13].kind, ScriptCommandKind::ExpectInactive);
}

TEST(InputScript, BadLinesAreNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case c : {
             Case{"jump 1,2", "script line 1: unknown command \"jump\""},
             Case{"\n\nwait", "script line 3: usage: wait SECONDS"},
             Case{"wait -1", "not a time"},
             Case{"wait soon", "not a time"},
             Case{"wait nan", "not a time"},
             Case{"frames 2.5", "whole number"},
             Case{"frames 0", "whole number"},
             Case{"click 1,x", "neither X,Y nor a node path"},
             Case{"click /Canvas", "neither X,Y nor a node path"},
             // Beyond what a float (and then a window position) holds.
             Case{"move 6e60,820", "neither X,Y nor a node path"},
             Case{"move 1,-2000000", "neither X,Y nor a node path"},
             Case{"drag 1,2", "usage: drag FROM TO [SECONDS]"},
             Case{"drag 1,2 3,4 5 6", "usage"},
             Case{"key NoSuchKey", "unknown key"},
             Case{"screenshot ../x.png", "plain file name"},
             Case{"screenshot /tmp/x.png", "plain file name"},
             Case{"screenshot shot.jpg", "plain file name"},
             // Namesakes count from 0: a negative index names nothing, not "any of them".
             Case{"expect MatchCell[-1]",
                  "script line 1: \"MatchCell[-1]\": a node index counts from 0"},
             Case{"drag MatchCell[0]/5/Match MatchCell[-2]/1",
                  "script line 1: \"MatchCell[-2]\": a node index counts from 0"},
             Case{"expect-inactive Top/Row[-0]", "\"Row[-0]\": a node index counts from 0"},
             // Each wait is within its limit; together they are not.
             Case{"wait 3600\nwait 1",
                  "script line 2: the script's waits, drags and frames add "
                  "up to more than 3600 seconds"},
             Case{"wait 3500\nframes 1000000", "script line 2: the script's waits"},
             Case{"wait 3599\ndrag 1,2 3,4 2", "script line 2: the script's waits"},
             // What the line holds is echoed escaped, never as raw bytes.
             Case{"jump\x1b[2J", "unknown command \"jump\\x1b[2J\""},
             Case{"key \xff\xfe", "unknown key \"\\xff\\xfe\""},
         }) {
        try {
            InputScript::Parse(c.text);
            // Reached only if Parse did not throw. It records a failure without leaving the loop,
            // so the remaining cases still run; an exception of another type is not caught here
            // and would end the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Host::ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
}

TEST(InputScript, KeyLinesNameWhatTheBackEndKnows) {
    // Without a check of the back end's: the keys of the key actions, in any letter case.
    EXPECT_EQ(InputScript::Parse("key r\nkey ESCAPE").commands.size(), 2u);
    EXPECT_THROW(InputScript::Parse("key F5"), Host::ScriptError);
    // A back end that knows more keys says so.
    const auto f5 = [](std::string_view name) { return name == "F5"; };
    EXPECT_EQ(InputScript::Parse("key F5", f5).commands.at(0).text, "F5");
    // The check passed in replaces the built-in names and does not add to them: r was accepted
    // above and is refused here.
    EXPECT_THROW(InputScript::Parse("key r", f5), Host::ScriptError);
}

TEST(KeyActions, KeysAreFoundByTheirSdlAndBrowserNames) {
    using Host::KeyAction;
    struct Case {
        const char* name;
        // Empty when the name stands for no action.
        std::optional<KeyAction> action;
    };
    // Both vocabularies lead to the same action, as "Left" and "ArrowLeft" do, and letter case
    // does not matter. The whole name has to match: "Esc" is too short, and "rr" and "ArrowLeftX"
    // only begin with a known name.
    for (const Case c : {Case{"R", KeyAction::Replay},
                         Case{"r", KeyAction::Replay},
                         Case{"H", KeyAction::Help},
                         Case{"m", KeyAction::Music},
                         Case{"Escape", KeyAction::Back},
                         Case{"AC Back", KeyAction::Back},
                         Case{"BrowserBack", KeyAction::Back},
                         Case{"T", KeyAction::Hint},
                         Case{"Left", KeyAction::Left},
                         Case{"ArrowLeft", KeyAction::Left},
                         Case{"arrowdown", KeyAction::Down},
                         Case{"Return", KeyAction::Confirm},
                         Case{"Enter", KeyAction::Confirm},
                         Case{" ", KeyAction::Confirm},
                         Case{"Space", KeyAction::Confirm},
                         Case{"Delete", KeyAction::Delete},
                         Case{"Backspace", KeyAction::Delete},
                         Case{"Esc", std::nullopt},
                         Case{"", std::nullopt},
                         Case{"F5", std::nullopt},
                         Case{"rr", std::nullopt},
                         Case{"ArrowLeftX", std::nullopt}}) {
        EXPECT_EQ(Host::KeyActionForName(c.name), c.action) << c.name;
    }
}

}  // namespace
