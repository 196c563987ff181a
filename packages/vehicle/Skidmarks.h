#pragma once
// Skid marks: dark strips on the ground under sliding wheels, kept in one mesh as a ring of
// quads, so the oldest marks give way to new ones. One object "Skidmarks" per scene holds them;
// Get() makes it on first use.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace tv {

class Mesh;

class Skidmarks : public Component {
public:
    static constexpr const char* kObjectName = "Skidmarks";
    static constexpr int kMaxMarks = 1024;
    static constexpr float kWidth = 0.28f;
    static constexpr float kMinDistance = 0.12f;  // metres between sections of a strip

    static Skidmarks* Get();

    // Continues the strip that ended at section `last` (-1 starts a new one) with a section at
    // `point` on a surface facing `normal`, `intensity` 0..1 dark. Returns the section to pass
    // next time; sections closer than kMinDistance to the last one are not added.
    int AddSkidMark(const Vector3& point, const Vector3& normal, float intensity, int last);
    // Quads drawn so far (at most kMaxMarks).
    int markCount() const { return count_; }
    const Mesh& mesh() const { return *mesh_; }

    void Awake() override;
    void LateUpdate() override;

private:
    struct Section {
        Vector3 point, left, right;
        float intensity = 0;
    };
    std::vector<Section> sections_;  // ring, one per quad slot
    std::shared_ptr<Mesh> mesh_;
    int next_ = 0, count_ = 0;
    bool dirty_ = false;
};

}  // namespace tv
