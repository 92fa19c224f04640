/*
 * Turns the text of an input script into events in frame order and feeds them to the runtime as
 * simulated keys, pointers and window changes. Parsing goes line by line through a table of event
 * words and gives up at the first bad line, leaving an error and no events. A control path stays
 * text until its frame comes, since what lies on stage, and where, is only known then. Playback
 * moves one cursor forward through the list, so frames must be applied in rising order.
 */
#include "platform/InputScript.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>

#include "platform/ParseNumber.h"
#include "platform/Quote.h"
#include "platform/Report.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace platform {

namespace {

using Kind = InputEvent::Kind;

enum class Arg { KeyCode, TouchId, X, Y, Width, Height, Path };

// The order of `args` is both the order of the words after the event name and the order shown in
// the usage message.
struct EventSpec {
    const char* name;
    Kind kind;
    std::vector<Arg> args;
};

// `click` shares its kind with `mouse-down`, and `press` with `touch-begin`; what tells them apart
// later is only that their path is not empty. Built once, so pointers to its entries stay valid.
const std::vector<EventSpec>& eventSpecs() {
    static const std::vector<EventSpec> defs = {
        {"key-down", Kind::KeyDown, {Arg::KeyCode}},
        {"key-up", Kind::KeyUp, {Arg::KeyCode}},
        {"touch-begin", Kind::TouchBegin, {Arg::TouchId, Arg::X, Arg::Y}},
        {"touch-move", Kind::TouchMove, {Arg::TouchId, Arg::X, Arg::Y}},
        {"touch-end", Kind::TouchEnd, {Arg::TouchId, Arg::X, Arg::Y}},
        {"mouse-down", Kind::MouseDown, {Arg::X, Arg::Y}},
        {"mouse-move", Kind::MouseMove, {Arg::X, Arg::Y}},
        {"mouse-up", Kind::MouseUp, {Arg::X, Arg::Y}},
        {"click", Kind::MouseDown, {Arg::Path}},
        {"press", Kind::TouchBegin, {Arg::Path}},
        {"focus-lost", Kind::FocusLost, {}},
        {"focus-gained", Kind::FocusGained, {}},
        {"resize", Kind::Resize, {Arg::Width, Arg::Height}},
    };
    return defs;
}

const char* argName(Arg a) {
    switch (a) {
        case Arg::KeyCode: return "CODE";
        case Arg::TouchId: return "ID";
        case Arg::X: return "X";
        case Arg::Y: return "Y";
        case Arg::Width: return "W";
        case Arg::Height: return "H";
        case Arg::Path: return "PATH";
    }
    return "?";
}

// Reads one argument into the event; the reason when it does not fit.
std::string readArg(Arg a, std::string_view text, ScriptEvent& ev) {
    // An empty string means the argument was accepted, the same convention as readCount and
    // parseLine.
    switch (a) {
        case Arg::KeyCode: {
            int code = 0;
            if (!parseNumber(text, code) || code < 1 || code > 255)
                return "key code " + inQuotes(text) + " is not a whole number from 1 to 255";
            ev.input.keyCode = code;
            return {};
        }
        case Arg::TouchId: {
            std::uint64_t id = 0;
            // The upper limit is the largest signed 64-bit value, so the cast below cannot turn an
            // id negative. After a failure 0 is stored, but the caller drops the whole event.
            std::string reason =
                readCount("touch id", text, id, 0, std::uint64_t(std::numeric_limits<std::int64_t>::max()));
            ev.input.id = static_cast<std::int64_t>(id);
            return reason;
        }
        case Arg::X:
        case Arg::Y: {
            double v = 0;
            if (!parseNumber(text, v)) return std::string(argName(a)) + " " + inQuotes(text) + " is not a number";
            (a == Arg::X ? ev.input.x : ev.input.y) = v;
            return {};
        }
        case Arg::Width:
        case Arg::Height: {
            int v = 0;
            if (!parseNumber(text, v) || v < 1 || v > 16384)
                return std::string(a == Arg::Width ? "width " : "height ") + inQuotes(text) +
                       " is not a whole number from 1 to 16384";
            (a == Arg::Width ? ev.input.width : ev.input.height) = v;
            return {};
        }
        case Arg::Path: {
            // Words from splitWords are never empty, so front() and back() are valid here. "/a",
            // "a/" and "a//b" are refused, which leaves resolveClick no empty name to search for.
            if (text.front() == '/' || text.back() == '/' || text.find("//") != std::string_view::npos)
                return "path " + inQuotes(text) + " has an empty part";
            ev.path = text;
            return {};
        }
    }
    return "bad argument";
}

// The words are views into `line`, so they last only as long as the script text. There is no
// quoting: a name with a space in it becomes two words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave `i` equal to `start`; without this test "5 focus-lost " would
        // yield a third, empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Parses one line that has words; the reason when it is bad.
std::string parseLine(const std::vector<std::string_view>& words, std::uint64_t lastFrame, ScriptEvent& ev) {
    if (std::string reason = readCount("frame", words[0], ev.frame, 1); !reason.empty()) return reason;
    // An equal frame passes, so several events can share one frame.
    if (ev.frame < lastFrame)
        return "frame " + std::to_string(ev.frame) + " comes after frame " + std::to_string(lastFrame) +
               " (frames may not go back)";
    if (words.size() < 2) return "no event after the frame number";
    const EventSpec* def = nullptr;
    for (const EventSpec& s : eventSpecs())
        if (words[1] == s.name) def = &s;
    if (!def) return "unknown event " + inQuotes(words[1]);
    // Cannot wrap below zero, as at least two words are certain by now. "12 touch-begin 0 40" has
    // four words, so `given` is 2 against the 3 needed, and the message ends "(touch-begin ID X
    // Y), got 2".
    std::size_t given = words.size() - 2;
    if (given != def->args.size()) {
        std::string usage = def->name;
        for (Arg a : def->args) usage += std::string(" ") + argName(a);
        return std::string(def->name) + " takes " + std::to_string(def->args.size()) +
               (def->args.size() == 1 ? " argument" : " arguments") + " (" + usage + "), got " +
               std::to_string(given);
    }
    ev.input.kind = def->kind;
    for (std::size_t i = 0; i < def->args.size(); ++i) {
        std::string reason = readArg(def->args[i], words[i + 2], ev);
        if (!reason.empty()) return reason;
    }
    return {};
}

// Meant for events with a path, where anything but a press is a click. The result is a prefix such
// as "run.txt:7: frame 30: click menu/play: ", to which the caller adds the reason.
std::string describe(const InputScript& script, const ScriptEvent& ev) {
    return script.name + ":" + std::to_string(ev.line) + ": frame " + std::to_string(ev.frame) + ": " +
           (ev.isPress() ? "press " : "click ") + printable(ev.path) + ": ";
}

// Why a click or press cannot be the only pointer; empty when none is held. The mouse cannot
// click while its button is held, and only the first finger down presses buttons.
std::string heldPointer(const ScriptEvent& ev, const std::set<std::int64_t>& held) {
    if (held.empty()) return {};
    // The set is sorted, so with several pointers down the message names the one with the lowest
    // id.
    std::int64_t id = *held.begin();
    std::string which = id == MOUSE_RAW_ID ? "the mouse button" : "finger " + std::to_string(id);
    return which + " is held; a " + (ev.isPress() ? "press" : "click") +
           " needs every finger and the mouse button up";
}

}  // namespace

InputScript InputScript::parse(std::string_view text, const std::string& name) {
    InputScript script;
    script.name = name;
    std::uint64_t lastFrame = 0;
    int lineNo = 0;
    // Must go before the first line is split, or the mark would stick to the first frame number
    // and make it unreadable.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNo;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline empties `text` and ends the loop, while a final newline
        // does not count as an extra line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // A # cuts the line wherever it stands, even inside a path, so a control with one in its
        // name cannot be reached.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // splitWords does not treat a carriage return as a blank; left in place it would become
        // part of the last argument.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = splitWords(line);
        if (words.empty()) continue;
        ScriptEvent ev;
        ev.line = lineNo;
        std::string reason;
        // Blank and comment lines were skipped above, so they may still follow the end; anything
        // else is refused.
        if (script.endFrame) {
            // `end` is handled here and not in the table because it sets `endFrame` and adds no
            // event. It may share the frame of the last event but not precede it.
            reason = "nothing may follow the end (line " + std::to_string(script.endLine) + ")";
        } else if (words.size() >= 2 && words[1] == "end") {
            reason = readCount("frame", words[0], ev.frame, 1);
            if (reason.empty() && ev.frame < lastFrame)
                reason = "frame " + std::to_string(ev.frame) + " comes after frame " + std::to_string(lastFrame) +
                         " (frames may not go back)";
            if (reason.empty() && words.size() > 2) reason = "end takes no arguments";
            if (reason.empty()) {
                script.endFrame = ev.frame;
                script.endLine = lineNo;
                continue;
            }
        } else {
            reason = parseLine(words, lastFrame, ev);
        }
        if (!reason.empty()) {
            // A rejected script keeps no events, so lines before the bad one are never played on
            // their own.
            script.events.clear();
            script.endFrame.reset();
            script.error = name + ":" + std::to_string(lineNo) + ": " + reason;
            return script;
        }
        lastFrame = ev.frame;
        script.events.push_back(std::move(ev));
    }
    return script;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    const std::string name = printable(file.string());
    auto refuse = [&](const std::string& reason) {
        InputScript script;
        script.name = name;
        script.error = name + ": " + reason;
        return script;
    };
    // Closes the file on every return path; the deleter does not run when fopen gave null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return refuse(std::string("cannot read: ") + std::strerror(errno));
    // Read in pieces up to one byte past the limit: a device or a growing file has no size
    // to ask for first, and a directory opens but fails on the first read.
    std::string text;
    char buf[1 << 16];
    // A file of exactly 64 MiB fills the buffer 1024 times, and `<=` then allows one more read,
    // which tells the end of the file from excess bytes.
    while (text.size() <= MAX_SCRIPT_BYTES) {
        std::size_t n = std::fread(buf, 1, sizeof buf, in.get());
        text.append(buf, n);
        if (n == sizeof buf) continue;
        // A short read means either the end of the file or an error, and only ferror tells them
        // apart.
        if (std::ferror(in.get())) return refuse(std::string("cannot read: ") + std::strerror(errno));
        break;
    }
    if (text.size() > MAX_SCRIPT_BYTES)
        return refuse("more than " + std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB, the most an input script may be");
    return parse(text, name);
}

// `path` must not be empty, since `found` is set only inside the loop. Either `object` or `error`
// is set on return; `centre` may be filled in even on failure, so callers go by `object`.
ClickTarget resolveClick(const Stage& stage, std::string_view path) {
    ClickTarget t;
    DisplayObjectPtr found;
    const DisplayObjectContainer* below = &stage;
    std::string walked;
    std::string_view rest = path;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // For "menu/play" this takes the first "menu" and looks for "play" at any depth below it;
        // a second "menu" is not tried. `below` is null when the previous match cannot have
        // children, which ends the search with the same message.
        found = below ? below->findDescendant(part) : nullptr;
        if (!found) {
            t.error = "nothing named " + inQuotes(part) + (walked.empty() ? "" : " below " + inQuotes(walked));
            return t;
        }
        if (!walked.empty()) walked += '/';
        walked += part;
        below = dynamic_cast<const DisplayObjectContainer*>(found.get());
    }
    if (!found->isEffectivelyVisible()) {
        t.error = "hidden";
        return t;
    }
    if (!isPointerReachable(*found)) {
        t.error = "does not take pointer events";
        return t;
    }
    auto bounds = visibleBounds(*found);
    if (!bounds) {
        t.error = "not on screen";
        return t;
    }
    // Bounds at x 100 and y 40, 50 wide and 20 high, give the centre (125, 50).
    t.centre = {bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
    // A press at the centre must reach the control, not something on top of it.
    auto hit = stage.hitTarget(t.centre.x, t.centre.y);
    auto* hitContainer = dynamic_cast<const DisplayObjectContainer*>(found.get());
    // A hit on a descendant counts as a hit on the control, as when a label inside a button lies
    // under the pointer.
    if (hit != found && !(hitContainer && hitContainer->contains(hit.get()))) {
        std::ostringstream at;
        at << "(" << t.centre.x << ", " << t.centre.y << ")";
        if (hit.get() == &stage)
            t.error = "a press at its centre " + at.str() + " hits nothing";
        else
            t.error = "its centre " + at.str() + " is covered by " +
                      (hit->path().empty() ? std::string("an unnamed object") : inQuotes(hit->path()));
        return t;
    }
    t.object = std::move(found);
    return t;
}

void InputPlayer::apply(std::uint64_t frame, Runtime& runtime, std::vector<std::string>& errors) {
    // The pointers held when this frame's events reach the stage, kept as the stage keeps
    // them: a down of a held pointer and an up of a free one change nothing.
    std::set<std::int64_t> held;
    for (const auto& [id, slot] : runtime.stage()->touchSlots()) held.insert(id);
    auto post = [&](const InputEvent& e) {
        using K = InputEvent::Kind;
        // `held` is updated along with each post, so a click later in the same frame is judged by
        // the events before it.
        if (e.kind == K::MouseDown) held.insert(MOUSE_RAW_ID);
        if (e.kind == K::MouseUp) held.erase(MOUSE_RAW_ID);
        if (e.kind == K::TouchBegin) held.insert(e.id);
        if (e.kind == K::TouchEnd) held.erase(e.id);
        runtime.postInput(e);
    };
    auto& events = script_.events;
    // `<=` also catches up on frames that were passed over: after frame 2, a call for frame 5
    // takes the events of 3, 4 and 5. The cursor moves before the target is checked, so a failed
    // click is reported once and not retried.
    while (next_ < events.size() && events[next_].frame <= frame) {
        const ScriptEvent& ev = events[next_++];
        if (!ev.aimsAtControl()) {
            post(ev.input);
            continue;
        }
        ClickTarget t = resolveClick(*runtime.stage(), ev.path);
        // Runs only when the target was found, so a problem with the control is reported ahead of
        // a held pointer.
        if (t.object) t.error = heldPointer(ev, held);
        if (!t.error.empty()) {
            errors.push_back(describe(script_, ev) + t.error);
            continue;
        }
        InputEvent down = ev.input;
        down.x = t.centre.x;
        down.y = t.centre.y;
        post(down);
        // A press sends no release: finger 0 stays in `held`, and further clicks or presses in
        // this frame are refused until a `touch-end 0` line lifts it.
        if (ev.isClick()) {
            InputEvent up = down;
            up.kind = InputEvent::Kind::MouseUp;
            post(up);
        }
    }
}

}  // namespace platform
