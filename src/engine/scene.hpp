#pragma once
// Scenes: each screen is a scene with create, show, hide and destroy events.
// Changes cross-fade or fade over a time; one asked for during another first
// finishes the running one, with all its events. Where pictures are decoded
// and texts rasterised ahead, a new scene is created at once but its change
// starts only when the pictures and texts that its creation asked for are on
// the GPU, or after a capped wait: meanwhile the old scene stays on screen,
// alive, and touches wait.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/object.hpp"

namespace tam::engine {

class Images;
class TextShaper;
class Touches;

enum class Phase { will, did };
enum class SceneEffect { crossFade, fade, none };

class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    Scene(Scene&&) = delete;
    Scene& operator=(Scene&&) = delete;
    virtual ~Scene() = default;

    virtual void create() {}
    virtual void show(Phase /*phase*/) {}
    virtual void hide(Phase /*phase*/) {}
    virtual void destroy() {}

    [[nodiscard]] Group& view() { return *view_; }
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    friend class Scenes;
    std::shared_ptr<Group> view_;
    std::string name_;
};

class Scenes {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    // The longest a change waits for its pictures and texts; those still
    // missing then appear as they arrive.
    static constexpr double maxWarmMs = 1000;

    Scenes(Group& root, Touches& touches, Images* images = nullptr, TextShaper* text = nullptr)
        : root_(&root), touches_(&touches), images_(images), text_(text)
    {
    }
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;
    Scenes(Scenes&&) = delete;
    Scenes& operator=(Scenes&&) = delete;
    ~Scenes();

    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    [[nodiscard]] bool has(const std::string& name) const { return factories_.contains(name); }
    // Forgets a factory, as if it had never been given.
    void forget(const std::string& name) { factories_.erase(name); }

    // Creates the scene if it does not exist, then shows it in place of the
    // current one. Unknown names are ignored.
    void gotoScene(const std::string& name, SceneEffect effect = SceneEffect::crossFade, double timeMs = 450);
    // Destroys a scene that is not showing (the showing one is kept).
    void removeScene(const std::string& name);
    // Destroys every scene but the one showing.
    void removeHidden();
    // Destroys every scene.
    void removeAll();

    [[nodiscard]] Scene* get(const std::string& name) const;
    [[nodiscard]] const std::string& current() const { return current_; }
    [[nodiscard]] const std::string& previous() const { return previous_; }
    // True from the request on, while waiting for pictures and texts too.
    [[nodiscard]] bool changing() const { return change_.active || warm_.active; }
    [[nodiscard]] bool warming() const { return warm_.active; }
    [[nodiscard]] std::size_t count() const { return scenes_.size(); }

    // Advances a running change by one frame.
    void step(double dtMs);

private:
    struct Change {
        bool active = false;
        std::string from;
        std::string to;
        SceneEffect effect = SceneEffect::crossFade;
        double time = 0;
        double elapsed = 0;
    };
    struct Warm {
        bool active = false;
        std::string to;
        SceneEffect effect = SceneEffect::crossFade;
        double time = 0;
        double waited = 0;
    };
    void begin(std::string name, SceneEffect effect, double timeMs);
    void setAhead(bool on);
    [[nodiscard]] bool waitingForAssets() const;
    void finish();
    void destroy(const std::string& name);
    [[nodiscard]] bool isTarget(const std::string& name) const
    {
        return (change_.active && name == change_.to) || (warm_.active && name == warm_.to);
    }

    Group* root_;
    Touches* touches_;
    Images* images_;
    TextShaper* text_;
    Warm warm_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::string current_;
    std::string previous_;
    Change change_;
};

}  // namespace tam::engine
