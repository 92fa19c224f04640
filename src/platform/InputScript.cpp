/*
 * Reads an input script into frame-stamped events and later feeds them to the runtime. Text passes
 * from `load` to `parse`, which cuts it into lines and words; `parseLine` and `readArg` fill one
 * event and report trouble as a reason string, empty meaning success. The first bad line rejects
 * the whole script. A click stays a path until its frame comes, because `resolveClick` has to look
 * at the stage as it is then. `InputPlayer::apply` expects rising frame numbers, since its
 * position in the list only moves forward.
 */
#include "platform/InputScript.h"

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/ParseNumber.h"
#include "platform/Report.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace platform {

namespace {

using Kind = InputEvent::Kind;

enum class Arg { KeyCode, TouchId, X, Y, Width, Height, Path };

struct EventSpec {
    const char* name;
    Kind kind;
    std::vector<Arg> args;
};

// This table drives both parsing and the usage text in error messages, so a new event needs a row
// here, plus a case in `readArg` if it brings a new kind of argument. The kind given for `click`
// is a filler: `apply` recognises a click by its path and builds its own mouse events.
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

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Reads one argument into the event; the reason when it does not fit.
std::string readArg(Arg a, std::string_view text, ScriptEvent& ev) {
    switch (a) {
        case Arg::KeyCode: {
            int code = 0;
            // The output of `parseNumber` is only used after it succeeds, so the range tests must
            // stay to the right of the `||`.
            if (!parseNumber(text, code) || code < 1 || code > 255)
                return "key code " + inQuotes(text) + " is not a whole number from 1 to 255";
            ev.input.keyCode = code;
            return {};
        }
        case Arg::TouchId: {
            std::int64_t id = 0;
            if (!parseNumber(text, id) || id < 0) return "touch id " + inQuotes(text) + " is not a whole number of 0 or more";
            ev.input.id = id;
            return {};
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
            // `splitWords` yields no empty words, so `front` and `back` have a character to read.
            // Refusing "/a", "a/" and "a//b" means each part that `resolveClick` looks up has a
            // name.
            if (text.front() == '/' || text.back() == '/' || text.find("//") != std::string_view::npos)
                return "path " + inQuotes(text) + " has an empty part";
            // This copies the text; the words are only views into the script, which `load` drops
            // once parsing is done.
            ev.clickPath = text;
            return {};
        }
    }
    return "bad argument";
}

// Returns views into `line`, valid only while the underlying text lives. Runs of blanks count as
// one separator, and a blank line gives an empty list.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Parses one line that has words; the reason when it is bad.
std::string parseLine(const std::vector<std::string_view>& words, std::uint64_t lastFrame, ScriptEvent& ev) {
    // Read as signed, then checked to be at least 1, so the cast to unsigned below cannot wrap.
    std::int64_t frame = 0;
    if (!parseNumber(words[0], frame) || frame < 1)
        return "frame " + inQuotes(words[0]) + " is not a whole number of 1 or more";
    ev.frame = static_cast<std::uint64_t>(frame);
    // An equal frame passes, which lets several lines share one frame. `apply` relies on this
    // order, as it stops at the first event that is still in the future.
    if (ev.frame < lastFrame)
        return "frame " + std::to_string(ev.frame) + " comes after frame " + std::to_string(lastFrame) +
               " (frames may not go back)";
    if (words.size() < 2) return "no event after the frame number";
    const EventSpec* def = nullptr;
    for (const EventSpec& s : eventSpecs())
        if (words[1] == s.name) def = &s;
    if (!def) return "unknown event " + inQuotes(words[1]);
    // At least two words are present here, so the subtraction cannot wrap. For example, "5
    // touch-begin 1 10" gives 2 where the table wants 3, and the message says "touch-begin takes 3
    // arguments (touch-begin ID X Y), got 2".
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

std::string describe(const InputScript& script, const ScriptEvent& ev) {
    return script.name + ":" + std::to_string(ev.line) + ": frame " + std::to_string(ev.frame) + ": click " +
           ev.clickPath + ": ";
}

}  // namespace

InputScript InputScript::parse(std::string_view text, const std::string& name) {
    InputScript script;
    script.name = name;
    std::uint64_t lastFrame = 0;
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a newline the rest of the text was the last line, and emptying `text` ends the
        // loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The cut happens before splitting, so a click path cannot contain '#'. It also comes
        // before the '\r' check, which then matters only for lines without a comment.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = splitWords(line);
        if (words.empty()) continue;
        ScriptEvent ev;
        ev.line = lineNo;
        std::string reason = parseLine(words, lastFrame, ev);
        if (!reason.empty()) {
            // Events read before the bad line are dropped too, so a rejected script cannot play
            // halfway.
            script.events.clear();
            script.error = name + ":" + std::to_string(lineNo) + ": " + reason;
            return script;
        }
        lastFrame = ev.frame;
        script.events.push_back(std::move(ev));
    }
    return script;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        InputScript script;
        script.name = file.string();
        script.error = file.string() + ": cannot read: " + std::strerror(errno);
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// Walks the path one part at a time, then tests the object found and stops at the first reason it
// cannot be pressed. The path must not be empty, since `found` is set only inside the loop.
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
        // `below` is null when the previous part named an object that is no container; the search
        // then fails like any unknown name. For "menu/play" the message would be "nothing named
        // 'play' below 'menu'".
        found = below ? below->findDescendant(part) : nullptr;
        if (!found) {
            t.error = "nothing named " + inQuotes(part) + (walked.empty() ? "" : " below " + inQuotes(walked));
            return t;
        }
        walked += (walked.empty() ? "" : "/") + std::string(part);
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
    t.centre = {bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
    // A press at the centre must reach the control, not something on top of it.
    auto hit = stage.hitTarget(t.centre.x, t.centre.y);
    auto* hitContainer = dynamic_cast<const DisplayObjectContainer*>(found.get());
    // `hitContainer` is the wanted object seen as a container, not the object hit. A hit on
    // something inside it counts as a hit on it, such as a label within a button.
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
    // Set only once every check has passed, so callers can test `object` alone.
    t.object = std::move(found);
    return t;
}

void InputPlayer::apply(std::uint64_t frame, Runtime& runtime, std::vector<std::string>& errors) {
    auto& events = script_.events;
    // Events of skipped frames are caught up rather than lost: with events at frames 3, 3 and 7, a
    // call for frame 5 handles the first two and leaves the third.
    while (next_ < events.size() && events[next_].frame <= frame) {
        // The position moves on before the event is handled, so a click that fails is reported
        // once and not tried again.
        const ScriptEvent& ev = events[next_++];
        if (!ev.isClick()) {
            runtime.postInput(ev.input);
            continue;
        }
        ClickTarget t = resolveClick(*runtime.stage(), ev.clickPath);
        if (!t.object) {
            errors.push_back(describe(script_, ev) + t.error);
            continue;
        }
        InputEvent down{InputEvent::Kind::MouseDown};
        down.x = t.centre.x;
        down.y = t.centre.y;
        // Copying the press gives the release the same position, even if the target moves in
        // between.
        InputEvent up = down;
        up.kind = InputEvent::Kind::MouseUp;
        runtime.postInput(down);
        runtime.postInput(up);
    }
}

}  // namespace platform
