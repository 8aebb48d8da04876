// matchsticks in the browser: the game on the web back end, started by index.html.
//
// The page's address may ask for a test run:
//   ?autoplay        the solver plays every level through the screen (?autoplay=fast: quickly,
//                    sixteen game frames of 1/60 s to each frame the page shows);
//                    the end is reported as data-autoplay on the document and a console line
//   ?script=NAME     plays the input script NAME (docs/screenshots/NAME.script, packed into the
//                    page); reported as data-script
// Both keep their settings in memory, so they neither read nor change the player's, and both
// start at the first level whatever the tab was playing.

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/AutoplayPace.h"
#include "autoplay/AutoplayRun.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SessionPreferences.h"
#include "engine/resources/Resources.h"
#include "host/GameKeys.h"
#include "host/InputScript.h"
#include "host/ScriptedRun.h"
#include "platform/web/FrontEnd.h"
#include "platform/web/PageReport.h"
#include "platform/web/PageScript.h"
#include "platform/web/WebStoragePreferences.h"
#include "web/PageProbe.h"

namespace {

// clang-format off
EM_JS(void, MarkOnPage, (const char* name), {
    if (window.performance && performance.mark) performance.mark(UTF8ToString(name));
});

EM_JS(char*, PageQuery, (), {
    const text = window.location.search || "";
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});
// clang-format on

struct PageOptions {
    bool autoplay = false;
    bool fast = false;
    std::string script;  // a plain name, or empty
    std::string problem;
};

// The one value of `name` in a query ("?a&b=c"): none when absent, "" when bare.
std::optional<std::string> QueryValue(std::string_view query, std::string_view name) {
    if (query.starts_with('?')) {
        query.remove_prefix(1);
    }
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view part = query.substr(0, end);
        const std::size_t equals = part.find('=');
        if (part.substr(0, equals) == name) {
            return std::string(equals == std::string_view::npos ? "" : part.substr(equals + 1));
        }
        if (end == std::string_view::npos) {
            break;
        }
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// A script is named by letters, digits, '-' and '_' only: it is a file of the page's own.
bool IsScriptName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

PageOptions ReadPageOptions() {
    PageOptions options;
    char* raw = PageQuery();
    const std::string query = raw ? raw : "";
    std::free(raw);
    if (const auto autoplay = QueryValue(query, "autoplay")) {
        options.autoplay = true;
        options.fast = *autoplay == "fast";
    }
    if (const auto script = QueryValue(query, "script")) {
        if (IsScriptName(*script)) {
            options.script = *script;
        } else {
            options.problem = "?script= takes the name of a script (letters, digits, - and _)";
        }
    }
    return options;
}

// Everything the page keeps for as long as it is open (main returns; the frames go on).
struct Game {
    Web::ConsoleOnPage console;
    PageOptions options;
    std::unique_ptr<Web::FrontEnd> frontEnd;
    std::unique_ptr<Engine::Resources> resources;
    std::unique_ptr<Engine::PreferenceStore> store;
    // The place in the levels, for a reload of this tab; none in a test run.
    std::unique_ptr<Engine::PreferenceStore> session;
    std::unique_ptr<Web::PageScript> scriptHost;
    std::unique_ptr<Host::ScriptedRun> script;
    bool reportedScript = false;
    bool reportedRunning = false;
};

void Fail(const std::string& message) {
    Web::PageConsoleLine("matchsticks: " + message, true);
    Web::SetPageState("game", "failed");
    Web::ShowPageFailure(message);
}

void ReportScript(Game& game) {
    if (game.reportedScript || game.script->GetState() == Host::ScriptedRun::State::Playing) {
        return;
    }
    game.reportedScript = true;
    if (game.script->Failed()) {
        Web::SetPageState("script", "failed");
        Web::SetPageState("script-failure", game.script->Failure());
        Web::PageConsoleLine("script: " + game.script->Failure(), true);
    } else {
        Web::SetPageState("script", "passed");
        Web::PageConsoleLine("script: played to its end", false);
    }
}

std::optional<Host::InputScript> LoadScript(Game& game, const std::string& name) {
    const auto text = game.frontEnd->Assets().Read("scripts/" + name + ".script");
    if (!text) {
        game.script.reset();
        Web::SetPageState("script", "failed");
        Web::SetPageState("script-failure", "no script \"" + name + "\"");
        Web::PageConsoleLine("script: no script \"" + name + "\"", true);
        return std::nullopt;
    }
    try {
        return Host::InputScript::Parse(*text);
    } catch (const Host::ScriptError& error) {
        Web::SetPageState("script", "failed");
        Web::SetPageState("script-failure", error.what());
        Web::PageConsoleLine(std::string("script: ") + error.what(), true);
        return std::nullopt;
    }
}

Game* running = nullptr;

// The start-up goes in steps, each a task of the page's own, so the page answers between them
// (a phone's browser would count one long task): the front end, the stores, the game, then the
// frames.
void Continue(void (*step)(void*)) {
    emscripten_set_timeout(step, 0, nullptr);
}

void StartFrames(Game& game) {
    Game* kept = &game;
    game.frontEnd->OnFailure([](const std::string& reason) { Fail(reason); });
    game.frontEnd->Start(
        [kept] {
            if (kept->script) {
                kept->script->BeforeFrame(*kept->scriptHost);
            }
        },
        [kept] {
            if (kept->script) {
                kept->script->AfterFrame(*kept->scriptHost);
                ReportScript(*kept);
            }
            if (!kept->reportedRunning && kept->frontEnd->DrawnCount() > 0) {
                kept->reportedRunning = true;
                MarkOnPage("matchsticks-first-frame");
                Web::SetPageState("game", "running");
            }
        });
}

void Launch(void*);

void OpenStores(void*) {
    Game& game = *running;
    const bool testRun = game.options.autoplay || !game.options.script.empty();
    game.resources = std::make_unique<Engine::Resources>(game.frontEnd->SharedAssets());
    game.store = testRun ? std::make_unique<Engine::PreferenceStore>()
                         : std::make_unique<Engine::PreferenceStore>(
                               std::make_unique<Web::WebStoragePreferences>());
    if (!testRun) {
        game.session = std::make_unique<Engine::PreferenceStore>(
            std::make_unique<Web::WebStoragePreferences>(Web::WebStorage::Session));
    }
    Engine::Resources::SetCurrent(game.resources.get());
    Engine::PreferenceStore::SetCurrent(game.store.get());
    Engine::SessionPreferences::SetCurrent(game.session.get());
    Continue(Launch);
}

void Launch(void*) {
    Game& game = *running;
    const PageOptions& options = game.options;
    Web::FrontEnd& frontEnd = *game.frontEnd;
    GameLaunch launch;
    try {
        launch = Host::LaunchGameWithKeys(frontEnd.GetScene(), frontEnd.Keys(), *game.resources,
                                          *game.store, frontEnd.Music());
    } catch (const std::exception& error) {
        Fail(std::string("the game cannot start: ") + error.what());
        return;
    }
    InstallPageProbe(frontEnd);
    if (options.autoplay) {
        Web::SetPageState("autoplay", "running");
        if (options.fast) {
            frontEnd.SetFastForward(16);
        }
        StartAutoplay(
            frontEnd.GetScene(), launch,
            [](const AutoplayConclusion& conclusion) {
                Web::SetPageState("autoplay", conclusion.full ? "passed" : "failed");
                Web::SetPageState("autoplay-summary", conclusion.text);
                Web::PageConsoleLine(conclusion.text, !conclusion.full);
            },
            {}, options.fast ? AutoplayPace::Fast() : AutoplayPace::Watchable());
    }
    if (!options.script.empty()) {
        if (auto script = LoadScript(game, options.script)) {
            game.scriptHost = std::make_unique<Web::PageScript>(frontEnd);
            game.script = std::make_unique<Host::ScriptedRun>(std::move(*script), -1, false);
            Web::SetPageState("script", "running");
        }
    }
    MarkOnPage("matchsticks-launched");
    StartFrames(game);
}

}  // namespace

// Game time so far, in seconds, for tests of the page (Module._WebGameTime()).
extern "C" EMSCRIPTEN_KEEPALIVE double WebGameTime() {
    return running && running->frontEnd ? running->frontEnd->GetScene().Time() : 0;
}

// What the last frame took on the main thread, in milliseconds (Module._WebFrameMilliseconds()).
extern "C" EMSCRIPTEN_KEEPALIVE double WebFrameMilliseconds() {
    return running && running->frontEnd ? running->frontEnd->LastFrameMilliseconds() : 0;
}

int main() {
    MarkOnPage("matchsticks-main");
    auto& game = *new Game;  // kept for the page's lifetime
    running = &game;
    game.options = ReadPageOptions();
    if (!game.options.problem.empty()) {
        Web::SetPageState("script", "failed");
        Web::SetPageState("script-failure", game.options.problem);
        Web::PageConsoleLine(game.options.problem, true);
    }
    try {
        game.frontEnd = std::make_unique<Web::FrontEnd>(Web::FrontEndOptions{});
    } catch (const Web::FrontEndError& error) {
        Fail(error.what());
        return 1;
    }
    MarkOnPage("matchsticks-front-end");
    Continue(OpenStores);
    return 0;
}
