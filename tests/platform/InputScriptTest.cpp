/*
 * Checks the text format that drives input from a script. One case parses a script with each kind
 * of event and compares frames, line numbers, kinds and arguments. Another feeds in bad scripts
 * and compares the whole error text, which carries the file name and line. The last loads a path
 * that does not exist. A script is taken whole or not at all: on an error the event list is empty.
 */
#include <gtest/gtest.h>

#include "platform/InputScript.h"

using namespace platform;
using Kind = InputEvent::Kind;

TEST(InputScript, ReadsEveryEventWithItsArguments) {
    const char* text =
        "# a comment line, then a blank one\n"
        "\n"
        "1 resize 800 600\n"
        "  2\tkey-down 65   # A\n"
        "2 key-up 65\r\n"
        "3 touch-begin 7 10.5 -3\n"
        "3 touch-move 7 11 -2.25\n"
        "4 touch-end 7 12 0\n"
        "5 mouse-down 1 2\n"
        "5 mouse-move 3 4\n"
        "6 mouse-up 5 6\n"
        "7 click mainScreen/startBtn\n"
        "8 focus-lost\n"
        "9 focus-gained";
    InputScript s = InputScript::parse(text, "in.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    // This has to stop the test on a mismatch, because the loop below uses the parsed count to
    // index the table of expected events.
    ASSERT_EQ(s.events.size(), 12u);

    struct Expect {
        std::uint64_t frame;
        int line;
        Kind kind;
    };
    // A click is stored with the kind MouseDown, so the kind alone does not tell it from a plain
    // press; isClick() and the path do.
    const Expect expected[] = {{1, 3, Kind::Resize},     {2, 4, Kind::KeyDown},     {2, 5, Kind::KeyUp},
                               {3, 6, Kind::TouchBegin}, {3, 7, Kind::TouchMove},   {4, 8, Kind::TouchEnd},
                               {5, 9, Kind::MouseDown},  {5, 10, Kind::MouseMove},  {6, 11, Kind::MouseUp},
                               {7, 12, Kind::MouseDown}, {8, 13, Kind::FocusLost},  {9, 14, Kind::FocusGained}};
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.events[i].frame, expected[i].frame);
        EXPECT_EQ(s.events[i].line, expected[i].line);
        EXPECT_EQ(s.events[i].input.kind, expected[i].kind);
    }
    EXPECT_EQ(s.events[0].input.width, 800);
    EXPECT_EQ(s.events[0].input.height, 600);
    EXPECT_EQ(s.events[1].input.keyCode, 65);
    EXPECT_EQ(s.events[3].input.id, 7);
    EXPECT_DOUBLE_EQ(s.events[3].input.x, 10.5);
    EXPECT_DOUBLE_EQ(s.events[4].input.y, -2.25);
    EXPECT_DOUBLE_EQ(s.events[8].input.x, 5);
    EXPECT_FALSE(s.events[8].isClick());
    EXPECT_TRUE(s.events[9].isClick());
    EXPECT_EQ(s.events[9].clickPath, "mainScreen/startBtn");
}

TEST(InputScript, RejectsABadLineWithItsNumberAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 key-down 65", "s.txt:1: frame '0' is not a whole number of 1 or more"},
        {"-4 key-down 65", "s.txt:1: frame '-4' is not a whole number of 1 or more"},
        {"+4 key-down 65", "s.txt:1: frame '+4' is not a whole number of 1 or more"},
        {"one key-down 65", "s.txt:1: frame 'one' is not a whole number of 1 or more"},
        {"3", "s.txt:1: no event after the frame number"},
        {"3 jump", "s.txt:1: unknown event 'jump'"},
        {"3 Key-Down 65", "s.txt:1: unknown event 'Key-Down'"},
        {"3 key-down", "s.txt:1: key-down takes 1 argument (key-down CODE), got 0"},
        {"3 key-up 65 66", "s.txt:1: key-up takes 1 argument (key-up CODE), got 2"},
        {"3 touch-begin 1 2", "s.txt:1: touch-begin takes 3 arguments (touch-begin ID X Y), got 2"},
        {"3 focus-lost now", "s.txt:1: focus-lost takes 0 arguments (focus-lost), got 1"},
        {"3 click", "s.txt:1: click takes 1 argument (click PATH), got 0"},
        {"3 click a b", "s.txt:1: click takes 1 argument (click PATH), got 2"},
        {"3 key-down A", "s.txt:1: key code 'A' is not a whole number from 1 to 255"},
        {"3 key-down 256", "s.txt:1: key code '256' is not a whole number from 1 to 255"},
        {"3 key-down 6.5", "s.txt:1: key code '6.5' is not a whole number from 1 to 255"},
        {"3 touch-begin -1 0 0", "s.txt:1: touch id '-1' is not a whole number of 0 or more"},
        {"3 mouse-down 1,5 2", "s.txt:1: X '1,5' is not a number"},
        {"3 mouse-move 1 nan", "s.txt:1: Y 'nan' is not a number"},
        {"3 mouse-up inf 1", "s.txt:1: X 'inf' is not a number"},
        {"3 resize 0 600", "s.txt:1: width '0' is not a whole number from 1 to 16384"},
        {"3 resize 800 x", "s.txt:1: height 'x' is not a whole number from 1 to 16384"},
        {"3 click a//b", "s.txt:1: path 'a//b' has an empty part"},
        {"3 click /a", "s.txt:1: path '/a' has an empty part"},
        {"# setup\n\n2 key-down 65\n2 key-up 65\n  \n7 wave", "s.txt:6: unknown event 'wave'"},
        {"5 key-down 65\n3 key-up 65", "s.txt:2: frame 3 comes after frame 5 (frames may not go back)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript s = InputScript::parse(c.text, "s.txt");
        EXPECT_EQ(s.error, c.error);
        // Events read before the bad line are dropped too; the "wave" script has two good ones
        // ahead of its error.
        EXPECT_TRUE(s.events.empty());
    }
}

TEST(InputScript, SaysWhenTheFileCannotBeRead) {
    InputScript s = InputScript::load("/nonexistent/input.txt");
    // There is no line number here, since no line was read; the system's reason follows the path.
    EXPECT_EQ(s.error, "/nonexistent/input.txt: cannot read: No such file or directory");
}
