#include "platform/web/BackHistory.h"

#include <emscripten.h>

#include "host/KeyActions.h"

namespace Web {

namespace {

BackHistory* listening = nullptr;

// clang-format off
// The page keeps the count of entries it pushed; going back over one of them calls the game,
// going back that the game asked for itself does not.
EM_JS(void, ListenForHistory, (), {
    const kept = Module['matchsticksHistory'] = { pushed: 0, ignore: 0 };
    window.addEventListener('popstate', () => {
        if (kept.ignore > 0) {
            kept.ignore -= 1;
            return;
        }
        if (kept.pushed > 0) {
            kept.pushed -= 1;
            Module['_WebBackGesture']();
        }
    });
});

EM_JS(void, FollowHistory, (int depth), {
    const kept = Module['matchsticksHistory'];
    if (!kept) return;
    try {
        while (kept.pushed < depth) {
            kept.pushed += 1;
            history.pushState({ matchsticksLayer: kept.pushed }, '');
        }
        if (kept.pushed > depth) {
            const steps = kept.pushed - depth;
            kept.pushed = depth;
            kept.ignore += 1;
            history.go(-steps);
        }
    } catch (e) {
        // A page whose history cannot be changed (a sandboxed frame) has the in-game keys.
    }
});
// clang-format on

}  // namespace

BackHistory::BackHistory(Host::KeyActions& actions) : keys(actions) {
    listening = this;
    ListenForHistory();
}

BackHistory::~BackHistory() {
    if (listening == this) {
        listening = nullptr;
    }
}

void BackHistory::Follow(std::size_t depth) {
    FollowHistory(static_cast<int>(depth > 16 ? 16 : depth));
}

void BackHistory::WentBack() {
    keys.Queue(Host::KeyAction::Back);
}

}  // namespace Web

// The page's popstate listener calls in here (Module._WebBackGesture).
extern "C" EMSCRIPTEN_KEEPALIVE void WebBackGesture() {
    if (Web::listening) {
        Web::listening->WentBack();
    }
}
