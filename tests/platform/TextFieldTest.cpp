/*
 * Renders text fields without a window and checks the pixels and the measured sizes, not the
 * shapes of the letters. field() makes a blue text, the test puts it on the fixture's stage and
 * takes a frame, and the colour pickers then count the ink or find its bounds. After changing a
 * field, a test takes a new frame before it looks again. The last test needs a broken font and so
 * runs in a process of its own.
 */
#include "platform/TextField.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/RendererTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

// Full blue has red and green at 0, and blending with the white background raises them; the limit
// of 120 still lets in edge pixels that are a little over half covered.
bool blueInk(Rgb c) { return c.b > 200 && c.r < 120 && c.g < 120; }
bool anyInk(Rgb c) { return !isWhite(c); }

std::shared_ptr<TextField> field(const std::string& text, double size, double w, double h, bool wrap = false,
                                 TextAlign align = TextAlign::Left, bool bold = false) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    f.color = 0x0000ff;
    f.align = align;
    f.bold = bold;
    tf->setFormat(f);
    tf->setBoxSize(w, h);
    tf->setWordWrap(wrap);
    tf->setText(text);
    return tf;
}

int countPixels(const BitmapData& frame, const std::function<bool(Rgb)>& pick) {
    int n = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) n += pick(rgbAt(frame, x, y));
    return n;
}

}  // namespace

using TextFieldTest = HeadlessScene;

TEST_F(TextFieldTest, DrawsItsTextInItsColourInsideItsBox) {
    auto tf = field("Hello, Vlork", 20, 100, 30);
    tf->setPosition(30, 40);
    stage->addChild(tf);
    auto f = frame();

    EXPECT_GT(countPixels(*f, blueInk), 40);
    Rectangle ink = extentOf(*f, anyInk);
    // Cut off at the box's right edge: the text is wider than the box.
    EXPECT_GT(tf->textWidth(), 100);
    // One pixel of slack for the smoothed edge of the first letter.
    EXPECT_GE(ink.x, 30 + TextField::GUTTER - 1);
    EXPECT_LE(ink.right(), 30 + 100);
    EXPECT_GE(ink.y, 40);
    EXPECT_LE(ink.bottom(), 40 + 30);
    EXPECT_GT(ink.width, 90);

    // Other colours follow the format and the colour transform.
    TextFormat red = tf->format();
    red.color = 0xff0000;
    tf->setFormat(red);
    f = frame();
    EXPECT_EQ(countPixels(*f, blueInk), 0);
    EXPECT_GT(countPixels(*f, [](Rgb c) { return c.r > 200 && c.g < 120 && c.b < 120; }), 40);
}

TEST_F(TextFieldTest, WrapsAtTheBoxWidthAndMeasuresTheLayout) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    auto oneLine = field(text, 16, 120, 100);
    auto wrapped = field(text, 16, 120, 100, true);
    // The height of one line is the unit for the line counts below, so a zero must stop the test
    // before it divides.
    ASSERT_GT(oneLine->textHeight(), 10);
    const double lineHeight = oneLine->textHeight();

    EXPECT_GT(oneLine->textWidth(), 120);
    EXPECT_LE(wrapped->textWidth(), 120 - 2 * TextField::GUTTER);
    EXPECT_GT(wrapped->textWidth(), 60);  // lines are filled, not one word each
    const double lines = wrapped->textHeight() / lineHeight;
    EXPECT_GE(lines, 3);
    EXPECT_LE(lines, 4);

    // A word wider than the box breaks between letters rather than running out of it.
    auto longWord = field("Incomprehensibilities", 16, 60, 100, true);
    EXPECT_LE(longWord->textWidth(), 60 - 2 * TextField::GUTTER);
    EXPECT_GE(longWord->textHeight() / lineHeight, 2);

    // Explicit line breaks start new lines with or without wrapping.
    EXPECT_EQ(field("a\nb\r\nc", 16, 120, 100)->textHeight(), 3 * lineHeight);
    EXPECT_EQ(field("", 16, 120, 100)->textHeight(), 0);

    wrapped->setPosition(10, 10);
    stage->addChild(wrapped);
    auto f = frame();
    Rectangle ink = extentOf(*f, anyInk);
    EXPECT_LE(ink.right(), 10 + 120);
    // More than 2.5 lines of ink means that a third line was really drawn, not just measured.
    EXPECT_GT(ink.height, 2.5 * lineHeight);

    // Lines below the box are cut off.
    wrapped->setBoxSize(120, lineHeight + 2);
    f = frame();
    EXPECT_LT(extentOf(*f, anyInk).height, lineHeight + 2);
}

TEST_F(TextFieldTest, AlignsWithinTheBox) {
    // Clears the stage first, so that the extent covers this one text. Returns the centre of the
    // ink and the width of the layout.
    auto centreOfInk = [&](TextAlign align, bool bold) {
        stage->removeChildren();
        auto tf = field("Vlork", 18, 180, 30, false, align, bold);
        tf->setPosition(10, 10);
        stage->addChild(tf);
        Rectangle ink = extentOf(*frame(), anyInk);
        return std::pair{ink.x + ink.width / 2, tf->textWidth()};
    };
    auto [left, width] = centreOfInk(TextAlign::Left, false);
    auto [middle, w2] = centreOfInk(TextAlign::Center, false);
    auto [right, w3] = centreOfInk(TextAlign::Right, false);
    // The box spans 10 to 190: left text has its centre half its width in from the left gutter,
    // centred text at 100, and right text mirrors the left. The 3 px allow for space around the
    // letters that counts as width but holds no ink.
    EXPECT_NEAR(left, 10 + TextField::GUTTER + width / 2, 3);
    EXPECT_NEAR(middle, 10 + 90, 3);
    EXPECT_NEAR(right, 10 + 180 - TextField::GUTTER - width / 2, 3);

    auto [boldLeft, boldWidth] = centreOfInk(TextAlign::Left, true);
    EXPECT_GT(boldWidth, width);
    // Bold text starts at the same left edge, so its greater width moves the centre to the right.
    EXPECT_GT(boldLeft, left);
}

TEST_F(TextFieldTest, ScaledTextIsMadeAtItsSizeOnScreen) {
    // Text at 12 shown twice as big has the glyphs of text at 24, not blown-up small ones.
    auto small = field("Score 1234", 12, 90, 20);
    small->setScale(2);
    small->setPosition(5, 10);
    auto big = field("Score 1234", 24, 180, 40);
    big->setPosition(5, 70);
    stage->addChild(small);
    stage->addChild(big);
    auto f = frame();

    auto inRows = [&](int y0, int y1, bool solid) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < f->width(); ++x) {
                Rgb c = rgbAt(*f, x, y);
                // Solid pixels have almost no white mixed in; the soft edges of enlarged small
                // letters would drop out of this count.
                n += solid ? blueInk(c) && c.r < 40 : anyInk(c);
            }
        return n;
    };
    // The fields cover rows 10 to 50 and 70 to 110, so the two bands keep their ink apart.
    const int smallInk = inRows(10, 60, false), bigInk = inRows(70, 120, false);
    const int smallSolid = inRows(10, 60, true), bigSolid = inRows(70, 120, true);
    ASSERT_GT(bigInk, 100);
    EXPECT_NEAR(double(smallInk) / bigInk, 1, 0.15);
    EXPECT_NEAR(double(smallSolid) / bigSolid, 1, 0.2);
}

TEST(TextFieldFont, AMissingFontIsSaidAndDrawsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the font cache is per process
    // The block runs in a child process, so its result comes back as the exit code, 0 for zero
    // width and a blank frame, and the message is matched against its error output. The font
    // folder is set in there too, before the text is made, and does not reach the other tests.
    EXPECT_EXIT(
        {
            auto dir = std::filesystem::temp_directory_path() / "vlork-broken-fonts";
            std::filesystem::create_directories(dir);
            std::ofstream(dir / "DejaVuSans.ttf") << "not a font";
            std::ofstream(dir / "DejaVuSans-Bold.ttf") << "not a font";
            setenv("VLORK_FONT_DIR", dir.c_str(), 1);
            auto stage = std::make_shared<Stage>();
            auto tf = std::make_shared<TextField>();
            tf->setText("nothing to see");
            stage->addChild(tf);
            auto renderer = Renderer::headless(100, 40);
            renderer->setBackgroundColour(0xffffff);
            renderer->render(*stage);
            renderer->render(*stage);
            auto f = renderer->captureFrame();
            bool blank = tf->textWidth() == 0 && extentOf(*f, anyInk).isEmpty();
            std::filesystem::remove_all(dir);
            std::exit(blank ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot open the font .*vlork-broken-fonts/DejaVuSans.ttf");
}
