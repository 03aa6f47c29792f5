// The axis map between the slab's freedoms and a pile head's: the example
// of the engine's documents as mended, and the kinematics of a rigid cap
// seen through it by the slab at two pile heads.
#include "flexcap/slabpil.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SlabPileAxes, SlabToHeadExample) {
  // Slab (u, v, w, dw/dx, dw/dy, in-plane rotation) = (1, 2, 3, 4, 5, 6) is
  // the head displacement (-3, 2, 1, -6, -4, 5) in global axes; and back.
  const double slab[7] = {0, 1, 2, 3, 4, 5, 6};
  const double want[7] = {0, -3, 2, 1, -6, -4, 5};
  double head[7], back[7];
  head_from_slab(slab, head);
  slab_from_head(head, back);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(head[k], want[k]) << k;
    EXPECT_EQ(back[k], slab[k]) << k;
  }
}

TEST(SlabPileAxes, RigidCapMotionIsAPlateMotion) {
  // A rigid cap motion (U, theta) at the origin moves a head at (0, Y, Z) by
  // U + theta x r (the rigid-cap solver's head displacement). Seen by the
  // slab (x = Z, y = Y), the heads must show one plate motion: w linear with
  // the slopes dw/dx and dw/dy, and u, v of one in-plane rotation phi
  // (u = -phi y, v = phi x), the same at every head.
  const double U[7] = {0, 0.3, -0.2, 0.5, 0.004, -0.007, 0.002};
  const double pts[3][2] = {{12.0, -30.0}, {-48.0, 6.0}, {36.0, 60.0}}; // (Y, Z)
  double s[3][7];
  for (int p = 0; p < 3; ++p) {
    const double Y = pts[p][0], Z = pts[p][1];
    const double head[7] = {
        0, U[1] + U[5] * Z - U[6] * Y, U[2] - U[4] * Z, U[3] + U[4] * Y, U[4], U[5], U[6]};
    slab_from_head(head, s[p]);
  }
  for (int p = 1; p < 3; ++p) {
    const double dx = pts[p][1] - pts[0][1], dy = pts[p][0] - pts[0][0];
    for (int k = 4; k <= 6; ++k)
      EXPECT_NEAR(s[p][k], s[0][k], 1e-15) << "the same slopes and rotation, head " << p;
    EXPECT_NEAR(s[p][3] - s[0][3], s[0][4] * dx + s[0][5] * dy, 1e-12) << "w, head " << p;
    EXPECT_NEAR(s[p][1] - s[0][1], -s[0][6] * dy, 1e-12) << "u, head " << p;
    EXPECT_NEAR(s[p][2] - s[0][2], s[0][6] * dx, 1e-12) << "v, head " << p;
  }
}
