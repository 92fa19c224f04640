#include "platform/Shell.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/Clock.h"
#include "platform/InputScript.h"
#include "platform/Quote.h"
#include "platform/Renderer.h"
#include "platform/Report.h"
#include "platform/Runtime.h"

namespace platform {

namespace {

// Our key codes: arrows 37-40, letters and digits by their upper-case ASCII codes.
int keyCodeFor(SDL_Keycode k) {
    // SDL's letter and digit key codes are consecutive, so the offset from the first one carries
    // over: SDLK_d is 3 past SDLK_a and gives 'A' + 3, which is 'D' (68). A key that is not listed
    // gives 0, which translate() takes as a key to drop.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    switch (k) {
        case SDLK_LEFT: return Keys::LEFT;
        case SDLK_UP: return Keys::UP;
        case SDLK_RIGHT: return Keys::RIGHT;
        case SDLK_DOWN: return Keys::DOWN;
        case SDLK_SPACE: return Keys::SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Keys::ENTER;
        case SDLK_ESCAPE: return Keys::ESCAPE;
        default: return 0;
    }
}

InputEvent pointerEvent(InputEvent::Kind kind, double x, double y, std::int64_t id = 0) {
    InputEvent e{kind};
    e.id = id;
    e.x = x;
    e.y = y;
    return e;
}

std::filesystem::path resolveDataDir(const ShellOptions& options) {
    std::error_code ec;
    if (options.dataDir) {
        std::filesystem::create_directories(*options.dataDir, ec);
        if (ec)
            std::fprintf(stderr, "vlork: cannot make the data directory %s: %s\n",
                         printable(options.dataDir->string()).c_str(), ec.message().c_str());
        return *options.dataDir;
    }
    char* pref = SDL_GetPrefPath("vlork", "vlork");
    if (!pref) {
        std::fprintf(stderr, "vlork: no place to keep progress (%s); progress is not saved\n", SDL_GetError());
        return {};
    }
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
}

// The report or the trace. Opened before the run, so that a path that cannot be written
// stops the run before it starts; it keeps the reason of the first write that failed, since
// a full disk shows only when the buffer goes out, perhaps not before the file is closed.
class OutputFile {
public:
    // The reason when it cannot be opened.
    std::string open(const std::filesystem::path& file) {
        file_.reset(std::fopen(file.c_str(), "wb"));
        return file_ ? std::string() : std::strerror(errno);
    }
    bool isOpen() const { return file_ != nullptr; }
    void write(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) noteError();
    }
    // The reason when anything written did not reach the file.
    std::string close() {
        if (std::fclose(file_.release()) != 0) noteError();
        return error_ ? std::strerror(error_) : std::string();
    }

private:
    void noteError() {
        if (!error_) error_ = errno ? errno : EIO;
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
    int error_ = 0;
};

// Whether a screenshot could be written at `file`, asked before the run as the report's path
// is: the file is opened for appending, so nothing in it is lost, and taken away again when
// this made it. The reason when it cannot.
std::string screenshotPathError(const std::filesystem::path& file) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) return std::strerror(errno);
    std::fclose(f);
    if (!existed) std::filesystem::remove(file, ec);
    return {};
}

class Shell {
public:
    Shell(const ShellOptions& options, const ApplicationFactory& makeApplication)
        : options_(options), makeApplication_(makeApplication) {}
    ~Shell();

    int run();

private:
    int open();
    void pollEvents();
    void translate(const SDL_Event& ev);
    void postResize(int w, int h);
    void runOneFrame();
    void render();
    void updateCursor();
    int finish();

    const ShellOptions& options_;
    std::optional<std::uint64_t> lastFrame_ = options_.frames;  // none: until the window closes
    const ApplicationFactory& makeApplication_;

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    bool handShown_ = false;

    // Declared in the order of their making: the display tree (owned by the runtime's stage)
    // holds the renderer's textures, so the renderer must outlive the runtime.
    std::unique_ptr<Renderer> renderer_;
    RealClock realClock_;
    VirtualClock virtualClock_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<Application> app_;

    std::optional<InputPlayer> player_;
    std::multimap<std::uint64_t, std::filesystem::path> screenshots_;
    OutputFile trace_;
    OutputFile report_;
    std::vector<std::string> errors_;
    // -1 matches no real size, so the first postResize() is not dropped as a duplicate.
    int lastWidth_ = -1, lastHeight_ = -1;
    bool quit_ = false;
};

// The reverse of open(). The application goes first because it was started with the runtime; the
// sound device closes while the runtime still exists, since the mixer reads the runtime's clock as
// it closes. The raw handles are tested because open() can return early and leave the rest unset.
Shell::~Shell() {
    app_.reset();
    if (runtime_) runtime_->sound().closeDevice();
    runtime_.reset();
    renderer_.reset();
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

int Shell::open() {
    if (options_.inputFile) {
        InputScript script = InputScript::load(*options_.inputFile);
        if (!script.ok()) {
            std::fprintf(stderr, "vlork: %s\n", script.error.c_str());
            return Exit::BAD_INPUT;
        }
        // A headless run of a script that ends stops with it, unless --frames says otherwise.
        if (options_.headless && !lastFrame_ && script.endFrame) {
            lastFrame_ = script.endFrame;
            for (const auto& s : options_.screenshots) {
                if (s.frame <= *lastFrame_) continue;
                std::fprintf(stderr, "vlork: --screenshot: frame %llu comes after the script's end, frame %llu\n",
                             static_cast<unsigned long long>(s.frame), static_cast<unsigned long long>(*lastFrame_));
                return Exit::BAD_INPUT;
            }
        }
        player_.emplace(std::move(script));
    }
    auto cannotWrite = [](const char* flag, const std::filesystem::path& file, const std::string& reason) {
        std::fprintf(stderr, "vlork: %s: cannot write %s: %s\n", flag, printable(file.string()).c_str(),
                     reason.c_str());
        return false;
    };
    auto openOutput = [&](OutputFile& out, const std::optional<std::filesystem::path>& file, const char* flag) {
        if (!file) return true;
        std::string reason = out.open(*file);
        return reason.empty() || cannotWrite(flag, *file, reason);
    };
    if (!openOutput(trace_, options_.traceFile, "--trace") || !openOutput(report_, options_.reportFile, "--report"))
        return Exit::BAD_INPUT;
    for (const auto& s : options_.screenshots) {
        if (std::string reason = screenshotPathError(s.file); !reason.empty()) {
            cannotWrite("--screenshot", s.file, reason);
            return Exit::BAD_INPUT;
        }
        screenshots_.emplace(s.frame, s.file);
    }

    // Without a window there is nothing to init but the event queue (it turns SIGINT and
    // SIGTERM into a quit).
    Uint32 flags = SDL_INIT_EVENTS | (options_.headless ? 0 : SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(flags) != 0) {
        std::fprintf(stderr, "vlork: cannot start SDL: %s\n", SDL_GetError());
        return Exit::FAILURE;
    }
    sdlStarted_ = true;

    int width = options_.width, height = options_.height;
    if (options_.headless) {
        renderer_ = Renderer::headless(width, height);
    } else {
        Uint32 windowFlags = SDL_WINDOW_RESIZABLE | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        window_ = SDL_CreateWindow("Vlork", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   windowFlags);
        if (!window_) {
            std::fprintf(stderr, "vlork: cannot open a window: %s\n", SDL_GetError());
            return Exit::FAILURE;
        }
        SDL_GetWindowSize(window_, &width, &height);
        renderer_ = Renderer::forWindow(window_);
        arrowCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    }
    if (!renderer_) {
        std::fprintf(stderr, "vlork: cannot make a renderer: %s\n", SDL_GetError());
        return Exit::FAILURE;
    }

    Clock& clock = options_.headless ? static_cast<Clock&>(virtualClock_) : realClock_;
    runtime_ = std::make_unique<Runtime>(clock);
    if (!options_.headless) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !runtime_->sound().openDevice())
            std::fprintf(stderr, "vlork: no audio device (%s); playing silently\n", SDL_GetError());
    }
    Stage& stage = *runtime_->stage();
    stage.setFullScreen(options_.fullscreen);
    stage.addEventListener(Event::RESIZE, [this](Event&) {
        const Stage& s = *runtime_->stage();
        renderer_->resize(int(s.stageWidth()), int(s.stageHeight()));
    });
    runtime_->setRenderHook([this] { render(); });

    AppOptions appOptions;
    appOptions.seed = options_.seed;
    appOptions.dataDir = resolveDataDir(options_);
    appOptions.headless = options_.headless;
    appOptions.level = options_.level;
    app_ = makeApplication_();
    app_->start(*runtime_, appOptions);
    // The first size notice comes before the first frame, as on a device.
    postResize(width, height);
    return Exit::OK;
}

// Posts a resize only when the size differs from the last one posted, so an SDL notice that
// repeats the opening size is dropped. The renderer is not touched here; the stage's RESIZE
// listener resizes it.
void Shell::postResize(int w, int h) {
    if (w == lastWidth_ && h == lastHeight_) return;
    lastWidth_ = w;
    lastHeight_ = h;
    InputEvent e{InputEvent::Kind::Resize};
    e.width = w;
    e.height = h;
    runtime_->postInput(e);
}

void Shell::translate(const SDL_Event& ev) {
    using K = InputEvent::Kind;
    switch (ev.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key is one press: auto-repeat would make the test keys hit again and again.
            if (ev.key.repeat) break;
            int code = keyCodeFor(ev.key.keysym.sym);
            if (!code) break;
            InputEvent e{ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp};
            e.keyCode = code;
            runtime_->postInput(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are scaled to its
            // size: an x of 0.5 in a window 1024 wide becomes 512.
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            K kind = ev.type == SDL_FINGERDOWN ? K::TouchBegin : ev.type == SDL_FINGERUP ? K::TouchEnd : K::TouchMove;
            runtime_->postInput(pointerEvent(kind, ev.tfinger.x * w, ev.tfinger.y * h, ev.tfinger.fingerId));
            break;
        }
        // SDL also reports touches as mouse events from SDL_TOUCH_MOUSEID; the finger events
        // above already count them.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            runtime_->postInput(pointerEvent(ev.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp,
                                             ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            runtime_->postInput(pointerEvent(K::MouseMove, ev.motion.x, ev.motion.y));
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: runtime_->postInput(InputEvent{K::FocusGained}); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: runtime_->postInput(InputEvent{K::FocusLost}); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: postResize(ev.window.data1, ev.window.data2); break;
                default: break;
            }
            break;
        default: break;
    }
}

void Shell::pollEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) translate(ev);
}

void Shell::render() {
    std::uint64_t frame = runtime_->frameCount();
    auto [first, last] = screenshots_.equal_range(frame);
    // Headless, nobody sees a frame that is not written out.
    if (options_.headless && first == last) return;
    renderer_->setBackgroundColour(app_->backgroundColour());
    renderer_->render(*runtime_->stage());
    for (auto it = first; it != last; ++it) {
        if (!renderer_->saveScreenshot(it->second.string()))
            errors_.push_back("frame " + std::to_string(frame) + ": cannot write the screenshot " +
                              printable(it->second.string()));
    }
}

void Shell::updateCursor() {
    if (!window_) return;
    bool hand = runtime_->stage()->wantsHandCursor();
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? handCursor_ : arrowCursor_);
}

void Shell::runOneFrame() {
    if (player_) player_->apply(runtime_->frameCount() + 1, *runtime_, errors_);
    runtime_->runFrame();
    if (trace_.isOpen()) trace_.write(makeTraceLine(runtime_->frameCount(), app_->trace()).dump() + '\n');
    updateCursor();
}

int Shell::finish() {
    if (player_ && player_->remaining() > 0)
        std::fprintf(stderr, "vlork: %zu input events come after the last frame and were not applied\n",
                     player_->remaining());
    for (const auto& [frame, file] : screenshots_) {
        if (frame > runtime_->frameCount())
            errors_.push_back("frame " + std::to_string(frame) + " never ran: no screenshot " +
                              printable(file.string()));
    }
    // An output lost at the end is said after the run's errors, which it must not hide.
    std::vector<std::string> lost;
    auto closeOutput = [&](OutputFile& out, const std::optional<std::filesystem::path>& file, const char* flag) {
        if (!out.isOpen()) return;
        if (std::string reason = out.close(); !reason.empty())
            lost.push_back(std::string(flag) + ": cannot write " + printable(file->string()) + ": " + reason);
    };
    if (report_.isOpen())
        report_.write(makeReport(runtime_->frameCount(), errors_, *runtime_->stage(), app_->report()).dump(2) + '\n');
    closeOutput(report_, options_.reportFile, "--report");
    closeOutput(trace_, options_.traceFile, "--trace");
    for (const std::string& e : errors_) std::fprintf(stderr, "vlork: %s\n", e.c_str());
    for (const std::string& e : lost) std::fprintf(stderr, "vlork: %s\n", e.c_str());
    if (!lost.empty()) return Exit::BAD_INPUT;
    return errors_.empty() ? Exit::OK : Exit::RUN_ERRORS;
}

int Shell::run() {
    if (int code = open(); code != Exit::OK) return code;
    const std::int64_t frameMs = Runtime::FRAME_MS;
    std::int64_t due = realClock_.nowMs();
    while (true) {
        pollEvents();
        if (quit_ || (lastFrame_ && runtime_->frameCount() >= *lastFrame_)) break;
        if (options_.headless) {
            runOneFrame();
            virtualClock_.advance(frameMs);
            continue;
        }
        std::int64_t now = realClock_.nowMs();
        if (now < due) {
            SDL_Delay(static_cast<Uint32>(due - now));
            continue;
        }
        runOneFrame();
        // After a stall, start the beat afresh instead of running a burst of late frames:
        // the game corrects its own lag.
        due = std::max(due + frameMs, realClock_.nowMs());
    }
    return finish();
}

}  // namespace

int runShell(const ShellOptions& options, const ApplicationFactory& makeApplication) {
    Shell shell(options, makeApplication);
    return shell.run();
}

}  // namespace platform
