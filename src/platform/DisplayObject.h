#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Geometry.h"
#include "platform/Tweenable.h"

typedef struct _cairo cairo_t;

namespace platform {

class DisplayObjectContainer;
class Stage;

// Base of everything in the display tree. Objects are always held by std::shared_ptr
// (create them with std::make_shared); a container owns its children.
class DisplayObject : public EventDispatcher,
                      public Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, clockwise on screen
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    // Drawn once into a bitmap and reused (also under scaling) until its content changes.
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);

    // Shows only this rectangle of the object's own space, at the object's origin.
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r);

    // Shows the object and its subtree only inside this rectangle of the stage, which stays
    // put while the object or its ancestors move (a scrollRect moves with its object). The
    // rectangle is not drawn, and outside it the object takes no pointer events. A picture
    // drawn into a bitmap (an ancestor's cacheAsBitmap, BitmapData.draw) is not cut by it.
    const std::optional<Rectangle>& screenClip() const { return screenClip_; }
    void setScreenClip(std::optional<Rectangle> r);

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }
    // Whether the object can be the target of pointer events (containers, buttons, text).
    virtual bool isInteractive() const { return false; }

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;
    // The chain of names from the topmost named ancestor below the stage, "a/b/c".
    std::string path() const;

    Matrix transformMatrix() const;      // own space -> parent space
    Matrix concatenatedMatrix() const;   // own space -> stage space
    ColorTransform concatenatedColorTransform() const;
    double concatenatedAlpha() const;
    bool isEffectivelyVisible() const;   // visible, and so is every ancestor

    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of the object and its children in the space of `space` (null: own space).
    Rectangle getBounds(const DisplayObject* space) const;
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Whether a stage point lies on the object: its drawn shape with shapeFlag, else its bounds.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // --- for subclasses and the renderer ---
    // Bounds of the object's own drawn content (not its children), in its own space.
    virtual Rectangle contentBounds() const { return {}; }
    // Draws the object's own content into a cairo context already set to its own space.
    virtual void drawContent(cairo_t*, const ColorTransform&) const {}
    virtual bool hasContent() const { return false; }
    // Shape test of the own content at a point of the own space.
    virtual bool hitTestContent(double lx, double ly) const;

    // Grows whenever anything that changes what this object or its subtree looks like
    // changes; caches of rendered content compare it.
    std::uint64_t renderVersion() const { return renderVersion_; }
    // Grows only when the object's own content changes.
    std::uint64_t contentVersion() const { return contentVersion_; }
    // Opaque slot for the renderer's cached textures of this object.
    mutable std::shared_ptr<void> renderCache;

    bool tweenGet(std::string_view property, double& value) const override;
    bool tweenSet(std::string_view property, double value) override;

    ListenerId addEventListener(const std::string& type, Listener listener) override;

    // Runs every ENTER_FRAME listener of every live display object, on the display or not,
    // in the order the listeners were attached.
    static void broadcastEnterFrame();

protected:
    void contentChanged();  // own content changed
    void markDirty();       // something in the subtree changed
    std::vector<std::shared_ptr<EventDispatcher>> bubbleChain() override;

private:
    friend class DisplayObjectContainer;
    void transformChanged();

    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    ColorTransform colorTransform_;
    bool cacheAsBitmap_ = false;
    std::optional<Rectangle> scrollRect_;
    std::optional<Rectangle> screenClip_;
    bool mouseEnabled_ = true;
    bool useHandCursor_ = false;
    DisplayObjectContainer* parent_ = nullptr;
    std::uint64_t renderVersion_ = 1;
    std::uint64_t contentVersion_ = 1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
