// How the criteria stop: a soil lookup beyond its curve (statuses 22 to 24)
// ends the criterion at its check, leaving the layer's later nodes alone;
// and the criteria's own stops on bad soil data (21 weak rock without
// strength, 28 and 29 silt without friction angle, 30 API sand without
// friction angle) end a whole run with their end-of-run messages.
#include "control/itarno_api.h"
#include "control/test_support.h"
#include "soil/pymodel.h"

#include "records/soil.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>

TEST(PyStops, LookupBeyondItsCurveEndsTheCriterion) {
  // With no strength and friction points (NCRV 0) the first of those
  // lookups fails; with no unit-weight points (NCRVW 0) the unit weight.
  // Node 2 is the first node evaluated: node 3 keeps the caller's value.
  struct Case {
    int code, nostrength, status;
  } cases[] = {{4, 1, 24}, {8, 1, 23},  {2, 1, 23},  {3, 1, 23}, {10, 1, 23}, {7, 1, 23},
               {9, 1, 23}, {6, 1, 23},  {11, 1, 23}, {4, 0, 22}, {8, 0, 22},  {2, 0, 22},
               {3, 0, 22}, {10, 0, 22}, {7, 0, 22},  {9, 0, 22}, {6, 0, 22},  {11, 0, 22}};
  for (const Case& c : cases) {
    TempDir tmp;
    ASSERT_EQ(stream_open(LUNRES, "res.txt", STR_TEXT), 0);
    ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
    pyone(c.code, 1, 1, 24, 60, {0, 0, 0, 0.06, 5, 100, 0.005, 50, 30, 1e5});
    if (c.nostrength)
      SOILCRV.NCRV = 0;
    else
      SOILCRV.NCRVW = 0;
    const PyNodeOut r2 = pynode(0.1, 2);
    stream_close(LUNRES);
    stream_close(LUNRUN);
    EXPECT_EQ(r2.status, c.status) << c.code;
    EXPECT_EQ(r2.es, 0.0) << c.code << ": the frame's ES = 0 before the lookups";
    EXPECT_EQ(pynode(0.1, 3).es, -7.0) << c.code << ": the later nodes untouched";
    EXPECT_NE(readtext("res.txt").find("**** WARNING ****"), std::string::npos) << c.code;
  }
}

TEST(PyStops, CriterionStopsEndTheRunWithTheirMessages) {
  // The sand run of the three-dimensional fixture with its layer changed:
  // API sand and silt without friction angle, weak rock without strength
  // (the layer's first node lies on the ground, so the stop comes at the
  // next), and silt under a thin clay layer, whose first node is evaluated.
  const std::string sand =
      "1 4\n0 80\n2 9\n62 0 35 0 0 0 0 500 40000\n62 0 35 0 0 0 0 1500 80000\n";
  struct Case {
    const char* layers;
    int status;
    const char* warning;
    const char* closing;
  } cases[] = {
      {"1\n1 8\n0 80\n2 9\n62 0 0 0 0 0 0 500 40000\n62 0 0 0 0 0 0 1500 80000\n", 30,
       "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT",
       "SAND, THE FRICTION ANGLE IS ZERO"},
      {"1\n1 7\n0 80\n2 9\n62 100 0 0 0 0 0 500 40000\n62 100 0 0 0 0 0 1500 80000\n", 28,
       "THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT",
       "SILT, THE FRICTION ANGLE IS ZERO"},
      {"2\n1 1\n0 1\n2 9\n62 500 0 0 0 0.01 0.5 500 40000\n62 500 0 0 0 0.01 0.5 500 40000\n"
       "2 7\n1 80\n2 9\n62 100 0 0 0 0 0 500 40000\n62 100 0 0 0 0 0 1500 80000\n",
       29, "The Angle of the slope can not", "SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"},
      {"1\n1 9\n0 80\n2 9\n140 0 0 0 1e5 0.0005 50 4000 200000\n140 0 0 0 1e5 0.0005 50 4000 "
       "200000\n",
       21, "THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK",
       "WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"},
  };
  const std::string base = readtext(std::string(TARNO_TEST_DATA) + "/soil/data/run_sand3d.inp");
  const std::string from = "SOIL LAYERS\n1\n" + sand;
  ASSERT_NE(base.find(from), std::string::npos);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closing);
    std::string input = base;
    input.replace(input.find(from), from.size(), std::string("SOIL LAYERS\n") + c.layers);
    TempDir tmp;
    writenames(defaultnames("in.dat"));
    writetext("in.dat", input);
    EXPECT_EQ(ITARNO(12), c.status);
    const std::string run = readtext("f10.txt"), echo = readtext("f6.txt");
    EXPECT_NE(run.find(c.warning), std::string::npos) << run;
    EXPECT_NE(echo.find(c.warning), std::string::npos);
    EXPECT_NE(run.find("* ERROR IN ANALYSIS *"), std::string::npos);
    EXPECT_NE(run.find(c.closing), std::string::npos) << run;
  }
}
