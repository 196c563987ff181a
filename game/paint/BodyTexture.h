#pragma once
// Shows a car's saved body texture on the body it sits on, when it starts. The car is the body's
// parent when the object is named "Body", else its grandparent; a car made from a template in a
// map carries the template's name followed by "(Clone)", which is not part of the file name.
// A file that cannot be read leaves the body as it was.
#include "engine/core/Component.h"

#include <string>

class BodyTexture : public tv::Component {
public:
    static constexpr int kSize = 1024;

    void Start() override;
    // The name of the car whose file this body shows (empty without one).
    std::string CarName() const;
};
