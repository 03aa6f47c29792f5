// Unit conversion of the input records in place (UNITCONV). Expected values
// are the correctly rounded result of each operation in turn, as IEEE double
// arithmetic gives them (checked with Python 3 floats, one operation at a
// time). The conversion helpers themselves are tested in
// tests/base/convert_test.cpp.
#include "base/convert.h"
#include "base/convert_support.h"
#include "control/unitconv.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pycurv.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A small model in the units of the input data file.
void model(int iunits, int ndim) {
  // UNITCONV converts in place, so each call of model has to restore the input values; otherwise
  // the next row of the table would convert results that are already converted.
  std::memset(&PILECAP, 0, sizeof PILECAP);
  std::memset(&ARRANGE, 0, sizeof ARRANGE);
  std::memset(&PILEPROP, 0, sizeof PILEPROP);
  std::memset(&LAYERS, 0, sizeof LAYERS);
  std::memset(&RFLTAB, 0, sizeof RFLTAB);
  LOADCASE.NLC = 1;
  LOADCASE.NCL[1] = 1;
  LOADCASE.LCKIND[1] = 1;
  // With every value at 1.0, a converted slot shows its factor directly: slot 9 reads 12 after an
  // English 3-D conversion, while slot 1 must still read 1.0.
  for (int c = 1; c <= 9; ++c)
    LOADCASE.CL[1][1][c] = 1.0;
  for (int c = 1; c <= 3; ++c)
    LOADCASE.SDLOC[1][c] = 1.0;
  DLSETS.NDLS = 0;
  units(iunits);
  OPTIONS.NDIM = ndim;
  OPTIONS.IPYPRT = 0;
  OPTIONS.IPYUSR = 0;
  OPTIONS.IRFDEP = 1;
  OPTIONS.ISMOVE = 0;
  PILECAP.CAPLY = 10.0;
  PILECAP.CAPDEQ = 3.0;
  PILECAP.CPK50 = 7.0; // not a length: never converted
  // The two counts differ so that NPILE shows which one was taken: 2 for a 2-D model, 3 for a 3-D
  // one.
  ARRANGE.NG2 = 2;
  ARRANGE.NG3 = 3;
  XSECT.NXS = 1;
  std::memset(XSECT.XPROP, 0, sizeof XSECT.XPROP);
  std::memset(XSECT.XMAT, 0, sizeof XSECT.XMAT);
  std::memset(XSECT.REBAR, 0, sizeof XSECT.REBAR);
  std::memset(XSECT.STRAND, 0, sizeof XSECT.STRAND);
  // The section values are chosen so that SI gives round results: 610 / 1000 = 0.61 for the
  // length, 1e6 / 1000^2 = 1 for the area and 1e12 / 1000^4 = 1 for the second moments. English
  // input leaves them as they are.
  XSECT.XPROP[1][1] = 610.0;
  XSECT.XPROP[1][10] = 1e6;
  XSECT.XPROP[1][11] = 1e12;
  XSECT.XPROP[1][12] = 1e12;
  XSECT.XPROP[1][30] = 1e12;
  XSECT.XPROP[1][17] = 2.5e7;     // a modulus: never converted
  XSECT.REBAR[1][2][100] = 500.0; // every slot, counted or not
  LAYERS.NLAYER = 3;
  // Indices count from 1, so entry 0 is a filler. Code 1 has its second soil value converted,
  // while codes 9 and 6 keep theirs, which covers both outcomes in one model.
  const int codes[4] = {0, 1, 9, 6};
  for (int l = 1; l <= 3; ++l) {
    LAYERS.LSOIL[l] = codes[l];
    LAYERS.XTOP[l] = 10.0;
    for (int p = 1; p <= 2; ++p) {
      // In English units 120 / 1728 = 0.0694... for the weight per cubic foot and 1440 / 144 = 10
      // for the value per square foot.
      LAYERS.SOILV[l][p][1] = 120.0;
      LAYERS.SOILV[l][p][2] = 1440.0;
      LAYERS.SOILV[l][p][3] = 30.0; // an angle: never converted
    }
  }
  // Two sets of reduction factors along depth, of 3 and 1 points; the slots
  // beyond each count are not part of the set.
  RFLTAB.NRFSET = 2;
  RFLTAB.RFSNPT[1] = 3;
  RFLTAB.RFSNPT[2] = 1;
  // Four slots are filled in both sets, more than either count, so a loop running past a count
  // would turn a 2.0 into 24.0 and be noticed.
  for (int k = 1; k <= 4; ++k)
    RFLTAB.RFDEP[1][k] = RFLTAB.RFDEP[2][k] = 2.0;
}

} // namespace

TEST(UnitConv, InputRecordsInPlace) {
  // Each row holds the expected values after conversion. The rows are initialised by position, so
  // a new field must be added at the same place in every row.
  struct Case {
    int iunits, ndim;
    // Some fields serve several checks: rock is the second soil value of both layers 2 and 3, iy
    // covers property slots 12 and 30, and cl9 covers slot 9 of the load and slot 3 of SDLOC.
    double caply, weight, cohesion, rock, diam, area, iz, iy, rebar, depth, cl9;
    int npile;
    const char* why;
  } cases[] = {
      {1, 3, 120.0, 0.06944444444444445, 10.0, 1440.0, 610.0, 1e6, 1e12, 1e12, 500.0, 24.0, 12.0, 3,
       "English 3-D: feet and per-foot values; rock strength kept"},
      {3, 3, 120.0, 0.06944444444444445, 10.0, 1440.0, 610.0, 1e6, 1e12, 1e12, 500.0, 24.0, 12.0, 3,
       "generic units convert as English"},
      {2, 3, 10.0, 120.0, 1440.0, 1440.0, 0.61, 1.0, 1.0, 1.0, 0.5, 2.0, 1.0, 3,
       "SI 3-D: millimetres; the second moment about y too"},
      {2, 2, 10.0, 120.0, 1440.0, 1440.0, 0.61, 1.0, 1.0, 1e12, 0.5, 2.0, 1.0, 2,
       "SI 2-D: the second moment about y is not converted; Z of a load point neither"},
      {1, 2, 120.0, 0.06944444444444445, 10.0, 1440.0, 610.0, 1e6, 1e12, 1e12, 500.0, 24.0, 1.0, 2,
       "English 2-D: Z of a load point is not converted"},
  };
  for (const Case& c : cases) {
    model(c.iunits, c.ndim);
    UNITCONV();
    EXPECT_EQ(PILECAP.CAPLY, c.caply) << c.why;
    // Lengths given in feet become inches, 3 * 12 = 36; SI lengths in metres stay.
    EXPECT_EQ(PILECAP.CAPDEQ, c.iunits == 2 ? 3.0 : 36.0) << c.why;
    EXPECT_EQ(PILECAP.CPK50, 7.0) << c.why;
    EXPECT_EQ(PILEDAT.NPILE, c.npile) << c.why;
    EXPECT_EQ(LOADCASE.CL[1][1][1], 1.0) << "a load is not converted: " << c.why;
    EXPECT_EQ(LOADCASE.CL[1][1][9], c.cl9) << c.why;
    EXPECT_EQ(LOADCASE.SDLOC[1][3], c.cl9) << c.why;
    EXPECT_TRUE(same(LAYERS.SOILV[1][2][1], c.weight)) << c.why;
    EXPECT_EQ(LAYERS.SOILV[1][1][2], c.cohesion) << "soft clay: " << c.why;
    EXPECT_EQ(LAYERS.SOILV[2][1][2], c.rock) << "soil code 9: " << c.why;
    EXPECT_EQ(LAYERS.SOILV[3][2][2], c.rock) << "soil code 6: " << c.why;
    EXPECT_EQ(LAYERS.SOILV[3][2][1], c.weight) << "code 6 still converts the weight: " << c.why;
    EXPECT_EQ(LAYERS.SOILV[1][1][3], 30.0) << c.why;
    EXPECT_EQ(LAYERS.XTOP[1], c.iunits == 2 ? 10.0 : 120.0) << c.why;
    EXPECT_EQ(XSECT.XPROP[1][1], c.diam) << c.why;
    EXPECT_EQ(XSECT.XPROP[1][10], c.area) << c.why;
    EXPECT_EQ(XSECT.XPROP[1][11], c.iz) << c.why;
    EXPECT_EQ(XSECT.XPROP[1][12], c.iy) << c.why;
    EXPECT_EQ(XSECT.XPROP[1][30], c.iy) << c.why;
    EXPECT_EQ(XSECT.XPROP[1][17], 2.5e7) << c.why;
    EXPECT_EQ(XSECT.REBAR[1][2][100], c.rebar) << c.why;
    for (int k = 1; k <= 3; ++k)
      EXPECT_EQ(RFLTAB.RFDEP[1][k], c.depth) << "set 1 point " << k;
    EXPECT_EQ(RFLTAB.RFDEP[1][4], 2.0) << "beyond the 3 points of set 1: " << c.why;
    EXPECT_EQ(RFLTAB.RFDEP[2][1], c.depth) << "the one point of set 2: " << c.why;
    EXPECT_EQ(RFLTAB.RFDEP[2][2], 2.0) << "beyond the point of set 2: " << c.why;
  }
}

TEST(UnitConv, OptionalSectionsOnlyWhenPresent) {
  model(1, 3);
  // The table keeps the depths that model wrote, so only the switch can keep them from being
  // converted.
  OPTIONS.IRFDEP = 0;
  OPTIONS.IPYUSR = 1;
  OPTIONS.ISMOVE = 0;
  PYUSER.NPYSET = 2;
  // The counts differ between the sets, so the check of entry 2 in set 2 fails if the conversion
  // stops after one entry.
  PYUSER.PYSNC[1] = 1;
  PYUSER.PYSNC[2] = 2;
  PYUSER.PYSTB1[1][1][0] = PYUSER.PYSTB1[2][1][0] = PYUSER.PYSTB1[2][2][0] = 1.0;
  PYUSER.PYSTB1[1][1][1] = 1.0; // a point of the curve: not converted
  // Starts at 0 so that the 2 expected below can only have been set by UNITCONV.
  PYCURV.NPYCS = 0;
  // A movement depth is filled in although its option is off; it would read 12.0 if the option
  // were ignored.
  SMVDAT.NSMV = 1;
  SMVDAT.SMVDEP[1] = 1.0;
  UNITCONV();
  EXPECT_EQ(PYCURV.NPYCS, 2);
  EXPECT_EQ(PYUSER.PYSTB1[1][1][0], 12.0);
  EXPECT_EQ(PYUSER.PYSTB1[2][2][0], 12.0);
  EXPECT_EQ(PYUSER.PYSTB1[1][1][1], 1.0);
  EXPECT_EQ(RFLTAB.RFDEP[1][1], 2.0) << "reduction factors along depth are off";
  EXPECT_EQ(SMVDAT.SMVDEP[1], 1.0) << "soil movement is off";
}
