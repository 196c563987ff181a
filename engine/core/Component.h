#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tv {

class GameObject;
class Transform;
class Collider;     // engine/physics
struct Collision;   // engine/physics

using FieldValue = std::variant<bool, int, float, double, std::string>;

// Receives the named fields a component exposes to automation (`value NAME.FIELD`).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, FieldValue value) = 0;
};

using TimerId = unsigned long long;

// A behaviour attached to a scene object. The engine calls the hooks below in the order of
// its frame; see Engine.h. Components are created with GameObject::AddComponent only.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Lower values run first, for every hook (the car spawner, the notification line, ...).
    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    virtual void VisitFields(FieldVisitor&) const {}

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle h);
    void StopAllCoroutines();

    // Timers on game time; they keep running while the component is disabled or its object
    // inactive, and end with the component.
    TimerId Invoke(std::function<void()> fn, float delay);
    TimerId InvokeRepeating(std::function<void()> fn, float first, float period);
    void CancelInvoke();
    void CancelInvoke(TimerId id);
    bool IsInvoking() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    unsigned long long seq_ = 0;
    int order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool dead_ = false;  // callbacks done, about to be freed
};

}  // namespace tv
