#include "web/PageProbe.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "engine/audio/MusicOutput.h"
#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Format.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Loupe.h"
#include "engine/ui/LoupePass.h"
#include "engine/ui/Text.h"
#include "game/Setting.h"
#include "host/ScriptPlayer.h"
#include "platform/web/FrontEnd.h"
#include "play/DropPreview.h"
#include "play/GameView.h"
#include "play/HeldMatchLoupe.h"

namespace {

Web::FrontEnd* probed = nullptr;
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
        }
    };
});
// clang-format on

// A text as a JSON string: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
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

}  // namespace

void InstallPageProbe(Web::FrontEnd& frontEnd) {
    probed = &frontEnd;
    DefinePageProbe();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* MatchsticksProbeNode(const char* path) {
    answer = "null";
    if (!probed || !path) {
        return answer.c_str();
    }
    Engine::Scene& scene = probed->GetScene();
    const Engine::Node* node = Host::ScriptPlayer::FindNode(scene, path);
    if (!node) {
        return answer.c_str();
    }
    const auto corners = node->Transform().WorldCorners();
    float left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Engine::Vec2 at = scene.GetCamera().WorldToScreen(corners[i]);
        left = i == 0 ? at.x : std::min(left, at.x);
        right = i == 0 ? at.x : std::max(right, at.x);
        top = i == 0 ? at.y : std::min(top, at.y);
        bottom = i == 0 ? at.y : std::max(bottom, at.y);
    }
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
    if (!glass || !glass->loupe || !play) {
        return answer.c_str();
    }
    const Engine::Camera& camera = scene.GetCamera();
    const Engine::Loupe& loupe = *glass->loupe;
    const auto corners = loupe.Transform().WorldCorners();
    Engine::DrawItem item;
    item.kind = Engine::DrawKind::Loupe;
    item.corners = corners;
    item.source = loupe.source;
    item.zoom = loupe.zoom;
    const Engine::Vec2 topLeft = camera.WorldToScreen(corners[1]);
    const Engine::Vec2 bottomRight = camera.WorldToScreen(corners[3]);
    const Engine::Vec2 source = camera.WorldToScreen(loupe.source);
    std::string ghost = "null";
    if (play->preview) {
        for (const DropPreview::Shape& shape : play->preview->Shapes()) {
            if (shape.part == DropPreview::Part::Ghost) {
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
    const bool loaded = Setting::IsLoaded();
    answer = Engine::Format(
        R"({"time":{0},"frames":{1},"drawn":{2},"musicSetting":{3},"musicPlaying":{4}})",
        probed->GetScene().Time(), probed->FrameCount(), probed->DrawnCount(),
        loaded ? (Setting::Config().openMusic ? "true" : "false") : "null",
        probed->Music().IsPlaying() ? "true" : "false");
    return answer.c_str();
}
