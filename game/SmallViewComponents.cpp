/*
 * Fills the game's components from template settings: each type is registered with the registry,
 * most with a function that copies named settings into an instance. Two settings are text assets
 * holding JSON, and their readers share one course: fetch the text, check its nesting, parse,
 * check the shape, then copy. A fault goes through s.Fail and comes back as a TemplateError, which
 * the reader catches itself. A bad track list or help text therefore costs only that content, and
 * the component's other settings are still read.
 */
#include "game/SmallViewComponents.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonDepth.h"
#include "engine/log/Console.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/TemplateError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/AudioMgr.h"
#include "game/SmallViews.h"
#include "game/TouchText.h"
#include "views/ViewComponents.h"

namespace {

using nlohmann::json;

// The track list. One the game cannot read leaves it without music, with one warning.
void ReadTracks(AudioMgr& audio, const Engine::TemplateSettings& s) {
    try {
        const auto asset = s.Text("tracks");
        if (!asset) {
            return;
        }
        // Nesting is measured on the raw text, before the parser builds a tree from it.
        if (auto problem = Engine::JsonDepthProblem(asset->text)) {
            s.Fail("tracks", asset->path + " " + *problem);
        }
        // The last argument turns parse exceptions off. Malformed text then gives a discarded
        // value, which is not an array, so the check below catches bad syntax and a wrong shape
        // alike.
        const json list = json::parse(asset->text, nullptr, false);
        if (!list.is_array()) {
            s.Fail("tracks", asset->path + " must be a JSON array of {\"file\", \"seconds\"}");
        }
        // Tracks gather in a local list first: if the third of three is bad, the two before it are
        // dropped too, and audio.clips stays as it was.
        std::vector<Engine::AudioClip> clips;
        for (const json& track : list) {
            // The order of the tests matters: reading a missing key from a const json is
            // undefined, so contains guards each lookup. "seconds" may be left out and then counts
            // as 0, but if present it must be a number.
            if (!track.is_object() || !track.contains("file") || !track["file"].is_string() ||
                (track.contains("seconds") && !track["seconds"].is_number())) {
                s.Fail("tracks", asset->path +
                                     ": every track needs a \"file\" and a number of "
                                     "\"seconds\"");
            }
            clips.push_back({track["file"].get<std::string>(), track.value("seconds", 0.0f)});
        }
        audio.clips.insert(audio.clips.end(), clips.begin(), clips.end());
    } catch (const Engine::TemplateError& error) {
        Engine::Console::Warning("{0}; the game plays no music from it", error.what());
    }
}

// The help text. Without one the help view still opens, and says why it has nothing to show.
GameInfo ReadGameInfo(const Engine::TemplateSettings& s) {
    GameInfo info;
    try {
        const auto asset = s.Text("gameInfo");
        if (!asset) {
            return info;
        }
        if (auto problem = Engine::JsonDepthProblem(asset->text)) {
            s.Fail("gameInfo", asset->path + " " + *problem);
        }
        // As with the tracks, malformed text arrives here as a discarded value and fails the
        // is_object test.
        const json record = json::parse(asset->text, nullptr, false);
        if (!record.is_object() || !record.contains("info") || !record["info"].is_string()) {
            s.Fail("gameInfo", asset->path + " must be a JSON object with an \"info\" text");
        }
        info.info = record["info"].get<std::string>();
        // The two optional texts differ only in key and target field, so pairs of key and member
        // pointer drive one loop. A missing key leaves its field empty, which HelpView::TextFor
        // takes as a sign to fall back on another text.
        for (const auto& [key, field] : {std::pair{"touchInfo", &GameInfo::touchInfo},
                                         std::pair{"keysInfo", &GameInfo::keysInfo}}) {
            if (!record.contains(key)) {
                continue;
            }
            if (!record[key].is_string()) {
                s.Fail("gameInfo", asset->path + ": \"" + key + "\" must be a text");
            }
            info.*field = record[key].get<std::string>();
        }
    } catch (const Engine::TemplateError& error) {
        Engine::Console::Error(error.what());
        info.info = std::string("The help text cannot be shown.\n") + error.what();
    }
    return info;
}

}  // namespace

void RegisterSmallViewComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AudioMgr>("AudioMgr", [](AudioMgr& audio, const Engine::TemplateSettings& s) {
        // This assignment replaces the whole list and ReadTracks appends to it, so it has to come
        // first; the other way round the tracks would be lost.
        audio.clips = s.Clips("clips");
        ReadTracks(audio, s);
    });
    registry.Register<TouchText>("TouchText",
                                 [](TouchText& words, const Engine::TemplateSettings& s) {
                                     words.touch = s.String("touch");
                                 });
    Toolkit::UI::RegisterView<BackgroundView>(registry);
    Toolkit::UI::RegisterView<FirstRunView>(registry);
    Toolkit::UI::RegisterView<EndView>(registry);
    Toolkit::UI::RegisterView<HelpView>(registry,
                                        [](HelpView& view, const Engine::TemplateSettings& s) {
                                            // A TemplateError from the help asset ends inside
                                            // ReadGameInfo, so the button and label below are
                                            // still looked up.
                                            view.gameInfo = ReadGameInfo(s);
                                            view.close = s.ComponentRef<Engine::Button>("close");
                                            view.info = s.ComponentRef<Engine::Text>("info");
                                        });
    Toolkit::UI::RegisterView<GameOverView>(
        registry, [](GameOverView& view, const Engine::TemplateSettings& s) {
            view.replay = s.ComponentRef<Engine::Button>("replay");
            view.panel = s.NodeRef("panel");
            view.animDelay = s.Float("animDelay", 1.0f);
        });
    Toolkit::UI::RegisterView<SuccessView>(
        registry, [](SuccessView& view, const Engine::TemplateSettings& s) {
            view.button = s.ComponentRef<Engine::Button>("button");
        });
}
