#pragma once
// The display tree: every object has a transform, an anchor, alpha and
// visibility, and may carry touch handlers and a physics body. A parent owns
// its children; everyone else holds a Handle.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events.hpp"
#include "engine/geometry.hpp"
#include "engine/handle.hpp"

namespace tam::engine {

class Group;
class Body;
class Renderer;

enum class Blend { normal, add, multiply };

// A body belongs to its object; the deleter lives with the physics code.
struct BodyDeleter {
    void operator()(Body* body) const;
};
using BodyPtr = std::unique_ptr<Body, BodyDeleter>;

// The pose that drawing interpolates between two logic frames.
struct Pose {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float xScale = 1;
    float yScale = 1;
    float alpha = 1;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Object(Object&&) = delete;
    Object& operator=(Object&&) = delete;
    virtual ~Object();

    float x = 0;
    float y = 0;
    float rotation = 0;  // degrees, clockwise
    float xScale = 1;
    float yScale = 1;
    float alpha = 1;
    float anchorX = 0.5F;  // pictures only: groups have no anchor
    float anchorY = 0.5F;
    bool isVisible = true;
    bool isHitTestable = false;  // hit even while hidden or at alpha 0
    Blend blendMode = Blend::normal;
    Color fill;  // the colour of a rectangle or text, the tint of a picture

    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;

    [[nodiscard]] Group* parent() const { return parent_; }
    [[nodiscard]] bool isRemoved() const { return removed_; }
    // Takes the object out of the tree for good, with its children. Its
    // tweens, timers, handlers, touch focus, body and joints end with it.
    void removeSelf();

    // Size in the object's own space, before its scale and rotation.
    [[nodiscard]] virtual float width() const;
    [[nodiscard]] virtual float height() const;
    virtual void setWidth(float w);
    virtual void setHeight(float h);
    void setSize(float w, float h)
    {
        setWidth(w);
        setHeight(h);
    }
    // The box the object covers in its own space, its anchor applied.
    [[nodiscard]] virtual Bounds localBounds() const { return {}; }

    [[nodiscard]] Transform localTransform() const { return Transform::make(x, y, rotation, xScale, yScale); }
    // From the object's own space to content coordinates.
    [[nodiscard]] Transform contentTransform() const;
    [[nodiscard]] Vec2 localToContent(Vec2 p) const { return contentTransform().apply(p); }
    [[nodiscard]] Vec2 contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
    // The screen-aligned box after every transform.
    [[nodiscard]] Bounds contentBounds() const;
    [[nodiscard]] Vec2 position() const { return {x, y}; }
    void setPosition(float px, float py)
    {
        x = px;
        y = py;
    }
    void setScale(float s)
    {
        xScale = s;
        yScale = s;
    }
    void setScale(float sx, float sy)
    {
        xScale = sx;
        yScale = sy;
    }
    void setAnchor(float ax, float ay)
    {
        anchorX = ax;
        anchorY = ay;
    }
    void setFillColor(float r, float g, float b, float a = 1) { fill = {r, g, b, a}; }

    // Shown and not transparent here and in every ancestor.
    [[nodiscard]] bool isShownInTree() const;

    [[nodiscard]] Body* body() const { return body_.get(); }
    void setBody(BodyPtr body);
    BodyPtr releaseBody();

    [[nodiscard]] std::shared_ptr<Object> shared() { return shared_from_this(); }
    template <class T>
    [[nodiscard]] Handle<T> handleAs()
    {
        return Handle<T>(std::static_pointer_cast<T>(shared_from_this()));
    }

    // Drawing support: the pose at the last logic frame, and whether drawing
    // must not interpolate towards the current one.
    [[nodiscard]] const Pose& previousPose() const { return prev_; }
    void rememberPose();
    void snapNextDraw() { snap_ = true; }
    [[nodiscard]] bool snaps() const { return snap_; }
    [[nodiscard]] Pose pose() const { return {x, y, rotation, xScale, yScale, alpha}; }

    // Drawing: a picture emits its quads; a group walks its children.
    virtual void draw(Renderer& renderer, const Transform& parentToScreen, float parentAlpha, float t) const;
    [[nodiscard]] virtual bool isGroup() const { return false; }
    // Frame-by-frame animation of its own (a sprite's), run by the engine.
    [[nodiscard]] virtual bool animates() const { return false; }
    virtual void advanceAnimation(double /*dtMs*/) {}

protected:
    // Called once, on the object and every descendant, when removed.
    virtual void onRemoved() {}
    // The transform that drawing uses at blend factor t between two frames.
    [[nodiscard]] Transform drawTransform(float t, float& outAlpha) const;

private:
    friend class Group;
    void markRemoved();

    Group* parent_ = nullptr;
    bool removed_ = false;
    bool snap_ = true;
    Pose prev_;
    BodyPtr body_;
};

class Group : public Object {
public:
    // A group's size is the live bounds of its children in its own space.
    [[nodiscard]] float width() const override { return localBounds().width(); }
    [[nodiscard]] float height() const override { return localBounds().height(); }
    // Setting a size scales the group about its origin.
    void setWidth(float w) override;
    void setHeight(float h) override;
    [[nodiscard]] Bounds localBounds() const override;

    [[nodiscard]] std::size_t numChildren() const { return children_.size(); }
    [[nodiscard]] Object* child(std::size_t index) const
    {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    [[nodiscard]] std::ptrdiff_t indexOf(const Object& object) const;

    // Puts the object on top, wherever it came from.
    void insert(const std::shared_ptr<Object>& object);
    // Puts the object directly below the child that stood at `index` before
    // the call, or on top past the end. It keeps its tweens, body and focus.
    void insert(std::size_t index, const std::shared_ptr<Object>& object);
    void insert(Object& object) { insert(object.shared()); }
    void insert(std::size_t index, Object& object) { insert(index, object.shared()); }

    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        insert(object);
        return *object;
    }
    void toFront(Object& object) { insert(object); }
    void toBack(Object& object) { insert(0, object); }

    void draw(Renderer& renderer, const Transform& parentToScreen, float parentAlpha, float t) const override;
    [[nodiscard]] bool isGroup() const override { return true; }

protected:
    void onRemoved() override;

private:
    friend class Object;
    void detach(Object& object);

    std::vector<std::shared_ptr<Object>> children_;
};

// Calls f on the object and every descendant, parents first.
void forEachInTree(Object& root, const std::function<void(Object&)>& f);

}  // namespace tam::engine
