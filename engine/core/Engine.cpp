/*
 * Runs the world: it advances the clocks, calls component hooks in execution order, resumes
 * coroutines, fires timers, and destroys objects and switches scenes at the end of a frame.
 * Components enter through Register, wait in newcomers_ until RunStarts merges them into live_,
 * and leave through Teardown, which clears the engine's working lists before the memory is freed.
 * Those lists hold raw pointers, while scenes and objects own what they point to. Hooks can call
 * back into the engine at nearly any point, so lists are swapped out, walked by index or cleaned
 * up only after a pass.
 */
#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramWide.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace tv {

struct Engine::RoutineEntry {
    unsigned long long id;
    Ref<Component> owner;
    // Used only as an address to compare with, so entries can be matched to an owner without going
    // through the Ref.
    const Component* ownerKey;
    std::coroutine_handle<Routine::promise_type> handle;
    // Frame in which the coroutine last ran; ResumeRoutines uses it to keep a wait from ending in
    // the frame it began.
    long long yieldFrame = 0;
    bool yieldedAtEndOfFrame = false;
    // Set while the coroutine is executing. Destroying its handle then would be undefined, so
    // DestroyRoutineEntry only marks the entry and the code that resumed it cleans up.
    bool running = false;
    bool finished = false;
};

struct Engine::TimerEntry {
    TimerId id;
    Ref<Component> owner;
    const Component* ownerKey;
    std::function<void()> fn;
    double next;
    float period;  // 0: once
    bool cancelled = false;
};

struct Engine::DelayedDestroy {
    Ref<GameObject> target;
    double at;
};

namespace {
// Frame lengths are floats summed into the clock: 100 steps of 0.02 s must count as 2 s.
constexpr double kTimeEpsilon = 1e-5;

std::map<std::string, SceneBuilder>& SceneRegistry() {
    // Created on first use, so scenes can be registered from static initialisers in whatever order
    // those run.
    static std::map<std::string, SceneBuilder> r;
    return r;
}
}  // namespace

bool Engine::RunsBefore(const Component* a, const Component* b) {
    // seq_ is unique for each registered component, so ties in order_ fall back to creation order
    // and the sort has one possible result.
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
}

Engine::Engine() {
    assert(!current_ && "one Engine at a time");
    current_ = this;
    ProgramWideRegistry::ResetAll();
    active_ = std::make_unique<Scene>("Untitled");
}

Engine::~Engine() {
    // Scenes go first: their OnDisable and OnDestroy hooks may still use Engine::Current(), and
    // UnloadScene notifies the systems, which must therefore still exist.
    if (persistent_) UnloadScene(persistent_);
    if (active_) UnloadScene(active_);
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    systems_.clear();
    current_ = nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    SceneRegistry()[name] = std::move(builder);
}
bool Engine::IsSceneRegistered(const std::string& name) { return SceneRegistry().contains(name); }
std::vector<std::string> Engine::RegisteredScenes() {
    std::vector<std::string> out;
    for (auto& [n, b] : SceneRegistry()) out.push_back(n);
    return out;
}

bool Engine::LoadScene(const std::string& name) {
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '{}' couldn't be loaded: it is not registered", name);
        return false;
    }
    // Only the name is noted; Frame does the switch after its destroys. A second call in the same
    // frame replaces the first.
    pendingLoad_ = name;
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    RunDestroys();
    // Taken after RunDestroys, so a LoadScene made by a destroy hook wins. Frame passes
    // pendingLoad_ itself as name, which is emptied here; from now on only n may be used.
    std::string n = std::move(pendingLoad_);
    pendingLoad_.clear();
    UnloadScene(active_);
    active_ = std::make_unique<Scene>(n);
    Scene& scene = *active_;
    // Awake is held back until the builder returns, so the first Awake can already find every
    // object the builder made.
    BuildDeferred([&] { SceneRegistry()[n](scene); });
    Log::Info("Scene loaded: {}", n);
    auto callbacks = sceneLoaded_;  // a callback may add or remove callbacks
    for (auto& [id, fn] : callbacks) fn(scene);
    return true;
}

int Engine::AddSceneLoaded(std::function<void(Scene&)> fn) {
    sceneLoaded_.emplace_back(nextSceneLoadedId_, std::move(fn));
    return nextSceneLoadedId_++;
}

void Engine::RemoveSceneLoaded(int id) {
    std::erase_if(sceneLoaded_, [id](auto& p) { return p.first == id; });
}

void Engine::MoveToPersistent(GameObject& g) {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    // Only roots can move, since a child is owned by its parent and not by the scene's root list.
    if (g.scene_ == persistent_.get() || g.transform_.parent_) return;
    auto& from = g.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &g; });
    if (it == from.end()) return;
    persistent_->roots_.push_back(std::move(*it));
    from.erase(it);
    // Each object stores its own scene pointer, so the whole subtree has to be updated, not just
    // the root.
    g.ForEachInTree([this](GameObject& o) { o.scene_ = persistent_.get(); });
}

void Engine::UnloadScene(std::unique_ptr<Scene>& s) {
    if (!s) return;
    // Systems are told while the objects still exist. Teardown then runs the hooks and drops the
    // engine's pointers, and only after that does clearing roots_ free the objects.
    for (auto& sys : systems_) sys->SceneUnloading(*s);
    std::vector<GameObject*> objects;
    for (auto& r : s->roots_) CollectSubtree(*r, objects);
    std::vector<Component*> none;
    Teardown(objects, none);
    s->roots_.clear();
    s.reset();
}

// ---------------------------------------------------------------- lifecycle

void Engine::BuildDeferred(const std::function<void()>& fn) {
    ++deferDepth_;
    fn();
    // Only the outermost call drains the queue, so an Instantiate inside a scene builder leaves
    // its Awakes to run with those of the scene.
    if (--deferDepth_ > 0) return;
    std::vector<Component*> queue;
    // Swapped out because an Awake may create components. The depth is 0 again by now, so those
    // wake at once instead of joining this queue.
    queue.swap(awakeQueue_);
    std::stable_sort(queue.begin(), queue.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    // Conditions are tested at each turn: an earlier Awake may have switched this object off, or
    // on and thereby woken it already. Components on inactive objects are left for
    // RefreshActivation.
    for (Component* c : queue)
        if (!c->dead_ && !c->awoken_ && c->gameObject_->activeInHierarchy_) Awaken(*c);
}

void Engine::Register(Component& c) {
    c.seq_ = nextSeq_++;
    // The order is read once and cached; a later change in what ExecutionOrder returns has no
    // effect, which keeps live_ sorted.
    c.order_ = c.ExecutionOrder();
    newcomers_.push_back(&c);
    if (deferDepth_ > 0)
        awakeQueue_.push_back(&c);
    else if (c.gameObject_->activeInHierarchy_)
        Awaken(c);
}

void Engine::Awaken(Component& c) {
    // Set before the call, so that switching the object or component on from inside Awake cannot
    // run Awake a second time.
    c.awoken_ = true;
    c.Awake();
    // Awake may have disabled the component, or have toggled it so that OnEnabledChanged already
    // ran OnEnable; enableCalled_ prevents a second call.
    if (c.dead_ || !c.enabled_ || !c.gameObject_->activeInHierarchy_ || c.enableCalled_) return;
    c.enableCalled_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Engine::OnEnabledChanged(Component& c) {
    // Before Awake only the flag counts: Awaken reads enabled_ when its time comes.
    if (c.dead_ || !c.awoken_ || !c.gameObject_->activeInHierarchy_) return;
    // enableCalled_ keeps the hooks in pairs: OnEnable runs only if no earlier OnEnable is still
    // open, and OnDisable only if one is.
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Engine::RefreshActivation(GameObject& root) {
    // Set every flag first, then call the hooks, so a hook sees the finished state.
    std::vector<GameObject*> changed;
    std::function<void(GameObject&, bool)> walk = [&](GameObject& g, bool parentActive) {
        const bool now = parentActive && g.activeSelf_;
        // An unchanged flag ends the walk, because everything below depends on this object only
        // through that flag.
        if (now == g.activeInHierarchy_) return;
        g.activeInHierarchy_ = now;
        changed.push_back(&g);
        for (auto& c : g.transform_.children_) walk(*c, now);
    };
    const Transform* p = root.transform_.parent_;
    walk(root, !p || p->owner_->activeInHierarchy_);

    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& ref : refs) {
        GameObject* g = ref.get();
        if (!g) continue;
        const bool active = g->activeInHierarchy_;
        // Walked by index because a hook may add components and so move the vector's storage. The
        // components themselves stay put, as each is held by a unique_ptr.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            // If a hook has flipped this object back, the nested RefreshActivation has dealt with
            // its components and this round must leave them alone.
            if (c.dead_ || g->activeInHierarchy_ != active) continue;
            if (!active) {
                // Deactivating an object ends its coroutines for good, unlike disabling a
                // component, which leaves them running. Timers survive both.
                StopRoutines(c);
                if (c.enableCalled_) {
                    c.enableCalled_ = false;
                    c.OnDisable();
                }
            } else if (deferDepth_ == 0) {
                if (!c.awoken_)
                    Awaken(c);
                else
                    OnEnabledChanged(c);
            }
        }
    }
}

void Engine::MergeNewcomers() {
    if (newcomers_.empty()) return;
    // Dead entries go first, so that the merge of two sorted lists yields a live_ that is sorted
    // again.
    std::erase_if(newcomers_, [](Component* c) { return c->dead_; });
    std::sort(newcomers_.begin(), newcomers_.end(), RunsBefore);
    std::vector<Component*> merged;
    merged.reserve(live_.size() + newcomers_.size());
    std::merge(live_.begin(), live_.end(), newcomers_.begin(), newcomers_.end(), std::back_inserter(merged), RunsBefore);
    live_.swap(merged);
    newcomers_.clear();
}

void Engine::RunStarts() {
    MergeNewcomers();
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    std::sort(batch.begin(), batch.end(), RunsBefore);
    // A Start may destroy (deferred) or create objects; created ones start next frame.
    for (Component* c : batch) c->startQueued_ = false;
    // A component that is inactive at its turn is dropped here and queued again by its next
    // OnEnable. One that was requeued during this batch may appear in both lists; started_ makes
    // sure Start runs once.
    for (Component* c : batch)
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
}

template <class F> void Engine::ForEachLive(F&& f) {
    // live_ does not change during a pass: new components wait in newcomers_, dead ones are
    // only removed after the destroy phase.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        // Tested anew for each component, so one that an earlier hook in the same pass disabled is
        // skipped at once.
        if (c->started_ && c->enabled_ && !c->dead_ && c->gameObject_->activeInHierarchy_) f(*c);
    }
}

void Engine::Frame(float realDt) {
    if (realDt < 0) realDt = 0;
    const float unscaled = std::min(realDt, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = unscaled;
    // Advances by the full real time, not the capped step: with a maximum of 0.1, a stall of 2 s
    // moves this clock by 2 while unscaledDeltaTime reads 0.1.
    Time::unscaledTime = Time::unscaledTime + realDt;
    const float dt = paused_ ? 0.f : unscaled * Time::timeScale;
    Time::deltaTime = dt;
    Time::time = Time::time + dt;

    for (auto& s : systems_) s->BeginFrame();
    // The real-time clock and the frame count still advance during a pause, so a coroutine waiting
    // on real time may be due in the first frame afterwards.
    if (paused_) {
        for (auto& s : systems_) s->Animate(0);
        for (auto& s : systems_) s->Render();
        Time::frameCount = Time::frameCount + 1;
        return;
    }
    RunStarts();

    fixedAccumulator_ += dt;
    // Runs as many whole steps as fit and carries the rest over: with a step of 0.02 and a dt of
    // 0.05 there are two steps and 0.01 remains. A short frame may have none. The small tolerance
    // keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime = Time::fixedTime + Time::fixedDeltaTime;
        // Code reading deltaTime inside FixedUpdate gets the step length; the frame's own value is
        // put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachLive([](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(Time::fixedDeltaTime);
    }
    Time::deltaTime = dt;

    ForEachLive([](Component& c) { c.Update(); });
    ResumeRoutines(Phase::Update);
    RunTimers();
    ForEachLive([](Component& c) { c.LateUpdate(); });
    for (auto& s : systems_) s->Animate(dt);
    for (auto& s : systems_) s->Render();
    ResumeRoutines(Phase::EndOfFrame);
    RunDestroys();
    if (!pendingLoad_.empty()) LoadSceneNow(pendingLoad_);
    Time::frameCount = Time::frameCount + 1;
}

// ---------------------------------------------------------------- destruction

void Engine::QueueDestroy(GameObject& g) {
    if (g.destroyQueued_) return;
    g.destroyQueued_ = true;
    destroyObjects_.push_back(&g);
}

void Engine::QueueDestroy(GameObject& g, float delay) {
    // Held by Ref, since the object may be destroyed by other means before its time comes.
    delayedDestroys_.push_back({Ref<GameObject>(&g), Time::time + delay});
}

void Engine::QueueDestroy(Component& c) {
    if (c.destroyQueued_) return;
    c.destroyQueued_ = true;
    destroyComponents_.push_back(&c);
}

void Engine::CollectSubtree(GameObject& g, std::vector<GameObject*>& out) {
    g.ForEachInTree([&](GameObject& o) {
        // Marks children too, so a hook that destroys one of them during teardown does not queue
        // an object that is about to be freed.
        o.destroyQueued_ = true;
        out.push_back(&o);
    });
}

// Runs the closing hooks in whole passes, every OnDisable before the first OnDestroy, so OnDestroy
// can still reach the other objects in the group. It frees nothing; the callers do that
// afterwards.
void Engine::Teardown(std::vector<GameObject*>& objects, std::vector<Component*>& loose) {
    std::vector<Component*> comps = loose;
    for (GameObject* g : objects)
        for (auto& c : g->components_) comps.push_back(c.get());
    for (Component* c : comps)
        if (!c->dead_ && c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    for (Component* c : comps)
        if (!c->dead_ && c->awoken_) c->OnDestroy();
    for (Component* c : comps) {
        StopRoutines(*c);
        CancelTimers(*c);
        c->dead_ = true;
    }
    auto dead = [](Component* c) { return c->dead_; };
    // These lists hold raw pointers, so dead components must leave them before the caller frees
    // the memory.
    std::erase_if(live_, dead);
    std::erase_if(newcomers_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(awakeQueue_, dead);
}

void Engine::RunDestroys() {
    const double now = Time::time;
    for (auto& d : delayedDestroys_)
        if (d.at <= now && d.target) QueueDestroy(*d.target);
    std::erase_if(delayedDestroys_, [now](auto& d) { return d.at <= now || !d.target; });

    // Hooks may queue more destroys; keep going until none are left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> loose;
        loose.swap(destroyComponents_);
        std::vector<GameObject*> queued;
        queued.swap(destroyObjects_);
        std::erase_if(loose, [](Component* c) { return c->gameObject_->destroyQueued_ || c->dead_; });
        // Only the top of each destroyed subtree is removed from its parent.
        std::vector<GameObject*> tops;
        for (GameObject* g : queued) {
            bool under = false;
            // If an object and its child are both queued, only the object becomes a top: freeing
            // it frees the child, whose pointer must not be used after that.
            for (Transform* p = g->transform_.parent_; p && !under; p = p->parent_) under = p->owner_->destroyQueued_;
            if (!under) tops.push_back(g);
        }
        std::vector<GameObject*> objects;
        for (GameObject* g : tops) CollectSubtree(*g, objects);
        Teardown(objects, loose);
        for (Component* c : loose) {
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        for (GameObject* g : tops) {
            // The sibling list owns the object, so erasing its entry frees the whole subtree.
            auto& list = g->transform_.SiblingList();
            std::erase_if(list, [g](auto& p) { return p.get() == g; });
        }
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine r) {
    // The coroutine handle now belongs to this function, which must either destroy it or store it
    // in an entry.
    auto h = r.Release();
    if (!h) return {};
    if (owner.dead_ || !owner.gameObject_->activeInHierarchy_) {
        // As a routine started on an inactive object: it never runs.
        Log::Warn("Routine couldn't be started because the object '{}' is inactive", owner.gameObject_->name);
        h.destroy();
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->owner = Ref<Component>(&owner);
    e->ownerKey = &owner;
    e->handle = h;
    RoutineEntry& entry = *e;
    // Listed before it first runs, so the coroutine can be stopped from its own body. The
    // reference stays valid if the vector grows, because each entry is allocated separately.
    routines_.push_back(std::move(e));
    entry.running = true;
    entry.yieldFrame = Time::frameCount;
    // The first stretch runs inside this call, up to the first wait. A coroutine that finishes
    // here still gets an id, which IsRoutineRunning reports as not running.
    h.resume();
    entry.running = false;
    if (h.done() || entry.finished) DestroyRoutineEntry(entry);
    return {entry.id};
}

void Engine::DestroyRoutineEntry(RoutineEntry& e) {
    // Entries are only marked here and erased at the end of ResumeRoutines, so loops over
    // routines_ keep their indexes.
    e.finished = true;
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = nullptr;
    }
}

void Engine::StopRoutine(RoutineHandle h) {
    for (auto& e : routines_)
        if (e->id == h.id && !e->finished) DestroyRoutineEntry(*e);
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->ownerKey == &owner && !e->finished) DestroyRoutineEntry(*e);
}

bool Engine::IsRoutineRunning(RoutineHandle h) const {
    for (auto& e : routines_)
        if (e->id == h.id) return !e->finished;
    return false;
}

void Engine::ResumeRoutines(Phase phase) {
    const long long frame = Time::frameCount;
    // Coroutines started during this pass have already run to their first wait and are not looked
    // at until the next one.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->dead_ || !owner->gameObject_->activeInHierarchy_) {
            DestroyRoutineEntry(e);
            continue;
        }
        const auto& w = e.handle.promise().wait;
        using K = Routine::Waiting::Kind;
        // An end-of-frame wait begun during Update ends in the same frame, but one begun at the
        // end of a frame lasts until the end of the next. Other waits end only in the Update phase
        // of a later frame than the one they began in.
        bool ready;
        if (w.kind == K::EndOfFrame)
            ready = phase == Phase::EndOfFrame && (e.yieldFrame < frame || !e.yieldedAtEndOfFrame);
        else if (phase != Phase::Update || e.yieldFrame >= frame)
            ready = false;
        else if (w.kind == K::GameTime)
            ready = Time::time >= w.until - kTimeEpsilon;
        else if (w.kind == K::RealTime)
            ready = Time::unscaledTime >= w.until - kTimeEpsilon;
        else if (w.kind == K::Until)
            ready = w.condition();
        else
            ready = true;
        if (!ready || e.finished) continue;
        e.running = true;
        e.yieldFrame = frame;
        e.yieldedAtEndOfFrame = phase == Phase::EndOfFrame;
        e.handle.resume();
        e.running = false;
        if (e.handle.done() || e.finished) DestroyRoutineEntry(e);
    }
    std::erase_if(routines_, [](auto& e) { return e->finished && !e->running; });
}

double RoutineClockGame() { return Time::time; }
double RoutineClockReal() { return Time::unscaledTime; }
bool RoutineIsRunning(RoutineHandle h) {
    return Engine::Current() && Engine::Current()->IsRoutineRunning(h);
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine ended with an exception");
    throw;
}

// ---------------------------------------------------------------- timers

TimerId Engine::AddTimer(Component& owner, std::function<void()> fn, float first, float period) {
    auto t = std::make_unique<TimerEntry>();
    t->id = nextTimerId_++;
    t->owner = Ref<Component>(&owner);
    t->ownerKey = &owner;
    t->fn = std::move(fn);
    // A negative delay counts as 0, which means the next RunTimers: still this frame if called
    // from Update, the following one if called from a timer.
    t->next = Time::time + std::max(0.f, first);
    t->period = std::max(0.f, period);
    timers_.push_back(std::move(t));
    return timers_.back()->id;
}

void Engine::CancelTimers(const Component& owner) {
    // Only marks the timers, so a callback may cancel itself or others while RunTimers is walking
    // the list.
    for (auto& t : timers_)
        if (t->ownerKey == &owner) t->cancelled = true;
}

void Engine::CancelTimer(TimerId id) {
    for (auto& t : timers_)
        if (t->id == id) t->cancelled = true;
}

bool Engine::HasTimers(const Component& owner) const {
    // A one-shot timer is marked cancelled before its callback, so it no longer counts while that
    // callback runs.
    for (auto& t : timers_)
        if (t->ownerKey == &owner && !t->cancelled && t->owner) return true;
    return false;
}

void Engine::RunTimers() {
    const double now = Time::time;
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        // Catch up on a long frame, but never spin: a repeating timer fires at most 100 times.
        for (int k = 0; k < 100; ++k) {
            TimerEntry& t = *timers_[i];
            // Checked before every repeat, so a callback that cancels its own timer also stops the
            // catching up.
            if (t.cancelled || !t.owner || t.owner->dead_ || t.next > now + kTimeEpsilon) break;
            if (t.period > 0)
                t.next += t.period;
            else
                t.cancelled = true;
            auto fn = t.fn;  // the timer list may grow while it runs
            fn();
            if (timers_[i]->period <= 0) break;
        }
    }
    std::erase_if(timers_, [](auto& t) { return t->cancelled || !t->owner; });
}

}  // namespace tv
