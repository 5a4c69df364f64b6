#pragma once
// The static solids' broad-phase boxes in a grid of cells, for the world's own searches.
// The solver's tree holds them among the moving solids; an arena's ring of walls and its
// ground slab make every node near the middle wide, so a small box there walked half of
// it. A search here meets the same colliders: those whose box overlaps the searched box
// (touching counts), each once.

#include <cmath>
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

namespace wm {

class PhysicsCollider;

class StaticGrid {
public:
    struct Entry {
        PhysicsCollider* collider;
        b2AABB box;
    };

    // Clear, Add each, then Build: the grid holds what was added (its memory stays for the next build).
    void Clear() { m_entries.clear(); }
    void Add(PhysicsCollider* collider, const b2AABB& box) { m_entries.push_back({collider, box}); }
    void Build();

    // Runs fn on every entry whose box overlaps `box` (b2TestOverlap), in no set order.
    template <typename Fn>
    void Visit(const b2AABB& box, Fn&& fn) const;

private:
    struct Placed {
        PhysicsCollider* collider;
        b2AABB box;
        int32_t x0;  // its first cell: the one that reports it
        int32_t y0;
    };
    // A cell coordinate clamped to the grid (a box past an edge starts or ends at that edge).
    int32_t CellX(float x) const { return Cell(x, m_originX, m_columns); }
    int32_t CellY(float y) const { return Cell(y, m_originY, m_rows); }
    int32_t Cell(float v, float origin, int32_t count) const {
        const float c = std::floor((v - origin) * m_inverseCell);
        if (!(c >= 0)) return 0;
        return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int32_t>(c);
    }

    std::vector<Entry> m_entries;
    std::vector<Placed> m_placed;
    // Boxes wider than many cells (the ground slab) are tested on every search instead.
    std::vector<Entry> m_wide;
    // Cell c holds m_members[m_starts[c]] up to m_members[m_starts[c + 1]].
    std::vector<uint32_t> m_starts;
    std::vector<uint32_t> m_members;
    b2AABB m_bounds{};
    float m_originX = 0;
    float m_originY = 0;
    float m_inverseCell = 1;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
};

template <typename Fn>
void StaticGrid::Visit(const b2AABB& box, Fn&& fn) const {
    for (const Entry& e : m_wide) {
        if (b2TestOverlap(e.box, box)) fn(e.collider);
    }
    if (m_placed.empty() || !b2TestOverlap(m_bounds, box)) return;
    // A box with no place (NaN) overlaps everything in the solver's test: so it does here.
    if (std::isnan(box.lowerBound.x) || std::isnan(box.lowerBound.y) || std::isnan(box.upperBound.x) ||
        std::isnan(box.upperBound.y)) {
        for (const Placed& p : m_placed) {
            if (b2TestOverlap(p.box, box)) fn(p.collider);
        }
        return;
    }
    const int32_t x0 = CellX(box.lowerBound.x);
    const int32_t x1 = CellX(box.upperBound.x);
    const int32_t y0 = CellY(box.lowerBound.y);
    const int32_t y1 = CellY(box.upperBound.y);
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x);
            for (uint32_t k = m_starts[cell]; k < m_starts[cell + 1]; ++k) {
                const Placed& p = m_placed[m_members[k]];
                // A box in several cells is reported from the first one both ranges share.
                if (x != (p.x0 > x0 ? p.x0 : x0) || y != (p.y0 > y0 ? p.y0 : y0)) continue;
                if (b2TestOverlap(p.box, box)) fn(p.collider);
            }
        }
    }
}

}  // namespace wm
