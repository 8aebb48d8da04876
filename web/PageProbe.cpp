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
#include "engine/ui/Text.h"
#include "game/Setting.h"
#include "host/ScriptPlayer.h"
#include "platform/web/FrontEnd.h"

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
        // The text of a node's label, or null.
        text: (path) => {
            const size = lengthBytesUTF8(path) + 1;
            const at = _malloc(size);
            stringToUTF8(path, at, size);
            const found = _MatchsticksProbeText(at);
            _free(at);
            return found ? read(found) : null;
        },
        state: () => JSON.parse(read(_MatchsticksProbeState()))
    };
});
// clang-format on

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
    if (!probed || !path) {
        return nullptr;
    }
    const Engine::Node* node = Host::ScriptPlayer::FindNode(probed->GetScene(), path);
    const auto* label = node ? node->GetComponent<Engine::Text>() : nullptr;
    if (!label) {
        return nullptr;
    }
    answer = label->GetText();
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
