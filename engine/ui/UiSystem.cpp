/*
 * Turns the registered canvases into one ordered list of placed graphics, and that list into
 * screen-space quads. Layout rebuilds drawOrder_, behindWorld_ and hitOrder_ together, and Draw
 * works from whatever the last Layout left, so a Layout has to come first. BeginFrame lays out and
 * passes the touches on with the hit list. Animate lays out again, then fills the frame's draw
 * list in two parts, split at behindWorld_.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

#include <algorithm>

namespace tv {

namespace {
// The screen box around a widget's corners.
UiRect ScreenBox(const RectTransform& rt) {
    const auto c = rt.screenCorners();
    // Starts from a real corner, not from zero, so that the origin is not drawn into the box.
    UiRect box{c[0], c[0]};
    for (auto p : c) box.min = glm::min(box.min, p), box.max = glm::max(box.max, p);
    return box;
}

// Lays out `g` and its active descendants in `parent` (mapped to the screen by `toScreen`),
// collecting enabled graphics parents-first, in child order, with the clip of the masks above
// them. An object without a RectTransform passes its parent's rect on.
void LayoutTree(GameObject& g, const UiRect& parent, const UiMatrix& toScreen, PlacedGraphic clip,
                std::vector<PlacedGraphic>& out) {
    // Returning here skips the whole subtree, so nothing below an inactive object is laid out or
    // can be touched.
    if (!g.activeInHierarchy()) return;
    UiRect rect = parent;
    UiMatrix m = toScreen;
    if (auto* rt = g.GetComponent<RectTransform>()) {
        rt->Layout(parent, toScreen);
        rect = rt->rect();
        m = rt->toScreen();
        for (auto* gr : g.GetComponents<Graphic>())
            if (gr->enabled()) out.push_back({gr, rt, clip.clip, clip.clipped});
        // The object's own graphics are already collected above, so a mask clips its descendants
        // but not graphics beside it on the same object. `clip` is a by-value copy, so siblings of
        // this object keep the outer clip.
        if (auto* mask = g.GetComponent<RectMask2D>(); mask && mask->enabled()) {
            const UiRect box = ScreenBox(*rt);
            clip.clip = clip.clipped
                            ? UiRect{glm::max(clip.clip.min, box.min), glm::min(clip.clip.max, box.max)}
                            : box;
            // For example, masks spanning x 0 to 10 and 20 to 30 intersect to min 20, max 10;
            // raising max to 20 gives width 0. A negative size must not come out, as Draw marks
            // unclipped quads with one.
            clip.clip.max = glm::max(clip.clip.max, clip.clip.min);  // disjoint masks leave nothing
            clip.clipped = true;
        }
    }
    Transform* t = g.transform();
    for (int i = 0; i < t->childCount(); ++i) LayoutTree(*t->GetChild(i)->gameObject(), rect, m, clip, out);
}

// A canvas below another is reached by the walk from its outer canvas; taking it as a root too
// would place its graphics twice.
bool IsNested(const Canvas& c) {
    for (const Transform* t = c.transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}
}  // namespace

UiSystem* UiSystem::Get() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* sys = engine->GetSystem<UiSystem>()) return sys;
    // Touches are read at the start of the frame: the input system must come first.
    InputSystem::Get();
    return engine->AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::Add(Canvas& c) {
    // A canvas listed twice would be laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

// The list holds plain pointers and does not own the canvases, so one has to be removed before it
// is destroyed.
void UiSystem::Remove(Canvas& c) { std::erase(canvases_, &c); }

void UiSystem::Layout() {
    drawOrder_.clear();
    hitOrder_.clear();
    std::vector<Canvas*> roots;
    for (auto* c : canvases_)
        if (c->isActiveAndEnabled() && !IsNested(*c)) roots.push_back(c);
    // Stable: canvases of equal sort order draw in the order they were made.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Canvases behind the world come first whatever their sort order: one behind with order 5
        // precedes one in front with order 0.
        return a->behindWorld != b->behindWorld ? a->behindWorld : a->sortOrder < b->sortOrder;
    });
    const float s = Canvas::scaleFactor();
    // glm takes columns; this is a plain scale about the origin. With s = 2, the canvas point (10,
    // 5) lands on pixel (20, 10).
    const UiMatrix toScreen(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
    behindWorld_ = 0;
    for (auto* c : roots) {
        GameObject& root = *c->gameObject();
        if (auto* rt = root.GetComponent<RectTransform>()) rt->Stretch();
        LayoutTree(root, Canvas::rect(), toScreen, {}, drawOrder_);
        // The sort put these canvases first, so the size after the last of them is the length of
        // the whole behind-the-world prefix.
        if (c->behindWorld) behindWorld_ = drawOrder_.size();
    }
    // What is drawn last lies on top, so walking the draw order backwards gives touches the
    // top-most graphic first.
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it)
        if (it->graphic->raycastTarget) hitOrder_.push_back(*it);
}

void UiSystem::Draw(std::vector<UiQuad>& out) { Draw(0, drawOrder_.size(), out); }

void UiSystem::Draw(size_t from, size_t to, std::vector<UiQuad>& out) {
    const float ppu = Canvas::scaleFactor();
    for (size_t i = from; i < to; ++i) {
        const PlacedGraphic& placed = drawOrder_[i];
        Graphic* g = placed.graphic;
        RectTransform* rt = placed.rect;
        const Vector4 clip =
            placed.clipped ? Vector4{placed.clip.min, placed.clip.size()} : Vector4{0, 0, -1, -1};
        scratch_.clear();
        g->Populate(scratch_, rt->rect(), ppu);
        if (scratch_.empty()) continue;
        const UiMatrix& m = rt->toScreen();
        const auto emit = [&](Vector2 offset, const Color* tint) {
            // Each quad is copied, so scratch_ stays in widget space for the next shadow and for
            // the graphic itself.
            for (UiQuad q : scratch_) {
                // The offset is added before the matrix, so a shadow's distance scales with its
                // widget: at scale 2, an offset of 3 moves it 6 pixels.
                for (auto& p : q.corners) p = Apply(m, p + offset);
                // The alphas multiply, so a shadow fades with its graphic: tint alpha 0.5 on a
                // quad of alpha 0.5 gives 0.25.
                if (tint) q.color = {tint->r, tint->g, tint->b, tint->a * q.color.a};
                q.clip = clip;
                out.push_back(q);
            }
        };
        // A shadow is the same quads again, offset and in its colour, underneath.
        for (const Shadow* sh : g->gameObject()->GetComponents<Shadow>())
            if (sh->enabled()) emit(sh->effectDistance, &sh->effectColor);
        emit({0, 0}, nullptr);
    }
}

void UiSystem::BeginFrame() {
    if (Input::touchCount() == 0) return;
    // Touches are matched against the layout as it is now, not the one the last Animate left.
    Layout();
    events_.Process(Input::touches(), hitOrder_);
}

void UiSystem::Animate(float) {
    Layout();
    UiDrawList& list = UiDrawList::Frame();
    frame_.clear();
    Draw(0, behindWorld_, frame_);
    for (const auto& q : frame_) list.AddBehind(q);
    frame_.clear();
    Draw(behindWorld_, drawOrder_.size(), frame_);
    for (const auto& q : frame_) list.Add(q);
}

}  // namespace tv
