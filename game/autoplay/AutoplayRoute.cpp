/*
 * Finds the next point to walk to on the way round walls. A straight line is tested first; only
 * when it is blocked does a breadth-first search run over a grid of cells laid round both ends, in
 * ever wider boxes. The cell path is then shortened to the farthest point in straight reach.
 * Nothing is kept between calls, so each one plans afresh from the position given.
 */
#include "game/autoplay/AutoplayRoute.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

namespace game {

namespace {
// Walls are static: what moves (units, their bodies) is walked round anyway.
bool IsObstacle(const engine::Collider* collider) {
    if (!collider || collider->isTrigger()) return false;
    if (dynamic_cast<const engine::CharacterController*>(collider)) return false;
    const engine::Rigidbody* body = collider->object().GetComponent<engine::Rigidbody>();
    return body == nullptr;
}

// Tests the line at the height of its start, ignoring any height difference. With 3 units to go
// and a unit hit at 1, the next ray starts at 1.05 with 1.95 left. After four hits on things that
// are no obstacle the line counts as open, which bounds the cost.
bool RayBlocked(engine::PhysicsWorld& physics, const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d = to - from;
    d.y = 0;
    const float length = glm::length(d);
    if (length < 1e-4f) return false;
    engine::RaycastHit hit;
    // A ray stopped by a unit looks again from just past it.
    glm::vec3 origin = from;
    float left = length;
    for (int i = 0; i < 4 && physics.Raycast(origin, d / length, left, hit); ++i) {
        if (IsObstacle(hit.collider)) return true;
        const float step = hit.distance + 0.05f;
        origin += d / length * step;
        left -= step;
        if (left <= 0) return false;
    }
    return false;
}

bool CellFree(engine::PhysicsWorld& physics, const glm::vec3& at) {
    for (engine::Collider* c :
         physics.OverlapCircle(at, AutoplayRoute::CLEARANCE, engine::AllLayers, false))
        if (IsObstacle(c)) return false;
    return true;
}
}  // namespace

bool AutoplayRoute::IsClear(const glm::vec3& from, const glm::vec3& to) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(engine::World::Current());
    if (!physics) return true;
    // Three rays: the middle and both shoulders of a unit walking the line.
    glm::vec3 d = to - from;
    d.y = 0;
    const float length = glm::length(d);
    if (length < 1e-4f) return true;
    // The line turned by a quarter in the ground plane and scaled to 0.8 of the clearance, so the
    // outer rays run slightly inside the circle CellFree tests.
    const glm::vec3 side = glm::vec3(-d.z, 0, d.x) / length * (CLEARANCE * 0.8f);
    return !RayBlocked(*physics, from, to) && !RayBlocked(*physics, from + side, to + side) &&
           !RayBlocked(*physics, from - side, to - side);
}

glm::vec3 AutoplayRoute::NextPoint(const glm::vec3& from, const glm::vec3& to) {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(engine::World::Current());
    if (!physics || IsClear(from, to)) return to;
    // The door may lie well outside the box round both ends: search wider until a way shows.
    for (float margin : {MARGIN, MARGIN * 3, MARGIN * 8})
        if (auto point = Search(*physics, from, to, margin)) return *point;
    // With no way found even in the widest box, the caller still gets a direction to walk in.
    return to;
}

std::optional<glm::vec3> AutoplayRoute::Search(engine::PhysicsWorld& physics, const glm::vec3& from,
                                               const glm::vec3& to, float margin) {
    const float minX = std::min(from.x, to.x) - margin, minZ = std::min(from.z, to.z) - margin;
    // The extra one counts both edge columns: ends at x 0 and 4 with margin 2 and cells of 0.5
    // would span 8 units, giving 17 columns.
    const int w = static_cast<int>(std::ceil((std::max(from.x, to.x) + margin - minX) / CELL)) + 1;
    const int h = static_cast<int>(std::ceil((std::max(from.z, to.z) + margin - minZ) / CELL)) + 1;
    auto centre = [&](int i, int j) { return glm::vec3(minX + i * CELL, from.y, minZ + j * CELL); };
    auto cellOf = [&](const glm::vec3& p) {
        const int i = std::clamp(static_cast<int>(std::lround((p.x - minX) / CELL)), 0, w - 1);
        const int j = std::clamp(static_cast<int>(std::lround((p.z - minZ) / CELL)), 0, h - 1);
        // Cells are numbered row by row: with w = 17, column 3 of row 2 is 37, and 37 % 17 and 37
        // / 17 give 3 and 2 back.
        return j * w + i;
    };
    const int start = cellOf(from), goal = cellOf(to);
    // Holds for each cell the next one towards the goal; -2 marks a cell not reached yet and -1
    // the goal itself, which ends the walk along the path.
    std::vector<int> parent(static_cast<size_t>(w * h), -2);
    std::deque<int> open{goal};
    parent[static_cast<size_t>(goal)] = -1;
    // Searched from the goal, so the walk back from the player's cell is the path.
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!open.empty() && parent[static_cast<size_t>(start)] == -2) {
        const int cell = open.front();
        open.pop_front();
        const int ci = cell % w, cj = cell / w;
        for (const auto& s : steps) {
            const int ni = ci + s[0], nj = cj + s[1];
            if (ni < 0 || nj < 0 || ni >= w || nj >= h) continue;
            const int next = nj * w + ni;
            if (parent[static_cast<size_t>(next)] != -2) continue;
            const glm::vec3 a = centre(ci, cj), b = centre(ni, nj);
            // The player's own cell is exempt from the clearance test, since a player standing
            // close to a wall could otherwise never be reached. The step into it must still be
            // free of walls.
            if ((next != start && !CellFree(physics, b)) || RayBlocked(physics, a, b)) continue;
            parent[static_cast<size_t>(next)] = cell;
            open.push_back(next);
        }
    }
    if (parent[static_cast<size_t>(start)] == -2) return std::nullopt;
    // The farthest point along the path the player can walk to straight.
    const int first = parent[static_cast<size_t>(start)];
    // Start and goal share a cell, so there is no path to follow.
    if (first < 0) return to;
    // The first cell is taken without a straight-line test, so a found path yields a point even if
    // the loop stops at once.
    glm::vec3 best = centre(first % w, first / w);
    for (int cell = first; cell >= 0; cell = parent[static_cast<size_t>(cell)]) {
        // The last cell stands for the exact target rather than its own centre, so the route ends
        // where the caller asked.
        const glm::vec3 p = parent[static_cast<size_t>(cell)] < 0 ? to : centre(cell % w, cell / w);
        if (!IsClear(from, p)) break;
        best = p;
    }
    return best;
}

}  // namespace game
