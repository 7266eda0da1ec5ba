// Scenes: named screens built by factories, shown and hidden through fixed phases and transitions.
#pragma once

#include "platform/display_object.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

class Motion;

enum class ScenePhase { will, did };

// A screen. The manager gives it a view group before create() and frees the view after destroy().
// Phases when going from A to B: B.create (when B is not alive), A.hide(will), B.show(will),
// the transition, A.hide(did), B.show(did). Going to the scene already on screen replaces it
// with a fresh instance built with the new parameters.
class Scene {
  public:
    virtual ~Scene() = default;
    virtual void create(const nlohmann::json& params) { (void)params; }
    virtual void show(ScenePhase phase, const nlohmann::json& params) {
        (void)phase;
        (void)params;
    }
    virtual void hide(ScenePhase phase) { (void)phase; }
    virtual void destroy() {}

    Group* view() const { return view_; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    Group* view_ = nullptr;
    std::string name_;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// How a scene comes on: none, fade (out, then in), crossFade, slideLeft (the new scene comes in
// from the right), slideRight (from the left).
enum class TransitionEffect { none, fade, crossFade, slideLeft, slideRight };

// The effect of a name ("" is none); an unknown name is logged as an error and gives none.
TransitionEffect transitionEffectNamed(const std::string& name);

// effect: the name of a TransitionEffect ("", "fade", "crossFade", "slideLeft", "slideRight");
// time in ms.
struct SceneOptions {
    std::string effect;
    double time = 500;
    nlohmann::json params; // null: none
};

class SceneManager {
  public:
    // `layer` holds the scenes' views; `width` is how far a slide moves them.
    SceneManager(Group* layer, Motion* motion, double width);
    ~SceneManager();

    void registerScene(const std::string& name, SceneFactory factory);
    // Opens a scene; a call during a transition waits until it is over (the last call wins).
    void gotoScene(const std::string& name, const SceneOptions& options = {});
    std::string currentSceneName() const; // "" before the first scene
    Scene* currentScene() const;
    Scene* scene(const std::string& name) const; // alive, or null
    // Destroys a scene (destroy(), then its view is freed); the current one too.
    void removeScene(const std::string& name);
    // Destroys every alive scene that is not on screen.
    void removeHidden();
    bool inTransition() const { return transition_ != nullptr; }
    std::vector<std::string> aliveScenes() const;
    Group* layer() const { return layer_; }

  private:
    struct Transition;
    void start(const std::string& name, const SceneOptions& options);
    void finish();
    void destroyScene(std::unique_ptr<Scene> scene);
    Group* layer_;
    Motion* motion_;
    double width_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> alive_;
    std::string current_;
    std::unique_ptr<Transition> transition_;
    std::unique_ptr<std::pair<std::string, SceneOptions>> queued_;
};

} // namespace platform
