/*
 * Works out whether the board can be reached and whether the level list may open, afresh on each
 * call, from the open views, the block node and the cells' drags.
 */
#include "play/BoardState.h"

#include "engine/core/Node.h"
#include "game/EndView.h"
#include "game/FirstRunView.h"
#include "game/GameOverView.h"
#include "game/HelpView.h"
#include "game/SuccessView.h"
#include "play/GameView.h"
#include "play/LevelListView.h"
#include "play/MatchCell.h"
#include "play/SelectView.h"
#include "views/ViewMgr.h"

namespace {

// EndView is left out because the level list may open over it, though it does make the board
// unreachable.
bool DialogOtherThanTheEnd() {
    using Toolkit::UI::ViewMgr;
    return ViewMgr::IsOpen<SelectView>() || ViewMgr::IsOpen<SuccessView>() ||
           ViewMgr::IsOpen<GameOverView>() || ViewMgr::IsOpen<HelpView>() ||
           ViewMgr::IsOpen<FirstRunView>() || ViewMgr::IsOpen<LevelListView>();
}

}  // namespace

bool DialogOverBoard() {
    return DialogOtherThanTheEnd() || Toolkit::UI::ViewMgr::IsOpen<EndView>();
}

// A drag code of -1 means the cell is not held; the first held cell in list order wins.
const MatchCell* HeldMatchCell(const GameView& play) {
    for (const MatchCell* cell : play.matchCells) {
        if (cell->DragCode() != -1) {
            return cell;
        }
    }
    return nullptr;
}

bool BoardReachable(const GameView& play) {
    return !(play.block && play.block->ActiveSelf()) && !DialogOverBoard();
}

bool LevelListMayOpen(const GameView& play) {
    return !(play.block && play.block->ActiveSelf()) && !HeldMatchCell(play) &&
           !DialogOtherThanTheEnd();
}
