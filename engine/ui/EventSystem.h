#pragma once
// Routes touches to widgets: a ray from a screen point finds the top-most active graphic that is a
// touch target (later canvases and later siblings are on top), then the handler at or above it.
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerHandler.h"

#include <map>
#include <vector>

namespace tv {

class Component;
class Graphic;
class InputField;
struct PlacedGraphic;

class EventSystem {
public:
    // The top-most touch-target graphic at the screen point as the widgets stand now, or null.
    static Graphic* Raycast(Vector2 screen);
    // The component a touch at the point goes to: the nearest enabled PointerHandler on the
    // raycast's object or above it, or null.
    static Component* HandlerAt(Vector2 screen);
    // Whether the finger's touch is over a widget; -1 asks about the mouse pointer.
    static bool IsPointerOverGameObject(int fingerId = -1);
    // The input field being typed into, or null. Focusing another (or none) ends the edit of the
    // first, with its end-edit handlers unless `endEdit` is false (a field going away).
    static InputField* focused();
    static void Focus(InputField* field, bool endEdit = true);

    // Gives the frame's touches to widgets, with `topFirst` the touch targets of the layout.
    void Process(const std::vector<Touch>& touches, const std::vector<PlacedGraphic>& topFirst);

private:
    static Graphic* RaycastIn(const std::vector<PlacedGraphic>& topFirst, Vector2 screen);
    static Component* HandlerOf(Graphic* g);
    struct Press {
        Ref<Component> handler;
        Vector2 pressPosition;
    };
    std::map<int, Press> presses_;
    Ref<InputField> focused_;
};

}  // namespace tv
