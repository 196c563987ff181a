#pragma once
// The engine's world and its frame:
//   input → fixed steps (FixedUpdate, physics, contact and trigger callbacks) → Update →
//   routines waiting for a frame or for time → timers → LateUpdate → animation and IK →
//   render → routines waiting for the end of the frame → deferred destroys → pending scene load.
// Start runs before an object's first Update: at the beginning of the frame after it was created
// (for a loading scene, after every Awake of that scene).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class GameObject;
class Scene;

// A subsystem plugged into the frame (physics, animation, renderer, input, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}              // input
    virtual void FixedStep(float /*dt*/) {}   // after every FixedUpdate pass
    virtual void Animate(float /*dt*/) {}     // after LateUpdate
    virtual void Render() {}
    virtual void SceneUnloading(Scene&) {}    // before a scene's objects are destroyed
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    // The engine of this app run; null outside one.
    static Engine* Current() { return current_; }

    // --- frame
    void Frame(float realDeltaSeconds);
    // True while some created object still waits for its Start.
    bool HasPendingStarts() const { return !pendingStart_.empty() || !newcomers_.empty(); }
    // Paused, as a phone pauses an app under a full-screen ad: a frame then takes input and
    // draws, but no game time passes and no Start, Update, physics step, routine or timer runs.
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // --- systems
    template <class T> T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T> T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- scenes
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool IsSceneRegistered(const std::string& name);
    static std::vector<std::string> RegisteredScenes();
    // Switches at the end of the frame; false for an unknown scene name.
    bool LoadScene(const std::string& name);
    // Loads at once (start-up, tests).
    bool LoadSceneNow(const std::string& name);
    Scene* activeScene() const { return active_.get(); }
    Scene* persistentScene() const { return persistent_.get(); }
    bool IsLoadPending() const { return !pendingLoad_.empty(); }
    int AddSceneLoaded(std::function<void(Scene&)> fn);
    void RemoveSceneLoaded(int id);

    // Runs `fn` with Awake held back; then every Awake (and OnEnable) runs in execution order.
    void BuildDeferred(const std::function<void()>& fn);

    // --- used by GameObject / Component
    void Register(Component& c);
    void QueueDestroy(GameObject& g);
    void QueueDestroy(GameObject& g, float delay);
    void QueueDestroy(Component& c);
    // Brings the subtree's active-in-hierarchy flags up to date with the tree, with Awake,
    // OnEnable and OnDisable for the components whose state changed.
    void RefreshActivation(GameObject& g);
    void OnEnabledChanged(Component& c);
    void MoveToPersistent(GameObject& g);

    RoutineHandle StartRoutine(Component& owner, Routine r);
    void StopRoutine(RoutineHandle h);
    void StopRoutines(const Component& owner);
    bool IsRoutineRunning(RoutineHandle h) const;
    TimerId AddTimer(Component& owner, std::function<void()> fn, float first, float period);
    void CancelTimers(const Component& owner);
    void CancelTimer(TimerId id);
    bool HasTimers(const Component& owner) const;

private:
    struct RoutineEntry;
    struct TimerEntry;
    struct DelayedDestroy;
    enum class Phase { Update, EndOfFrame };

    static bool RunsBefore(const Component* a, const Component* b);
    void RunStarts();
    void MergeNewcomers();
    template <class F> void ForEachLive(F&& f);
    void ResumeRoutines(Phase phase);
    void RunTimers();
    void RunDestroys();
    void Awaken(Component& c);
    void CollectSubtree(GameObject& g, std::vector<GameObject*>& out);
    void Teardown(std::vector<GameObject*>& objects, std::vector<Component*>& loose);
    void UnloadScene(std::unique_ptr<Scene>& s);
    void DestroyRoutineEntry(RoutineEntry& e);

    static inline Engine* current_ = nullptr;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoaded_;
    int nextSceneLoadedId_ = 1;

    std::vector<Component*> live_;       // sorted by (order, seq); null-free after each frame
    std::vector<Component*> newcomers_;  // created since the last merge
    std::vector<Component*> pendingStart_;
    int deferDepth_ = 0;
    std::vector<Component*> awakeQueue_;
    unsigned long long nextSeq_ = 1;

    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    unsigned long long nextRoutineId_ = 1;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    unsigned long long nextTimerId_ = 1;

    double fixedAccumulator_ = 0;
    bool paused_ = false;
};

}  // namespace tv
