#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DisplayObject.h"

namespace vlork {

// Finds a named child of an editor-made clip. Each part of "a/b" names a child of the one
// before; a part is looked for among the direct children first, then anywhere below, so
// that art which groups its children in unnamed containers is found as well.
platform::DisplayObjectPtr findChild(const platform::DisplayObject& root, std::string_view path);

// Wires an editor-made clip once the named children the game needs exist. A handler on the
// clip's own frame event looks, once per displayed frame, for every awaited child, whether
// or not the clip is on the display; each is wired the first time it is found and never
// again. Once everything awaited is there, the finishing steps run once and the handler
// goes. A clip whose art is missing or incomplete just keeps waiting.
//
// Declare what to wait for right after construction; the first check runs on the next frame.
class ClipWiring {
public:
    using WireOne = std::function<void(const platform::DisplayObjectPtr&)>;
    using WireMany = std::function<void(const std::vector<platform::DisplayObjectPtr>&)>;

    explicit ClipWiring(const platform::DisplayObjectPtr& clip);
    ~ClipWiring();
    ClipWiring(const ClipWiring&) = delete;
    ClipWiring& operator=(const ClipWiring&) = delete;

    // One child (a path as `findChild` reads it), wired when it is first found.
    ClipWiring& await(std::string path, WireOne wire = {});
    // Several children under one flag: wired together once all of them exist.
    ClipWiring& awaitAll(std::vector<std::string> paths, WireMany wire = {});
    // A condition the finishing steps need besides the children (the screen size, say).
    ClipWiring& awaitCondition(std::function<bool()> ready);
    // Runs at every check that still finds something missing.
    ClipWiring& whileWaiting(std::function<void()> step);
    ClipWiring& finish(std::function<void()> steps);

    bool done() const { return done_; }
    // One check, as the frame event runs it.
    void check();

private:
    struct Awaited {
        std::vector<std::string> paths;
        WireMany wire;
        std::function<bool()> condition;
        bool found = false;
    };

    void detach();

    std::weak_ptr<platform::DisplayObject> clip_;
    platform::ListenerId listener_ = 0;
    std::vector<Awaited> awaited_;
    std::function<void()> whileWaiting_;
    std::function<void()> finish_;
    bool done_ = false;
};

}  // namespace vlork
