#include "play/RowLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/RectTransform.h"

namespace {

constexpr float kScaleSteps = 64;
// More lines only for a scale this much larger: a row stays in one piece when wrapping would
// gain little.
constexpr float kWrapGain = 1.02f;
// No layout wraps further than this (and the search over the breaks stays small).
constexpr int kMostLines = 3;
constexpr std::size_t kMostWrappedChildren = 64;

struct Candidate {
    std::vector<std::size_t> starts;  // the first child of each line
    float widest = 0;
    std::int32_t quality = 0;
};

}  // namespace

void RowLayout::Arrange() {
    Engine::Node& node = GetNode();
    std::vector<Engine::RectTransform*> row;
    std::vector<std::int32_t> allowed;  // the break before each child of `row`
    row.reserve(node.ChildCount());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Engine::Node& child = node.Child(i);
        if (child.ActiveSelf() && !child.IsDestroyPending()) {
            row.push_back(&child.Transform());
            allowed.push_back(breaks.empty() ? 1 : (i < breaks.size() ? breaks[i] : 0));
        }
    }
    arrangedCount = node.ChildCount();
    arrangedSize = Transform().Size();
    lines.clear();
    if (row.empty()) {
        return;
    }
    float tallest = 0;
    for (const Engine::RectTransform* rect : row) {
        tallest = std::max(tallest, rect->Size().y);
    }
    const auto lineWidth = [&](std::size_t from, std::size_t to) {
        float width = spacing * static_cast<float>(to - from - 1);
        for (std::size_t i = from; i < to; ++i) {
            width += row[i]->Size().x;
        }
        return width;
    };
    const Engine::Vec2 available = Transform().Size();
    // One line: growing stops at maxScale and at the node's height; shrinking only looks at
    // the width.
    float grow = std::max(maxScale, 1.0f);
    if (tallest > 0 && available.y > 0) {
        grow = std::min(grow, available.y / tallest);
    }
    grow = std::max(grow, 1.0f);
    Candidate best{{0}, lineWidth(0, row.size()), 0};
    const float fit = best.widest > 0 && available.x > 0 ? available.x / best.widest : 1;
    float scale = std::isfinite(fit) ? std::min(fit, grow) : 1;

    // More lines: every set of allowed breaks, scaled to fit the node both ways. Among the
    // sets of one count the largest scale wins, then the best places, then the evenest lines.
    const int most = std::min(maxLines, kMostLines);
    if (most > 1 && row.size() > 1 && row.size() <= kMostWrappedChildren && tallest > 0 &&
        available.x > 0 && available.y > 0) {
        for (int count = 2; count <= most && static_cast<std::size_t>(count) <= row.size();
             ++count) {
            const float n = static_cast<float>(count);
            const float cap = std::min(available.y / (tallest * n + lineSpacing * (n - 1)),
                                       std::max(maxScale, 1.0f));
            Candidate lineBest;
            float lineScale = 0;
            Candidate trial;
            trial.starts = {0};
            const std::function<void(std::size_t, int)> place = [&](std::size_t from, int left) {
                if (left == 0) {
                    trial.widest = 0;
                    for (std::size_t l = 0; l < trial.starts.size(); ++l) {
                        const std::size_t end =
                            l + 1 < trial.starts.size() ? trial.starts[l + 1] : row.size();
                        trial.widest = std::max(trial.widest, lineWidth(trial.starts[l], end));
                    }
                    const float trialScale = std::min(available.x / trial.widest, cap);
                    const bool same = std::fabs(trialScale - lineScale) < 1e-4f;
                    if (lineBest.starts.empty() || (!same && trialScale > lineScale) ||
                        (same && (trial.quality > lineBest.quality ||
                                  (trial.quality == lineBest.quality &&
                                   trial.widest < lineBest.widest - 1e-3f)))) {
                        lineBest = trial;
                        lineScale = trialScale;
                    }
                    return;
                }
                for (std::size_t at = from + 1; at + static_cast<std::size_t>(left) <= row.size();
                     ++at) {
                    if (allowed[at] <= 0) {
                        continue;
                    }
                    trial.starts.push_back(at);
                    trial.quality += allowed[at];
                    place(at, left - 1);
                    trial.quality -= allowed[at];
                    trial.starts.pop_back();
                }
            };
            place(0, count - 1);
            if (!lineBest.starts.empty() && lineScale > scale * kWrapGain) {
                scale = lineScale;
                best = lineBest;
            }
        }
    }
    // In steps of 1/64, so the cells' places stay exact binary fractions: a drop exactly
    // between two positions then measures exactly the same to both.
    if (const float stepped = std::floor(scale * kScaleSteps) / kScaleSteps; stepped > 0) {
        scale = stepped;
    }
    const std::size_t count = best.starts.size();
    const float pitch = (tallest + lineSpacing) * scale;
    float y = pitch * static_cast<float>(count - 1) / 2;
    for (std::size_t l = 0; l < count; ++l) {
        const std::size_t from = best.starts[l];
        const std::size_t to = l + 1 < count ? best.starts[l + 1] : row.size();
        lines.push_back(to - from);
        float x = -lineWidth(from, to) * scale / 2;
        for (std::size_t i = from; i < to; ++i) {
            Engine::RectTransform* rect = row[i];
            const float width = rect->Size().x * scale;
            rect->SetLocalScale({scale, scale, 1});
            const Engine::Vec3 local = rect->LocalPosition();
            rect->SetLocalPosition({x + width / 2, count > 1 ? y : 0, local.z});
            x += width + spacing * scale;
        }
        y -= pitch;
    }
}

void RowLayout::Update() {
    // Cells come and go with whole rows; keep up if someone added one by hand, or if the node
    // was given another size.
    const Engine::Vec2 size = Transform().Size();
    if (GetNode().ChildCount() != arrangedCount || size.x != arrangedSize.x ||
        size.y != arrangedSize.y) {
        Arrange();
    }
}
