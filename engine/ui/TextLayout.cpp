/*
 * Breaks runs of text into lines and pieces at whole-pixel positions. LayOutText starts a
 * LineBreaker, whose Run passes each run to Add; Add holds spaces back until the next word, wraps
 * before a word that does not fit and gives an overlong one to Cut. Append and NewLine build up
 * the layout, and Finish measures the pieces again and places them. Pieces are views into the
 * caller's text, which must therefore outlive the layout.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8CodePoints.h"

namespace Engine {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

using Utf8::CodePointFloor;
using Utf8::PrefixBytes;

// Only the first chunk of a long word is measured, doubling until it is wider than `limit` or
// the word ends, so a word far wider than its line costs what the line costs. The exact width
// when the word is at most `limit` wide; otherwise some width above `limit`.
int WordWidth(TextMeasurer& measurer, std::string_view word, int pixels, int limit) {
    // Without a limit Add does not wrap, so it needs the exact width.
    if (limit <= 0) {
        return measurer.Width(word, pixels);
    }
    for (std::size_t bytes = 64;; bytes *= 2) {
        const std::size_t cut = CodePointFloor(word, bytes);
        // Chunks grow from 64 to 128 to 256 bytes; once one reaches the end, the whole word is
        // measured and the result is exact.
        if (cut >= word.size() || cut == 0) {
            return measurer.Width(word, pixels);
        }
        const int width = measurer.Width(word.substr(0, cut), pixels);
        // An inexact width is enough here: being above the limit, it makes Add hand the word to
        // Cut, which measures the parts itself.
        if (width > limit) {
            return width;
        }
    }
}

// How many code points of `text` fit into `room`, asking the measurer about doubling chunks of
// its start rather than the whole rest of a long word for every line.
std::size_t FitCodePoints(TextMeasurer& measurer, std::string_view text, int pixels, int room) {
    for (std::size_t points = 16;; points *= 2) {
        const std::size_t bytes = PrefixBytes(text, points);
        const std::size_t count =
            std::min(measurer.Fit(text.substr(0, bytes), pixels, room), points);
        // A chunk that fits completely may leave room for more, so the answer is final only at the
        // end of the text or when part of the chunk was left out. If 40 code points fit a long
        // text, the chunks of 16 and 32 fit whole and the one of 64 gives 40.
        if (bytes >= text.size() || count < points) {
            return count;
        }
    }
}

// The last entry of layout.lines is the open line, and pending holds spaces seen but not yet
// placed. Run resets the layout but not pending or softBreak, so each layout needs a new breaker.
class LineBreaker {
public:
    LineBreaker(const TextLayoutSettings& settings, TextMeasurer& measurer, TextLayout& layout)
        : settings(settings), measurer(measurer), layout(layout) {}

    void Run(std::span<const TextLayoutRun> runs) {
        layout.lines.clear();
        layout.pieces.clear();
        layout.width = 0;
        layout.height = 0;
        layout.cut = false;
        // Line() takes the back of this list, so it must not be empty when Add runs. An empty text
        // thus still gives one line.
        layout.lines.emplace_back();
        lastPixels = runs.empty() ? 1 : TextPixelSize(runs.front().size, settings.pixelsPerUnit);
        // The budget is shared by all runs. A run that uses it up exactly is not a cut; the next
        // non-empty run is, and nothing of it is kept.
        std::size_t budget = MaxLaidOutBytes;
        for (const TextLayoutRun& run : runs) {
            std::string_view text = run.text;
            if (text.size() > budget) {
                text = text.substr(0, CodePointFloor(text, budget));
                layout.cut = true;
            }
            budget -= text.size();
            Add(text, TextPixelSize(run.size, settings.pixelsPerUnit));
            if (layout.cut) {
                break;
            }
        }
        // The last line gets no NewLine call, so an empty one, as after a final '\n', takes its
        // height here.
        if (Line().height == 0) {
            Metrics(Line(), lastPixels);
        }
        Finish();
    }

private:
    struct Pending {
        std::string_view text;
        int pixels = 0;
    };

    TextLine& Line() { return layout.lines.back(); }
    bool LineEmpty() { return Line().pieceCount == 0; }

    void Metrics(TextLine& line, int pixels) {
        const FontMetrics metrics = measurer.Metrics(pixels);
        // The maximum over the line's pieces gives mixed sizes one common baseline and enough
        // height for the largest.
        line.ascent = std::max(line.ascent, metrics.ascent);
        line.height = std::max(line.height, metrics.lineHeight);
    }

    void Append(std::string_view text, int pixels, int width) {
        TextLine& line = Line();
        line.width += width;
        if (!LineEmpty()) {
            TextPiece& last = layout.pieces.back();
            // Text of the same size that follows directly in memory extends the last piece, so
            // "one two" in one run ends as one piece, not three. The views can be joined only
            // because their bytes are adjacent.
            if (last.pixels == pixels && last.text.data() + last.text.size() == text.data()) {
                last.text = std::string_view(last.text.data(), last.text.size() + text.size());
                last.width += width;
                return;
            }
        }
        // The zeros are the position, which Finish fills in once the line widths are known.
        layout.pieces.push_back({text, pixels, 0, 0, width});
        ++line.pieceCount;
        Metrics(line, pixels);
    }

    void NewLine(bool soft) {
        if (Line().height == 0) {
            Metrics(Line(), lastPixels);
        }
        TextLine next;
        // Pieces are only ever added for the open line, so each line's pieces form one consecutive
        // range starting here.
        next.firstPiece = static_cast<std::uint32_t>(layout.pieces.size());
        layout.lines.push_back(next);
        softBreak = soft;
        // Spaces waiting at a break are dropped, as are those at the end of the text, so they do
        // not shift a centred or right-aligned line.
        hasPending = false;
    }

    void Add(std::string_view text, int pixels) {
        // Set before the loop so that an empty line takes the height of the run containing its
        // '\n'.
        lastPixels = pixels;
        const int wrap = settings.wrapWidth;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                NewLine(false);
                ++i;
                continue;
            }
            std::size_t j = i;
            if (IsSpace(text[i])) {
                while (j < text.size() && IsSpace(text[j])) {
                    ++j;
                }
                const std::string_view spaces = text.substr(i, j - i);
                if (hasPending && pending.pixels == pixels &&
                    pending.text.data() + pending.text.size() == spaces.data()) {
                    pending.text =
                        std::string_view(pending.text.data(), pending.text.size() + spaces.size());
                } else {
                    pending = {spaces, pixels};
                }
                hasPending = true;
                i = j;
                continue;
            }
            while (j < text.size() && !IsSpace(text[j]) && text[j] != '\n') {
                ++j;
            }
            const std::string_view word = text.substr(i, j - i);
            i = j;
            const int wordWidth = WordWidth(measurer, word, pixels, wrap);
            // Spaces after a '\n' or at the start of the text stay as an indent; those at the
            // start of a wrapped line do not.
            const bool keepSpaces = hasPending && !(softBreak && LineEmpty());
            const int spaceWidth = keepSpaces ? measurer.Width(pending.text, pending.pixels) : 0;
            // With a wrap of 100, a line of 60, a space of 10 and a word of 40, the total of 110
            // starts a new line and the space disappears.
            if (wrap > 0 && !LineEmpty() && Line().width + spaceWidth + wordWidth > wrap) {
                NewLine(true);
            } else if (keepSpaces) {
                Append(pending.text, pending.pixels, spaceWidth);
            }
            hasPending = false;
            // Checked again because an indent may have taken room: with a wrap of 100 and an
            // indent of 30, a word of 80 exceeds the 70 left and is cut.
            if (wrap <= 0 || wordWidth <= wrap - Line().width) {
                Append(word, pixels, wordWidth);
                continue;
            }
            Cut(word, pixels);
        }
    }

    // A word wider than the line, cut between characters, at least one on each line.
    void Cut(std::string_view rest, int pixels) {
        const int wrap = settings.wrapWidth;
        while (!rest.empty()) {
            const int room = std::max(0, wrap - Line().width);
            std::size_t count = FitCodePoints(measurer, rest, pixels, room);
            // Without this, a wrap narrower than one character would add empty lines forever.
            if (count < 1 && LineEmpty()) {
                count = 1;
            }
            const std::size_t bytes = PrefixBytes(rest, count);
            // Nothing fits beside what the line already holds; the next pass starts on an empty
            // line, where at least one character is taken.
            if (bytes == 0) {
                NewLine(true);
                continue;
            }
            const std::string_view part = rest.substr(0, bytes);
            Append(part, pixels, measurer.Width(part, pixels));
            rest.remove_prefix(bytes);
            // No break after the last part, so the words that follow can continue on its line.
            if (!rest.empty()) {
                NewLine(true);
            }
        }
    }

    // Pieces were measured a word at a time; each is measured whole, so kerning across the
    // spaces counts as it will be drawn. Then the lines are aligned and stacked.
    void Finish() {
        for (TextLine& line : layout.lines) {
            line.width = 0;
            for (std::uint32_t k = 0; k < line.pieceCount; ++k) {
                TextPiece& piece = layout.pieces[line.firstPiece + k];
                piece.width = measurer.Width(piece.text, piece.pixels);
                line.width += piece.width;
            }
            layout.width = std::max(layout.width, line.width);
        }
        const int column = static_cast<int>(settings.alignment) % 3;  // left, centre, right
        int top = 0;
        for (TextLine& line : layout.lines) {
            // Lines are aligned within the widest line, not the wrap width, which is why all
            // widths are settled first. Centred beside a line of 100, one of 61 starts at 19.
            const int room = layout.width - line.width;
            line.x = column == 0 ? 0 : column == 1 ? room / 2 : room;
            line.top = top;
            int x = line.x;
            for (std::uint32_t k = 0; k < line.pieceCount; ++k) {
                TextPiece& piece = layout.pieces[line.firstPiece + k];
                piece.x = x;
                piece.baseline = top + line.ascent;
                x += piece.width;
            }
            top += line.height;
        }
        layout.height = top;
    }

    const TextLayoutSettings& settings;
    TextMeasurer& measurer;
    TextLayout& layout;
    Pending pending;
    bool hasPending = false;
    bool softBreak = false;  // the current line began where a long line was wrapped
    int lastPixels = 1;
};

}  // namespace

// Gives a size from 1 to 1024 pixels; 40 units at 1.5 pixels per unit make 60.
int TextPixelSize(float size, float pixelsPerUnit) {
    const float pixels = size * pixelsPerUnit;
    if (!(pixels >= 1)) {
        return 1;  // also NaN
    }
    // The cap comes before the conversion, since a huge or infinite value does not fit an int.
    return pixels >= 1024 ? 1024 : static_cast<int>(std::lround(pixels));
}

void LayOutText(std::span<const TextLayoutRun> runs, const TextLayoutSettings& settings,
                TextMeasurer& measurer, TextLayout& layout) {
    // The breaker holds references to its arguments and ends with this statement, so a caller may
    // pass temporary settings.
    LineBreaker(settings, measurer, layout).Run(runs);
}

}  // namespace Engine
