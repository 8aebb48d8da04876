#include "play/GameView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Console.h"
#include "engine/log/Format.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/GameOverView.h"
#include "game/ReplayMsg.h"
#include "game/SuccessView.h"
#include "play/LevelIntroMsg.h"
#include "play/LevelStepMsg.h"
#include "play/MatchCell.h"
#include "play/RectExtension.h"
#include "play/RowLayout.h"
#include "play/SelectView.h"
#include "rules/BoardLimits.h"
#include "rules/Calculator.h"
#include "views/ViewMgr.h"

namespace {

using Toolkit::UI::ViewMgr;

constexpr float kRowAnimSeconds = 0.1f;

constexpr std::size_t kMessageLineLength = 40;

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

}  // namespace

GameView::~GameView() {
    // A view destroyed without closing (the scene going) must not stay subscribed.
    Signal<ReplayMsg>().UnListen(Toolkit::Signal::Bind<&GameView::Replay>(this));
}

void GameView::OnOpen() {
    Signal<ReplayMsg>().Listen(Toolkit::Signal::Bind<&GameView::Replay>(this));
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
}

Engine::Routine GameView::WaitStart() {
    co_await Engine::EndOfFrame();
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
        layout->Arrange();
    }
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
    // So does an open picker: it closes without choosing.
    ViewMgr::Close<SelectView>(false);
    ActiveDragBlock(false);
}

void GameView::ShowQuestionAnim() {
    Engine::RectTransform& rect = cells->Transform();
    Engine::Tweens::Kill(*cells);
    Engine::Tweens::Sequence({Engine::Tweens::Scale(rect, 0.0f, kRowAnimSeconds),
                              Engine::Tweens::Scale(rect, 1.0f, kRowAnimSeconds)});
}

void GameView::OnDragItem(MatchCell& cell, Engine::RectTransform& rt) {
    if (dragArea) {
        rt.GetNode().SetParent(dragArea, true);
    }
    Engine::Console::Info("拖动前编码 " + cell.CodeBeforeDrag().ToString());
}

void GameView::OnEndDragItem(MatchCell& cell, Engine::RectTransform& rt) {
    if (std::find(matchCells.begin(), matchCells.end(), &cell) == matchCells.end()) {
        return;  // a cell of a row that is gone
    }
    ActiveDragBlock(true);
    ReduceStep();
    // Mirrored: a match turned on end spans its rectangle backwards and must still count.
    if (deleteArea && RectExtension::Overlaps(rt, *deleteArea, true)) {
        Engine::Console::Info("删除");
        cell.DestroyDragItem();
        CheckEquation();
        ActiveDragBlock(false);
        return;
    }
    MatchCell* moveTo = nullptr;
    std::vector<std::int32_t> moveToCodes;
    FindNearestItem(rt, moveTo, moveToCodes);
    if (!moveTo) {
        MatchMoveTo(cell, cell, cell.DragCode());
    } else if (moveToCodes.size() > 1) {
        SelectMatch(cell, std::move(moveToCodes), *moveTo);
    } else {
        MatchMoveTo(cell, *moveTo, moveToCodes.front());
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

void GameView::CheckEquation() {
    std::vector<MatchCode> codes;
    codes.reserve(matchCells.size());
    for (const MatchCell* cell : matchCells) {
        codes.push_back(cell->GetCode());
    }
    const bool right = Calculator::IsRight(Calculator::CodeToString(codes));
    Engine::Console::Info(right ? "相等" : "不相等");
    if (right) {
        // A right equation wins even with the last step spent.
        const Engine::Ref<GameView> self(this);
        ViewMgr::Open<SuccessView, SuccessData>(std::make_shared<SuccessData>([self] {
            if (GameView* view = self.Get()) {
                view->GoNextQuestion();
            }
        }));
    } else if (IsStepOver()) {
        Engine::Console::Info("步数用完了");
        ViewMgr::Open<GameOverView>();
    }
}

void GameView::GoNextQuestion() {
    AddNextQuestionIndex();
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
    std::vector<SelectItem> items;
    items.reserve(moveToCodes.size());
    for (const std::int32_t code : moveToCodes) {
        const MatchPosition placement = moveTo.GetPosition(code);
        items.push_back({code, placement.localPos, placement.localRot});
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
    ViewMgr::Open<SelectView, SelectData>(
        std::make_shared<SelectData>(std::move(items), std::move(onSelect)));
}

void GameView::MatchMoveTo(MatchCell& cell, MatchCell& moveTo, std::int32_t moveToCode) {
    if (cell.DragCode() == -1) {
        ActiveDragBlock(false);  // nothing picked up, nothing to settle
        return;
    }
    MatchCell* target = &moveTo;
    std::int32_t targetCode = moveToCode;
    if (target->ContainsItem(targetCode)) {
        Engine::Console::Info("将要拖动的地方已存在火柴，返回原位置");
        target = &cell;
        targetCode = cell.DragCode();
    }
    const MatchPosition placement = target->GetPosition(targetCode);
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
                          Engine::Console::Info("拖动后编码 " + source->GetCode().ToString());
                          view->CheckEquation();
                      });
}
