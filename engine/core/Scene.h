#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class GameObject;

// A loaded scene: a name and its root objects, in order.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int i) const { return roots_[i].get(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every object, parents before children, in child order.
    void ForEach(const std::function<bool(GameObject&)>& fn) const;

private:
    friend class Transform;
    friend class GameObject;
    friend class Engine;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tv
