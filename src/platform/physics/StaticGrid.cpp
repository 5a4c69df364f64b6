#include "platform/physics/StaticGrid.h"

#include <algorithm>

namespace wm {
namespace {

// About this many cells across the widest side, none smaller than a zombie's reach.
constexpr float kCellsAcross = 32;
constexpr float kMinCell = 2;
// A box spanning more cells than this either way is tested on every search.
constexpr int32_t kWideCells = 8;

}  // namespace

void StaticGrid::Build() {
    const std::vector<Entry>& entries = m_entries;
    m_placed.clear();
    m_wide.clear();
    m_starts.clear();
    m_members.clear();
    m_columns = 0;
    m_rows = 0;
    if (entries.empty()) return;
    b2AABB all = entries[0].box;
    for (const Entry& e : entries) all.Combine(e.box);
    const float extent = std::max(all.upperBound.x - all.lowerBound.x, all.upperBound.y - all.lowerBound.y);
    // NaN or endless boxes leave no grid to build: every one is tested on every search.
    if (!std::isfinite(extent)) {
        m_wide = entries;
        return;
    }
    const float cell = std::max(kMinCell, extent / kCellsAcross);
    m_inverseCell = 1.0f / cell;
    m_originX = all.lowerBound.x;
    m_originY = all.lowerBound.y;
    m_columns = static_cast<int32_t>(std::floor((all.upperBound.x - m_originX) * m_inverseCell)) + 1;
    m_rows = static_cast<int32_t>(std::floor((all.upperBound.y - m_originY) * m_inverseCell)) + 1;
    for (const Entry& e : entries) {
        const int32_t x0 = CellX(e.box.lowerBound.x);
        const int32_t y0 = CellY(e.box.lowerBound.y);
        if (CellX(e.box.upperBound.x) - x0 >= kWideCells || CellY(e.box.upperBound.y) - y0 >= kWideCells) {
            m_wide.push_back(e);
            continue;
        }
        if (m_placed.empty()) m_bounds = e.box;
        m_bounds.Combine(e.box);
        m_placed.push_back({e.collider, e.box, x0, y0});
    }
    const size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    m_starts.assign(cells + 1, 0);
    auto eachCell = [&](const Placed& p, auto fn) {
        const int32_t x1 = CellX(p.box.upperBound.x);
        const int32_t y1 = CellY(p.box.upperBound.y);
        for (int32_t y = p.y0; y <= y1; ++y) {
            for (int32_t x = p.x0; x <= x1; ++x) fn(static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x));
        }
    };
    for (const Placed& p : m_placed) eachCell(p, [&](size_t c) { ++m_starts[c + 1]; });
    for (size_t c = 0; c < cells; ++c) m_starts[c + 1] += m_starts[c];
    m_members.resize(m_starts[cells]);
    // Each cell's start serves as its cursor, ending where the next cell starts ...
    for (size_t i = 0; i < m_placed.size(); ++i) {
        eachCell(m_placed[i], [&](size_t c) { m_members[m_starts[c]++] = static_cast<uint32_t>(i); });
    }
    // ... so the starts move back by one cell.
    for (size_t c = cells - 1; c > 0; --c) m_starts[c] = m_starts[c - 1];
    m_starts[0] = 0;
}

}  // namespace wm
