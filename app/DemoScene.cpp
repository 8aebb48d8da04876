/*
 * Builds a fixed test scene from small helpers and binds its actions to buttons and keys. Place,
 * Fill and Label each make or dress one node and return a reference, so that BuildDemoScene can go
 * on configuring it. Positions are given from the top-left corner and turned into bottom-left
 * anchored ones by Place, which reads the parent's height at that moment, so a parent needs its
 * size before its children are placed. The lambdas made at the end outlive the build, and what
 * they capture has to stay valid as long as the scene's buttons and keys can call them.
 */
#include "app/DemoScene.h"

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Color;
using Engine::Node;
using Engine::Vec2;

// Used by the reset action, which has no parent height at hand; it has to agree with the canvas
// height that Place reads, or a reset would put the piece somewhere else than the build did.
constexpr float CanvasHeight = 1920;
constexpr Color Wood{0.38f, 0.26f, 0.16f, 1};
constexpr Color Stick{0.93f, 0.80f, 0.55f, 1};
constexpr Color Head{0.80f, 0.16f, 0.10f, 1};
constexpr Color ButtonBlue{0.22f, 0.43f, 0.70f, 1};

// A node centred at (x, y) in units from the top-left corner of its parent.
Node& Place(Node& parent, const char* name, float x, float y, Vec2 size) {
    // The anchor is the parent's bottom-left corner with y going up, so y is flipped. The board,
    // at (540, 640) on a canvas 1920 high, gets the anchored position (540, 1280).
    const float parentHeight = parent.Transform().Size().y;
    Node& node = parent.CreateChild(name);
    node.Transform().SetAnchors({0, 0}, {0, 0});
    node.Transform().SetSizeDelta(size);
    node.Transform().SetAnchoredPosition({x, parentHeight - y});
    return node;
}

Engine::Image& Fill(Node& node, Color color) {
    auto& image = node.AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

Engine::Text& Label(Node& parent, const char* name, const std::string& text, float size,
                    Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter) {
    Node& node = parent.CreateChild(name);
    node.Transform().Stretch();
    auto& label = node.AddComponent<Engine::Text>();
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetText(text);
    // Keeps the text itself out of pointer hits, which leaves them to the picture it lies on, such
    // as a button or the draggable piece.
    label.SetRaycastTarget(false);
    return label;
}

// A match lying at (x, y), turned by `degrees`, with its head at the top end.
void Match(Node& parent, const char* name, float x, float y, float degrees) {
    Node& match = Place(parent, name, x, y, {28, 220});
    match.Transform().SetLocalRotation(Engine::Quat::FromZ(degrees));
    Fill(match, Stick);
    Node& head = match.CreateChild("Head");
    // The head hangs from the middle of the stick's top edge and, as a child, turns with it. Its
    // centre is 16 below that edge and its half height is 24, so it stands 8 above the stick; at
    // 40 wide against 28 it juts out 6 on each side.
    head.Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    head.Transform().SetSizeDelta({40, 48});
    head.Transform().SetAnchoredPosition({0, -16});
    Fill(head, Head);
}

// Follows the pointer that drags it, keeping the point where it was gripped.
class DemoDraggable final : public Engine::Behaviour,
                            public Engine::BeginDragHandler,
                            public Engine::DragHandler,
                            public Engine::EndDragHandler {
public:
    void OnBeginDrag(Engine::PointerEvent& event) override {
        // Measured from where the button went down, not from where the drag was recognised, so the
        // piece does not slip by the distance moved in between. A piece at world x 5 pressed at 4
        // gets a grip of 1; with the pointer at 7 it is put at 8.
        grip = Transform().Position() - World(event, event.pressPosition);
    }
    void OnDrag(Engine::PointerEvent& event) override {
        Transform().SetPosition(World(event, event.position) + grip);
    }
    // The final pointer position may differ from that of the last drag event, so it is applied
    // once more.
    void OnEndDrag(Engine::PointerEvent& event) override { OnDrag(event); }

private:
    static Engine::Vec3 World(const Engine::PointerEvent& event, Engine::Vec2 screen) {
        // Without a press camera both calls give the zero vector: the grip is then the piece's own
        // position, and dragging leaves it where it was.
        return event.PressCamera() ? event.PressCamera()->ScreenToWorld(screen) : Engine::Vec3{};
    }
    Engine::Vec3 grip;
};

// Returns side x side pixels of four bytes each, row by row, opaque white and red in turn. The
// square size must be above zero, as it is a divisor.
std::vector<std::uint8_t> Checker(int side, int square) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side) * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The parity of column plus row picks the colour. With squares of 8, pixel (0, 0)
            // gives 0 and is white, (8, 0) gives 1 and is red, and (8, 8) gives 2 and is white
            // again.
            const bool light = ((x / square) + (y / square)) % 2 == 0;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * side + x) * 4];
            p[0] = 255;
            p[1] = light ? 255 : 40;
            p[2] = light ? 255 : 40;
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace

void BuildDemoScene(StartupContext& context) {
    Engine::Scene& scene = context.scene;
    Node& canvas = scene.CreateNode("Canvas");
    // Stretched before anything is placed on it, since Place takes the canvas height from here.
    canvas.Transform().Stretch();
    Fill(canvas.CreateChild("Background"), Demo::Background).GetNode().Transform().Stretch();

    Node& title = Place(canvas, "Title", 540, 170, {1000, 200});
    Label(title, "Label", "Matchsticks<size=56>\nfront end check</size>", 110)
        .SetColor(Color::White());

    Node& board = Place(canvas, "Board", 540, 640, {960, 520});
    Fill(board, Wood);
    Match(board, "Upright", 200, 260, 0);
    Match(board, "Lying", 420, 260, 90);
    Match(board, "Leaning", 640, 260, 30);
    Match(board, "Falling", 830, 260, -45);

    // Makes 8 by 8 squares. The name has to match the one given to SetPicture below.
    context.pictures.Add("demo/checker", 64, 64, Checker(64, 8));
    Node& faded =
        Place(canvas, "Faded", Demo::FadedX, Demo::FadedY, {Demo::FadedSize, Demo::FadedSize});
    // The opacity is set on the parent and the picture sits on a child, so the scene shows the
    // group's opacity reaching down the tree.
    faded.AddComponent<Engine::OpacityGroup>().SetOpacity(Demo::FadedOpacity);
    Node& checker = faded.CreateChild("Checker");
    checker.Transform().Stretch();
    Fill(checker, Color::White()).SetPicture("demo/checker");

    Node& musicButton = Place(canvas, "Music", Demo::MusicX, Demo::MusicY, {360, 140});
    Fill(musicButton, ButtonBlue);
    auto& musicLabel = Label(musicButton, "Label", "Music: off", 52);
    auto& button = musicButton.AddComponent<Engine::Button>();
    // The action runs long after this function has returned, so it keeps its own copy of the track
    // list. The music player and the label are held by address and must outlive the button.
    auto toggleMusic = [music = &context.music, tracks = context.musicTracks, &musicLabel] {
        if (music->IsPlaying()) {
            music->Stop();
        } else if (!tracks.empty()) {
            const int pick = Engine::Random::Range(0, static_cast<int>(tracks.size()));
            music->Play(tracks[static_cast<std::size_t>(pick)]);
        }
        // The label is read back from the player and not assumed: with an empty track list nothing
        // starts and it stays "Music: off".
        musicLabel.SetText(music->IsPlaying() ? "Music: on" : "Music: off");
    };
    button.AddClickAction(toggleMusic);

    Node& draggable = Place(canvas, "Draggable", Demo::DraggableX, Demo::DraggableY,
                            {Demo::DraggableSize, Demo::DraggableSize});
    Fill(draggable, Demo::DraggableColor);
    draggable.AddComponent<DemoDraggable>();
    Label(draggable, "Label", "drag\n<size=30>me</size>", 44).SetColor(Color::Black());

    Node& hint = Place(canvas, "Hint", 540, 1800, {1000, 160});
    Label(hint, "Label",
          "Drag the orange piece. Keys: <size=50>H</size> help, <size=50>M</size> music, "
          "<size=50>R</size> reset.",
          38)
        .SetColor({0.85f, 0.88f, 0.90f, 1});

    // The help panel: shown by H with a fade, closed by Esc or its button.
    Node& help = Place(canvas, "Help", 540, 960, {900, 700});
    Fill(help, Demo::HelpPanelColor);
    auto& helpGroup = help.AddComponent<Engine::OpacityGroup>();
    auto& helpText = Label(help, "Text",
                           "This is the front end's own scene.\n\nRun matchsticks without --demo "
                           "to play the game.\n\n<size=34>Esc "
                           "closes this panel.</size>",
                           44, Engine::TextAlignment::UpperLeft);
    // The text keeps 40 units from the left, top and right edges and 160 from the bottom, an area
    // of 820 x 500 in the 900 x 700 panel. The close button is centred 90 above the bottom and 100
    // high, so it spans 40 to 140 and stays clear of the text.
    helpText.Transform().SetOffsetMin({40, 160});
    helpText.Transform().SetOffsetMax({-40, -40});
    Node& close = help.CreateChild("Close");
    close.Transform().SetAnchors({0.5f, 0}, {0.5f, 0});
    close.Transform().SetSizeDelta({240, 100});
    close.Transform().SetAnchoredPosition({0, 90});
    Fill(close, ButtonBlue);
    Label(close, "Label", "Close", 44);
    help.SetActive(false);

    // The panel is held through a Ref whose result is tested on each use, so a key pressed when
    // the node is no longer there does nothing.
    Engine::Ref<Node> helpRef(help);
    auto showHelp = [helpRef, &helpGroup] {
        // A second H while the panel is open is ignored; otherwise it would drop to transparent
        // and fade in again.
        if (Node* panel = helpRef.Get(); panel && !panel->ActiveSelf()) {
            // Set before the panel is activated, so that it does not flash at full opacity before
            // the fade.
            helpGroup.SetOpacity(0);
            panel->SetActive(true);
            Engine::Tweens::Fade(helpGroup, 1, 0.25f);
        }
    };
    auto closeHelp = [helpRef] {
        if (Node* panel = helpRef.Get()) {
            panel->SetActive(false);
        }
    };
    close.AddComponent<Engine::Button>().AddClickAction(closeHelp);

    Engine::Ref<Node> draggableRef(draggable);
    auto reset = [draggableRef] {
        if (Node* piece = draggableRef.Get()) {
            // Gives (540, 1920 - 1500) = (540, 420), the same anchored position that Place worked
            // out when the piece was built.
            piece->Transform().SetAnchoredPosition(
                {Demo::DraggableX, CanvasHeight - Demo::DraggableY});
        }
    };
    context.keys.Bind(Host::KeyAction::Help, showHelp);
    context.keys.Bind(Host::KeyAction::Back, closeHelp);
    // Goes through the button instead of calling toggleMusic, so key and pointer share one path
    // and the label stays right for both.
    context.keys.Bind(Host::KeyAction::Music, [&button] { button.Click(); });
    context.keys.Bind(Host::KeyAction::Replay, reset);
}
