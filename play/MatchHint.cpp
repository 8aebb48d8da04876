/*
 * Shows a hint for the current row by running a search in shares and turning its answer into a
 * gliding ghost or a timed notice. Show starts the search and runs the first share, Update runs
 * one more on later frames, and SearchOn hands a finished answer to Present. Whatever is on show
 * belongs to the view in shownOn and the row numbered rowSerial; once either no longer matches, or
 * MayShow turns false, Update calls Hide. Hide drops the running state but leaves the stored
 * answer, which Show can present again for the same row and step count.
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

// A glide and its pause take 1.3 s together, so with glides at 3 the ghost is up for about 3.9 s.
constexpr float kGlideSeconds = 0.8f;
constexpr float kRestSeconds = 0.5f;

}  // namespace

bool MatchHint::MayShow(const GameView& play) {
    return BoardReachable(play) && !HeldMatchCell(play);
}

void MatchHint::Show(GameView& play) {
    if (!MayShow(play) || !ghostLayer || play.matchCells.empty()) {
        Hide();
        return;  // nothing to hint at, or something in the way
    }
    std::vector<CellMask> row = RowOf(play.matchCells);
    const int steps = play.remainStep;
    // Asking again during a search for the same view, row and step count lets it run on;
    // restarting would throw away the shares already spent.
    if (searching && shownOn.Get() == &play && searched.row == row && searched.steps == steps) {
        return;  // already on it
    }
    // Hide resets searching and shownOn, so it has to come before the lines that set them for the
    // new hint.
    Hide();
    // The step count is part of the key: an answer found with 3 steps left is not reused for the
    // same row with 2.
    if (answer && answer->row == row && answer->steps == steps) {
        Present(play, *answer);
        return;
    }
    searched = {std::move(row), steps, HintSearch::Outcome::NoMove, std::nullopt};
    // The local row has been moved from by now, so the search is built from searched.row.
    searching = std::make_unique<HintSearch>(searched.row, steps);
    shownOn = &play;
    rowSerial = play.RowSerial();
    SearchOn(play);
}

void MatchHint::SearchOn(GameView& play) {
    // Spent is a running total, so the share is the difference: 1000 before and 1400 after makes
    // 400.
    const std::uint64_t before = searching->Spent();
    const HintSearch::Outcome outcome = searching->Advance();
    lastShareSteps = searching->Spent() - before;
    if (outcome == HintSearch::Outcome::Searching) {
        return;
    }
    searched.outcome = outcome;
    searched.move = searching->Move();
    // The move is copied out before the search is freed, and the search is freed before
    // presenting, so Update goes on to watch the ghost or notice instead of advancing a finished
    // search.
    searching.reset();
    answer = searched;
    Present(play, *answer);
}

void MatchHint::Present(GameView& play, const Answer& found) {
    if (found.outcome == HintSearch::Outcome::Move && found.move) {
        ShowGhost(play, *found.move);
        return;
    }
    Engine::Node* which = notice;
    if (found.outcome == HintSearch::Outcome::TooLarge) {
        Engine::Console::Info("没有提示：这一行太大，在预算内搜不完");  // too large to search
        // Without a notice of its own, a row that is too large falls back to the general one.
        which = tooLargeNotice ? tooLargeNotice : notice;
    } else {
        Engine::Console::Info("没有提示");  // no move within the steps left
    }
    if (which) {
        shownOn = &play;
        rowSerial = play.RowSerial();
        noticing = StartRoutine(ShowNotice(which));
    }
}

void MatchHint::ShowGhost(GameView& play, const MatchMove& found) {
    MatchCell& source = *play.matchCells.at(static_cast<std::size_t>(found.from.cell));
    Engine::Node* from = source.PositionOf(found.from.position);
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
    // The ghost lies above the cells, so presses have to pass through it to the matches below.
    faint.SetBlocksRaycasts(false);
    Engine::RectTransform& rect = made.Transform();
    // Read after the change of parent, because the local rotation is relative to the parent the
    // ghost now has.
    const Engine::Vec3 start = rect.Position();
    const Engine::Quat startRot = rect.LocalRotation();
    // With neither a target position nor a deleteTarget, the end stays at the start and the ghost
    // rests in place.
    Engine::Vec3 end = start;
    Engine::Quat endRot = startRot;
    if (found.to) {
        const MatchCell& target = *play.matchCells.at(static_cast<std::size_t>(found.to->cell));
        const MatchPosition placement = target.GetPosition(found.to->position);
        end = placement.position;
        endRot = placement.localRot;
    } else if (deleteTarget) {
        const auto corners = deleteTarget->WorldCorners();
        // The midpoint of two opposite corners is the centre: (0, 0) and (4, 2) give (2, 1).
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
        // Fetched again on each pass, since the ghost may have been destroyed during the wait.
        Engine::Node* node = ghost.Get();
        if (!node) {
            co_return;
        }
        Engine::RectTransform& rect = node->Transform();
        // A tween left from the pass before would pull the ghost away from the start set next.
        Engine::Tweens::Kill(*node);
        rect.SetPosition(from);
        rect.SetLocalRotation(fromRot);
        Engine::Tweens::Move(rect, to, kGlideSeconds);
        Engine::Tweens::Rotate(rect, toRot, kGlideSeconds);
        co_await Engine::Seconds(kGlideSeconds + kRestSeconds);
    }
    // Hide stops whatever gliding holds. Clearing the handle first keeps it from stopping the
    // coroutine that is making the call.
    gliding = {};
    Hide();
}

bool MatchHint::IsNoticeShowing() const {
    return (notice && notice->ActiveSelf()) || IsTooLargeNoticeShowing();
}

bool MatchHint::IsTooLargeNoticeShowing() const {
    return tooLargeNotice && tooLargeNotice->ActiveSelf();
}

Engine::Routine MatchHint::ShowNotice(Engine::Node* which) {
    which->SetActive(true);
    co_await Engine::Seconds(noticeSeconds);
    noticing = {};
    which->SetActive(false);
}

void MatchHint::Hide() {
    gliding.Stop();
    gliding = {};
    noticing.Stop();
    noticing = {};
    // A stopped ShowNotice does not reach its own SetActive(false), so both notices are switched
    // off here.
    for (Engine::Node* shown : {notice, tooLargeNotice}) {
        if (shown) {
            shown->SetActive(false);
        }
    }
    if (Engine::Node* node = ghost.Get()) {
        // The tweens act on the ghost's transform, so they end before the node goes.
        Engine::Tweens::Kill(*node);
        node->Destroy();
    }
    ghost.Reset();
    move.reset();
    shownOn.Reset();
    searching.reset();
}

void MatchHint::Update() {
    if (searching) {
        GameView* play = shownOn.Get();
        if (!play || play->RowSerial() != rowSerial || !MayShow(*play)) {
            Hide();  // the row the search was for is gone
            return;
        }
        SearchOn(*play);
        return;
    }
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
