#pragma once
#include <functional>
#include <string>

namespace tv {

class GameObject;

// A named factory that builds a fresh object tree under the root it is given: what a scene
// editor would have saved as a template. Instantiate names the root name + "(Clone)".
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace tv
