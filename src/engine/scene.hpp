#pragma once
// Scenes: each screen is a scene with create, show, hide and destroy events.
// Changes cross-fade or fade over a time; one asked for during another first
// finishes the running one, with all its events.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/object.hpp"

namespace tam::engine {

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

    Scenes(Group& root, Touches& touches) : root_(&root), touches_(&touches) {}
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;
    Scenes(Scenes&&) = delete;
    Scenes& operator=(Scenes&&) = delete;
    ~Scenes();

    void add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    [[nodiscard]] bool has(const std::string& name) const { return factories_.contains(name); }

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
    [[nodiscard]] bool changing() const { return change_.active; }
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
    void finish();
    void destroy(const std::string& name);

    Group* root_;
    Touches* touches_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::string current_;
    std::string previous_;
    Change change_;
};

}  // namespace tam::engine
