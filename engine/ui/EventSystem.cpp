/*
 * Turns touches into pointer events for widgets. Process remembers for each finger the handler
 * found when its touch began and sends the later phases there, wherever the finger has moved; it
 * tests for a hit again only at the lift, to decide on a click. The static calls reach the shared
 * state through UiSystem, and without one they find nothing and change nothing.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace tv {

namespace {
// PointerHandler is a separate base from Component, so this casts across the object and gives null
// for components that take no touches.
PointerHandler* AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

// A handler takes events only while it is on an active object and enabled.
PointerHandler* Live(const Ref<Component>& c) {
    return c && c->isActiveAndEnabled() ? AsHandler(c.get()) : nullptr;
}
}  // namespace

Graphic* EventSystem::RaycastIn(const std::vector<PlacedGraphic>& topFirst, Vector2 screen) {
    // The first hit wins, so the list must be sorted top-most first. Activity is checked here
    // because a graphic may have been switched off since the layout.
    for (const PlacedGraphic& p : topFirst)
        if (p.graphic->isActiveAndEnabled() && p.Contains(screen)) return p.graphic;
    return nullptr;
}

Component* EventSystem::HandlerOf(Graphic* g) {
    if (!g) return nullptr;
    // Climbing the parents lets a touch on a button's label reach the button. A disabled handler
    // is passed over and the search goes on above it.
    for (Transform* t = g->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (AsHandler(c.get()) && c->enabled()) return c.get();
    return nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screen) {
    auto* ui = UiSystem::Get();
    if (!ui) return nullptr;
    // Widgets may have come, gone or moved since the last layout.
    ui->Layout();
    return RaycastIn(ui->hitOrder(), screen);
}

Component* EventSystem::HandlerAt(Vector2 screen) { return HandlerOf(Raycast(screen)); }

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    // Any touch-target graphic counts here, even one with no handler.
    if (fingerId < 0) return Raycast(Input::mousePosition()) != nullptr;
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return Raycast(t.position) != nullptr;
    return false;
}

InputField* EventSystem::focused() {
    auto* ui = UiSystem::Get();
    return ui ? ui->events().focused_.get() : nullptr;
}

void EventSystem::Focus(InputField* field, bool endEdit) {
    auto* ui = UiSystem::Get();
    if (!ui) return;
    InputField* before = ui->events().focused_.get();
    if (before == field) return;
    // Changed before EndEdit, so code run from there already sees the new field, and a repeated
    // Focus on it returns early.
    ui->events().focused_ = field;
    if (before && endEdit) before->EndEdit();
    Input::SetTextInput(field != nullptr);
}

void EventSystem::Process(const std::vector<Touch>& touches, const std::vector<PlacedGraphic>& topFirst) {
    for (const Touch& t : touches) {
        PointerEvent ev{t.fingerId, t.position, t.position, t.deltaPosition};
        if (t.phase == TouchPhase::Began) {
            Component* target = HandlerOf(RaycastIn(topFirst, t.position));
            presses_[t.fingerId] = {target, t.position};
            // Touching anything but the field being typed into ends its edit.
            if (focused_ && focused_.get() != target) Focus(nullptr);
            if (auto* h = Live(target)) h->OnPointerDown(ev);
            continue;
        }
        auto it = presses_.find(t.fingerId);
        // A finger whose start was not seen here has no press and is ignored.
        if (it == presses_.end()) continue;
        ev.pressPosition = it->second.pressPosition;
        PointerHandler* h = Live(it->second.handler);
        if (t.phase == TouchPhase::Moved) {
            if (h) h->OnDrag(ev);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied because the erase destroys the entry. The press is dropped even if its
            // handler is no longer live.
            const Ref<Component> handler = it->second.handler;
            presses_.erase(it);
            if (!h) continue;
            // A cancelled touch gets this up event too, but never a click.
            h->OnPointerUp(ev);
            // A click needs the finger to lift over the handler it went down on, and that
            // handler still live after its up event.
            if (t.phase == TouchPhase::Ended && Live(handler) &&
                HandlerOf(RaycastIn(topFirst, t.position)) == handler.get())
                h->OnPointerClick(ev);
        }
    }
}

}  // namespace tv
