/*
 * Checks how position, scale and rotation are read back out of a 4x4 matrix. Matrices are built
 * from known parts, or have columns overwritten by hand to reach cases that ordinary transforms do
 * not produce.
 */
#include "game/utils/MatrixExtensions.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace game {
namespace {

// Compares what the rotations do to the three axes, not their components, because q and -q are the
// same turn with opposite signs.
void ExpectSameTurn(const glm::quat& actual, const glm::quat& expected) {
    for (const glm::vec3& axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        EXPECT_LE(glm::distance(actual * axis, expected * axis), 1e-5f);
    }
}

TEST(MatrixParts, PositionIsTheLastColumn) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    EXPECT_EQ(exPosition(m), glm::vec3(1, 2, 3));
}

TEST(MatrixParts, ScaleIsColumnLengthsOverFourRows) {
    glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(2, 3, 4));
    EXPECT_EQ(exScale(m), glm::vec3(2, 3, 4));
    // The fourth row counts too: the length of (0, 3, 0, 4) is 5, where three rows alone would
    // give 3.
    m[0] = glm::vec4(0, 3, 0, 4);
    EXPECT_FLOAT_EQ(exScale(m).x, 5.0f);
}

TEST(MatrixParts, RotationLooksAlongTheThirdColumn) {
    ExpectSameTurn(exRotation(glm::mat4(1.0f)), glm::quat(1, 0, 0, 0));
    // The right-hand factor acts first, so this tilts by 30 degrees about x and then turns by 90
    // about y.
    glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    // The uneven scale and the offset must leave no trace in the extracted rotation.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 1)) * glm::mat4_cast(turn) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(2, 3, 4));
    ExpectSameTurn(exRotation(m), turn);
}

TEST(MatrixParts, DegenerateBasesGiveFiniteRotations) {
    glm::mat4 noForward(1.0f);
    // With no forward direction to look along, the result falls back to no rotation.
    noForward[2] = glm::vec4(0.0f);
    ExpectSameTurn(exRotation(noForward), glm::quat(1, 0, 0, 0));

    glm::mat4 upAlongForward(1.0f);
    upAlongForward[1] = glm::vec4(1, 0, 0, 0);
    upAlongForward[2] = glm::vec4(1, 0, 0, 0);
    // Up and forward are parallel, so the roll is not determined. Only the forward axis is
    // checked.
    EXPECT_LE(glm::distance(exRotation(upAlongForward) * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)),
              1e-5f);
}

}  // namespace
}  // namespace game
