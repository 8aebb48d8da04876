#include "play/TopView.h"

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
            if (AudioMgr* music = AudioMgr::inst) {
                if (music->IsPlaying()) {
                    music->Stop();
                } else {
                    music->Play();
                }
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
    if (msg.isComplete) {
        ViewMgr::Open<EndView>();
        return;
    }
    if (level) {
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
    step->SetText(heldShown >= 0
                      ? Engine::Format("{0}<size=60>\u2192</size>{1}", remainShown, heldShown)
                      : std::to_string(remainShown));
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
    const bool playing = AudioMgr::inst && AudioMgr::inst->IsPlaying();
    // Not by colour alone: the cross says "off" to a player who cannot tell the alpha apart.
    if (audioCross) {
        audioCross->SetActive(!playing);
    }
    Engine::Color color = image->GetColor();
    color.a = playing ? 1.0f : kAudioOffAlpha;
    image->SetColor(color);
}
