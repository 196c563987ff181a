#pragma once
// A flat shape in the mini-game's 2D contact world (ContactWorld2D, on an object above this one).
// It follows its object's world position and z rotation at every fixed step; when it begins to
// touch another collider, every component of its object that is a ContactReceiver2D hears of it.
// The shapes only report touches: nothing pushes anything.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class ContactWorld2D;

enum class Shape2D { Box, Circle };

class Collider2D : public tv::Component {
public:
    Shape2D shape = Shape2D::Box;
    tv::Vector2 size{1, 1};  // the box's width and height, or the circle's diameter (x)
    // Contacts need a moving body on at least one side: the falling objects are, the cars and
    // the bottom line are not.
    bool moving = false;

    void OnEnable() override;
    void OnDisable() override;

    // The body of the contact world (a b2Body), or null while the collider is off.
    void* body() const { return body_; }

private:
    friend class ContactWorld2D;
    tv::Ref<ContactWorld2D> world_;
    void* body_ = nullptr;
};

// Implemented by components that react to their object's 2D contacts.
class ContactReceiver2D {
public:
    virtual ~ContactReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};
