/*
 * Turns the program's arguments into ShellOptions or a one-line error, and holds the help text.
 * parseCommandLine goes from left to right: takesValue decides whether a flag consumes a value,
 * and readValue checks that value and stores it. The first bad argument ends the parse with the
 * options read so far still in the result, so error has to be looked at before they are used.
 * Paths are only stored here, not opened.
 */
#include <string_view>

#include "platform/ParseNumber.h"
#include "platform/Quote.h"
#include "platform/Shell.h"

namespace platform {

// The numbers in this text are typed by hand: the defaults repeat ShellOptions, the 25 ms repeats
// Runtime::FRAME_MS and the level range repeats readValue. Change them together.
const char* usageText() {
    return R"(Usage: vlork [OPTION]...
Plays Vlork in a window, or runs it headless for scripts and CI.

  --size WxH             window size in pixels (default 1024x768)
  --fullscreen           fill the screen
  --headless             no window and no sound; a virtual clock of exactly 25 ms per
                         frame, as fast as the machine goes
  --frames N             stop after N frames
  --seed N               seed of the random source (default 1)
  --data-dir DIR         where progress is kept (default: SDL's preference path,
                         ~/.local/share/vlork/vlork/)
  --input FILE           play a script of input, one event a line: FRAME EVENT ARGS
  --screenshot F:FILE    write frame F as PNG (may be given more than once)
  --report FILE          write a JSON report at the end
  --trace FILE           write one JSON line per frame
  --level N              start level N (1 to 25) at once, as if chosen on the level map
  --help                 print this and stop

Exit codes: 0 done; 1 the platform failed; 2 bad command line or input script, or
an output that cannot be written; 3 the run recorded errors (see the report).
)";
}

namespace {

// Writes straight into w and h, which may already be changed when it returns false; the caller
// must treat false as an error.
bool parseSize(std::string_view v, int& w, int& h) {
    std::size_t x = v.find('x');
    if (x == std::string_view::npos) return false;
    return parseNumber(v.substr(0, x), w) && parseNumber(v.substr(x + 1), h) && w >= 1 && h >= 1 && w <= 16384 &&
           h <= 16384;
}

// Reads the value of one option; the reason when it is bad.
std::string readValue(std::string_view flag, std::string_view v, ShellOptions& o) {
    // Catches the inline form with nothing after the sign, such as "--report=", for every option
    // that takes a value.
    if (v.empty()) return std::string(flag) + " needs a value";
    if (flag == "--size") {
        if (!parseSize(v, o.width, o.height))
            return "--size: " + inQuotes(v) + " is not WIDTHxHEIGHT with each from 1 to 16384 (such as 1024x768)";
    } else if (flag == "--frames") {
        std::uint64_t n = 0;
        if (std::string e = readCount("--frames:", v, n); !e.empty()) return e;
        o.frames = n;
    } else if (flag == "--seed") {
        if (std::string e = readCount("--seed:", v, o.seed); !e.empty()) return e;
    } else if (flag == "--data-dir") {
        o.dataDir = std::filesystem::path(v);
    } else if (flag == "--input") {
        o.inputFile = std::filesystem::path(v);
    } else if (flag == "--screenshot") {
        // The first colon splits, so a file name may hold more of them: "12:a:b.png" is frame 12
        // and file "a:b.png".
        std::size_t colon = v.find(':');
        std::uint64_t frame = 0;
        // The missing colon is tested first, as the later terms use its position. Frames count
        // from 1 because runFrame raises the counter before it renders.
        if (colon == std::string_view::npos || !parseNumber(v.substr(0, colon), frame) || frame < 1 ||
            colon + 1 == v.size())
            return "--screenshot: " + inQuotes(v) + " is not FRAME:FILE with a frame of 1 or more";
        // Screenshots add up, while the other options keep the last value given.
        o.screenshots.push_back({frame, std::filesystem::path(v.substr(colon + 1))});
    } else if (flag == "--report") {
        o.reportFile = std::filesystem::path(v);
    } else if (flag == "--trace") {
        o.traceFile = std::filesystem::path(v);
    } else if (flag == "--level") {
        int n = 0;
        if (!parseNumber(v, n) || n < 1 || n > 25) return "--level: " + inQuotes(v) + " is not a level from 1 to 25";
        o.level = n;
    }
    return {};
}

// A new option with a value needs its name here and a branch in readValue; with the name alone,
// its value would be accepted and dropped.
bool takesValue(std::string_view flag) {
    for (std::string_view f : {"--size", "--frames", "--seed", "--data-dir", "--input", "--screenshot", "--report",
                               "--trace", "--level"})
        if (flag == f) return true;
    return false;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    ShellOptions& o = cl.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view flag = arg;
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign, so "--input=a=b" has the value "a=b". An argument
        // without the two dashes stays whole.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            flag = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (takesValue(flag)) {
            std::string_view value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like: "--report --trace" names a
                // report file "--trace".
                value = args[++i];
            } else {
                cl.error = std::string(flag) + " needs a value";
                return cl;
            }
            cl.error = readValue(flag, value, o);
            if (!cl.error.empty()) return cl;
            continue;
        }
        bool isSwitch = flag == "--headless" || flag == "--fullscreen" || flag == "--help" || flag == "-h";
        // "--headless=0" is refused here; otherwise it would turn headless on.
        if (isSwitch && inlineValue) {
            cl.error = std::string(flag) + " takes no value";
            return cl;
        }
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a later bad argument can set error as well as help.
            cl.help = true;
        } else {
            cl.error = (arg.starts_with("-") ? "unknown option " : "unexpected argument ") + inQuotes(arg) +
                       " (see --help)";
            return cl;
        }
    }
    // Waits until all arguments are read, since --frames may follow --screenshot. With --frames
    // 40, a screenshot of frame 40 passes and one of frame 41 is refused. Without --frames,
    // Shell::open makes a like check against the script's end in a headless run.
    if (o.frames) {
        for (const auto& s : o.screenshots) {
            if (s.frame > *o.frames) {
                cl.error = "--screenshot: frame " + std::to_string(s.frame) + " comes after the last frame, " +
                           std::to_string(*o.frames);
                return cl;
            }
        }
    }
    return cl;
}

}  // namespace platform
