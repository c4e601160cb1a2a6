#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace game {

// Something solid on the ground, in world x-z: a filled convex outline (a box's
// four corners), a filled circle, or a line of wall segments (a chain).
struct BotObstacle {
    enum class Kind { Polygon, Circle, Segments };
    Kind kind = Kind::Polygon;
    std::vector<glm::vec2> points;  // Polygon: corners in order; Segments: the line
    bool loop = false;              // Segments: the last point joins the first
    glm::vec2 center{0.0f};         // Circle
    float radius = 0.0f;            // Circle
};

// Way-finding for the bot over a coarse grid of the ground: a cell is blocked
// when its centre lies within the walker's clearance of an obstacle. Building
// the grid is the costly part and is done once per set of obstacles; a plan is
// an A* over it, smoothed to the few turning points a person would walk by.
class BotPathfinder {
public:
    struct Plan {
        std::vector<glm::vec2> waypoints;  // to walk in order; the last is where it ends
        bool reached = false;              // false: it ends at the nearest reachable cell
        int expanded = 0;                  // cells the search looked at
    };

    void Build(const std::vector<BotObstacle>& obstacles, float clearance, float cell = 0.5f);
    // From `from` to anywhere within `reach` of `to`. A target out of reach gives
    // the way to the reachable cell nearest to it; a start inside an obstacle
    // begins at the nearest free cell.
    Plan Find(glm::vec2 from, glm::vec2 to, float reach) const;

    bool built() const { return !_blocked.empty(); }
    bool Blocked(glm::vec2 at) const;
    int width() const { return _width; }
    int height() const { return _height; }

private:
    int CellOf(glm::vec2 p) const;
    bool Inside(glm::vec2 p) const;
    glm::vec2 CenterOf(int cell) const;
    bool Free(int x, int y) const;
    bool Clear(glm::vec2 a, glm::vec2 b) const;
    int NearestFree(int cell) const;
    void Mark(const BotObstacle& o, float clearance);

    glm::vec2 _origin{0.0f};
    float _cell = 0.5f;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _blocked;
};

}  // namespace game
