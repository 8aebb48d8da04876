#include "play/GameView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/EndView.h"
#include "game/GameOverView.h"
#include "game/ReplayMsg.h"
#include "game/SoundEffects.h"
#include "game/SuccessView.h"
#include "play/BoardCues.h"
#include "play/BoardState.h"
#include "play/DropPreview.h"
#include "play/HeldStepMsg.h"
#include "play/HintMsg.h"
#include "play/LevelIntroMsg.h"
#include "play/LevelListMsg.h"
#include "play/LevelListView.h"
#include "play/LevelStepMsg.h"
#include "play/MatchCell.h"
#include "play/MatchHint.h"
#include "play/RectExtension.h"
#include "play/RowLayout.h"
#include "play/SelectView.h"
#include "play/SessionPlace.h"
#include "rules/BoardLimits.h"
#include "rules/Calculator.h"
#include "rules/MatchDef.h"
#include "rules/OperatorType.h"
#include "views/ViewMgr.h"

namespace {

using Toolkit::UI::ViewMgr;

constexpr float kRowAppearSeconds = 0.2f;

constexpr std::size_t kMessageLineLength = 40;

// Where a long row may wrap: best after its "=", so each side of the equation reads as a
// whole; else next to an operator; never inside a number.
std::vector<std::int32_t> RowBreaks(const std::vector<const MatchValue*>& glyphs) {
    std::vector<std::int32_t> before(glyphs.size(), 0);
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        const MatchType left = glyphs[i - 1]->type;
        const MatchType right = glyphs[i]->type;
        if (left == MatchType::Equal) {
            before[i] = 3;
        } else if (left != MatchType::Number || right != MatchType::Number) {
            before[i] = 1;
        }
    }
    return before;
}

std::string DescribeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
        return std::string("\"") + c + "\"";
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 0xf];
}

// Every level has equations and every character of every equation is drawable: otherwise the
// game would break down in the middle of play, at the level that cannot be shown.
void CheckPlayable(const Question& question, std::string_view resource) {
    for (std::size_t l = 0; l < question.questions.size(); ++l) {
        const std::vector<std::string>& equations = question.questions[l].equations;
        if (equations.empty()) {
            throw LevelFileError(
                Engine::Format("{0}: level {1} has no equations", resource, l + 1));
        }
        for (std::size_t e = 0; e < equations.size(); ++e) {
            const std::string& equation = equations[e];
            if (equation.empty()) {
                throw LevelFileError(Engine::Format("{0}: level {1}, equation {2} is empty",
                                                    resource, l + 1, e + 1));
            }
            for (std::size_t i = 0; i < equation.size(); ++i) {
                try {
                    (void)Calculator::GetValue(equation[i]);
                } catch (const std::out_of_range&) {
                    throw LevelFileError(Engine::Format(
                        "{0}: level {1}, equation {2}: {3} at column {4} is not an equation "
                        "character (0-9 + - * / =)",
                        resource, l + 1, e + 1, DescribeCharacter(equation[i]), i + 1));
                }
            }
            if (const auto error = BoardLimits::RowError(equation.size())) {
                throw LevelFileError(Engine::Format("{0}: level {1}, equation {2}: {3}", resource,
                                                    l + 1, e + 1, *error));
            }
        }
    }
}

// Breaks a text at spaces into lines of at most `width` bytes where it can.
std::string Wrap(const std::string& text, std::size_t width) {
    std::string wrapped = text;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        if (wrapped[i] == '\n') {
            lineStart = i + 1;
            lastSpace = std::string::npos;
        } else if (wrapped[i] == ' ') {
            if (i - lineStart > width && lastSpace != std::string::npos) {
                wrapped[lastSpace] = '\n';
                lineStart = lastSpace + 1;
            }
            lastSpace = i;
        }
    }
    if (wrapped.size() - lineStart > width && lastSpace != std::string::npos &&
        lastSpace >= lineStart) {
        wrapped[lastSpace] = '\n';
    }
    return wrapped;
}

// Two distances count as the same when they differ by less than a millionth of the larger.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::denorm_min() * 8);
}

// What a cell showing `standing` reads as with a match added at `code` (a taken position adds
// nothing): the digit or sign, or "" when it is none. Read as the row is read, in the cell's
// position order.
std::string ReadsAs(const MatchCode& standing, std::int32_t code, const MatchCell& cell) {
    std::vector<std::int32_t> values;
    for (const auto& [position, node] : cell.Codes()) {
        const auto& held = standing.Values();
        if (position == code || std::find(held.begin(), held.end(), position) != held.end()) {
            values.push_back(position);
        }
    }
    const MatchCode with(std::move(values));
    if (const std::int32_t digit = MatchDef::GetNumber(with); digit >= 0) {
        return std::to_string(digit);
    }
    if (const OperatorType op = MatchDef::GetOperator(with); op != OperatorType::None) {
        return std::string(1, OperatorCharacter(op));
    }
    if (MatchDef::IsEqual(with)) {
        return "=";
    }
    return {};
}

}  // namespace

GameView::~GameView() {
    // A view destroyed without closing (the scene going) must not stay subscribed.
    Signal<ReplayMsg>().UnListen(Toolkit::Signal::Bind<&GameView::Replay>(this));
    Signal<HintMsg>().UnListen(Toolkit::Signal::Bind<&GameView::ShowHint>(this));
    Signal<LevelListMsg>().UnListen(Toolkit::Signal::Bind<&GameView::OpenLevelList>(this));
}

void GameView::OnOpen() {
    Signal<ReplayMsg>().Listen(Toolkit::Signal::Bind<&GameView::Replay>(this));
    Signal<HintMsg>().Listen(Toolkit::Signal::Bind<&GameView::ShowHint>(this));
    Signal<LevelListMsg>().Listen(Toolkit::Signal::Bind<&GameView::OpenLevelList>(this));
    if (message) {
        message->GetNode().SetActive(false);
    }
    if (!textAsset) {
        Engine::Console::Error("GameView: no level list is set on the template");
        ShowProblem("the play screen has no level list");
        return;
    }
    try {
        question = Question::FromLevelText(textAsset->text, textAsset->path);
        CheckPlayable(question, textAsset->path);
        playable = true;
        // Played as a step of 0, the first move that leaves the row wrong ends it: allowed, but
        // never meant.
        for (std::size_t i = 0; i < question.questions.size(); ++i) {
            if (question.questions[i].step < 1) {
                Engine::Console::Warning(
                    "{0}: level {1} has a step of {2}; a level needs at least 1, so its first "
                    "wrong move ends each equation",
                    textAsset->path, i + 1, question.questions[i].step);
            }
        }
    } catch (const LevelFileError& error) {
        // Nothing to play; saying so beats announcing that every level is done.
        question = {};
        Engine::Console::Error(error.what());
        ShowProblem(error.what());
        return;
    }
    StartRoutine(WaitStart());
}

void GameView::ShowProblem(const std::string& problem) {
    if (!message) {
        return;
    }
    // The console is off in a running game: the board is where a player can read it.
    message->SetRichText(false);
    message->SetText("These levels cannot be played:\n" + Wrap(problem, kMessageLineLength));
    message->GetNode().SetActive(true);
}

void GameView::OnClose() {
    Signal<ReplayMsg>().UnListen(Toolkit::Signal::Bind<&GameView::Replay>(this));
    Signal<HintMsg>().UnListen(Toolkit::Signal::Bind<&GameView::ShowHint>(this));
    Signal<LevelListMsg>().UnListen(Toolkit::Signal::Bind<&GameView::OpenLevelList>(this));
}

void GameView::ShowHint() {
    if (auto* hint = GetNode().GetComponent<MatchHint>()) {
        hint->Show(*this);
    }
}

Engine::Routine GameView::WaitStart() {
    co_await Engine::EndOfFrame();
    // A reload of the same browser tab goes on where the player was, with a full budget.
    if (const auto place = SessionPlace::Read(question)) {
        levelIndex = place->levelIndex;
        equationIndex = place->equationIndex;
    }
    NextQuestion();
}

void GameView::Replay() {
    NextQuestion();
}

bool GameView::IsAnsweredAllQuestion() const {
    return levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= question.questions.size();
}

void GameView::NextQuestion() {
    if (!playable) {
        return;  // a replay over a level list that cannot be played: the message stays
    }
    if (IsAnsweredAllQuestion()) {
        LevelIntroMsg done;
        done.isComplete = true;
        Signal<LevelIntroMsg>().Dispatch(done);
        return;
    }
    const QueData& level = question.questions[static_cast<std::size_t>(levelIndex)];
    if (equationIndex < 0 || static_cast<std::size_t>(equationIndex) >= level.equations.size()) {
        throw std::out_of_range(
            Engine::Format("level {0} has no equation {1}", levelIndex + 1, equationIndex + 1));
    }
    const std::string& equation = level.equations[static_cast<std::size_t>(equationIndex)];
    // Every glyph first: an equation the rules cannot draw leaves the current row as it is.
    std::vector<const MatchValue*> glyphs;
    glyphs.reserve(equation.size());
    for (const char c : equation) {
        glyphs.push_back(&Calculator::GetValue(c));
    }
    if (!matchCell || !cells) {
        throw std::logic_error("GameView: the template sets no cell template or no row");
    }

    ClearQuestion();
    remainStep = std::max(level.step, 0);
    LevelIntroMsg intro;
    intro.isComplete = false;
    intro.level = levelIndex + 1;
    intro.second = equationIndex + 1;
    intro.intro = level.title;
    Signal<LevelIntroMsg>().Dispatch(intro);
    Signal<LevelStepMsg>().Dispatch(remainStep);
    ShowQuestionAnim();

    matchCells.reserve(glyphs.size());
    for (const MatchValue* glyph : glyphs) {
        Engine::Node& node = matchCell->Instantiate(GetScene(), cells);
        auto* cell = node.GetComponent<MatchCell>();
        if (!cell) {
            node.Destroy();
            throw std::logic_error("GameView: the cell template has no MatchCell");
        }
        matchCells.push_back(cell);
        cell->SetCode(glyph->code());
        cell->onDragItem = [this](MatchCell& c, Engine::RectTransform& rt) { OnDragItem(c, rt); };
        cell->onEndDragItem = [this](MatchCell& c, Engine::RectTransform& rt) {
            OnEndDragItem(c, rt);
        };
    }
    if (auto* layout = cells->GetComponent<RowLayout>()) {
        layout->SetBreaks(RowBreaks(glyphs));
        layout->Arrange();
    }
    SessionPlace::Write({levelIndex, equationIndex});
}

void GameView::AddNextQuestionIndex() {
    const auto& equations = question.questions.at(static_cast<std::size_t>(levelIndex)).equations;
    if (static_cast<std::size_t>(equationIndex) + 1 < equations.size()) {
        ++equationIndex;
    } else {
        ++levelIndex;
        equationIndex = 0;
    }
}

void GameView::ClearQuestion() {
    ++rowSerial;
    // A move still settling dies with its row: the flying match stops without landing.
    for (MatchCell* cell : matchCells) {
        cell->DestroyDragItem();
    }
    for (auto it = matchCells.rbegin(); it != matchCells.rend(); ++it) {
        (*it)->GetNode().Destroy();
    }
    matchCells.clear();
    remainStep = 0;
    heldCell.Reset();
    heldMatch.Reset();
    ShowPreview(nullptr);
    if (cues) {
        cues->Stop();
    }
    // So does an open picker: it closes without choosing.
    ViewMgr::Close<SelectView>(false);
    ActiveDragBlock(false);
}

void GameView::ShowQuestionAnim() {
    Engine::RectTransform& rect = cells->Transform();
    Engine::Tweens::Kill(*cells);
    if (!rowShown) {
        // The first row of the run stands at once: the first frame shows the equation.
        rowShown = true;
        rect.SetLocalScale({1, 1, 1});
        return;
    }
    // The new row is built right after this, in the same frame: it starts from nothing, so the
    // first frame it is drawn in is already part of its growing (never a full-size row that
    // then shrinks away and comes back).
    rect.SetLocalScale({0, 0, 1});
    Engine::Tweens::Scale(rect, 1.0f, kRowAppearSeconds).SetEase(Engine::Ease::OutQuad);
}

void GameView::OnDragItem(MatchCell& cell, Engine::RectTransform& rt) {
    if (dragArea) {
        rt.GetNode().SetParent(dragArea, true);
    }
    SoundEffects::Play(SoundEffect::PickUp);
    SoundEffects::Pulse(Haptic::PickUp);
    Engine::Console::Info("拖动前编码 " + cell.CodeBeforeDrag().ToString());
    heldCell = &cell;
    heldMatch = &rt;
    if (!following.IsRunning()) {
        following = StartRoutine(FollowHeldMatch());
    }
}

void GameView::OnEndDragItem(MatchCell& cell, Engine::RectTransform& rt) {
    heldCell.Reset();
    heldMatch.Reset();
    ShowPreview(nullptr);
    if (std::find(matchCells.begin(), matchCells.end(), &cell) == matchCells.end()) {
        return;  // a cell of a row that is gone
    }
    ActiveDragBlock(true);
    ReduceStep();
    const DropPlan plan = PlanDrop(cell, rt);
    switch (plan.kind) {
        case DropPlan::Kind::Delete:
            Engine::Console::Info("删除");
            SoundEffects::Play(SoundEffect::Delete);
            cell.DestroyDragItem();
            ActiveDragBlock(false);
            CheckEquation();
            return;
        case DropPlan::Kind::Choose:
            SelectMatch(cell, plan.codes, *plan.cell);
            return;
        case DropPlan::Kind::Land:
            // The nearest position: a taken one sends the match home, with its log line.
            MatchMoveTo(cell, *plan.nearestCell, plan.nearestCode);
            return;
        case DropPlan::Kind::None:
            MatchMoveTo(cell, cell, cell.DragCode());
            return;
    }
}

DropPlan GameView::PlanDrop(MatchCell& cell, const Engine::RectTransform& rt) const {
    DropPlan plan;
    if (cell.DragCode() == -1) {
        return plan;
    }
    // Mirrored: a match turned on end spans its rectangle backwards and must still count.
    if (deleteArea && RectExtension::Overlaps(rt, *deleteArea, true)) {
        plan.kind = DropPlan::Kind::Delete;
        return plan;
    }
    MatchCell* moveTo = nullptr;
    FindNearestItem(rt, moveTo, plan.codes);
    if (!moveTo) {
        return plan;
    }
    if (plan.codes.size() > 1) {
        plan.kind = DropPlan::Kind::Choose;
        plan.cell = moveTo;
        std::sort(plan.codes.begin(), plan.codes.end());
        return plan;
    }
    plan.kind = DropPlan::Kind::Land;
    plan.nearestCell = moveTo;
    plan.nearestCode = plan.codes.front();
    std::tie(plan.cell, plan.code) = Landing(cell, *moveTo, plan.nearestCode);
    plan.codes.clear();
    return plan;
}

std::pair<MatchCell*, std::int32_t> GameView::Landing(MatchCell& cell, MatchCell& moveTo,
                                                      std::int32_t moveToCode) {
    if (moveTo.ContainsItem(moveToCode)) {
        return {&cell, cell.DragCode()};
    }
    return {&moveTo, moveToCode};
}

Engine::Routine GameView::FollowHeldMatch() {
    while (heldCell && heldMatch) {
        co_await Engine::EndOfFrame();
        // After the frame's animations: the row stands where the drop would find it.
        MatchCell* cell = heldCell.Get();
        Engine::RectTransform* match = heldMatch.Get();
        if (!cell || !match || cell->DragCode() == -1) {
            break;
        }
        const DropPlan plan = PlanDrop(*cell, *match);
        ShowPreview(&plan);
    }
    heldCell.Reset();
    heldMatch.Reset();
    ShowPreview(nullptr);
}

void GameView::ShowPreview(const DropPlan* plan) {
    MatchCell* cell = heldCell.Get();
    Engine::RectTransform* match = heldMatch.Get();
    const bool held = plan && cell && match;
    if (preview) {
        if (held) {
            preview->Show(matchCells, *match, *plan);
        } else {
            preview->Hide();
        }
    }
    if (deleteLight) {
        deleteLight->SetActive(held && plan->kind == DropPlan::Kind::Delete);
    }
    // Every drop costs a step: the top bar shows the cost while the match is still in hand.
    const int afterRelease = held ? std::max(remainStep - 1, 0) : -1;
    if (afterRelease != heldStepShown) {
        heldStepShown = afterRelease;
        Signal<HeldStepMsg>().Dispatch(afterRelease);
    }
}

void GameView::ReduceStep() {
    remainStep = remainStep > 0 ? remainStep - 1 : 0;
    Signal<LevelStepMsg>().Dispatch(remainStep);
}

bool GameView::IsStepOver() const {
    return remainStep <= 0;
}

void GameView::ActiveDragBlock(bool active) {
    if (block) {
        block->SetActive(active);
    }
}

// The row as text. Read cell by cell without making their codes; a row with a cell that reads
// as nothing goes through the calculator, which names the cell's code in the log.
std::string GameView::RowText() const {
    std::string text;
    text.reserve(matchCells.size());
    for (const MatchCell* cell : matchCells) {
        const char c = cell->ShownCharacter();
        if (c == '\0') {
            std::vector<MatchCode> codes;
            codes.reserve(matchCells.size());
            for (const MatchCell* each : matchCells) {
                codes.push_back(each->GetCode());
            }
            return Calculator::CodeToString(codes);
        }
        text += c;
    }
    return text;
}

void GameView::CheckEquation() {
    const bool right = Calculator::IsRight(RowText());
    Engine::Console::Info(right ? "相等" : "不相等");
    if (right) {
        SoundEffects::Play(SoundEffect::Right);
        SoundEffects::Pulse(Haptic::Right);
        // A right equation wins even with the last step spent. The success screen opens at
        // once, below the board, and the board celebrates above it meanwhile.
        if (cues) {
            cues->Celebrate();
        }
        OpenSuccess();
    } else {
        SoundEffects::Pulse(Haptic::Wrong);
        if (cues) {
            cues->Wrong();
        }
        if (IsStepOver()) {
            Engine::Console::Info("步数用完了");
            SoundEffects::Play(SoundEffect::GameOver);
            ViewMgr::Open<GameOverView>();
        }
    }
}

void GameView::OpenSuccess() {
    const Engine::Ref<GameView> self(this);
    ViewMgr::Open<SuccessView, SuccessData>(std::make_shared<SuccessData>([self] {
        if (GameView* view = self.Get()) {
            view->GoNextQuestion();
        }
    }));
}

void GameView::GoNextQuestion() {
    AddNextQuestionIndex();
    NextQuestion();
}

void GameView::OpenLevelList() {
    if (!playable || question.questions.empty() || !LevelListMayOpen(*this)) {
        return;
    }
    std::vector<LevelListRow> rows;
    rows.reserve(question.questions.size());
    for (const QueData& level : question.questions) {
        rows.push_back({level.title, level.step, level.equations.size()});
    }
    // After the last level no row is the one being played.
    const auto playing = levelIndex < 0 ? rows.size() : static_cast<std::size_t>(levelIndex);
    const Engine::Ref<GameView> self(this);
    ViewMgr::Open<LevelListView, LevelListData>(
        std::make_shared<LevelListData>(std::move(rows), playing, [self](std::size_t index) {
            if (GameView* view = self.Get()) {
                view->ChooseLevel(index);
            }
        }));
}

void GameView::ChooseLevel(std::size_t index) {
    if (!playable || index >= question.questions.size()) {
        return;
    }
    ViewMgr::Close<EndView>(false);
    levelIndex = static_cast<int>(index);
    equationIndex = 0;
    NextQuestion();
}

void GameView::FindNearestItem(const Engine::RectTransform& rt, MatchCell*& moveTo,
                               std::vector<std::int32_t>& moveToCodes) const {
    moveTo = nullptr;
    moveToCodes.clear();
    std::int32_t nearest = -1;
    float best = FLT_MAX;
    const Engine::Vec3 dropped = rt.Position();
    for (MatchCell* cell : matchCells) {
        for (const auto& [code, position] : cell->Codes()) {
            const float d = Engine::Vec3::Distance(position->Transform().Position(), dropped);
            if (d > best || std::isnan(d)) {
                continue;
            }
            if (Approximately(d, best)) {
                // Candidates are positions of the one target cell: a position of another cell
                // as near as the best one leaves the target with the cell met first.
                if (cell != moveTo) {
                    continue;
                }
                moveToCodes.push_back(code);
            } else {
                moveToCodes.clear();
                nearest = code;
            }
            best = d;
            moveTo = cell;
        }
    }
    moveToCodes.push_back(nearest);
}

bool GameView::IsCurrent(const Engine::Ref<MatchCell>& cell, std::uint64_t serial) const {
    return serial == rowSerial && cell.Get() != nullptr;
}

void GameView::SelectMatch(MatchCell& cell, std::vector<std::int32_t> moveToCodes,
                           MatchCell& moveTo) {
    std::sort(moveToCodes.begin(), moveToCodes.end());
    const MatchCode standingCode = moveTo.GetCode();
    std::vector<SelectItem> items;
    items.reserve(moveToCodes.size());
    for (const std::int32_t code : moveToCodes) {
        const MatchPosition placement = moveTo.GetPosition(code);
        items.push_back({code, placement.localPos, placement.localRot,
                         ReadsAs(standingCode, code, moveTo), moveTo.ContainsItem(code)});
    }
    std::vector<SelectItem> standing;
    for (const std::int32_t code : standingCode.Values()) {
        const MatchPosition placement = moveTo.GetPosition(code);
        standing.push_back({code, placement.localPos, placement.localRot, {}, true});
    }
    const Engine::Ref<GameView> self(this);
    const Engine::Ref<MatchCell> source(cell);
    const Engine::Ref<MatchCell> target(moveTo);
    const std::uint64_t serial = rowSerial;
    // One choice per drop, and none once the row it was made for is gone.
    auto chosen = std::make_shared<bool>(false);
    auto onSelect = [self, source, target, serial, chosen](std::int32_t c) {
        GameView* view = self.Get();
        if (*chosen || !view || !view->IsCurrent(source, serial) || !target) {
            return;
        }
        *chosen = true;
        Engine::Console::Info("选择了 " + std::to_string(c));
        view->MatchMoveTo(*source, *target, c);
    };
    auto data = std::make_shared<SelectData>(std::move(items), std::move(onSelect));
    data->standing = std::move(standing);
    ViewMgr::Open<SelectView, SelectData>(std::move(data));
}

void GameView::MatchMoveTo(MatchCell& cell, MatchCell& moveTo, std::int32_t moveToCode) {
    if (cell.DragCode() == -1) {
        ActiveDragBlock(false);  // nothing picked up, nothing to settle
        return;
    }
    MatchCell* target = nullptr;
    std::int32_t targetCode = -1;
    std::tie(target, targetCode) = Landing(cell, moveTo, moveToCode);
    if (target != &moveTo || targetCode != moveToCode) {
        Engine::Console::Info("将要拖动的地方已存在火柴，返回原位置");
    }
    const MatchPosition placement = target->GetPosition(targetCode);
    // Lifted when it was picked up, the match settles to the size it will stand at.
    if (Engine::Node* item = cell.DraggingItem(); item && item->Parent()) {
        const float layer = item->Parent()->Transform().LossyScale().x;
        const float size = target->PositionOf(targetCode)->Transform().LossyScale().x;
        if (layer > 0) {
            Engine::Tweens::Scale(item->Transform(), size / layer, 0.2f);
        }
    }
    const Engine::Ref<GameView> self(this);
    const Engine::Ref<MatchCell> source(cell);
    const Engine::Ref<MatchCell> landing(target);
    const std::uint64_t serial = rowSerial;
    cell.MoveDragItem(placement.position, placement.localRot,
                      [self, source, landing, targetCode, serial] {
                          GameView* view = self.Get();
                          if (!view || !view->IsCurrent(source, serial) || !landing) {
                              return;
                          }
                          view->ActiveDragBlock(false);
                          source->DestroyDragItem();
                          landing->AddCode(targetCode);
                          SoundEffects::Play(SoundEffect::Land);
                          SoundEffects::Pulse(Haptic::Land);
                          Engine::Console::Info("拖动后编码 " + source->GetCode().ToString());
                          view->CheckEquation();
                      });
}
