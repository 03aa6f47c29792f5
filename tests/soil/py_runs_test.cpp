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
#include <vector>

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

TEST(PyRuns, EquivalentDepthIsThatOfEachCasesOwnLoading) {
  // The single pile of run_sand3d / run_sand2d in a soft clay (c 400 to 600
  // lb/ft2, E50 0.02, J 0.5) to 10 ft over its sand: the sand's resistance
  // starts at the equivalent depth of its top, which differs under static
  // and cyclic loading (the sand's A coefficients, the clay's 0.72). A case
  // run after a case of the other loading gives the results it gives alone
  // (every pile-top value the same to the last bit), in three and two
  // dimensions, for a load case and for a combination.
  auto input = [](const std::string& file, std::vector<int> istat, int combination) {
    std::string s = readtext(std::string(TARNO_TEST_DATA) + "/soil/data/" + file);
    auto swap = [&s](const std::string& from, const std::string& to) {
      const size_t at = s.find(from);
      if (at != std::string::npos) s.replace(at, from.size(), to);
      return at != std::string::npos;
    };
    EXPECT_TRUE(swap("SOIL LAYERS\n1\n1 4\n0 80\n",
                     "SOIL LAYERS\n2\n1 1\n0 10\n2 9\n50 400 0 0 0 0.02 0.5 300 4000\n"
                     "52 600 0 0 0 0.02 0.5 300 4000\n2 4\n10 80\n"));
    const size_t a = s.find("1 0 0 1 10 100 100\n"), b = s.find("LOAD COMBINATIONS\n");
    EXPECT_TRUE(a != std::string::npos && b != std::string::npos);
    const std::string body = s.substr(a + 19, b - a - 19);
    std::string cases;
    for (size_t n = 0; n < istat.size(); ++n)
      cases += std::to_string(n + 1) + " 0 0 " + std::to_string(istat[n]) + " 10 100 100\n" + body;
    s = s.substr(0, a) + cases + s.substr(b);
    EXPECT_TRUE(swap("LOAD CASES\n1 0 1 1 0\n",
                     "LOAD CASES\n" + std::to_string(istat.size()) + " 0 1 1 0\n"));
    if (combination >= 0) {
      EXPECT_TRUE(swap("LOAD COMBINATIONS\n0 0 0 0 0\n",
                       "LOAD COMBINATIONS\n1 0 1 1 0\n1 0 0 " + std::to_string(combination) +
                           " 10 100 100\n0.0001 0.0001 0.25 0.01\nCOMBINATION\n1 1 1\n"
                           "2 2 0 0 0 1 0 0\n0\n25*1\n1\n1 1.0\n"));
    }
    return s;
  };
  // Pile 1's top values after the run: those of its last solve.
  auto lastsolve = [](const std::string& text) {
    TempDir tmp;
    writenames(defaultnames("in.dat"));
    writetext("in.dat", text);
    EXPECT_EQ(ITARNO(12), 0) << readtext("f10.txt");
    return std::vector<double>(PHRES.PHCUR[1] + 1, PHRES.PHCUR[1] + NPHCOL + 1);
  };
  struct Case {
    std::vector<int> before, alone;
    int combination;
    const char* why;
  } cases[] = {
      {{0, 1}, {1}, -1, "static case 2 after cyclic case 1 took the cyclic equivalent depth"},
      {{1, 0}, {0}, -1, "cyclic case 2 after static case 1 took the static one"},
      {{0}, {0}, 1, "a static combination after a cyclic case"},
  };
  for (const char* file : {"run_sand3d.inp", "run_sand2d.inp"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(file) + ": " + c.why);
      std::string alone = input(file, c.alone, c.combination);
      if (c.combination >= 0) { // the combination run alone: its case switched off
        const size_t at = alone.find("2 2 1.0 0 0 0 1 0 0\n");
        ASSERT_NE(at, std::string::npos);
        alone.replace(at, 19, "2 2 1.0 0 0 0 1 1 0");
      }
      const std::vector<double> got = lastsolve(input(file, c.before, c.combination)),
                                want = lastsolve(alone);
      for (int k = 0; k < NPHCOL; ++k)
        EXPECT_EQ(got[k], want[k]) << "column " << k + 1;
    }
}
