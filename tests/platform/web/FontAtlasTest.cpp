#include "platform/web/FontAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/fonts/BuiltInFont.h"
#include "platform/sdl/FontFace.h"

namespace {

// The browser measures with stb_truetype what the desktop measures with SDL2_ttf: the same
// font must lay out the same, or a label that fits on one would wrap on the other.
TEST(FontAtlas, MeasuresLikeTheDesktopsFontLibrary) {
    Web::FontAtlas atlas(Engine::BuiltInFont());
    Sdl::FontFace desktop(Engine::BuiltInFont());
    ASSERT_TRUE(atlas.Usable());
    ASSERT_TRUE(desktop.Usable());
    for (const int pixels : {16, 24, 40, 64, 120}) {
        const Engine::FontMetrics web = atlas.Metrics(pixels);
        const Engine::FontMetrics sdl = desktop.Metrics(pixels);
        EXPECT_NEAR(web.ascent, sdl.ascent, 1) << pixels;
        EXPECT_NEAR(web.lineHeight, sdl.lineHeight, 1) << pixels;
        for (const std::string_view text :
             {"Move one match inside a digit", "Drop a match here", "1+1=3", "Steps",
              "Welcome to Matchsticks", "AVAWAY To."}) {
            const int w = atlas.Width(text, pixels);
            const int s = desktop.Width(text, pixels);
            // Hinting rounds each advance; a few pixels over a line, no more.
            EXPECT_LE(std::abs(w - s), 2 + s / 50)
                << text << " at " << pixels << ": " << w << " vs " << s;
        }
    }
}

TEST(FontAtlas, GlyphsAreRasterisedOnceAndAFullAtlasStartsOver) {
    Web::FontAtlas atlas(Engine::BuiltInFont());
    EXPECT_TRUE(atlas.TakeChanged());  // the first upload
    const Web::FontAtlas::Glyph& a = atlas.Rasterised(U'A', 40);
    ASSERT_GT(a.width, 0);
    const int x = a.atlasX;
    const int y = a.atlasY;
    EXPECT_TRUE(atlas.TakeChanged());
    atlas.Rasterised(U'A', 40);
    EXPECT_FALSE(atlas.TakeChanged()) << "the same glyph again costs nothing";
    EXPECT_EQ(atlas.Rasterised(U'A', 40).atlasX, x);
    EXPECT_EQ(atlas.Rasterised(U'A', 40).atlasY, y);
    // Some covered pixels where it lies.
    int covered = 0;
    for (int row = 0; row < a.height; ++row) {
        for (int col = 0; col < a.width; ++col) {
            covered +=
                atlas.AtlasPixels()[static_cast<std::size_t>(y + row) * Web::FontAtlas::AtlasSide +
                                    static_cast<std::size_t>(x + col)] > 128;
        }
    }
    EXPECT_GT(covered, a.width);

    // Large glyphs of many sizes fill it; it starts over and every glyph is placed anew.
    const std::uint32_t before = atlas.Generation();
    for (int pixels = 100; pixels < 400 && atlas.Generation() == before; pixels += 7) {
        for (char32_t c = U'A'; c <= U'Z'; ++c) {
            atlas.Rasterised(c, pixels);
        }
    }
    EXPECT_GT(atlas.Generation(), before);
    const Web::FontAtlas::Glyph& again = atlas.Rasterised(U'A', 40);
    EXPECT_TRUE(again.rasterised);
    EXPECT_GT(again.width, 0);
    // A glyph beyond what the atlas keeps draws nothing rather than overflow it.
    EXPECT_EQ(atlas.Rasterised(U'W', 1000).width, 0);
}

TEST(FontAtlas, CodePointsOfUtf8AndOfBrokenBytes) {
    struct Case {
        std::string_view text;
        std::u32string codes;
    };
    for (const Case& c : {Case{"a\xc3\xa9\xe6\xad\xa5", U"a\u00e9\u6b65"},
                          Case{"\xf0\x9f\x94\xa5!", U"\U0001f525!"},
                          Case{"\xff"
                               "a",
                               U"\ufffda"},
                          Case{"\xe6\xad", U"\ufffd\ufffd"},
                          Case{"\xc3"
                               "a",
                               U"\ufffda"}}) {
        std::u32string read;
        for (std::size_t at = 0; at < c.text.size();) {
            read += Web::NextCodePoint(c.text, at);
        }
        EXPECT_EQ(read, c.codes);
    }
}

}  // namespace
