/*
 * Runs input scripts against an offscreen front end and checks what they do to a small scene with
 * a draggable piece, a drop target and a button. Play parses the text, then alternates the script
 * player with the front end's frames until the script finishes or a frame limit is reached.
 * Results are read from the piece's position, the drag and click counters, the player's failure
 * text and the image files written. The scene and the counters carry over from one Play to the
 * next within a test, while the player and its events are made anew.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "SdlTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "host/InputScript.h"
#include "host/ScriptPlayer.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/ScriptEvents.h"

namespace {

using Host::InputScript;

// Follows the pointer that drags it (keeping the grip), like a match does.
class Follower final : public Engine::Behaviour,
                       public Engine::BeginDragHandler,
                       public Engine::DragHandler {
public:
    void OnBeginDrag(Engine::PointerEvent& e) override {
        // The grip is measured from where the button went down, not from where the pointer is when
        // the drag is recognised, so the distance covered in between does not shift the piece.
        grip = Transform().Position() - e.PressCamera()->ScreenToWorld(e.pressPosition);
        ++drags;
    }
    void OnDrag(Engine::PointerEvent& e) override {
        Transform().SetPosition(e.PressCamera()->ScreenToWorld(e.position) + grip);
    }
    Engine::Vec3 grip;
    int drags = 0;
};

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        Sdl::FrontEndOptions options;
        options.offscreen = true;
        options.assetDirectory = SdlTest::AssetDirectory();
        frontEnd = std::make_unique<Sdl::FrontEnd>(options);
        Engine::Scene& scene = frontEnd->GetScene();
        Engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.Transform().Stretch();
        Engine::Node& piece = canvas.CreateChild("Piece");
        piece.Transform().SetSizeDelta({100, 100});
        // Node positions count y up from the bottom of the 1920 high canvas and script points
        // count it down from the top, hence 1920 - 200 = 1720.
        piece.Transform().SetPosition({200, 1720, 0});  // 200,200 from the top-left
        piece.AddComponent<Engine::Image>();
        follower = &piece.AddComponent<Follower>();
        Engine::Node& target = canvas.CreateChild("Target");
        target.Transform().SetSizeDelta({10, 10});
        target.Transform().SetPosition({800, 400, 0});
        Engine::Node& button = canvas.CreateChild("Panel").CreateChild("OK");
        button.Transform().SetSizeDelta({200, 100});
        button.Transform().SetPosition({540, 960, 0});
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>().AddClickAction([this] { ++clicks; });
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        shots = std::filesystem::temp_directory_path() /
                ("matchsticks-script-" + std::to_string(::getpid()));
        std::filesystem::create_directories(shots);
    }
    ~ScriptPlayerTest() override { std::filesystem::remove_all(shots); }

    // Plays the script to its end (at most `limit` frames); the frames it took.
    int Play(const std::string& text, int limit = 600) {
        player.emplace(InputScript::Parse(text, Sdl::ScriptEvents::IsKeyName));
        events.emplace(*frontEnd, shots);
        int frames = 0;
        // The limit stops a script that would never end; the loop then leaves Finished() false and
        // returns `limit`.
        while (!player->Finished() && frames < limit) {
            player->BeforeFrame(*events);
            frontEnd->Frame();
            player->AfterFrame(*events);
            ++frames;
        }
        return frames;
    }
    Engine::Vec3 PiecePosition() const { return follower->Transform().Position(); }

    // Members are destroyed in reverse order, so the events and the player go before the front end
    // they work on.
    std::unique_ptr<Sdl::FrontEnd> frontEnd;
    std::optional<Host::ScriptPlayer> player;
    std::optional<Sdl::ScriptEvents> events;
    // Not owned: the component belongs to a node of the front end's scene.
    Follower* follower = nullptr;
    std::filesystem::path shots;
    int clicks = 0;
};

TEST_F(ScriptPlayerTest, DragsBetweenNamedNodesThroughTheWindowsInput) {
    Play("drag Piece Canvas/Target 0.5");
    ASSERT_FALSE(player->Failed()) << player->Failure();
    EXPECT_EQ(follower->drags, 1);
    // The window is half the canvas size, so rounding by one pixel moves the piece by two units;
    // the tolerance of 3 leaves room for that.
    EXPECT_NEAR(PiecePosition().x, 800, 3);
    EXPECT_NEAR(PiecePosition().y, 400, 3);
}

TEST_F(ScriptPlayerTest, TouchDragsToCanvasPoints) {
    // The touch starts on the piece's centre, and 540,960 is the middle of the canvas, which reads
    // the same from the top as from the bottom.
    Play("touch-drag 200,200 540,960");
    ASSERT_FALSE(player->Failed()) << player->Failure();
    EXPECT_NEAR(PiecePosition().x, 540, 3);
    EXPECT_NEAR(PiecePosition().y, 960, 3);
}

TEST_F(ScriptPlayerTest, ClicksAndTapsNamedButtons) {
    // The name alone and a partial path both reach the button. The point 10,10 lies in a corner
    // far from it, so the third click is not counted.
    Play("click OK\ntap Panel/OK\nclick 10,10");
    ASSERT_FALSE(player->Failed()) << player->Failure();
    EXPECT_EQ(clicks, 2);
}

// Siblings of one name (the cells of a row) are told apart by their place among them.
TEST_F(ScriptPlayerTest, NamesakeNodesAreFoundByTheirIndex) {
    Engine::Scene& scene = frontEnd->GetScene();
    Engine::Node& row = scene.Find("Canvas")->CreateChild("Row");
    // The gaps between the cells show that an index counts namesakes only: Cell[2] is the third
    // cell but child 4 of the row.
    for (int i = 0; i < 3; ++i) {
        row.CreateChild("Cell").Transform().SetPosition({100.0f + 300 * i, 300, 0});
        row.CreateChild("Gap");
    }
    using Host::ScriptPlayer;
    EXPECT_EQ(ScriptPlayer::FindNode(scene, "Row/Cell"), &row.Child(0));
    EXPECT_EQ(ScriptPlayer::FindNode(scene, "Cell[2]"), &row.Child(4));
    EXPECT_EQ(ScriptPlayer::FindNode(scene, "Canvas/Row[0]/Cell[1]"), &row.Child(2));
    EXPECT_EQ(ScriptPlayer::FindNode(scene, "Cell[3]"), nullptr);
    EXPECT_EQ(ScriptPlayer::FindNode(scene, "Panel/OK"), scene.Find("Canvas/Panel/OK"));
    EXPECT_EQ(ScriptPlayer::FindNode(scene, "anvas/Panel/OK"), nullptr) << "whole names only";
}

TEST_F(ScriptPlayerTest, WaitsCountGameTime) {
    const double before = frontEnd->GetScene().Time();
    Play("wait 0.5\nframes 10");
    // Half a second and ten frames make about 0.667 seconds; the margin of two frames allows for
    // the wait ending on a whole frame.
    EXPECT_NEAR(frontEnd->GetScene().Time() - before, 0.5 + 10.0 / 60, 2.0 / 60);
}

TEST_F(ScriptPlayerTest, KeysReachTheirActions) {
    int helps = 0;
    frontEnd->Keys().Bind(Host::KeyAction::Help, [&] { ++helps; });
    // Either case of the letter names the same key, so the action runs twice.
    Play("key H\nkey h\nframes 1");
    EXPECT_EQ(helps, 2);
}

TEST_F(ScriptPlayerTest, ExpectationsStopAFailingScript) {
    // A node that does not exist passes expect-inactive, just as a hidden one would.
    Play("expect Canvas/Panel/OK\nexpect-inactive Missing\nexpect Panel");
    EXPECT_FALSE(player->Failed());
    // Only the parent is switched off, yet the button below it counts as inactive too.
    frontEnd->GetScene().Find("Canvas/Panel")->SetActive(false);
    Play("expect OK\nclick OK");
    EXPECT_TRUE(player->Failed());
    EXPECT_EQ(player->Failure(), "script line 1: expected \"OK\" to be shown, but it is inactive");
    EXPECT_EQ(clicks, 0) << "nothing after the failed line runs";
    // A new Play starts without the earlier failure, and its line numbers count from 1 again.
    Play("wait 0\ndrag Nowhere 1,1");
    EXPECT_EQ(player->Failure(), "script line 2: no node \"Nowhere\"");
}

TEST_F(ScriptPlayerTest, ScreenshotsAreWrittenIntoTheShotDirectory) {
    Play("drag Piece 540,960\nscreenshot moved.png");
    ASSERT_FALSE(player->Failed()) << player->Failure();
    const auto shot = Sdl::LoadPng((shots / "moved.png").string());
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 540);
    EXPECT_TRUE(SdlTest::Near(*shot, 270, 480, {255, 255, 255}));  // the white piece
    // Pixel 100,100 is canvas point 200,200, where the piece stood at first, so the clear colour
    // here also shows that it has left.
    EXPECT_TRUE(SdlTest::Near(*shot, 100, 100, {13, 13, 15}, 2));  // the clear colour
}

}  // namespace
