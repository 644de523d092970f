/*
 * Checks text handling from bytes up to placed glyphs: strings are decoded, folded and sorted,
 * fonts and icons supply glyphs, tags split a string into styled runs, and the layout sets glyphs
 * into a box. Where a box must hold a certain number of words or lines, its size is measured from
 * the text itself, so the result does not hang on a font's exact metrics.
 */
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/unicode.h"
#include "engine/text/utf8.h"
#include "support/test_support.h"

#include <algorithm>

namespace Engine {
namespace {

TEST(Utf8, CountsAndCutsWholeCharacters) {
    std::string text = "kůň";
    EXPECT_EQ(Utf8::Length(text), 3u);
    EXPECT_EQ(Utf8::Substring(text, 1, 1), "ů");
    Utf8::PopBack(text);
    EXPECT_EQ(text, "ků");
    // C5 opens a two-byte character whose second byte never comes, so it decodes to the
    // replacement character instead of vanishing.
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("a\xC5")), "a\uFFFD");
}

TEST(Unicode, FoldsCaseAndAccentsAndSortsByLanguage) {
    EXPECT_EQ(Unicode::Fold("Příliš ŽLUŤOUČKÝ Größe Ľalia"), "prilis zlutoucky große lalia");
    EXPECT_EQ(Unicode::ToUpper("año"), "AÑO");

    std::vector<std::string> words = {"chrupavka", "dáseň", "Čelist", "hlava"};
    // Czech counts "ch" as a letter after h. Sorting by bytes would put chrupavka first and Čelist
    // last.
    std::ranges::sort(words, Unicode::Collator("cs"));
    EXPECT_THAT(words, testing::ElementsAre("Čelist", "dáseň", "hlava", "chrupavka"));
}

TEST(Font, ADamagedFileFailsWithItsName) {
    const Testing::TemporaryFolder folder;
    const Bytes whole = ReadBytes("/usr/share/fonts/opentype/inter/Inter-Regular.otf");
    for (std::size_t length : {std::size_t(0), std::size_t(40), whole.size() / 2, whole.size() - 1000}) {
        ReplaceFile(folder / "cut.otf", std::span(whole).first(length));
        EXPECT_THAT([&] { Font font(folder / "cut.otf"); },
                    testing::ThrowsMessage<FileError>(testing::HasSubstr("cut.otf")))
            << length;
    }
}

TEST(Font, FindsIconsByNameAndKernsPairs) {
    EXPECT_NE(Icon("search"), Icon("3d_rotation"));
    Testing::ExpectError("no_such_icon");
    EXPECT_FALSE(Icon("no_such_icon"));
    EXPECT_LT(Font::Regular().Kerning('A', 'V'), -0.01f);
}

TEST(RichText, TagsNestAndAnythingElseStaysText) {
    // Five runs: a, bold b at 40, the same in half-transparent red, d back at the base size of 20,
    // and the icon.
    const auto text = ParseRichText("a<b><size=40>b<color=#ff000080>c</color></size></b>d<sprite=7>", 20, false);
    ASSERT_EQ(text.size(), 5u);
    EXPECT_TRUE(text[2].bold && text[2].size == 40 && text[2].color == Colors::Red.WithAlpha(128 / 255.f));
    EXPECT_TRUE(!text[3].bold && text[3].size == 20 && !text[3].color);
    EXPECT_EQ(text[4].icon, Icon("close"));

    for (const char* plain : {"1 < 2 > 0", "<size=nan>x", "<color=#12>x", "<>", "a <b", "<sprite=nothing_here>"})
        EXPECT_EQ(StripRichText(plain), plain);
    // Closing tags with nothing to close are dropped, while the lone "<" stays.
    EXPECT_EQ(StripRichText("</size></color>x < <b>y"), "x < y");
}

TEST(TextLayout, WrapsAtBlanksAndAligns) {
    const TextStyle style{.size = 20, .align = Align::TopRight};
    // The box is exactly as wide as the first two words, so "gamma" has to wrap.
    const float width = MeasureText("alpha beta", style).x;
    const TextLayout layout = LayOutText("alpha beta gamma", style, {{0, 0}, {width, 100}});

    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_TRUE(layout.fits);
    // Glyph 9 ends "beta" and glyph 11 lies in "gamma"; y grows upwards, so the second line has
    // the smaller y.
    EXPECT_LT(layout.glyphs[11].pen.y, layout.glyphs[9].pen.y);
    EXPECT_NEAR(layout.glyphs.back().pen.x + layout.glyphs.back().advance, width, 0.01f);
    EXPECT_THAT(layout.bounds.max, Testing::Near(Vec2(width, 100), 0.01f));
}

TEST(TextLayout, ShrinksBeforeItBreaksAWordAndCutsLast) {
    const Rect box{{0, 0}, {120, 60}};
    const TextStyle style{.size = 24, .overflow = TextOverflow::Ellipsis, .minSize = 10};
    const TextLayout shrunk = LayOutText("Verdauungssystem", style, box);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_LE(shrunk.bounds.Width(), 120);

    // Without a blank and too long even at size 10, this text can only be cut.
    const TextLayout cut = LayOutText(std::string(400, 'm'), style, box);
    EXPECT_FALSE(cut.fits);
    EXPECT_EQ(cut.glyphs.back().glyph, Font::Regular().GlyphOf(U'…'));
    EXPECT_TRUE(box.Contains(cut.bounds.min) && box.Contains(cut.bounds.max));
}

TEST(TextLayout, CountsPagesEvenInABoxWithoutRoom) {
    const TextStyle style{.size = 20, .overflow = TextOverflow::Pages};
    const Rect twoLines{{0, 0}, {200, MeasureText("a\nb", style).y}};
    EXPECT_EQ(LayOutText("a\nb\nc\nd\ne", style, twoLines).pageCount, 3);
    // Trailing empty lines open no page of their own.
    EXPECT_EQ(LayOutText("a\nb\n\n\n", style, twoLines).pageCount, 1);
    EXPECT_EQ(LayOutText("", style, twoLines).pageCount, 1);
    // A box of no size still takes one letter per page, so the count stays finite.
    EXPECT_EQ(LayOutText("abc", style, {}).pageCount, 3);
}

} // namespace
} // namespace Engine
