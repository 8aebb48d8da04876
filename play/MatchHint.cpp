/*
 * Shows a hint by asking the solver for one move on the current row and gliding a faint copy of
 * the match along it. Show() clears any earlier hint, then starts either the ghost routine or,
 * when no move is found, the notice routine. Both record the view and its row serial, which
 * Update() compares every frame so a stale hint is taken down. Hide() is the common way out and
 * leaves handles, ghost and move empty.
 */
#include "play/MatchHint.h"

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Console.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "play/BoardState.h"
#include "play/GameView.h"
#include "play/HintMove.h"
#include "play/MatchCell.h"

namespace {

constexpr float kGlideSeconds = 0.8f;
constexpr float kRestSeconds = 0.5f;

}  // namespace

bool MatchHint::MayShow(const GameView& play) {
    return BoardReachable(play) && !HeldMatchCell(play);
}

void MatchHint::Show(GameView& play) {
    // Runs before the checks, so the early returns below leave no old ghost or notice behind.
    Hide();
    if (!MayShow(play) || !ghostLayer || play.matchCells.empty()) {
        return;  // nothing to hint at, or something in the way
    }
    const std::optional<MatchMove> found =
        HintMove(solver, RowOf(play.matchCells), play.remainStep);
    if (!found) {
        Engine::Console::Info("没有提示");  // no move within the steps left
        if (notice) {
            // Update() watches the notice too: with shownOn left empty it would hide it on its
            // next run.
            shownOn = &play;
            rowSerial = play.RowSerial();
            noticing = StartRoutine(ShowNotice());
        }
        return;
    }
    MatchCell& source = *play.matchCells.at(static_cast<std::size_t>(found->from.cell));
    Engine::Node* from = source.PositionOf(found->from.position);
    if (!from || !source.matchTemplate) {
        return;
    }
    // Made where the real match stands, so it has its size and turn, then lifted into the
    // layer above the row.
    Engine::Node& made = source.matchTemplate->Instantiate(GetScene(), from);
    made.SetName("HintGhost");
    made.SetParent(ghostLayer, true);
    Engine::OpacityGroup& faint = made.AddComponent<Engine::OpacityGroup>();
    faint.SetOpacity(ghostOpacity);
    faint.SetBlocksRaycasts(false);
    Engine::RectTransform& rect = made.Transform();
    const Engine::Vec3 start = rect.Position();
    const Engine::Quat startRot = rect.LocalRotation();
    // With neither a target position nor a delete area, the end stays equal to the start and the
    // ghost rests in place.
    Engine::Vec3 end = start;
    Engine::Quat endRot = startRot;
    if (found->to) {
        const MatchCell& target = *play.matchCells.at(static_cast<std::size_t>(found->to->cell));
        const MatchPosition placement = target.GetPosition(found->to->position);
        end = placement.position;
        endRot = placement.localRot;
    } else if (deleteTarget) {
        const auto corners = deleteTarget->WorldCorners();
        // Corners 0 and 2 are opposite, so half their sum is the centre: (0, 0) and (10, 4) give
        // (5, 2).
        end = (corners[0] + corners[2]) * 0.5f;
    }
    ghost = &made;
    move = found;
    shownOn = &play;
    rowSerial = play.RowSerial();
    gliding = StartRoutine(Glide(start, startRot, end, endRot));
}

Engine::Routine MatchHint::Glide(Engine::Vec3 from, Engine::Quat fromRot, Engine::Vec3 to,
                                 Engine::Quat toRot) {
    for (int i = 0; i < glides; ++i) {
        Engine::Node* node = ghost.Get();
        if (!node) {
            co_return;
        }
        Engine::RectTransform& rect = node->Transform();
        // Ends the previous pass's tweens, which could otherwise pull against the jump back to the
        // start.
        Engine::Tweens::Kill(*node);
        rect.SetPosition(from);
        rect.SetLocalRotation(fromRot);
        Engine::Tweens::Move(rect, to, kGlideSeconds);
        Engine::Tweens::Rotate(rect, toRot, kGlideSeconds);
        // One pass takes 0.8 + 0.5 = 1.3 seconds, so the default three last 3.9.
        co_await Engine::Seconds(kGlideSeconds + kRestSeconds);
    }
    // Hide() stops whatever this handle holds; emptied first, it cannot stop the routine that is
    // calling it.
    gliding = {};
    Hide();
}

bool MatchHint::IsNoticeShowing() const {
    return notice && notice->ActiveSelf();
}

Engine::Routine MatchHint::ShowNotice() {
    notice->SetActive(true);
    co_await Engine::Seconds(noticeSeconds);
    noticing = {};
    notice->SetActive(false);
}

void MatchHint::Hide() {
    gliding.Stop();
    gliding = {};
    noticing.Stop();
    noticing = {};
    if (notice) {
        notice->SetActive(false);
    }
    if (Engine::Node* node = ghost.Get()) {
        Engine::Tweens::Kill(*node);
        node->Destroy();
    }
    ghost.Reset();
    move.reset();
    shownOn.Reset();
}

void MatchHint::Update() {
    if (!IsShowing() && !IsNoticeShowing()) {
        return;
    }
    const GameView* play = shownOn.Get();
    if (!play || play->RowSerial() != rowSerial || !MayShow(*play)) {
        Hide();
    }
}

void MatchHint::OnDestroy() {
    // The notice goes with the board, maybe before this: only what is ours is touched.
    gliding.Stop();
    noticing.Stop();
    if (Engine::Node* node = ghost.Get()) {
        node->Destroy();
    }
}
