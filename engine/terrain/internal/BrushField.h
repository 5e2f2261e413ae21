/*
 * Measures how deep a point lies in a sphere, cube or cone taken from a terrain modification. The
 * constructor copies and clamps the dimensions once, and Bounds and Distance then work from those
 * same values without changing them.
 */
#pragma once
// The signed distance of a brush: positive inside the brush, metres.
#include <algorithm>
#include <cmath>

#include "engine/terrain/TerrainModification.h"

namespace loam::terrain {

class BrushField {
public:
    explicit BrushField(const TerrainModification& m) : type_(m.brush), centre_(m.position) {
        size_ = std::max(0.0f, m.size);
        // The floor keeps the divisions by height_ finite, and slant_ from becoming 0/0 when size_
        // is 0 too.
        height_ = std::max(0.01f, m.stalagmiteHeight);
        down_ = m.stalagmiteUpsideDown;
        // Factor turning the horizontal distance to the cone's side into a true distance.
        slant_ = height_ / std::sqrt(height_ * height_ + size_ * size_);
    }

    // Bounds of the region where the distance is >= -grow.
    void Bounds(float grow, Vector3& lo, Vector3& hi) const {
        Vector3 g{grow, grow, grow};
        if (type_ == BrushType::Stalagmite) {
            // An upside-down cone hangs from its base: with centre y 10 and height 4 it spans y 6
            // to 10.
            float y0 = down_ ? centre_.y - height_ : centre_.y;
            lo = Vector3{centre_.x - size_, y0, centre_.z - size_} - g;
            hi = Vector3{centre_.x + size_, y0 + height_, centre_.z + size_} + g;
        } else {
            Vector3 s{size_, size_, size_};
            lo = centre_ - s - g;
            hi = centre_ + s + g;
        }
    }

    float Distance(Vector3 p) const {
        Vector3 d = p - centre_;
        switch (type_) {
            case BrushType::Sphere:
                return size_ - d.magnitude();
            case BrushType::Cube: {
                float qx = std::fabs(d.x) - size_, qy = std::fabs(d.y) - size_, qz = std::fabs(d.z) - size_;
                float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) +
                                          std::max(qy, 0.0f) * std::max(qy, 0.0f) +
                                          std::max(qz, 0.0f) * std::max(qz, 0.0f));
                // Nonzero only when all three q are negative, so one of the two terms is always 0.
                // With size 2, an offset of (3, 0, 0) gives -1 and the centre gives 2.
                float inside = std::min(std::max(qx, std::max(qy, qz)), 0.0f);
                return -(outside + inside);
            }
            case BrushType::Stalagmite: {
                float t = down_ ? -d.y : d.y;  // height above the base, towards the tip
                float radial = std::sqrt(d.x * d.x + d.z * d.z);
                // The cone's radius at height t, less the point's own. With size 3 and height 4,
                // slant_ is 0.8, so t = 1 on the axis gives 2.25 * 0.8 = 1.8; the base is nearer,
                // and the result is 1.
                float side = (size_ * (1.0f - t / height_) - radial) * slant_;
                return std::min(side, t);
            }
        }
        // A type without a case counts as far outside.
        return -1e9f;
    }

    BrushType Type() const { return type_; }
    Vector3 Centre() const { return centre_; }
    float Size() const { return size_; }

private:
    BrushType type_;
    Vector3 centre_;
    // size_ is the sphere's radius, half the cube's edge or the cone's base radius.
    float size_, height_, slant_;
    bool down_;
};

}  // namespace loam::terrain
