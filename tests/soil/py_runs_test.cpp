// Whole runs of a single pile in each soil family of the criteria (sand,
// API sand, stiff clay with free water, weak rock), in three and in two
// dimensions: the host program ends with status 0, TABLE N prints the two
// requested curves with the family's heading, and the pile-head reactions
// balance the applied loads (a single pile at the origin carries them all:
// 100 kips down, 20 kips along Y and, in three dimensions, 10 kips along
// Z).
#include "control/itarno_api.h"
#include "control/test_support.h"

#include "records/results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

} // namespace

TEST(PyRuns, EachFamilyThroughTheHostInThreeAndTwoDimensions) {
  struct Case {
    const char* name;
    const char* heading;
  } cases[] = {{"sand", "P-Y CURVE COMPUTED USING SAND CRITERIA"},
               {"apisand", "P-Y CURVE COMPUTED USING API SAND CRITERIA"},
               {"stiffwater", "P-Y CURVE COMPUTED USING STIFF CLAY WITH FREE WATER CRITERIA"},
               {"weakrock", "P-Y CURVE COMPUTED USING WEAK ROCK CRITERIA"}};
  for (const Case& c : cases)
    for (const int ndim : {3, 2}) {
      const std::string name = std::string(c.name) + std::to_string(ndim) + "d";
      SCOPED_TRACE(name);
      const std::string input =
          readtext(std::string(TARNO_TEST_DATA) + "/soil/data/run_" + name + ".inp");
      ASSERT_FALSE(input.empty());
      {
        TempDir tmp;
        writetext(name + ".inp", input);
        const std::string cmd = std::string(TARNO_HOST) + " " + name + ".inp --quiet";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const std::string echo = readtext(name + ".ech");
        EXPECT_NE(echo.find("* TABLE N *   PRINTED P-Y CURVES"), std::string::npos);
        EXPECT_EQ(count(echo, c.heading), 2);
        EXPECT_NE(readtext(name + ".run").find("ANALYSIS COMPLETED"), std::string::npos);
      }
      TempDir tmp;
      writenames(defaultnames("in.dat"));
      writetext("in.dat", input);
      ASSERT_EQ(ITARNO(12), 0);
      const double* h = PHRES.PHCUR[1];
      if (ndim == 3) {
        EXPECT_NEAR(h[7], 100000, 100);
        EXPECT_NEAR(h[8], 20000, 20);
        EXPECT_NEAR(h[9], 10000, 10);
      } else {
        EXPECT_NEAR(h[4], 100000, 100);
        EXPECT_NEAR(h[5], 20000, 20);
      }
    }
}

TEST(PyRuns, YMultiplierThatIsNotPositiveIsRefusedAtInput) {
  // Every criterion divides the deflection by the group y-multiplier: a
  // value of 0 or less in the arrangement table ends the run with status 43
  // and a fatal block naming the pile and the field, before any analysis.
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* field;
  } cases[] = {{"run_sand3d.inp", "0 0 1 1 1 1 1\n", "0 0 1 0 1 1 1\n", "Y-MULTIPLIER ALONG Y"},
               {"run_sand3d.inp", "0 0 1 1 1 1 1\n", "0 0 1 1 1 -2 1\n", "Y-MULTIPLIER ALONG Z"},
               {"run_sand2d.inp", "0 0 1 1 1\n", "0 0 1 0 1\n", "FIELD: Y-MULTIPLIER"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string input = readtext(std::string(TARNO_TEST_DATA) + "/soil/data/" + c.file);
    ASSERT_NE(input.find(c.from), std::string::npos);
    input.replace(input.find(c.from), std::string(c.from).size(), c.to);
    TempDir tmp;
    writenames(defaultnames("in.dat"));
    writetext("in.dat", input);
    EXPECT_EQ(ITARNO(12), 43);
    const std::string run = readtext("f10.txt");
    EXPECT_NE(run.find("**** FATAL ERROR ****"), std::string::npos) << run;
    EXPECT_NE(run.find(c.field), std::string::npos) << run;
    EXPECT_NE(run.find("AN INPUT VALUE CANNOT BE READ OR USED"), std::string::npos) << run;
    EXPECT_EQ(run.find("LOAD CASE :"), std::string::npos) << "no case analysed";
  }
}
