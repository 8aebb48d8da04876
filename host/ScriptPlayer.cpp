/*
 * Plays script commands against a scene, spreading each over as many frames as it needs.
 * BeforeFrame is the driver: Begin checks an expectation on the spot or resolves positions and
 * fills `active`, and Advance then does one frame's share of that command, moving its phase on. A
 * screenshot spans both calls: it is requested before the frame and saved by AfterFrame, so the
 * two must alternate. Nodes are found by splitting a path into parts and matching them from the
 * node upwards. Once `failed` is set, no further command begins.
 */
#include "host/ScriptPlayer.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Format.h"

namespace Host {

namespace {
// Game time is counted in microseconds; a wait ends when it is this close to its end.
constexpr double TimeSlack = 1e-3;

// The name is a view into the path that was split, so the path's text must outlive the parts.
struct PathPart {
    std::string_view name;
    int index = -1;  // "Name[2]": the third child of that name; -1: any
};

// Empty pieces are kept as parts: "" gives one part with an empty name, and "A/" gives "A" and an
// empty one.
std::vector<PathPart> SplitPath(std::string_view path) {
    std::vector<PathPart> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        PathPart part{path.substr(start, end - start)};
        if (part.name.size() > 3 && part.name.back() == ']') {
            const std::size_t open = part.name.rfind('[');
            const std::string_view digits =
                open == std::string_view::npos
                    ? std::string_view()
                    : part.name.substr(open + 1, part.name.size() - open - 2);
            int index = 0;
            const auto [at, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // An index counts only when everything between the brackets is a number. "Star[2]"
            // becomes the name "Star" with index 2; "Star[]" and "Star[2x]" stay whole as plain
            // names with index -1.
            if (!digits.empty() && error == std::errc() && at == digits.data() + digits.size()) {
                part.index = index;
                part.name = part.name.substr(0, open);
            }
        }
        parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// Among its siblings of the same name, the how-manieth the node is.
int IndexAmongNamesakes(const Engine::Node& node, std::size_t siblings,
                        const std::function<const Engine::Node&(std::size_t)>& sibling) {
    int index = 0;
    for (std::size_t i = 0; i < siblings; ++i) {
        const Engine::Node& other = sibling(i);
        if (&other == &node) {
            return index;
        }
        if (other.Name() == node.Name()) {
            ++index;
        }
    }
    // No requested index equals -1, since PathMatches compares only indices of 0 and above.
    return -1;
}

// Whether the node and its ancestors end with `parts`; with `fromRoot`, whether they are
// exactly `parts`.
bool PathMatches(const Engine::Node& node, const std::vector<PathPart>& parts, bool fromRoot) {
    const Engine::Node* at = &node;
    // Runs from the last part to the first while `at` climbs. For "TopBar/Help" the node itself
    // must be named Help and its parent TopBar; running out of ancestors is a mismatch.
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (!at || at->Name() != parts[i].name) {
            return false;
        }
        if (parts[i].index >= 0) {
            // A root has no parent, so its namesakes are counted among the scene's roots.
            const Engine::Node* parent = at->Parent();
            Engine::Scene& scene = at->GetScene();
            const int index =
                parent ? IndexAmongNamesakes(*at, parent->ChildCount(),
                                             [parent](std::size_t k) -> const Engine::Node& {
                                                 return parent->Child(k);
                                             })
                       : IndexAmongNamesakes(*at, scene.RootCount(),
                                             [&scene](std::size_t k) -> const Engine::Node& {
                                                 return scene.Root(k);
                                             });
            if (index != parts[i].index) {
                return false;
            }
        }
        at = at->Parent();
    }
    // `at` is now the parent of the node that matched the first part; null means that node is a
    // root and the path is complete.
    return !fromRoot || at == nullptr;
}

// Tests a node before its children, so the outermost match on a branch wins. Whether a node is
// active plays no part.
Engine::Node* FindMatching(Engine::Node& node, const std::vector<PathPart>& parts, bool fromRoot) {
    if (PathMatches(node, parts, fromRoot)) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Engine::Node* found = FindMatching(node.Child(i), parts, fromRoot)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

ScriptPlayer::ScriptPlayer(InputScript playing) : script(std::move(playing)) {}

Engine::Node* ScriptPlayer::FindNode(Engine::Scene& scene, std::string_view path) {
    const std::vector<PathPart> parts = SplitPath(path);
    // Full paths are tried under all roots before path endings, so "Help" finds a root of that
    // name even when an earlier root has a child called Help.
    for (const bool fromRoot : {true, false}) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            if (Engine::Node* found = FindMatching(scene.Root(i), parts, fromRoot)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::optional<Engine::Vec2> ScriptPlayer::ScreenPoint(const ScriptPosition& position,
                                                      Engine::Scene& scene) {
    const Engine::Camera& camera = scene.GetCamera();
    if (position.IsNode()) {
        const Engine::Node* node = FindNode(scene, position.node);
        if (!node) {
            return std::nullopt;
        }
        const auto corners = node->Transform().WorldCorners();
        return camera.WorldToScreen((corners[0] + corners[2]) * 0.5f);
    }
    // Script points measure y downwards from the top, while the world's y runs upwards: on a
    // canvas 1920 high, y 200 becomes 1720.
    return camera.WorldToScreen({position.point.x, scene.CanvasSize().y - position.point.y, 0});
}

void ScriptPlayer::Fail(const ScriptCommand& command, const std::string& why) {
    failed = true;
    failure = Engine::Format("script line {0}: {1}", command.line, why);
    active.reset();
}

// Advance returns true when the command has used this frame. On false the loop goes straight to
// the next command, so a command that needs no frame, such as "wait 0", does not delay the one
// after it.
void ScriptPlayer::BeforeFrame(ScriptHost& host) {
    while (!failed) {
        if (active) {
            if (Advance(host)) {
                return;
            }
            active.reset();
        }
        if (index >= script.commands.size()) {
            return;
        }
        Begin(script.commands[index++], host);
    }
}

void ScriptPlayer::Begin(const ScriptCommand& command, ScriptHost& host) {
    // Expectations are settled here and leave `active` empty, so they cost no frame. A node that
    // does not exist satisfies expect-inactive.
    if (command.kind == ScriptCommandKind::Expect ||
        command.kind == ScriptCommandKind::ExpectInactive) {
        const Engine::Node* node = FindNode(host.GetScene(), command.text);
        const bool shown = node && node->ActiveInHierarchy();
        if (command.kind == ScriptCommandKind::Expect && !shown) {
            Fail(command, Engine::Format("expected \"{0}\" to be shown, but it {1}", command.text,
                                         node ? "is inactive" : "does not exist"));
        } else if (command.kind == ScriptCommandKind::ExpectInactive && shown) {
            Fail(command, Engine::Format("expected \"{0}\" not to be shown", command.text));
        }
        return;
    }
    Active next;
    next.command = &command;
    // Positions are resolved once, as the command begins; a drag does not follow a node that moves
    // afterwards. The first position becomes `from` and a second one `to`.
    for (std::size_t i = 0; i < command.positions.size(); ++i) {
        const auto point = ScreenPoint(command.positions[i], host.GetScene());
        if (!point) {
            Fail(command, Engine::Format("no node \"{0}\"", command.positions[i].node));
            return;
        }
        (i == 0 ? next.from : next.to) = *point;
    }
    active = next;
}

bool ScriptPlayer::Advance(ScriptHost& host) {
    Active& a = *active;
    const ScriptCommand& c = *a.command;
    const double now = host.GetScene().Time();
    const bool starting = a.phase == Phase::Start;
    if (starting) {
        a.startTime = now;
    }
    switch (c.kind) {
        case ScriptCommandKind::Wait:
            a.phase = Phase::Moving;
            // The slack lets a wait end despite rounding in the clock: "wait 0.25" is over once
            // about 0.249 s have passed.
            return now - a.startTime < c.seconds - TimeSlack;
        case ScriptCommandKind::Frames:
            if (starting) {
                a.framesLeft = c.frames;
                a.phase = Phase::Moving;
            }
            // With 2 frames the calls see 2, 1 and 0 and return true, true, false: two frames
            // pass, and the next command starts in the third.
            return a.framesLeft-- > 0;
        case ScriptCommandKind::Press:
        case ScriptCommandKind::Move:
        case ScriptCommandKind::Release:
        case ScriptCommandKind::Key:
        case ScriptCommandKind::Screenshot:
            // True in the starting frame only. The next call returns false without repeating the
            // input, so the following command begins in that later frame.
            return starting && AdvanceInstant(a, host);
        case ScriptCommandKind::Click:
        case ScriptCommandKind::Tap:
            return AdvanceClick(a, host, c.kind == ScriptCommandKind::Tap);
        case ScriptCommandKind::Drag:
        case ScriptCommandKind::TouchDrag:
            return AdvanceDrag(a, host, c.kind == ScriptCommandKind::TouchDrag, now);
        case ScriptCommandKind::Expect:
        case ScriptCommandKind::ExpectInactive:
            return false;
    }
    return false;
}

bool ScriptPlayer::AdvanceInstant(Active& a, ScriptHost& host) {
    const ScriptCommand& c = *a.command;
    a.phase = Phase::Done;
    if (c.kind == ScriptCommandKind::Press) {
        host.Pointer(PointerStep::Down, a.from, false);
    } else if (c.kind == ScriptCommandKind::Release) {
        // The move brings the pointer to the release point first, since the button may have gone
        // down elsewhere.
        host.Pointer(PointerStep::Move, a.from, false);
        host.Pointer(PointerStep::Up, a.from, false);
    } else if (c.kind == ScriptCommandKind::Move) {
        host.Pointer(PointerStep::Move, a.from, false);
    } else if (c.kind == ScriptCommandKind::Key) {
        host.Key(c.text);
    } else {
        host.CaptureNextFrame();
        pendingShot = c.text;
    }
    return true;
}

// Press and release go into separate frames, so the scene runs a frame with the pointer down. The
// third call returns false and frees that frame for the next command.
bool ScriptPlayer::AdvanceClick(Active& a, ScriptHost& host, bool touch) {
    if (a.phase == Phase::Start) {
        host.Pointer(PointerStep::Down, a.from, touch);
        a.phase = Phase::Release;
        return true;
    }
    if (a.phase == Phase::Release) {
        host.Pointer(PointerStep::Up, a.from, touch);
        a.phase = Phase::Done;
        return true;
    }
    return false;
}

bool ScriptPlayer::AdvanceDrag(Active& a, ScriptHost& host, bool touch, double now) {
    const ScriptCommand& c = *a.command;
    if (a.phase == Phase::Start) {
        host.Pointer(PointerStep::Down, a.from, touch);
        a.phase = Phase::Moving;
        return true;
    }
    if (a.phase == Phase::Moving) {
        // Progress comes from elapsed game time, not from counting frames. A 0.25 s drag from x
        // 100 to x 300 is at t = 0.4 after 0.1 s, which puts x at 180. Zero seconds gives 1.0 at
        // once, avoiding a division by zero.
        const double t = c.seconds > 0 ? (now - a.startTime) / c.seconds : 1.0;
        // Here the slack is a fraction of the drag, not seconds. The last move goes to `to`
        // itself, so the release one frame later happens exactly where the pointer already is.
        const bool last = t >= 1.0 - TimeSlack;
        const Engine::Vec2 at =
            last ? a.to : Engine::Vec2::Lerp(a.from, a.to, static_cast<float>(t));
        host.Pointer(PointerStep::Move, at, touch);
        if (last) {
            a.phase = Phase::Release;
        }
        return true;
    }
    if (a.phase == Phase::Release) {
        host.Pointer(PointerStep::Up, a.to, touch);
        a.phase = Phase::Done;
        return true;
    }
    return false;
}

void ScriptPlayer::AfterFrame(ScriptHost& host) {
    if (pendingShot.empty()) {
        return;
    }
    // The exchange empties pendingShot before the host is called, so a picture is saved once, even
    // when saving reports an error.
    const std::string error = host.SaveCapture(std::exchange(pendingShot, {}));
    if (!error.empty()) {
        failed = true;
        failure = error;
    }
}

}  // namespace Host
