/*
 * Turns solid obstacles into a grid of blocked cells and answers path queries over it with an A*
 * search. Build sizes the grid from the obstacles' extent and stamps each one in; Find reads only
 * those cells, so a change to the obstacles counts only after another Build. A query snaps the
 * start to free ground, searches, follows the parent links back and keeps just the turning points.
 * Cells are numbered row by row, y * width + x, and CellOf clamps outside points to the border.
 */
#include "game/autoplay/BotPathfinder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace game {

namespace {
constexpr float kMargin = 3.0f;  // free ground kept round the obstacles' extent
constexpr int kMaxSide = 600;    // cells a side; a larger ground gets coarser cells
constexpr float kDiagonal = 1.41421356f;

// Projects p onto the line and clamps the result to the segment's ends. A segment of zero length
// uses a, which also avoids dividing by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Inside means on the same side of each edge, so corners may run clockwise or anticlockwise. An
// edge whose line passes through p gives no sign and leaves the verdict to the others.
bool InsideConvex(glm::vec2 p, const std::vector<glm::vec2>& pts) {
    int sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// How far p is from the obstacle's solid part (0 inside a filled one).
float Distance(glm::vec2 p, const BotObstacle& o) {
    if (o.kind == BotObstacle::Kind::Circle)
        return std::max(0.0f, glm::length(p - o.center) - o.radius);
    if (o.kind == BotObstacle::Kind::Polygon && o.points.size() >= 3 && InsideConvex(p, o.points))
        return 0.0f;
    float best = std::numeric_limits<float>::max();
    size_t n = o.points.size();
    // With no points, n - 1 wraps round for an open chain; the n > 1 test in the loop stops that,
    // and the distance stays at the float maximum, so nothing gets blocked.
    size_t segments = (o.kind == BotObstacle::Kind::Segments && !o.loop) ? n - 1 : n;
    if (n == 1) return glm::length(p - o.points[0]);
    for (size_t i = 0; i < segments && n > 1; ++i)
        best = std::min(best, SegmentDistance(p, o.points[i], o.points[(i + 1) % n]));
    return best;
}

// Without points, lo stays above hi. Build and Mark test for that to skip an empty obstacle.
void Extent(const BotObstacle& o, glm::vec2& lo, glm::vec2& hi) {
    if (o.kind == BotObstacle::Kind::Circle) {
        lo = o.center - glm::vec2(o.radius);
        hi = o.center + glm::vec2(o.radius);
        return;
    }
    lo = glm::vec2(std::numeric_limits<float>::max());
    hi = -lo;
    for (glm::vec2 p : o.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}
}  // namespace

void BotPathfinder::Build(const std::vector<BotObstacle>& obstacles, float clearance, float cell) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const BotObstacle& o : obstacles) {
        glm::vec2 a, b;
        Extent(o, a, b);
        if (a.x > b.x) continue;
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    // With no usable obstacle the box shrinks to the world origin and the margin alone gives it
    // size: a clearance of 0.45 and cells of 0.5 make 6.9 a side, so 14 cells. The grid is never
    // empty after a Build.
    if (lo.x > hi.x) lo = hi = glm::vec2(0.0f);
    lo -= glm::vec2(kMargin + clearance);
    hi += glm::vec2(kMargin + clearance);
    // The coarsest demand wins: ground 450 wide needs 450 / 600 = 0.75 a cell even when 0.5 was
    // asked for. The 0.05 floor keeps a zero cell size out of the divisions below.
    _cell = std::max({cell, 0.05f, (hi.x - lo.x) / kMaxSide, (hi.y - lo.y) / kMaxSide});
    _origin = lo;
    _width = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / _cell)));
    _height = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / _cell)));
    _blocked.assign(static_cast<size_t>(_width) * _height, 0);
    for (const BotObstacle& o : obstacles) Mark(o, clearance);
}

// Tests only the cells in the obstacle's box widened by the clearance, as cells farther out cannot
// be near enough. A centre at exactly the clearance stays free.
void BotPathfinder::Mark(const BotObstacle& o, float clearance) {
    glm::vec2 a, b;
    Extent(o, a, b);
    if (a.x > b.x) return;
    int x0 = std::max(0, static_cast<int>(std::floor((a.x - clearance - _origin.x) / _cell)));
    int y0 = std::max(0, static_cast<int>(std::floor((a.y - clearance - _origin.y) / _cell)));
    int x1 =
        std::min(_width - 1, static_cast<int>(std::floor((b.x + clearance - _origin.x) / _cell)));
    int y1 =
        std::min(_height - 1, static_cast<int>(std::floor((b.y + clearance - _origin.y) / _cell)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int i = y * _width + x;
            if (!_blocked[i] && Distance(CenterOf(i), o) < clearance) _blocked[i] = 1;
        }
    }
}

// Clamping makes the result a valid index for points off the grid too, so callers can use it on
// _blocked without a check.
int BotPathfinder::CellOf(glm::vec2 p) const {
    int x = std::clamp(static_cast<int>(std::floor((p.x - _origin.x) / _cell)), 0, _width - 1);
    int y = std::clamp(static_cast<int>(std::floor((p.y - _origin.y) / _cell)), 0, _height - 1);
    return y * _width + x;
}

glm::vec2 BotPathfinder::CenterOf(int cell) const {
    return _origin + (glm::vec2(cell % _width, cell / _width) + 0.5f) * _cell;
}

bool BotPathfinder::Free(int x, int y) const {
    return x >= 0 && y >= 0 && x < _width && y < _height && !_blocked[y * _width + x];
}

// Does not clamp, unlike CellOf, so Find can tell a target off the grid from one in a border cell.
bool BotPathfinder::Inside(glm::vec2 p) const {
    glm::vec2 q = (p - _origin) / _cell;
    return q.x >= 0 && q.y >= 0 && q.x < _width && q.y < _height;
}

bool BotPathfinder::Blocked(glm::vec2 at) const {
    return built() && _blocked[CellOf(at)];
}

// Whether a walk along a-b stays on free cells (sampled at a quarter cell).
bool BotPathfinder::Clear(glm::vec2 a, glm::vec2 b) const {
    float length = glm::length(b - a);
    // At least one step, so that a and b are both tested and the division holds even when they
    // coincide.
    int steps = std::max(1, static_cast<int>(std::ceil(length / (_cell * 0.25f))));
    for (int i = 0; i <= steps; ++i) {
        if (_blocked[CellOf(a + (b - a) * (static_cast<float>(i) / steps))]) return false;
    }
    return true;
}

// The free cell nearest to `cell`, by rings of growing size; -1 when none is.
int BotPathfinder::NearestFree(int cell) const {
    if (!_blocked[cell]) return cell;
    int cx = cell % _width, cy = cell / _width;
    for (int r = 1; r < std::max(_width, _height); ++r) {
        int best = -1;
        float bestD = std::numeric_limits<float>::max();
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                // Only the rim of the square is new at this radius; Free also drops cells off the
                // grid.
                if (std::max(std::abs(x - cx), std::abs(y - cy)) != r || !Free(x, y)) continue;
                // Within a ring the straight distance decides: at r = 1 a side neighbour scores 1
                // and a corner 2.
                float d = float((x - cx) * (x - cx) + (y - cy) * (y - cy));
                if (d < bestD) {
                    bestD = d;
                    best = y * _width + x;
                }
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

// Without a grid the plan is the target alone with reached still false. When no cell is free the
// plan has no waypoints, so callers must allow for an empty list.
BotPathfinder::Plan BotPathfinder::Find(glm::vec2 from, glm::vec2 to, float reach) const {
    Plan plan;
    if (!built()) {
        plan.waypoints.push_back(to);
        return plan;
    }
    int start = NearestFree(CellOf(from));
    if (start < 0) return plan;
    // Beyond the grid there is nothing in the way: aim for the edge nearest to a
    // target out there and walk on from it.
    const glm::vec2 target = to;
    const bool beyond = !Inside(to);
    if (beyond) to = CenterOf(CellOf(to));
    reach = std::max(reach, _cell * 0.5f);
    const size_t n = _blocked.size();
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> parent(n, -1);
    std::vector<uint8_t> closed(n, 0);
    // The straight distance less the reach never exceeds the walk still needed, so the first cell
    // taken with nothing left to go has the cheapest path.
    auto toGo = [&](int c) { return std::max(0.0f, glm::length(CenterOf(c) - to) - reach); };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[start] = 0;
    open.push({toGo(start), start});
    int best = start, goal = -1;
    float bestToGo = toGo(start);
    while (!open.empty()) {
        int c = open.top().second;
        open.pop();
        // A cell is queued again whenever a cheaper way to it turns up; its older entries surface
        // later and are dropped here.
        if (closed[c]) continue;
        closed[c] = 1;
        ++plan.expanded;
        float h = toGo(c);
        // Remembers the expanded cell closest to the target, where the plan ends if the search
        // runs dry.
        if (h < bestToGo) {
            bestToGo = h;
            best = c;
        }
        if (h <= 0) {
            goal = c;
            break;
        }
        int cx = c % _width, cy = c / _width;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !Free(cx + dx, cy + dy)) continue;
                // No cutting a corner: a diagonal step needs both sides free.
                if (dx != 0 && dy != 0 && (!Free(cx + dx, cy) || !Free(cx, cy + dy))) continue;
                int next = (cy + dy) * _width + cx + dx;
                float g = cost[c] + ((dx != 0 && dy != 0) ? kDiagonal : 1.0f) * _cell;
                if (closed[next] || g >= cost[next]) continue;
                cost[next] = g;
                parent[next] = c;
                open.push({g + toGo(next), next});
            }
        }
    }
    plan.reached = goal >= 0;
    int end = plan.reached ? goal : best;
    std::vector<glm::vec2> cells;
    // The start keeps parent -1, which ends the walk back, so the list holds at least one cell and
    // front() and back() are valid.
    for (int c = end; c >= 0; c = parent[c]) cells.push_back(CenterOf(c));
    std::reverse(cells.begin(), cells.end());
    // Walk from where the player really stands when that is free ground.
    glm::vec2 at = _blocked[CellOf(from)] ? cells.front() : from;
    // The exact target is added only when it can be stood on or lies off the grid. Inside an
    // obstacle, the walk ends at the cell within reach instead.
    if (plan.reached && (beyond || _blocked[CellOf(to)] == 0)) cells.push_back(target);
    if (_blocked[CellOf(from)]) plan.waypoints.push_back(cells.front());
    // Keep only the turns: from each point, on to the furthest one in plain sight.
    size_t i = 0;
    while (i + 1 < cells.size()) {
        // In the worst case j falls to i + 1, which is taken without a sight test as the search
        // already joined the two cells. So i grows each round and the loop ends.
        size_t j = cells.size() - 1;
        while (j > i + 1 && !Clear(at, cells[j])) --j;
        plan.waypoints.push_back(cells[j]);
        at = cells[j];
        i = j;
    }
    // Empty here means the start was free and the search went no further than its cell.
    if (plan.waypoints.empty()) plan.waypoints.push_back(plan.reached ? target : cells.back());
    return plan;
}

}  // namespace game
