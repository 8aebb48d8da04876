/*
 * Gives scripts on the web page a JSON view of the running game. InstallPageProbe stores the front
 * end and defines window.matchsticksProbe, whose functions call the exported C functions below.
 * Each of those writes its answer as JSON text into one shared string and returns a pointer into
 * it, which the page decodes and parses at once. Positions leave C++ in canvas pixels, and the
 * JavaScript side turns them into CSS pixels. Until a front end is stored, the answers are null or
 * an empty array. The levels query can also start an equation and step game time.
 */
#include "web/PageProbe.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/MusicOutput.h"
#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Loupe.h"
#include "engine/ui/LoupePass.h"
#include "engine/ui/Text.h"
#include "game/Setting.h"
#include "host/ScriptPlayer.h"
#include "platform/web/FrontEnd.h"
#include "play/DropPreview.h"
#include "play/GameView.h"
#include "play/HeldMatchLoupe.h"
#include "play/MatchCell.h"

namespace {

// Borrowed, not owned: the front end must stay alive for as long as the page may call the probe,
// because nothing here resets this pointer.
Web::FrontEnd* probed = nullptr;
// It lives outside the functions because they return its c_str() to JavaScript, and a local string
// would be gone by the time the page decodes it. The page must not free that pointer, and the next
// probe call overwrites or moves the buffer.
std::string answer;  // the last answer, read by the page before the next call

// clang-format off
EM_JS(void, DefinePageProbe, (), {
    const read = (at) => UTF8ToString(at);
    window.matchsticksProbe = {
        node: (path) => {
            const size = lengthBytesUTF8(path) + 1;
            const text = _malloc(size);
            stringToUTF8(path, text, size);
            const found = read(_MatchsticksProbeNode(text));
            _free(text);
            if (found === 'null') return null;
            const node = JSON.parse(found);
            // Canvas pixels to the page's CSS pixels.
            const canvas = Module.canvas;
            const box = canvas.getBoundingClientRect();
            const sx = box.width / canvas.width, sy = box.height / canvas.height;
            return {
                shown: node.shown,
                x: box.left + node.left * sx, y: box.top + node.top * sy,
                width: (node.right - node.left) * sx, height: (node.bottom - node.top) * sy
            };
        },
        state: () => JSON.parse(read(_MatchsticksProbeState())),
        text: (path) => {
            const size = lengthBytesUTF8(path) + 1;
            const at = _malloc(size);
            stringToUTF8(path, at, size);
            const found = read(_MatchsticksProbeText(at));
            _free(at);
            return JSON.parse(found);
        },
        loupe: () => {
            const found = JSON.parse(read(_MatchsticksProbeLoupe()));
            if (found === null) return null;
            const canvas = Module.canvas;
            const box = canvas.getBoundingClientRect();
            const sx = box.width / canvas.width, sy = box.height / canvas.height;
            const point = (p) => p === null ? null : { x: box.left + p[0] * sx, y: box.top + p[1] * sy };
            return {
                shown: found.shown, zoom: found.zoom,
                x: box.left + found.left * sx, y: box.top + found.top * sy,
                width: (found.right - found.left) * sx, height: (found.bottom - found.top) * sy,
                source: point(found.source), ghost: point(found.ghost)
            };
        },
        // What takes a press at a point of the page (CSS px): the node of the front-most
        // graphic hit, and its parent, as ids; null when nothing is hit.
        hit: (x, y) => {
            const canvas = Module.canvas;
            const box = canvas.getBoundingClientRect();
            const sx = canvas.width / box.width, sy = canvas.height / box.height;
            return JSON.parse(read(_MatchsticksProbeHit((x - box.left) * sx, (y - box.top) * sy)));
        },
        // The row: for each cell, its matches with their centres, directions and lengths in
        // CSS px, and the ids of their positions (what hit answers for a press that picks them).
        cells: () => toPage(JSON.parse(read(_MatchsticksProbeCells()))),
        // Every text drawn, with the box its lines fill, its size in CSS px, the id of the
        // button it belongs to (0 for none) and the name of its view; every button shown, with
        // its box and its view.
        texts: () => toPage(JSON.parse(read(_MatchsticksProbeTexts()))),
        buttons: () => toPage(JSON.parse(read(_MatchsticksProbeButtons()))),
        // The number of equations of each level; with a level and an equation (from 0), the
        // play screen first shows that equation with its full budget, as Replay does, and
        // game time runs on until its row stands still.
        levels: (level = -1, equation = -1) => JSON.parse(read(_MatchsticksProbeLevels(level, equation)))
    };
    // Canvas pixels to the page's CSS pixels, for every x, y, width, height and length key.
    function toPage(value) {
        // The box is read afresh on each call, so scrolling or resizing the page between calls is
        // taken into account. Being a function declaration, toPage is hoisted and can stand below
        // the object whose functions use it.
        const canvas = Module.canvas;
        // Example: a canvas 1600 pixels wide, shown 800 CSS pixels wide at left 10, gives sx 0.5.
        // An x of 400 then becomes 10 + 400 * 0.5 = 210, and a width of 100 becomes 50.
        const box = canvas.getBoundingClientRect();
        const sx = box.width / canvas.width, sy = box.height / canvas.height;
        // Rebuilds the answer recursively: arrays item by item, objects key by key, while numbers,
        // strings and null come back as they are. Only the key decides whether a number is scaled,
        // so a new field that holds a distance needs one of the names tested below.
        const walk = (v) => {
            if (Array.isArray(v)) return v.map(walk);
            if (v === null || typeof v !== 'object') return v;
            const out = {};
            // (No destructuring here: the minifier of this Emscripten prints it wrongly.)
            for (const key of Object.keys(v)) {
                // Positions get the canvas's offset on the page as well as the scale; sizes get
                // the scale alone. Other keys go back through walk, which leaves ids, codes and
                // the numbers of the along direction unchanged.
                const item = v[key];
                if (key === 'x') out[key] = box.left + item * sx;
                else if (key === 'y') out[key] = box.top + item * sy;
                else if (key === 'width' || key === 'length' || key === 'size') out[key] = item * sx;
                else if (key === 'height') out[key] = item * sy;
                else out[key] = walk(item);
            }
            return out;
        };
        return walk(value);
    }
});
// clang-format on

// A text as a JSON string: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text) {
    // The result carries its own quotes, so a format string that takes it must not add another
    // pair.
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative and would
        // pass the test for control characters below. As unsigned values they are 0x80 or more and
        // are copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The node's address serves as its id, so the same node has the same id in the answers of hit,
// cells, texts and buttons. A null node gives 0. An id means something only while its node exists,
// since a later node may get the same address.
std::uintptr_t IdOf(const Engine::Node* node) {
    return reinterpret_cast<std::uintptr_t>(node);
}

struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// Projects four world corners and keeps the extremes, which gives an upright box around the shape
// even if it is rotated or the projection flips an axis. Corners landing at (10,50), (10,20),
// (40,20) and (40,50) give left 10, top 20, right 40, bottom 50.
ScreenBox BoxOf(const std::array<Engine::Vec3, 4>& corners, const Engine::Camera& camera) {
    ScreenBox box;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Engine::Vec2 at = camera.WorldToScreen(corners[i]);
        // The first corner sets all four sides. Starting from the zeros of ScreenBox would stretch
        // a box lying wholly at positive coordinates to the screen's origin.
        box.left = i == 0 ? at.x : std::min(box.left, at.x);
        box.right = i == 0 ? at.x : std::max(box.right, at.x);
        box.top = i == 0 ? at.y : std::min(box.top, at.y);
        box.bottom = i == 0 ? at.y : std::max(box.bottom, at.y);
    }
    return box;
}

// Gives the four members without enclosing braces, so that callers can place them in a larger
// object. The keys are those that toPage scales.
std::string BoxJson(const ScreenBox& box) {
    return Engine::Format(R"("x":{0},"y":{1},"width":{2},"height":{3})", box.left, box.top,
                          box.right - box.left, box.bottom - box.top);
}

// The name of the view a node belongs to: its ancestor right under one of the view layers
// (which lie under the view manager's node, "UI").
std::string ViewOf(const Engine::Node* node) {
    // Climbs until the node's parent is a layer and its grandparent is named UI: for UI/Panel/A/B,
    // both A and B give A. The climb stops at a root, so a node outside the layers, or a layer
    // itself, gives an empty name.
    for (; node && node->Parent(); node = node->Parent()) {
        const Engine::Node& layer = *node->Parent();
        const bool underViews = layer.Parent() && layer.Parent()->Name() == "UI";
        if (underViews && (layer.Name() == "Panel" || layer.Name() == "Window" ||
                           layer.Name() == "PriorityPanel" || layer.Name() == "PriorityWindow" ||
                           layer.Name() == "Popup")) {
            return node->Name();
        }
    }
    return {};
}

// The search starts at the node itself, so a label on the button's own node counts too. It does
// not ask whether the button is enabled, whereas MatchsticksProbeButtons lists enabled ones only.
const Engine::Node* ButtonAbove(const Engine::Node* node) {
    for (; node; node = node->Parent()) {
        if (node->GetComponent<Engine::Button>()) {
            return node;
        }
    }
    return nullptr;
}

}  // namespace

void InstallPageProbe(Web::FrontEnd& frontEnd) {
    // Stored before the page's object is defined, so the probe has a front end to read as soon as
    // a script can reach it.
    probed = &frontEnd;
    DefinePageProbe();
}

// Here and on the functions below, extern "C" keeps the plain name that JavaScript calls with a
// leading underscore, and EMSCRIPTEN_KEEPALIVE stops the linker from dropping a function that no
// C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeNode(const char* path) {
    // The failure answer is set first, so every early return hands back valid JSON and not the
    // previous call's text.
    answer = "null";
    if (!probed || !path) {
        return answer.c_str();
    }
    Engine::Scene& scene = probed->GetScene();
    const Engine::Node* node = Host::ScriptPlayer::FindNode(scene, path);
    if (!node) {
        return answer.c_str();
    }
    // An inactive node is measured as well; only shown tells it apart from a visible one.
    const auto corners = node->Transform().WorldCorners();
    float left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Engine::Vec2 at = scene.GetCamera().WorldToScreen(corners[i]);
        left = i == 0 ? at.x : std::min(left, at.x);
        right = i == 0 ? at.x : std::max(right, at.x);
        top = i == 0 ? at.y : std::min(top, at.y);
        bottom = i == 0 ? at.y : std::max(bottom, at.y);
    }
    // The edges go out as left, top, right and bottom, and the page's node function works out
    // width and height from them.
    answer = Engine::Format(R"({"shown":{0},"left":{1},"top":{2},"right":{3},"bottom":{4}})",
                            node->ActiveInHierarchy() ? "true" : "false", left, top, right, bottom);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeText(const char* path) {
    answer = "null";
    if (!probed || !path) {
        return answer.c_str();
    }
    const Engine::Node* node = Host::ScriptPlayer::FindNode(probed->GetScene(), path);
    const auto* text = node ? node->GetComponentInChildren<Engine::Text>(true) : nullptr;
    // A label reading null comes back as a quoted string, which the page can tell from the bare
    // null for no label.
    if (text) {
        answer = JsonString(text->GetText());
    }
    return answer.c_str();
}

// The loupe over a finger: its rectangle, the point it magnifies about, and where it shows
// the ghost of the held match (null when there is none), in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeLoupe() {
    answer = "null";
    if (!probed) {
        return answer.c_str();
    }
    Engine::Scene& scene = probed->GetScene();
    const Engine::Node* view = Host::ScriptPlayer::FindNode(scene, "GameView");
    const auto* glass = view ? view->GetComponent<HeldMatchLoupe>() : nullptr;
    const auto* play = view ? view->GetComponent<GameView>() : nullptr;
    // The answer needs the loupe component with its loupe set and the game view as well, since the
    // ghost comes from the latter's preview. A loupe that exists but is not showing is still
    // reported, with shown false.
    if (!glass || !glass->loupe || !play) {
        return answer.c_str();
    }
    const Engine::Camera& camera = scene.GetCamera();
    const Engine::Loupe& loupe = *glass->loupe;
    const auto corners = loupe.Transform().WorldCorners();
    // This item is filled in only as input for Engine::Magnified and is not drawn. It carries the
    // loupe's corners, source and zoom, so the ghost is mapped with the values of the loupe being
    // reported.
    Engine::DrawItem item;
    item.kind = Engine::DrawKind::Loupe;
    item.corners = corners;
    item.source = loupe.source;
    item.zoom = loupe.zoom;
    // Corners 1 and 3 are diagonal opposites, enough for an upright rectangle. The min and max in
    // the answer below put the edges in order whichever way the projection runs.
    const Engine::Vec2 topLeft = camera.WorldToScreen(corners[1]);
    const Engine::Vec2 bottomRight = camera.WorldToScreen(corners[3]);
    const Engine::Vec2 source = camera.WorldToScreen(loupe.source);
    std::string ghost = "null";
    // Without a preview, or with one that has no ghost shape, the text stays null and becomes a
    // JSON null in the answer.
    if (play->preview) {
        for (const DropPreview::Shape& shape : play->preview->Shapes()) {
            if (shape.part == DropPreview::Part::Ghost) {
                // The shape's world position is first moved to where the glass shows it and then
                // projected, so the result is the magnified place and not the real one. If several
                // shapes were ghosts, the last would win.
                const Engine::Vec2 at = camera.WorldToScreen(Engine::Magnified(item, shape.at));
                ghost = Engine::Format("[{0},{1}]", at.x, at.y);
            }
        }
    }
    answer = Engine::Format(
        R"({"shown":{0},"zoom":{1},"left":{2},"top":{3},"right":{4},"bottom":{5},)"
        R"("source":[{6},{7}],"ghost":{8}})",
        glass->Showing() ? "true" : "false", loupe.zoom, std::min(topLeft.x, bottomRight.x),
        std::min(topLeft.y, bottomRight.y), std::max(topLeft.x, bottomRight.x),
        std::max(topLeft.y, bottomRight.y), source.x, source.y, ghost);
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeState() {
    if (!probed) {
        answer = "null";
        return answer.c_str();
    }
    // The configuration is read only once it has loaded. Before that musicSetting is null, which a
    // test can tell from a setting that is off.
    const bool loaded = Setting::IsLoaded();
    answer = Engine::Format(
        R"({"time":{0},"frames":{1},"drawn":{2},"musicSetting":{3},"musicPlaying":{4}})",
        probed->GetScene().Time(), probed->FrameCount(), probed->DrawnCount(),
        loaded ? (Setting::Config().openMusic ? "true" : "false") : "null",
        probed->Music().IsPlaying() ? "true" : "false");
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeHit(float x, float y) {
    answer = "null";
    if (!probed) {
        return answer.c_str();
    }
    // x and y are canvas pixels here; the page's hit function has already taken off the canvas's
    // offset and scaled from CSS pixels.
    const Engine::Graphic* hit = Engine::Canvas::Of(probed->GetScene()).Raycast({x, y});
    if (hit) {
        const Engine::Node& node = hit->GetNode();
        // A root node gives parent 0 and an empty parentName. The names have no quotes in the
        // format string because JsonString adds them.
        answer = Engine::Format(R"({"id":{0},"parent":{1},"name":{2},"parentName":{3}})",
                                IdOf(&node), IdOf(node.Parent()), JsonString(node.Name()),
                                JsonString(node.Parent() ? node.Parent()->Name() : ""));
    }
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeCells() {
    // With no row to read, the answer is an empty list, so callers can loop over it without
    // testing for null.
    answer = "[]";
    const Engine::Node* row =
        probed ? Host::ScriptPlayer::FindNode(probed->GetScene(), "GameView/Board/Cells") : nullptr;
    if (!row) {
        return answer.c_str();
    }
    const Engine::Camera& camera = probed->GetScene().GetCamera();
    answer = "[";
    for (std::size_t c = 0; c < row->ChildCount(); ++c) {
        const auto* cell = row->Child(c).GetComponent<MatchCell>();
        // A child already marked for destruction is still in the row, so it is skipped, as is one
        // that has no MatchCell. The arrays are therefore numbered by the cells kept, not by child
        // index.
        if (!cell || row->Child(c).IsDestroyPending()) {
            continue;
        }
        // The text starts as a lone bracket, so a length above 1 means an earlier cell was written
        // and a comma is due.
        answer += answer.size() > 1 ? ",[" : "[";
        bool first = true;
        for (const auto& [code, position] : cell->Codes()) {
            // A position counts only if the cell says it holds a match there and a node hangs
            // under it to measure.
            if (!cell->ContainsItem(code) || position->ChildCount() == 0) {
                continue;
            }
            // Of several children, the last one is measured.
            const Engine::Node& match = position->Child(position->ChildCount() - 1);
            const auto corners = match.Transform().WorldCorners();
            // Corners: bottom-left, top-left, top-right, bottom-right; the match lies along x.
            const Engine::Vec2 start = camera.WorldToScreen((corners[0] + corners[1]) * 0.5f);
            // Start and end are the midpoints of the match's two short sides. If they land at
            // (100,200) and (130,240), the centre is (115,220), the length 50 and the direction
            // (0.6,0.8).
            const Engine::Vec2 end = camera.WorldToScreen((corners[2] + corners[3]) * 0.5f);
            const Engine::Vec2 centre = (start + end) * 0.5f;
            const float length = std::hypot(end.x - start.x, end.y - start.y);
            // A match scaled to nothing has length 0, and dividing by it would give values that
            // JSON cannot hold. It gets the direction (1,0) instead.
            const float ax = length > 0 ? (end.x - start.x) / length : 1;
            const float ay = length > 0 ? (end.y - start.y) / length : 0;
            // The id is that of the position and not of the match measured, so it stays the same
            // when another match takes that place.
            answer += Engine::Format(
                R"({0}{"code":{1},"id":{2},"x":{3},"y":{4},"length":{5},"along":[{6},{7}]})",
                first ? "" : ",", code, IdOf(position), centre.x, centre.y, length, ax, ay);
            first = false;
        }
        // A cell with no matches still adds an empty array and so keeps its place in the row.
        answer += "]";
    }
    answer += "]";
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeTexts() {
    answer = "[]";
    if (!probed) {
        return answer.c_str();
    }
    const Engine::Scene& scene = probed->GetScene();
    const Engine::DrawList& list = Engine::Canvas::Of(probed->GetScene()).GetDrawList();
    answer = "[";
    for (const Engine::DrawItem& item : list.Items()) {
        // Passes over what cannot be read as text on the screen: other kinds of item, items with
        // no graphic or laid-out text, texts without lines, and fully transparent ones.
        if (item.kind != Engine::DrawKind::Text || !item.graphic || !item.text ||
            item.text->lines.empty() || item.color.a <= 0) {
            continue;
        }
        // The item holds its graphic as a general type, while the font size below belongs to Text.
        const auto* text = dynamic_cast<const Engine::Text*>(item.graphic);
        if (!text) {
            continue;
        }
        const Engine::Node& node = item.graphic->GetNode();
        // The size the glyphs are drawn at: the label's size in canvas units, on the screen.
        const float size =
            text->FontSize() * item.graphic->Transform().LossyScale().y * scene.GetCamera().Scale();
        // Size is in canvas pixels until toPage scales it: a font size of 30 at node scale 0.5 and
        // camera scale 2 gives 30. The box comes from the item's text corners and not the node's
        // rectangle, which may be larger than the lines.
        answer += Engine::Format(R"({0}{"id":{1},"button":{2},"view":"{3}","size":{4},{5}})",
                                 answer.size() > 1 ? "," : "", IdOf(&node),
                                 IdOf(ButtonAbove(&node)), ViewOf(&node), size,
                                 BoxJson(BoxOf(item.textCorners, scene.GetCamera())));
    }
    answer += "]";
    return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeButtons() {
    answer = "[]";
    if (!probed) {
        return answer.c_str();
    }
    const Engine::Scene& scene = probed->GetScene();
    // A stack of nodes still to visit replaces recursion. The last one pushed is taken first, so
    // later siblings are listed before earlier ones, and callers should find buttons by id or name
    // and not by order.
    std::vector<const Engine::Node*> pending;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        pending.push_back(&scene.Root(i));
    }
    answer = "[";
    while (!pending.empty()) {
        const Engine::Node* node = pending.back();
        pending.pop_back();
        // Dropping an inactive node here drops its whole subtree, since nothing below it can be
        // active in the hierarchy.
        if (!node->ActiveInHierarchy()) {
            continue;
        }
        if (const auto* button = node->GetComponent<Engine::Button>();
            button && button->Enabled()) {
            answer +=
                Engine::Format(R"({0}{"id":{1},"name":"{2}","view":"{3}",{4}})",
                               answer.size() > 1 ? "," : "", IdOf(node), node->Name(), ViewOf(node),
                               BoxJson(BoxOf(node->Transform().WorldCorners(), scene.GetCamera())));
        }
        // Children are visited whether or not this node has a button, so a button nested inside
        // another is listed too.
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            pending.push_back(&node->Child(i));
        }
    }
    answer += "]";
    return answer.c_str();
}

// Without arguments the page passes -1 for both, which only asks for the counts. A pair outside
// the existing levels and equations does the same: nothing starts and the counts still come back.
extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeLevels(int level, int equation) {
    answer = "null";
    Engine::Node* node =
        probed ? Host::ScriptPlayer::FindNode(probed->GetScene(), "GameView") : nullptr;
    auto* play = node ? node->GetComponent<GameView>() : nullptr;
    if (!play) {
        return answer.c_str();
    }
    const auto& levels = play->question.questions;
    // The order of the tests matters: level is known to be in range before it is used to index
    // levels for the equation's own limit.
    if (level >= 0 && static_cast<std::size_t>(level) < levels.size() && equation >= 0 &&
        static_cast<std::size_t>(equation) <
            levels[static_cast<std::size_t>(level)].equations.size()) {
        // Both indices are set before Replay, so that it starts the chosen equation and not the
        // one played before.
        play->levelIndex = level;
        play->equationIndex = equation;
        play->Replay();
        // Game time on to the end of the row's appearing, so that the row stands where it
        // stays when the call returns: a test measures hundreds of rows.
        for (int frame = 0; frame < 24; ++frame) {
            // The steps have a fixed length and do not wait for real time: 24 steps of 1/60 s
            // advance the game by 0.4 s within this one call.
            probed->GetScene().Step(1.0f / 60);
        }
    }
    answer = "[";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The position in the array is the level's index: [3,5] means that level 0 has three
        // equations and level 1 has five, so the last valid equation of level 1 is 4.
        answer += Engine::Format("{0}{1}", i == 0 ? "" : ",", levels[i].equations.size());
    }
    answer += "]";
    return answer.c_str();
}
