#include "play/TopView.h"

#include <algorithm>
#include <string>

#include "engine/log/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/AudioMgr.h"
#include "game/EndView.h"
#include "game/FirstRunView.h"
#include "game/HelpView.h"
#include "game/ReplayMsg.h"
#include "game/Setting.h"
#include "game/SoundEffects.h"
#include "play/HeldStepMsg.h"
#include "play/HintMsg.h"
#include "play/LevelIntroMsg.h"
#include "play/LevelListMsg.h"
#include "play/LevelStepMsg.h"
#include "views/ViewMgr.h"

namespace {

using Toolkit::UI::ViewMgr;

constexpr float kAudioOffAlpha = 60.0f / 255.0f;

}  // namespace

TopView::~TopView() {
    // Covers a view destroyed while still open: a listener left registered would point at a dead
    // object.
    UnListen();
}

void TopView::OnAwake() {
    if (help) {
        help->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
        help->AddClickAction([] {
            SettingConfig& config = Setting::Config();
            if (config.isFirstRun) {
                // The only place the first run ends, for good.
                config.isFirstRun = false;
                Setting::Save();
                ViewMgr::Close<FirstRunView>(false);
            }
            ViewMgr::Open<HelpView>();
        });
    }
    if (replay) {
        replay->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
        replay->AddClickAction([] { Signal<ReplayMsg>().Dispatch(); });
    }
    if (levels) {
        levels->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
        levels->AddClickAction([] { Signal<LevelListMsg>().Dispatch(); });
    }
    if (hint) {
        hint->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
        hint->AddClickAction([] { Signal<HintMsg>().Dispatch(); });
    }
    if (audio) {
        audio->AddClickAction([this] {
            // By the setting, not by what plays: with no track that can play, the switch still
            // turns the effects off and on, and the choice is kept.
            SettingConfig& config = Setting::Config();
            if (AudioMgr* music = AudioMgr::inst) {
                if (config.openMusic) {
                    music->Stop();
                } else {
                    music->Play();
                }
            } else {
                config.openMusic = !config.openMusic;
                Setting::Save();
            }
            SetAudioActive();
        });
        // After the switch: heard when the sound comes on, not when it goes off.
        audio->AddClickAction([] { SoundEffects::Play(SoundEffect::Button); });
    }
}

void TopView::OnOpen() {
    Signal<LevelIntroMsg>().Listen(Toolkit::Signal::Bind<&TopView::OnLevelIntroMsg>(this));
    Signal<LevelStepMsg>().Listen(Toolkit::Signal::Bind<&TopView::OnLevelStepMsg>(this));
    Signal<HeldStepMsg>().Listen(Toolkit::Signal::Bind<&TopView::OnHeldStepMsg>(this));
    SetAudioActive();
}

void TopView::OnClose() {
    UnListen();
}

void TopView::UnListen() {
    Signal<LevelIntroMsg>().UnListen(Toolkit::Signal::Bind<&TopView::OnLevelIntroMsg>(this));
    Signal<LevelStepMsg>().UnListen(Toolkit::Signal::Bind<&TopView::OnLevelStepMsg>(this));
    Signal<HeldStepMsg>().UnListen(Toolkit::Signal::Bind<&TopView::OnHeldStepMsg>(this));
}

void TopView::OnLevelIntroMsg(const LevelIntroMsg& msg) {
    // Completion opens the end screen and returns, leaving the labels as they were.
    if (msg.isComplete) {
        ViewMgr::Open<EndView>();
        return;
    }
    if (level) {
        // Level 2 with second 3 gives "2<size=60>- 3</size>", so the second number has its own
        // size.
        level->SetText(Engine::Format("{0}<size=60>- {1}</size>", msg.level, msg.second));
    }
    if (intro) {
        intro->SetText(msg.intro);
    }
}

void TopView::OnLevelStepMsg(int remain) {
    remainShown = remain;
    heldShown = -1;
    ShowSteps();
}

void TopView::OnHeldStepMsg(int afterRelease) {
    heldShown = afterRelease;
    ShowSteps();
}

void TopView::ShowSteps() {
    if (!step) {
        return;
    }
    // While a match is held: what letting go will leave, so a player sees the cost first.
    if (heldShown >= 0) {
        step->SetText(Engine::Format("{0}<size=60>\u2192</size>{1}", remainShown, heldShown));
        return;
    }
    // The box is made for three digits; a longer number is drawn smaller so it stays on one
    // line ("2147483647" would otherwise wrap over the caption).
    constexpr std::size_t Fits = 3;
    const std::string digits = std::to_string(remainShown);
    if (digits.size() <= Fits) {
        step->SetText(digits);
        return;
    }
    const auto size = static_cast<int>(step->FontSize() * static_cast<float>(Fits) /
                                       static_cast<float>(digits.size()));
    step->SetText(Engine::Format("<size={0}>{1}</size>", std::max(size, 1), digits));
}

void TopView::SetAudioActive() {
    if (!audio) {
        return;
    }
    // The button's own picture, else the first one below it.
    auto* image = audio->GetNode().GetComponentInChildren<Engine::Image>(true);
    if (!image) {
        return;
    }
    const bool on = Setting::IsLoaded() && Setting::Config().openMusic;
    // Not by colour alone: the cross says "off" to a player who cannot tell the alpha apart.
    if (audioCross) {
        audioCross->SetActive(!on);
    }
    // On, but no track can play: the loudspeaker sends out no waves.
    const bool silent = on && !(AudioMgr::inst && AudioMgr::inst->IsPlaying());
    for (Engine::Node* wave : audioWaves) {
        if (wave) {
            wave->SetActive(!silent);
        }
    }
    Engine::Color color = image->GetColor();
    color.a = on ? 1.0f : kAudioOffAlpha;
    image->SetColor(color);
}
