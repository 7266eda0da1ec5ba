/*
 * Builds scenes from registered factories, keeps them alive by name and moves from one to the
 * next. gotoScene() either queues the request or calls start(), which makes the scene if needed,
 * sends the "will" phases and sets up tweens. The incoming view's tween, or start() itself when
 * there is nothing to animate, calls finish(), which settles both views, sends the "did" phases
 * and starts the queued request. The transition_ pointer is the state they share: while it is set,
 * new requests wait and its two scenes cannot be removed.
 */
#include "platform/scene.h"

#include "platform/log.h"
#include "platform/motion.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

// The raw pointers own nothing: each scene belongs to alive_, or to replaced when the current
// scene is opened again. removeScene() refuses both scenes, which keeps the pointers valid until
// finish().
struct SceneManager::Transition {
    std::string name;
    SceneOptions options;
    Scene* from = nullptr;
    std::unique_ptr<Scene> replaced; // the old instance when the current scene is opened again
    Scene* to = nullptr;
};

TransitionEffect transitionEffectNamed(const std::string& name) {
    static const std::pair<const char*, TransitionEffect> names[] = {
        {"", TransitionEffect::none},
        {"fade", TransitionEffect::fade},
        {"crossFade", TransitionEffect::crossFade},
        {"slideLeft", TransitionEffect::slideLeft},
        {"slideRight", TransitionEffect::slideRight},
    };
    for (const auto& [known, effect] : names) {
        if (name == known) {
            return effect;
        }
    }
    log("ERROR: gotoScene: no transition effect named \"" + name + "\", showing the scene at once");
    return TransitionEffect::none;
}

SceneManager::SceneManager(Group* layer, Motion* motion, double width)
    : layer_(layer), motion_(motion), width_(width) {}

SceneManager::~SceneManager() {
    transition_.reset();
    queued_.reset();
    while (!alive_.empty()) {
        // Each scene leaves the map before its destroy() runs, so the loop holds no iterator that
        // a hook could invalidate.
        auto owned = std::move(alive_.begin()->second);
        alive_.erase(alive_.begin());
        destroyScene(std::move(owned));
    }
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

void SceneManager::gotoScene(const std::string& name, const SceneOptions& options) {
    if (transition_) {
        // There is one slot, so a later request overwrites an earlier one. The copy is needed
        // because the caller's name and options may be gone when finish() uses them.
        queued_ = std::make_unique<std::pair<std::string, SceneOptions>>(name, options);
        return;
    }
    start(name, options);
}

std::string SceneManager::currentSceneName() const {
    return current_;
}

Scene* SceneManager::currentScene() const {
    return scene(current_);
}

Scene* SceneManager::scene(const std::string& name) const {
    auto it = alive_.find(name);
    return it == alive_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SceneManager::aliveScenes() const {
    std::vector<std::string> names;
    for (const auto& [name, s] : alive_) {
        names.push_back(name);
    }
    return names;
}

void SceneManager::start(const std::string& name, const SceneOptions& options) {
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        log("ERROR: gotoScene: no scene named " + name);
        return;
    }
    auto t = std::make_unique<Transition>();
    t->name = name;
    t->options = options;
    t->from = currentScene();
    if (t->from && name == current_) {
        // The old instance leaves alive_ so that the lookup below finds nothing and the factory
        // builds a new one. It lives on in the transition, because its view still has to animate
        // out; finish() destroys it.
        t->replaced = std::move(alive_[name]);
        alive_.erase(name);
    }
    Scene* to = scene(name);
    if (!to) {
        auto made = factory->second();
        made->name_ = name;
        made->view_ = layer_->add<Group>();
        made->view_->setName(name);
        to = made.get();
        // Entered in the map before create(), so the scene can already be found by name while it
        // builds itself.
        alive_[name] = std::move(made);
        to->create(options.params);
    }
    t->to = to;
    current_ = name;
    // Set before the phases are sent: a gotoScene() made inside hide() or show() is then queued
    // instead of starting a second transition within this one.
    transition_ = std::move(t);
    Transition& tr = *transition_;
    Group* toView = to->view();
    // A scene that stayed alive was made invisible by finish() when it last went off.
    toView->setVisible(true);
    toView->toFront();
    if (tr.from) {
        tr.from->hide(ScenePhase::will);
    }
    to->show(ScenePhase::will, options.params);
    if (!transition_ || transition_->to != to) {
        return; // a phase replaced the transition
    }

    const double time = options.time;
    const TransitionEffect effect = transitionEffectNamed(options.effect);
    Group* fromView = tr.from ? tr.from->view() : nullptr;
    auto done = [this] { finish(); };
    if (time <= 0 || effect == TransitionEffect::none) {
        finish();
        return;
    }
    if (effect == TransitionEffect::slideLeft || effect == TransitionEffect::slideRight) {
        // With a width of 320, slideLeft starts the new view at x = 320 and brings it to 0 while
        // the old one goes to -320. slideRight mirrors the signs.
        const double dir = effect == TransitionEffect::slideLeft ? 1 : -1;
        toView->setPosition(dir * width_, 0);
        toView->setAlpha(1);
        if (fromView) {
            Tween out;
            out.x = -dir * width_;
            out.time = time;
            motion_->to(fromView, out);
        }
        Tween in;
        in.x = 0.0;
        in.time = time;
        in.onComplete = done;
        motion_->to(toView, in);
        return;
    }
    toView->setPosition(0, 0);
    toView->setAlpha(0);
    // With 500 ms, a fade takes the old view out in 250 and brings the new one in during the next
    // 250; a crossFade runs both over the full 500. With no old view there is nothing to wait for,
    // so the new one also gets the full time.
    const bool cross = effect == TransitionEffect::crossFade || !fromView;
    const double half = cross ? time : time / 2;
    if (fromView) {
        Tween out;
        out.alpha = 0.0;
        out.time = half;
        motion_->to(fromView, out);
    }
    Tween in;
    in.alpha = 1.0;
    in.time = half;
    in.delay = cross ? 0 : half;
    in.onComplete = done;
    motion_->to(toView, in);
}

// Sets the end state outright instead of relying on the tweens, so it serves an immediate change
// as well as a completed animation.
void SceneManager::finish() {
    if (!transition_) {
        return;
    }
    Transition& tr = *transition_;
    Scene* to = tr.to;
    Group* toView = to->view();
    motion_->cancel(toView);
    toView->setPosition(0, 0);
    toView->setAlpha(1);
    if (tr.from) {
        Group* fromView = tr.from->view();
        motion_->cancel(fromView);
        fromView->setVisible(false);
        // Position and alpha are put back once the view is hidden, so a scene that is kept alive
        // does not stay shifted or transparent for its next showing.
        fromView->setPosition(0, 0);
        fromView->setAlpha(1);
        tr.from->hide(ScenePhase::did);
    }
    if (tr.replaced) {
        destroyScene(std::move(tr.replaced));
    }
    // The parameters are copied because the reset frees the transition that holds them. The reset
    // comes before show(), so a gotoScene() made in the "did" phase starts at once; a queued
    // request then waits for that transition to end.
    const nlohmann::json params = tr.options.params;
    transition_.reset();
    to->show(ScenePhase::did, params);
    if (queued_ && !transition_) {
        // Moved out first, since start() can reach finish() before it returns and would otherwise
        // find the same request again.
        auto next = std::move(queued_);
        start(next->first, next->second);
    }
}

void SceneManager::destroyScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    // destroy() runs while the view still exists, so the scene can use it for cleaning up. The
    // scene object itself is freed when this function returns.
    scene->destroy();
    if (scene->view_) {
        scene->view_->removeSelf();
        scene->view_ = nullptr;
    }
}

void SceneManager::removeScene(const std::string& name) {
    auto it = alive_.find(name);
    if (it == alive_.end()) {
        return;
    }
    if (transition_ &&
        (transition_->to == it->second.get() || transition_->from == it->second.get())) {
        log("WARNING: removeScene: " + name + " is in a transition.");
        return;
    }
    auto owned = std::move(it->second);
    alive_.erase(it);
    if (name == current_) {
        // With no current name, currentScene() gives null and the next scene comes on without an
        // outgoing one.
        current_.clear();
    }
    destroyScene(std::move(owned));
}

void SceneManager::removeHidden() {
    bool removed = false;
    // Walks a copy of the names, because removeScene() erases from the map.
    for (const std::string& name : aliveScenes()) {
        if (name != current_) {
            removeScene(name);
            removed = true;
        }
    }
#if defined(__GLIBC__)
    // A screen that has gone leaves its pictures and pages as free heap: give it back to the
    // system at once rather than keeping the process at its high-water mark.
    if (removed) {
        malloc_trim(0);
    }
#endif
}

} // namespace platform
