/*
 * Builds the meshes and picks the textures for a figure's bare body parts and for what it can
 * wear, out of stretched spheres, boxes, cylinders and tubes placed in rest-pose metres. Bare
 * parts and real garments both go through Item, which lets a shape function fill a fresh draft,
 * finishes the draft into a mesh and gets the texture from TextureOf; empty choices skip that and
 * carry no texture. Garment shapes add a looseness or thickness to skin dimensions, so the two
 * sets of numbers must be changed together. The only state kept here between calls is TextureOf's
 * table of weak references.
 */
#include "content/prefabs/figure/FigureItems.h"

#include "content/prefabs/figure/FigureMeshDraft.h"
#include "content/prefabs/figure/FigureSkeleton.h"
#include "content/prefabs/figure/FigureTextures.h"
#include "engine/render/MeshBuilders.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tv {
namespace {

using B = HumanBone;
using Draft = FigureMeshDraft;

// Where the head's main shapes sit in the rest pose (a face about 12 cm from the neck axis).
constexpr Vector3 kHeadCentre{0, 1.69f, 0.01f};
// Half-sizes of the head ellipsoid, so the scalp tops out at 1.69 + 0.12 = 1.81. Hair, hats and
// face covers derive from these values, but eyes, lenses, brims and the nose sit at literal
// positions and have to be moved by hand if the head changes.
constexpr Vector3 kHeadRadii{0.1f, 0.12f, 0.11f};
constexpr Vector3 kJawCentre{0, 1.625f, 0.03f};
// The jaw reaches forward to z = 0.03 + 0.085 = 0.115, while the head ellipsoid at the same height
// (1.625) reaches only about 0.102. Anything covering the lower face therefore has to wrap both
// shapes.
constexpr Vector3 kJawRadii{0.085f, 0.06f, 0.085f};
// Arm tubes and palms hang straight down at this distance from the body's axis, while the shoulder
// balls and fingers take their place from the skeleton. The value has to agree with the skeleton's
// arm, or sleeves and shoulders drift apart.
constexpr float kArmX = 0.19f;
// Tube end bulge for the waist and hips, which would otherwise hang between the legs.
constexpr float kFlatEnd = 0.2f;

constexpr Color kSkin{0.87f, 0.68f, 0.55f, 1};
// Serves as the accent of looks that need no second colour of their own, and as the painted colour
// of the eyes, the mask's eye holes and a hat band.
constexpr Color kDark{0.12f, 0.09f, 0.08f, 1};

// Scale is applied first, then rotation, then translation, so `size` is measured along the part's
// own axes even when the part is tilted.
Matrix4 At(const Vector3& centre, const Vector3& size, const Vector3& euler = {0, 0, 0}) {
    return TRS(centre, Euler(euler), size);
}
Vector3 Rest(B bone) { return FigureRestPosition(bone); }
// Unit shapes for At to stretch, with different meanings of size: a Ball has radius 1, so its size
// is half its extent; a Block has edge 1, so its size is the full extent; a Disc takes radii in x
// and z and its full height in y. Swapping one shape for another without adjusting the size
// doubles or halves the part.
std::shared_ptr<Mesh> Ball(const Color& c = Color::White()) { return MeshBuilders::Sphere(1, 6, 12, c); }
std::shared_ptr<Mesh> Block(const Color& c = Color::White()) { return MeshBuilders::Box({1, 1, 1}, c); }
std::shared_ptr<Mesh> Disc(const Color& c = Color::White()) { return MeshBuilders::Cylinder(1, 1, 14, c); }

// Arm and leg girths in the rest pose at a height, so sleeves and trouser legs end snugly.
float ArmRadius(float y) { return 0.033f + (y - 0.91f) / 0.53f * 0.017f; }
// Two straight lines that meet at 0.056 where y = 0.49, widening to 0.08 at y = 0.97 and narrowing
// to 0.036 at y = 0.07, which are the sideways radii of the bare leg tubes. Nothing is clamped: a
// trouser end at 0.06 simply extrapolates to about 0.0355, and one at 0.46 gives about 0.0546.
float LegRadius(float y) {
    return y >= 0.49f ? 0.056f + (y - 0.49f) / 0.48f * 0.024f : 0.036f + (y - 0.07f) / 0.42f * 0.02f;
}

// Thumb, index and middle finger on their own bones; ring and little finger ride on the
// middle finger's bones behind it. Each joint of a finger is a small block on its bone (a few
// vertices: hands are small on screen and there are many figures).
void Fingers(Draft& d, float s, float extra) {
    // `offset` shifts the whole chain without changing its bones, which is how one set of bones
    // carries several fingers. `r` is half the thickness at the first joint.
    auto finger = [&](std::array<B, 3> bones, const Vector3& offset, float tip, float r) {
        for (size_t k = 0; k < bones.size(); ++k) {
            const B bone = Side(bones[k], s);
            const Vector3 from = Rest(bone) + offset;
            // A joint normally ends where the next bone starts. The last one has no next bone, so
            // `tip` gives its length, straight down as the hand hangs in the rest pose.
            const Vector3 to =
                k + 1 < bones.size() ? Rest(Side(bones[k + 1], s)) + offset : from + Vector3{0, -tip, 0};
            // Each joint is 8% of `r` thinner than the one before: with r = 0.009 and no extra,
            // the widths are 0.018, 0.0166 and 0.0151. `extra` counts per side, so a glove's 0.004
            // adds 0.008 to the width. The block is also lengthened by 0.3 w, so neighbours
            // overlap and no gap opens when the finger bends.
            const float w = 2 * (r * (1.f - 0.08f * static_cast<float>(k)) + extra);
            d.Add(Block(), At((from + to) * 0.5f, {w, glm::distance(from, to) + w * 0.3f, w}), bone);
        }
    };
    const std::array thumb{B::LeftThumbProximal, B::LeftThumbIntermediate, B::LeftThumbDistal};
    const std::array index{B::LeftIndexProximal, B::LeftIndexIntermediate, B::LeftIndexDistal};
    const std::array middle{B::LeftMiddleProximal, B::LeftMiddleIntermediate, B::LeftMiddleDistal};
    finger(thumb, {0, 0, 0}, 0.022f, 0.0105f);
    finger(index, {0, 0, 0}, 0.02f, 0.009f);
    finger(middle, {0, 0, 0}, 0.022f, 0.009f);
    // Ring and little finger: moved back along z, raised a little and given shorter tips, so the
    // fingertips step upward. They have no motion of their own and curl exactly as the middle
    // finger does.
    finger(middle, {0, 0.004f, -0.018f}, 0.016f, 0.0085f);
    finger(middle, {0, 0.014f, -0.034f}, 0.004f, 0.0075f);
}

// Here `extra` is added to the full size, not to each side as in Fingers. That is why Glove passes
// 0.008 to this and 0.004 to Fingers: both come out 4 mm off the skin on every side.
void Palm(Draft& d, float s, float extra) {
    d.Add(Block(), At({s * kArmX, 0.85f, 0.008f}, {0.03f + extra, 0.095f + extra, 0.082f + extra}),
          Side(B::LeftHand, s));
}

// The torso from the waist to the neck, `loose` wider than the skin, with shoulders and sleeves
// down to `sleeveEnd` (the bare torso is the same shape with no sleeves).
void Torso(Draft& d, float loose, std::optional<float> sleeveEnd) {
    const float l = loose;
    // The lower tube runs up to 1.22 and the upper one starts at 1.18, so 4 cm of overlap hides
    // the seam while the spine bends. A looser garment also hangs lower, by `l`.
    d.Tube({0, 0.9f - l, 0}, {0, 1.22f, 0}, {0.16f + l, 0.1f + l}, {0.15f + l, 0.1f + l},
           {B::Hips, B::Spine, B::Chest}, Color::White(), kFlatEnd);
    d.Tube({0, 1.18f, 0}, {0, 1.47f + l * 0.5f, 0}, {0.155f + l, 0.1f + l}, {0.16f + l, 0.094f + l},
           {B::Chest, B::UpperChest});
    d.BothSides([&](Draft& d, float s) {
        // Bridges the chest to the arm at shoulder height. It is built for the bare torso too,
        // since it comes before the sleeve test.
        d.Tube({s * 0.05f, 1.445f, 0}, {s * 0.16f, 1.435f, 0}, {0.055f + l, 0.055f + l},
               {0.055f + l, 0.055f + l}, {B::UpperChest});
        // Leaves only this side's lambda; the torso and shoulders already in the draft stay.
        if (!sleeveEnd) return;
        const B upper = Side(B::LeftUpperArm, s);
        d.Add(Ball(), At(Rest(upper) + Vector3{0, 0.005f, 0}, Vector3{0.052f + l}), upper);
        // The end radius follows the bare arm at the sleeve's height, so any length fits: for
        // sleeveEnd = 1.26 and l = 0.012, ArmRadius gives about 0.0442 and the cuff 0.0562. The
        // bone chain runs down to the hand because the same code makes sleeves that stop at 1.26
        // and ones that reach 0.93.
        d.Tube({s * kArmX, 1.45f, 0}, {s * kArmX, *sleeveEnd, 0}, {0.05f + l, 0.052f + l},
               {ArmRadius(*sleeveEnd) + l, ArmRadius(*sleeveEnd) + l},
               {upper, Side(B::LeftLowerArm, s), Side(B::LeftHand, s)});
    });
}

// Starts at 1.44, below the torso's top edge of at least 1.47, so the join stays covered. Listing
// both the upper chest and the neck lets the collar follow either one.
void Collar(Draft& d, float loose) {
    d.Tube({0, 1.44f, 0}, {0, 1.53f, -0.008f}, {0.064f + loose, 0.062f + loose},
           {0.058f + loose, 0.056f + loose}, {B::UpperChest, B::Neck});
}

// Hips and both legs down to `bottom`, `loose` wider than the skin; a belt when asked.
void Legwear(Draft& d, float loose, float bottom, bool belt) {
    const float l = loose;
    // Covers 0.84 to 1.02, which is 2 cm beyond the bare hips (0.86 to 1.0) at both ends, so no
    // skin shows at the edges even with a small `loose`.
    d.Tube({0, 0.84f, 0}, {0, 1.02f, 0}, {0.15f + l, 0.1f + l}, {0.14f + l, 0.095f + l}, {B::Hips},
           Color::White(), kFlatEnd);
    // The belt has to be slightly wider than the hip tube, hence the extra 0.003; at equal radii
    // the two surfaces would flicker through each other. Its brown is carried by the mesh, because
    // an item has only one texture.
    if (belt)
        d.Tube({0, 0.99f, 0}, {0, 1.03f, 0}, {0.143f + l + 0.003f, 0.096f + l + 0.003f},
               {0.141f + l + 0.003f, 0.095f + l + 0.003f}, {B::Hips}, {0.3f, 0.2f, 0.15f, 1}, kFlatEnd);
    d.BothSides([&](Draft& d, float s) {
        const B upper = Side(B::LeftUpperLeg, s);
        // Starts 2 cm above the hip joint, inside the hip tube, and drops at a constant x. The
        // front-to-back radius at the bottom gets 2 mm more because the bare shin is that much
        // deeper than it is wide.
        d.Tube(Rest(upper) + Vector3{0, 0.02f, 0}, {Rest(upper).x, bottom, 0}, {0.075f + l, 0.08f + l},
               {LegRadius(bottom) + l, LegRadius(bottom) + l + 0.002f},
               {upper, Side(B::LeftLowerLeg, s), Side(B::LeftFoot, s)});
    });
}

// A shoe round the foot: heel part on the foot bone, toe cap on the toes, a sole of `soleColor`,
// and a shaft up the shin to `shaftTop` for boots.
void Shoe(Draft& d, const Color& soleColor, float shaftTop, float pointed) {
    d.BothSides([&](Draft& d, float s) {
        const B foot = Side(B::LeftFoot, s), toes = Side(B::LeftToes, s);
        const float x = Rest(foot).x;
        d.Add(Block(), At({x, 0.045f, 0.015f}, {0.094f, 0.075f, 0.175f}), foot);
        // Half of `pointed` moves the centre and the whole of it lengthens the block, so the back
        // edge stays at z = 0.10 and only the tip moves: 0.20 for a round shoe, 0.22 for pointed =
        // 0.02. The heel block ends at 0.1025 and so still overlaps it.
        d.Add(Block(),
              At({x, 0.035f, 0.15f + pointed * 0.5f}, {0.092f - pointed * 0.2f, 0.058f, 0.1f + pointed}),
              toes);
        // Uses the same trick as the toe cap: the back stays at z = -0.0825 while the front grows
        // with `pointed`. The whole sole rides on the foot bone, so it does not bend with the
        // toes.
        d.Add(Block(soleColor), At({x, 0.008f, 0.06f + pointed * 0.5f}, {0.098f, 0.016f, 0.285f + pointed}),
              foot);
        // Zero means a low shoe. Otherwise the shaft stands 14 to 16 mm off the bare shin at its
        // top and spans the ankle, which is why both shin and foot bones are listed.
        if (shaftTop > 0)
            d.Tube({x, shaftTop, 0}, {x, 0.05f, 0},
                   {LegRadius(shaftTop) + 0.014f, LegRadius(shaftTop) + 0.016f}, {0.052f, 0.054f},
                   {Side(B::LeftLowerLeg, s), foot});
    });
}

// The cuff runs from 0.95 down to 0.88 across the wrist. It starts above the end of the longest
// sleeve (0.93), so the two overlap and leave no ring of skin. Without `fingers` only palm and
// cuff are made, for fingerless gloves.
void Glove(Draft& d, bool fingers) {
    d.BothSides([&](Draft& d, float s) {
        Palm(d, s, 0.008f);
        d.Tube({s * kArmX, 0.95f, 0}, {s * kArmX, 0.88f, 0}, {0.04f, 0.038f}, {0.037f, 0.045f},
               {Side(B::LeftLowerArm, s), Side(B::LeftHand, s)});
        if (fingers) Fingers(d, s, 0.004f);
    });
}

// A cap of hair over the head above the hairline (from `front` at the forehead to `back` at
// the nape), `thickness` off the scalp.
void Hair(Draft& d, float front, float back, float thickness) {
    const Vector3 f{0, front, 0.115f}, b{0, back, -0.115f};
    const Vector3 along = b - f;
    // The cutting plane passes through both hairline points, and its normal is the line between
    // them turned a quarter in the y-z plane, facing up. With front 1.752 and back 1.615, `along`
    // is (0, -0.137, -0.23) and the normal (0, 0.23, -0.137) before normalizing: up and backward.
    // `front` and `back` can thus be set freely, and the cut tilts to match.
    const KeepSide above{Normalized({0, -along.z, along.y}), f};
    d.Add(Ball(), At(kHeadCentre + Vector3{0, 0.006f, -0.004f}, kHeadRadii + Vector3{thickness}), B::Head,
          {above});
}

// The jaw and the lower face under the nose, `thickness` off the skin.
void LowerFace(Draft& d, float thickness, float top, const Color& c = Color::White()) {
    // Both cuts apply together: what remains lies under `top` and ahead of z = -0.01, so the cover
    // stops around the ears and leaves the nape free. The same pair trims jaw and head, which
    // keeps their edges in line.
    const KeepSide below{{0, -1, 0}, {0, top, 0}}, front{{0, 0, 1}, {0, 0, -0.01f}};
    d.Add(Ball(c), At(kJawCentre, kJawRadii + Vector3{thickness}), B::Head, {below, front});
    d.Add(Ball(c), At(kHeadCentre, kHeadRadii + Vector3{thickness}), B::Head, {below, front});
}

void Moustache(Draft& d, float width, float height, bool handlebar) {
    d.Add(Block(), At({0, 1.648f, 0.116f}, {width, height, 0.014f}), B::Head);
    if (handlebar)
        d.BothSides([&](Draft& d, float s) {
            // The drooping ends sit at half the bar's width, so they follow `width`. The tilt is
            // multiplied by `s` to mirror it along with the position.
            d.Add(Block(),
                  At({s * width * 0.5f, 1.634f, 0.112f}, {0.012f, 0.026f, 0.012f}, {0, 0, s * -12.f}),
                  B::Head);
        });
}

void Eyewear(Draft& d, const Color& lens, const Vector2& lensSize) {
    d.BothSides([&](Draft& d, float s) {
        // The lens is centred at z = 0.127 and 6 mm thick, so its back is at 0.124, clear of the
        // eyes, whose front is at 0.118. `lens` colours the mesh itself, while the frame keeps the
        // item's texture alone.
        d.Add(Block(lens), At({s * 0.04f, 1.703f, 0.127f}, {lensSize.x, lensSize.y, 0.006f}), B::Head);
        d.Add(Block(), At({s * 0.104f, 1.706f, 0.065f}, {0.005f, 0.008f, 0.12f}), B::Head);
    });
    d.Add(Block(), At({0, 1.708f, 0.127f}, {0.026f, 0.005f, 0.006f}), B::Head);
}

// The whole head wrapped `thickness` off the skin except for a band across the eyes.
void Balaclava(Draft& d, float thickness) {
    const Vector3 radii = kHeadRadii + Vector3{thickness};
    const float slitLow = 1.688f, slitHigh = 1.722f, faceZ = 0.05f;
    // Three pieces of one ellipsoid: all above the slit, all below it, and between the two heights
    // only what lies behind z = 0.05. The opening is therefore 3.4 cm high, centred on the eyes at
    // 1.705. Changing one slit height has to reach each piece that uses it, hence the shared
    // constants.
    d.Add(Ball(), At(kHeadCentre, radii), B::Head, {{{0, 1, 0}, {0, slitHigh, 0}}});
    d.Add(Ball(), At(kHeadCentre, radii), B::Head, {{{0, -1, 0}, {0, slitLow, 0}}});
    d.Add(Ball(), At(kHeadCentre, radii), B::Head,
          {{{0, 1, 0}, {0, slitLow, 0}}, {{0, -1, 0}, {0, slitHigh, 0}}, {{0, 0, -1}, {0, 0, faceZ}}});
    // Needed for the jaw, which sticks out in front of the head ellipsoid and would otherwise show
    // through the wool.
    LowerFace(d, thickness, slitLow);
    d.Tube({0, 1.45f, 0}, {0, 1.62f, -0.005f}, {0.058f, 0.058f}, {0.056f, 0.058f}, {B::Neck, B::Head});
}

// The key for sharing textures. Equality is exact on the pattern and on both colours, so two items
// share only if their numbers match to the last digit.
struct Look {
    ClothPattern pattern;
    Color base, accent;
    bool operator==(const Look&) const = default;
};

// Items of one look (every bare body part, a hair colour of two styles) share one texture while
// any of them is alive.
std::shared_ptr<Texture> TextureOf(const Look& look) {
    // Weak references let a texture die with its last item; a strong one here would keep each
    // texture until the program ends. An expired entry stays in the table and is refilled below,
    // so there is at most one entry per look. Sharing crosses categories: the first beard and the
    // first moustache have the same look. The table has no lock, so callers must not run this
    // concurrently.
    static std::vector<std::pair<Look, std::weak_ptr<Texture>>> made;
    auto it = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == look; });
    if (it != made.end())
        if (auto shared = it->second.lock()) return shared;
    auto texture = MakeClothTexture(look.pattern, look.base, look.accent);
    if (it != made.end())
        it->second = texture;
    else
        made.emplace_back(look, texture);
    return texture;
}

// `name` is copied, not moved, into the result because Finish still needs it: the braces evaluate
// left to right, and a moved-from string would leave the mesh unnamed.
FigureItem Item(std::string name, const Look& look, const std::function<void(Draft&)>& build) {
    Draft d;
    build(d);
    return {name, d.Finish(name), TextureOf(look)};
}

// Nothing worn: an empty mesh on the same skeleton, so the slot behaves like every other item.
FigureItem Nothing(const std::string& name) { return {name, Draft{}.Finish(name), nullptr}; }

// An item's number is its place in the list, so the first maker under "Hats" yields "Hats_1".
// Inserting or reordering makers renames those after them. The makers are plain function pointers,
// so the lambdas passed in cannot capture anything.
FigureCategory Category(std::string name, std::vector<FigureItem (*)(const std::string&)> makers) {
    FigureCategory c{name, {}};
    for (size_t i = 0; i < makers.size(); ++i)
        c.items.push_back(makers[i](name + "_" + std::to_string(i + 1)));
    return c;
}

}  // namespace

// Every call builds all the meshes anew; only textures can be reused, while earlier items still
// hold them. Keep four makers per category and the empty choice last where there is one, as the
// header promises.
std::vector<FigureCategory> MakeFigureClothes() {
    using N = const std::string&;
    return {
        Category(
            "Beards",
            {[](N n) {
                 return Item(n, {ClothPattern::Hair, {0.2f, 0.14f, 0.1f, 1}, kDark},
                             [](Draft& d) { LowerFace(d, 0.005f, 1.66f); });
             },
             [](N n) {
                 return Item(n, {ClothPattern::Hair, {0.24f, 0.16f, 0.1f, 1}, kDark}, [](Draft& d) {
                     LowerFace(d, 0.016f, 1.662f);
                     d.Add(Ball(), At({0, 1.585f, 0.07f}, {0.05f, 0.035f, 0.045f}), B::Head);
                 });
             },
             [](N n) {
                 return Item(n, {ClothPattern::Hair, {0.18f, 0.12f, 0.08f, 1}, kDark}, [](Draft& d) {
                     d.Add(Block(), At({0, 1.592f, 0.098f}, {0.04f, 0.05f, 0.03f}, {-20, 0, 0}), B::Head);
                 });
             },
             Nothing}),
        Category("Bottoms",
                 {[](N n) {
                      // Shorts: the legs stop at 0.46, just under the point where the leg's taper
                      // changes, with a hem radius of about 0.0546 + 0.016 = 0.071.
                      return Item(n, {ClothPattern::Plain, {0.42f, 0.43f, 0.28f, 1}, kDark},
                                  [](Draft& d) { Legwear(d, 0.016f, 0.46f, false); });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Plain, {0.7f, 0.61f, 0.44f, 1}, kDark},
                                  [](Draft& d) { Legwear(d, 0.012f, 0.06f, true); });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Denim, {0.17f, 0.27f, 0.48f, 1}, {0.55f, 0.65f, 0.8f, 1}},
                                  [](Draft& d) { Legwear(d, 0.012f, 0.06f, true); });
                  },
                  [](N n) {
                      return Item(n,
                                  {ClothPattern::Stripes, {0.95f, 0.5f, 0.12f, 1}, {0.95f, 0.92f, 0.85f, 1}},
                                  // Track trousers: full length, since putting them on shows no leg.
                                  [](Draft& d) { Legwear(d, 0.02f, 0.06f, false); });
                  }}),
        Category("Eyewears",
                 {[](N n) {
                      return Item(n, {ClothPattern::Plain, {0.25f, 0.22f, 0.2f, 1}, kDark}, [](Draft& d) {
                          Eyewear(d, {0.9f, 0.95f, 1.f, 1}, {0.03f, 0.022f});
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Plain, {0.1f, 0.1f, 0.1f, 1}, kDark}, [](Draft& d) {
                          Eyewear(d, {0.6f, 0.6f, 0.7f, 1}, {0.036f, 0.026f});
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Knit, {0.2f, 0.45f, 0.3f, 1}, kDark}, [](Draft& d) {
                          d.Add(Disc(), At({0, 1.705f, 0}, {0.107f, 0.03f, 0.118f}), B::Head);
                          Eyewear(d, {1.f, 0.75f, 0.3f, 1}, {0.042f, 0.032f});
                      });
                  },
                  Nothing}),
        Category("Gloves", {[](N n) {
                                return Item(n, {ClothPattern::Leather, {0.12f, 0.11f, 0.1f, 1}, kDark},
                                            [](Draft& d) { Glove(d, true); });
                            },
                            [](N n) {
                                return Item(n, {ClothPattern::Leather, {0.36f, 0.22f, 0.12f, 1}, kDark},
                                            [](Draft& d) { Glove(d, false); });
                            },
                            [](N n) {
                                return Item(n, {ClothPattern::Knit, {0.75f, 0.6f, 0.3f, 1}, kDark},
                                            [](Draft& d) { Glove(d, true); });
                            },
                            Nothing}),
        Category(
            "Hairs",
            {[](N n) {
                 return Item(n, {ClothPattern::Hair, {0.2f, 0.13f, 0.08f, 1}, kDark},
                             [](Draft& d) { Hair(d, 1.752f, 1.615f, 0.012f); });
             },
             [](N n) {
                 return Item(n, {ClothPattern::Hair, {0.75f, 0.6f, 0.32f, 1}, {0.5f, 0.38f, 0.2f, 1}},
                             [](Draft& d) { Hair(d, 1.735f, 1.575f, 0.022f); });
             },
             [](N n) {
                 return Item(
                     n, {ClothPattern::Hair, {0.08f, 0.07f, 0.07f, 1}, {0.2f, 0.18f, 0.17f, 1}},
                     [](Draft& d) {
                         Hair(d, 1.745f, 1.6f, 0.016f);
                         // The long hair at the back, hung below the trimmed cap. It is rigid on
                         // the head bone, so it swings with the head and does not follow the
                         // shoulders.
                         d.Add(Block(), At({0, 1.56f, -0.088f}, {0.19f, 0.2f, 0.05f}, {12, 0, 0}), B::Head);
                     });
             },
             Nothing}),
        Category("Masks",
                 {[](N n) {
                      // A face plate: the part of the ellipsoid ahead of z = 0.04. It is pushed
                      // forward and enlarged to reach z = 0.136, enough to clear the nose. At the
                      // eye positions its surface lies at about z = 0.124, which is where the dark
                      // eye blocks are centred so that they stand out from it.
                      return Item(n, {ClothPattern::Plain, {0.92f, 0.92f, 0.9f, 1}, kDark}, [](Draft& d) {
                          d.Add(Ball(),
                                At(kHeadCentre + Vector3{0, -0.02f, 0.014f}, {0.104f, 0.132f, 0.112f}),
                                B::Head, {{{0, 0, 1}, {0, 0, 0.04f}}});
                          d.BothSides([](Draft& d, float s) {
                              d.Add(Block(kDark), At({s * 0.038f, 1.705f, 0.124f}, {0.026f, 0.014f, 0.01f}),
                                    B::Head);
                          });
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Knit, {0.1f, 0.1f, 0.11f, 1}, kDark},
                                  [](Draft& d) { Balaclava(d, 0.012f); });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Check, {0.7f, 0.1f, 0.1f, 1}, {0.95f, 0.9f, 0.85f, 1}},
                                  [](Draft& d) { LowerFace(d, 0.016f, 1.668f); });
                  },
                  Nothing}),
        Category("Moustaches", {[](N n) {
                                    return Item(n, {ClothPattern::Hair, {0.2f, 0.14f, 0.1f, 1}, kDark},
                                                [](Draft& d) { Moustache(d, 0.05f, 0.012f, false); });
                                },
                                [](N n) {
                                    return Item(n, {ClothPattern::Hair, {0.24f, 0.16f, 0.1f, 1}, kDark},
                                                [](Draft& d) { Moustache(d, 0.066f, 0.014f, true); });
                                },
                                [](N n) {
                                    return Item(n, {ClothPattern::Hair, {0.1f, 0.08f, 0.07f, 1}, kDark},
                                                [](Draft& d) { Moustache(d, 0.042f, 0.007f, false); });
                                },
                                Nothing}),
        Category("Shoes",
                 {[](N n) {
                      return Item(n, {ClothPattern::Plain, {0.93f, 0.93f, 0.9f, 1}, kDark}, [](Draft& d) {
                          Shoe(d, {0.55f, 0.55f, 0.55f, 1}, 0, 0);
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Leather, {0.38f, 0.24f, 0.13f, 1}, kDark}, [](Draft& d) {
                          Shoe(d, {0.4f, 0.4f, 0.4f, 1}, 0.2f, 0);
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Leather, {0.08f, 0.07f, 0.07f, 1}, kDark}, [](Draft& d) {
                          Shoe(d, {0.6f, 0.6f, 0.6f, 1}, 0, 0.02f);
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Leather, {0.45f, 0.3f, 0.18f, 1}, kDark}, [](Draft& d) {
                          // Sandals are built directly instead of with Shoe, since the foot has to
                          // stay visible. The straps are wider than the bare foot parts and
                          // straddle their top faces (0.042 at the toes, 0.0725 at the instep), so
                          // they show above the skin. The front one is on the toe bone and bends
                          // with the toes.
                          d.BothSides([](Draft& d, float s) {
                              const B foot = Side(B::LeftFoot, s), toes = Side(B::LeftToes, s);
                              const float x = Rest(foot).x;
                              d.Add(Block(), At({x, 0.004f, 0.055f}, {0.094f, 0.014f, 0.27f}), foot);
                              d.Add(Block(), At({x, 0.045f, 0.125f}, {0.088f, 0.014f, 0.02f}), toes);
                              d.Add(Block(), At({x, 0.07f, -0.02f}, {0.086f, 0.014f, 0.02f}), foot);
                          });
                      });
                  }}),
        Category("Tops",
                 {[](N n) {
                      return Item(n, {ClothPattern::Plain, {0.75f, 0.14f, 0.14f, 1}, kDark},
                                  [](Draft& d) { Torso(d, 0.012f, 1.26f); });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Leather, {0.36f, 0.24f, 0.15f, 1}, kDark}, [](Draft& d) {
                          Torso(d, 0.022f, 0.93f);
                          Collar(d, 0.022f);
                          // The zip, a thin tube sunk into the jacket's front. At the waist the
                          // jacket reaches z = 0.1 + 0.022 = 0.122 and the tube 0.117 + 0.006 =
                          // 0.123, so about a millimetre shows. It lists all the torso bones so
                          // that it bends along with the cloth; a change to the jacket's looseness
                          // needs new z values here.
                          d.Tube({0, 0.88f, 0.117f}, {0, 1.44f, 0.112f}, {0.006f, 0.006f}, {0.006f, 0.006f},
                                 {B::Hips, B::Spine, B::Chest, B::UpperChest}, {0.5f, 0.5f, 0.5f, 1});
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Knit, {0.12f, 0.16f, 0.35f, 1}, {0.9f, 0.9f, 0.88f, 1}},
                                  [](Draft& d) {
                                      Torso(d, 0.014f, 1.27f);
                                      Collar(d, 0.012f);
                                  });
                  },
                  Nothing}),
        Category("Hats",
                 {[](N n) {
                      return Item(n, {ClothPattern::Plain, {0.7f, 0.12f, 0.1f, 1}, kDark}, [](Draft& d) {
                          // Only the sides are widened; the height comes from raising the centre
                          // by 0.03, which puts the crown at 1.84, 3 cm over the scalp. The cut at
                          // 1.745 sits just under the peak at 1.752, so the two join.
                          d.Add(Ball(),
                                At(kHeadCentre + Vector3{0, 0.03f, -0.005f},
                                   kHeadRadii + Vector3{0.016f, 0, 0.016f}),
                                B::Head, {{{0, 1, 0}, {0, 1.745f, 0}}});
                          d.Add(Block(), At({0, 1.752f, 0.15f}, {0.17f, 0.012f, 0.1f}, {-8, 0, 0}), B::Head);
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Knit, {0.2f, 0.45f, 0.3f, 1}, kDark}, [](Draft& d) {
                          d.Add(Ball(),
                                At(kHeadCentre + Vector3{0, 0.02f, -0.005f},
                                   kHeadRadii + Vector3{0.018f, 0.02f, 0.018f}),
                                B::Head, {{{0, 1, 0}, {0, 1.722f, 0}}});
                      });
                  },
                  [](N n) {
                      return Item(n, {ClothPattern::Plain, {0.45f, 0.43f, 0.4f, 1}, kDark}, [](Draft& d) {
                          d.Add(Disc(), At({0, 1.83f, 0}, {0.098f, 0.11f, 0.108f}), B::Head);
                          // The band is 2 mm wider in radius than the crown it surrounds; with
                          // equal radii it would not show cleanly.
                          d.Add(Disc(kDark), At({0, 1.795f, 0}, {0.1f, 0.022f, 0.11f}), B::Head);
                          d.Add(Disc(), At({0, 1.775f, 0}, {0.19f, 0.012f, 0.2f}), B::Head);
                      });
                  },
                  Nothing}),
    };
}

// The parts are separate items so that each can be shown or hidden alone. They share one skin
// texture through TextureOf, and neighbouring parts overlap at the joints so that no gap opens in
// a pose.
std::vector<FigureItem> MakeFigureBody() {
    const Look skin{ClothPattern::Skin, kSkin, kSkin};
    std::vector<FigureItem> body;
    // With no looseness and no sleeve end, Torso gives the bare trunk and shoulders; the arms are
    // the next item.
    body.push_back(Item("Body_1", skin, [](Draft& d) { Torso(d, 0, std::nullopt); }));
    body.push_back(Item("Body_Arm_1", skin, [](Draft& d) {
        d.BothSides([](Draft& d, float s) {
            const B upper = Side(B::LeftUpperArm, s);
            d.Add(Ball(), At(Rest(upper) + Vector3{0, 0.005f, 0}, Vector3{0.05f}), upper);
            // The larger radius at each end, 0.05 at y = 1.44 and 0.033 at y = 0.91, is what
            // ArmRadius interpolates between. Change both together, or sleeves will cut into the
            // arm or stand away from it.
            d.Tube({s * kArmX, 1.44f, 0}, {s * kArmX, 0.91f, 0}, {0.048f, 0.05f}, {0.033f, 0.03f},
                   {upper, Side(B::LeftLowerArm, s), Side(B::LeftHand, s)});
        });
    }));
    body.push_back(
        Item("Body_Hands_1", skin, [](Draft& d) { d.BothSides([](Draft& d, float s) { Palm(d, s, 0); }); }));
    // Kept apart from the palms so that fingerless gloves can cover one and leave the other bare.
    body.push_back(Item("Body_Hands_2", skin,
                        [](Draft& d) { d.BothSides([](Draft& d, float s) { Fingers(d, s, 0); }); }));
    body.push_back(Item("Body_Legs_1", skin, [](Draft& d) {
        d.Tube({0, 0.86f, 0}, {0, 1.0f, 0}, {0.15f, 0.1f}, {0.14f, 0.095f}, {B::Hips}, Color::White(),
               kFlatEnd);
        d.BothSides([](Draft& d, float s) {
            const B upper = Side(B::LeftUpperLeg, s);
            // Ends 2 cm below the knee, while the shin starts 3 cm above it. The 5 cm of overlap,
            // with nearly equal radii there, keeps the knee closed when it bends.
            d.Tube(Rest(upper) + Vector3{0, 0.05f, 0}, Rest(Side(B::LeftLowerLeg, s)) + Vector3{0, -0.02f, 0},
                   {0.08f, 0.082f}, {0.056f, 0.058f}, {upper, Side(B::LeftLowerLeg, s)});
        });
    }));
    body.push_back(Item("Body_Legs_2", skin, [](Draft& d) {
        d.BothSides([](Draft& d, float s) {
            const B lower = Side(B::LeftLowerLeg, s);
            d.Tube(Rest(lower) + Vector3{0, 0.03f, 0}, Rest(Side(B::LeftFoot, s)) + Vector3{0, -0.01f, 0},
                   {0.055f, 0.058f}, {0.036f, 0.038f},
                   {Side(B::LeftUpperLeg, s), lower, Side(B::LeftFoot, s)});
        });
    }));
    body.push_back(Item("Body_Feets_1", skin, [](Draft& d) {
        d.BothSides([](Draft& d, float s) {
            const B foot = Side(B::LeftFoot, s), toes = Side(B::LeftToes, s);
            const float x = Rest(foot).x;
            d.Add(Block(), At({x, 0.04f, 0.02f}, {0.08f, 0.065f, 0.16f}), foot);
            d.Add(Block(), At({x, 0.022f, 0.14f}, {0.078f, 0.04f, 0.08f}), toes);
        });
    }));
    body.push_back(Item("Body_Head_1", skin, [](Draft& d) {
        // The neck runs up to 1.62, well inside the jaw and head, so turning the head does not
        // uncover its end.
        d.Tube({0, 1.45f, 0}, {0, 1.62f, -0.005f}, {0.05f, 0.05f}, {0.048f, 0.05f}, {B::Neck, B::Head});
        d.Add(Ball(), At(kHeadCentre, kHeadRadii), B::Head);
        d.Add(Ball(), At(kJawCentre, kJawRadii), B::Head);
        d.Add(Block(), At({0, 1.675f, 0.118f}, {0.022f, 0.04f, 0.03f}, {-10, 0, 0}), B::Head);
        // Mouth, eyes and brows are small blocks with their own mesh colour, since the whole head
        // uses the plain skin texture. Each is set slightly proud of the face: the head's surface
        // at the eyes is at about z = 0.111, and the eye blocks reach 0.118.
        d.Add(Block({0.6f, 0.3f, 0.3f, 1}), At({0, 1.628f, 0.11f}, {0.038f, 0.008f, 0.01f}), B::Head);
        d.BothSides([](Draft& d, float s) {
            d.Add(Block(kDark), At({s * 0.038f, 1.705f, 0.112f}, {0.024f, 0.013f, 0.012f}), B::Head);
            d.Add(Block({0.3f, 0.2f, 0.15f, 1}), At({s * 0.038f, 1.727f, 0.111f}, {0.032f, 0.007f, 0.012f}),
                  B::Head);
            d.Add(Ball(), At({s * 0.1f, 1.685f, 0}, {0.016f, 0.03f, 0.022f}), B::Head);
        });
    }));
    return body;
}

}  // namespace tv
