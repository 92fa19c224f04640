/*
 * Turns short scripts into events or one error message and compares the results exactly.
 * InputScript::parse takes the text and a name that shows up as the prefix of its messages, so
 * most tests need no file; the last one goes through InputScript::load to reach failures of
 * reading. Success shows as ok() with a filled event list, failure as an error text with an empty
 * list. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "platform/InputScript.h"

using namespace platform;
using namespace std::literals;
using Kind = InputEvent::Kind;

TEST(InputScript, ReadsEveryEventWithItsArguments) {
    // The layout is varied on purpose: a byte order mark, leading blanks, a tab, a trailing
    // comment, a CRLF ending and a last line without a newline must all be accepted.
    const char* text =
        "\xEF\xBB\xBF# a byte order mark, a comment line, then a blank one\n"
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
        "9 focus-gained\n"
        "10 press itemsBar/itemsCont/item1\n"
        "18446744073709551615 key-down 65";
    InputScript s = InputScript::parse(text, "in.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    // 16 lines less the comment and the blank one leave 14 events.
    ASSERT_EQ(s.events.size(), 14u);

    struct Expect {
        std::uint64_t frame;
        int line;
        Kind kind;
    };
    // A click is stored with kind MouseDown and a press with TouchBegin, so the kind cannot tell
    // them from plain input; isClick() and isPress() are checked for that below. The last frame is
    // the largest 64-bit number, which must still be accepted.
    const Expect expected[] = {{1, 3, Kind::Resize},     {2, 4, Kind::KeyDown},     {2, 5, Kind::KeyUp},
                               {3, 6, Kind::TouchBegin}, {3, 7, Kind::TouchMove},   {4, 8, Kind::TouchEnd},
                               {5, 9, Kind::MouseDown},  {5, 10, Kind::MouseMove},  {6, 11, Kind::MouseUp},
                               {7, 12, Kind::MouseDown}, {8, 13, Kind::FocusLost},  {9, 14, Kind::FocusGained},
                               {10, 15, Kind::TouchBegin}, {UINT64_MAX, 16, Kind::KeyDown}};
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.events[i].frame, expected[i].frame);
        EXPECT_EQ(s.events[i].line, expected[i].line);
        EXPECT_EQ(s.events[i].input.kind, expected[i].kind);
    }
    EXPECT_EQ(s.events[0].input.width, 800);
    EXPECT_EQ(s.events[0].input.height, 600);
    EXPECT_EQ(s.events[1].input.keyCode, 65);
    // Indices count events, not lines: 3 is the touch-begin, 8 the mouse-up, 9 the click and 12
    // the press.
    EXPECT_EQ(s.events[3].input.id, 7);
    EXPECT_DOUBLE_EQ(s.events[3].input.x, 10.5);
    EXPECT_DOUBLE_EQ(s.events[4].input.y, -2.25);
    EXPECT_DOUBLE_EQ(s.events[8].input.x, 5);
    EXPECT_FALSE(s.events[8].isClick());
    EXPECT_TRUE(s.events[9].isClick());
    EXPECT_EQ(s.events[9].path, "mainScreen/startBtn");
    // A press is finger 0 going down.
    EXPECT_TRUE(s.events[12].isPress());
    EXPECT_FALSE(s.events[12].isClick());
    EXPECT_EQ(s.events[12].input.id, 0);
    EXPECT_EQ(s.events[12].path, "itemsBar/itemsCont/item1");
    // Without an end line there is no end frame to test true.
    EXPECT_FALSE(s.endFrame);
}

TEST(InputScript, AnEndLineIsTheLastAndNamesTheLastFrame) {
    // The end adds no event, so two remain, and its frame may lie far beyond the last of them (40
    // after 3). A comment and blank lines may still follow it.
    InputScript s = InputScript::parse("3 key-down 65\n3 key-up 65\n40 end  # the run stops here\n\n", "in.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.endFrame, 40u);
}

TEST(InputScript, RejectsABadLineWithItsNumberAndReason) {
    struct Case {
        // A view and not a C string, because one case holds a zero byte in the middle, where a C
        // string would end.
        std::string_view text;
        // Borrowed: two cases point into shortenedX and shortenedE, which must outlive the table
        // and stay unchanged once it is built.
        const char* error;
    };
    const std::string longWord(200, 'x');
    // 100 accented letters take 200 bytes in UTF-8. The expected message keeps 80 whole letters,
    // so shortening must count characters; counting bytes would keep 40.
    const std::string longAccented = [] {
        std::string w;
        for (int i = 0; i < 100; ++i) w += "\u00e9";
        return w;
    }();
    // Named strings, because the table keeps views of them; a temporary would be gone before the
    // loop reads it.
    const std::string longUnknown = "3 " + longWord, longAccentedUnknown = "3 " + longAccented;
    const std::string shortenedX = "s.txt:1: unknown event '" + std::string(80, 'x') + "\u2026'";
    std::string shortenedE = "s.txt:1: unknown event '";
    for (int i = 0; i < 80; ++i) shortenedE += "\u00e9";
    shortenedE += "\u2026'";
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
        {"3 press", "s.txt:1: press takes 1 argument (press PATH), got 0"},
        {"3 press a//b", "s.txt:1: path 'a//b' has an empty part"},
        {"3 end\n4 key-down 65", "s.txt:2: nothing may follow the end (line 1)"},
        {"3 end\n3 end", "s.txt:2: nothing may follow the end (line 1)"},
        {"5 key-down 65\n4 end", "s.txt:2: frame 4 comes after frame 5 (frames may not go back)"},
        {"3 end now", "s.txt:1: end takes no arguments"},
        {"0 end", "s.txt:1: frame '0' is not a whole number of 1 or more"},
        // Whole numbers too large to count are out of range, not "not a whole number".
        {"18446744073709551616 key-down 65",
         "s.txt:1: frame '18446744073709551616' is out of range (the largest is 18446744073709551615)"},
        {"3 touch-begin 9223372036854775808 0 0",
         "s.txt:1: touch id '9223372036854775808' is out of range (the largest is 9223372036854775807)"},
        {"3 touch-begin 99999999999999999999 0 0",
         "s.txt:1: touch id '99999999999999999999' is out of range (the largest is 9223372036854775807)"},
        // Input in a message is escaped and shortened, whatever bytes it holds.
        {"3 ju\0mp"sv, "s.txt:1: unknown event 'ju\\x00mp'"},
        {"3 ju\x1bmp\x7f", "s.txt:1: unknown event 'ju\\x1Bmp\\x7F'"},
        {"3 jump\xff\xc3", "s.txt:1: unknown event 'jump\\xFF\\xC3'"},
        {"3 \xed\xa0\x80up", "s.txt:1: unknown event '\\xED\\xA0\\x80up'"},
        {"3 \xc2\x85jump\\", "s.txt:1: unknown event '\\u0085jump\\\\'"},
        {"3 sprung\u00e9", "s.txt:1: unknown event 'sprung\u00e9'"},
        {longUnknown, shortenedX.c_str()},
        {longAccentedUnknown, shortenedE.c_str()},
        // Only a byte order mark that starts the file is skipped; elsewhere it is shown.
        {"1 key-down 65\n\xEF\xBB\xBF" "2 key-up 65", "s.txt:2: frame '\\uFEFF2' is not a whole number of 1 or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript s = InputScript::parse(c.text, "s.txt");
        EXPECT_EQ(s.error, c.error);
        // Holds also where good lines came before the bad one, as with frame 5 followed by frame
        // 3: a failed parse hands out no partial list.
        EXPECT_TRUE(s.events.empty());
    }
}

TEST(InputScript, SaysWhenTheFileCannotBeReadWhole) {
    // The process id keeps test runs at the same time out of each other's directory, which the
    // last line deletes.
    auto dir = std::filesystem::temp_directory_path() / ("vlork-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        // Owned strings, since the directory's path and message are put together at run time.
        std::string file;
        std::string error;
    };
    // Each message starts with the path as given. On Linux a directory can be opened for reading
    // and fails at the first read, so an error there has to be reported like a failed open.
    const Case cases[] = {
        {"/nonexistent/input.txt", "/nonexistent/input.txt: cannot read: No such file or directory"},
        {dir.string(), dir.string() + ": cannot read: Is a directory"},
        // Endless: read with a bound, never into memory whole.
        {"/dev/zero", "/dev/zero: more than 64 MiB, the most an input script may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        InputScript s = InputScript::load(c.file);
        EXPECT_EQ(s.error, c.error);
        EXPECT_TRUE(s.events.empty());
    }
    // Reached even when a case fails, because EXPECT records the failure and carries on.
    std::filesystem::remove_all(dir);
}
