// Input that a whole run refuses, whichever stage finds it: the reader (a
// value out of order or of the wrong sign, when read), the echo (a reference
// outside its range) or the first building of the soil springs (a soil value
// that the p-y curves cannot use). Each case is a bundled example with a few
// lines changed: the run ends with the status and one fatal block naming the
// field, where it used to end with 0 and a silently wrong analysis. Input
// next to the refused one that is good is still run as before.
#include "control/itarno_api.h"
#include "base/status.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// A line of an example's input data file replaced by text (which may hold
// several lines); line 0 appends text at the end of the file.
struct Edit {
  int line;
  std::string text;
};

// The input of example name with the edits made, each by the line numbers
// of the example as bundled.
std::string edited(const std::string& name, const std::vector<Edit>& edits) {
  const std::vector<std::string> src =
      lines(readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/" + name + ".inp"));
  std::string out;
  for (size_t n = 1; n <= src.size(); ++n) {
    const std::string* line = &src[n - 1];
    for (const Edit& e : edits)
      if (e.line == static_cast<int>(n)) line = &e.text;
    out += *line + "\n";
  }
  for (const Edit& e : edits)
    if (e.line == 0) out += e.text + "\n";
  return out;
}

// Runs example name with the given input in the current folder; returns the
// run status and the runtime file.
int runedited(const std::string& name, const std::string& input, std::string& runtime) {
  writetext("Names.dat", readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/Names.dat"));
  writetext(name + ".inp", input);
  const int status = ITARNO(12);
  runtime = readtext(name + ".run");
  return status;
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

// Control options of the two examples with the reduction factors along
// depth (option 18) in use.
const char* const RFDEP3D = "1 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 1 0 0 0";
const char* const RFDEP2D = "1 2 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 1 0 0 0";
const char* const SMOVE3D = "1 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 1 0 0";
// Section 18 with one set of two points.
const char* const ONESET = "REDUCTION FACTORS ALONG DEPTH\n1\n1 2\n10 0.5 1\n20 0.5 1";
// What a refused point's block says after its line number.
const char* const ABOVE =
    ": A DEPTH LESS THAN THAT OF THE POINT BEFORE IT (GIVE THE POINTS FROM THE TOP DOWN)";

} // namespace

TEST(InputChecks, EachRefusalEndsTheRunWithItsStatusAndField) {
  // apisand2x2 (three dimensions): line 4 the control options, lines 26, 29,
  // 32 and 35 the integers of piles 1 to 4 (the seventh the R-F-L set).
  // group2d (two dimensions): line 50 the integers of row 2 (the sixth).
  struct Case {
    const char* example;
    std::vector<Edit> edits;
    int status;
    std::vector<std::string> block; // lines of the fatal block
    const char* why;
  } cases[] = {
      {"apisand2x2",
       {{4, RFDEP3D}, {26, "2 2 1 0 0 0 3 0 1 1"}, {0, ONESET}},
       IRS_RANGE,
       {"SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE 1", "FIELD: R-F-L SET", "VALUE: 3",
        "ALLOWED: 0 TO 1, THE NUMBER OF SETS OF REDUCTION FACTORS ALONG DEPTH"},
       "a set above NRFSET left the pile without the factors it was given"},
      {"apisand2x2",
       {{4, RFDEP3D}, {35, "2 2 1 0 0 0 -1 0 1 1"}, {0, ONESET}},
       IRS_RANGE,
       {"SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE 4", "FIELD: R-F-L SET", "VALUE: -1"},
       "a negative set names no set either"},
      {"apisand2x2",
       {{4, RFDEP3D}, {26, "2 2 1 0 0 0 1 0 1 1"}, {0, "REDUCTION FACTORS ALONG DEPTH\n0"}},
       IRS_RANGE,
       {"FIELD: R-F-L SET", "VALUE: 1",
        "ALLOWED: 0, THE INPUT HAS NO SETS OF REDUCTION FACTORS ALONG DEPTH"},
       "section 18 without sets"},
      {"group2d",
       {{4, RFDEP2D}, {50, "2 3 1 0 0 2 1"}, {0, ONESET}},
       IRS_RANGE,
       {"SECTION 6, ARRANGEMENT OF PILE GROUPS: PILE GROUP 2", "FIELD: R-F-L SET", "VALUE: 2"},
       "two dimensions: the sixth integer of a row"},
      // apisand2x2 has 76 lines: an appended section starts on line 77.
      {"apisand2x2",
       {{4, RFDEP3D}, {0, "REDUCTION FACTORS ALONG DEPTH\n1\n1 3\n10 1 1\n20 0.5 1\n15 0.5 1"}},
       IRS_VALUE,
       {std::string("LINE 82") + ABOVE, "RECORD BEGINS ON LINE 82",
        "FIELD: RFDEP(1,3) OF REDUCTION-FACTOR SET 1", "TEXT READ: 15"},
       "a point out of order gave factors that were not those of the table"},
      {"apisand2x2",
       {{4, RFDEP3D}, {0, "REDUCTION FACTORS ALONG DEPTH\n1\n1 2\n20 0.5 1\n10 1 1"}},
       IRS_VALUE,
       {std::string("LINE 81") + ABOVE, "FIELD: RFDEP(1,2) OF REDUCTION-FACTOR SET 1",
        "TEXT READ: 10"},
       "a set given from the bottom up gave no factors at all"},
      {"apisand2x2",
       {{4, SMOVE3D}, {0, "SOIL MOVEMENT\n3\n5 0.5 0\n20 0.2 0\n10 0.5 0"}},
       IRS_VALUE,
       {std::string("LINE 81") + ABOVE, "SECTION 19, HEADER: SOIL MOVEMENT", "FIELD: SMVDEP(3)",
        "TEXT READ: 10"},
       "soil movement out of order moved the soil by amounts not in the table"},
      {"apisand2x2",
       {{4, SMOVE3D}, {0, "SOIL MOVEMENT\n4\n0 0.5 0\n10 0.5 0\n10 0.2 0\n20 0.2 0"}},
       0,
       {},
       "two movement points at one depth make a step, without a division by zero"},
      {"apisand2x2",
       {{26, "2 3 1 0 0 0 0 0 1 1"}, {27, "0 -5 1 1 1 1 1"}},
       IRS_VALUE,
       {"LINE 27: SECTION 6, PILE 1: A NEGATIVE ROTATIONAL HEAD SPRING G3RA(2)",
        "VALUE: -5.000000"},
       "three dimensions name a pile, as the section's other messages do, not a pile group"},
      {"apisand2x2",
       {{29, "3 2 1 0 0 0 0 0 1 1"}, {30, "-5 0 1 1 1 1 1"}},
       IRS_VALUE,
       {"LINE 30: SECTION 6, PILE 2: A NEGATIVE ROTATIONAL HEAD SPRING G3RA(1)"},
       "the spring for bending about z"},
      {"group2d",
       {{47, "3 3 1 0 0 0 1"}, {48, "-5 4 1 1 1"}},
       IRS_VALUE,
       {"LINE 48: SECTION 6, PILE GROUP 1: A NEGATIVE ROTATIONAL HEAD SPRING G2RA(1)"},
       "two dimensions name the row, a pile group"},
      // group2d: lines 84 and 85 the top and bottom values of its layer 3,
      // an elastic subgrade (code 12), the fourth the modulus.
      {"group2d",
       {{84, "60 0 0 -150 0 0 0 1500 90000"}, {85, "62 0 0 -250 0 0 0 2200 120000"}},
       IRS_VALUE,
       {"P-Y CURVE GENERATION: A SOIL VALUE THAT CANNOT BE USED", "SOIL LAYER 3, SOIL CODE 12",
        "FIELD: K (P-Y MODULUS)", "ALLOWED: 0 OR MORE"},
       "English units: a negative modulus of the elastic subgrade gave the layer no reaction"},
      {"apisand2x2",
       {{4, "3 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0"},
        {58, "2 12"},
        {61, "62 0 0 -5 0 0 0 800 60000"},
        {62, "62 0 0 -5 0 0 0 2500 100000"}},
       IRS_VALUE,
       {"SOIL LAYER 2, SOIL CODE 12", "FIELD: K (P-Y MODULUS)", "VALUE: -5"},
       "generic units: the elastic subgrade has no default modulus in any units"},
      {"apisand2x2",
       {{4, "3 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0"},
        {58, "2 14"},
        {61, "62 100 0 -5 0 0.01 0.5 800 60000"},
        {62, "62 100 0 -5 0 0.01 0.5 2500 100000"}},
       IRS_VALUE,
       {"SOIL LAYER 2, SOIL CODE 14", "FIELD: K (P-Y MODULUS)", "VALUE: -5"},
       "modified soft clay in generic units: the layer met a singular stiffness, yet ended 0"},
      {"apisand2x2",
       {{26, "2 2 1 0 0 0 7 0 1 1"}},
       0,
       {},
       "IRFDEP 0: the column is not used, and not checked"},
      {"apisand2x2",
       {{4, RFDEP3D}, {26, "2 2 1 0 0 0 1 0 1 1"}, {29, "2 2 1 0 0 0 0 0 1 1"}, {0, ONESET}},
       0,
       {},
       "a set of the input and 0 (none) are good"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    std::string rt;
    EXPECT_EQ(runedited(c.example, edited(c.example, c.edits), rt), c.status) << rt;
    EXPECT_EQ(occurrences(rt, "**** FATAL ERROR ****"), c.status == 0 ? 0 : 1) << rt;
    for (const std::string& line : c.block)
      EXPECT_NE(rt.find(" " + line + "\n"), std::string::npos) << line << "\n" << rt;
  }
}

namespace {

// The (y, p) points of each curve of TABLE N in an echo file, in order.
std::vector<std::vector<std::pair<double, double>>> printedcurves(const std::string& echo) {
  std::vector<std::vector<std::pair<double, double>>> curves;
  const std::vector<std::string> all = lines(echo);
  for (size_t n = 0; n < all.size(); ++n) {
    if (all[n].find("NUMBER OF POINTS ON CURVE =") == std::string::npos) continue;
    const int npt = std::stoi(all[n].substr(all[n].find('=') + 1));
    size_t head = n;
    while (head < all.size() && all[head].find("KIP/IN") == std::string::npos)
      ++head;
    curves.emplace_back();
    for (int k = 1; k <= npt && head + k < all.size(); ++k) {
      double y = 0, p = 0;
      if (std::sscanf(all[head + k].c_str(), "%lf %lf", &y, &p) == 2)
        curves.back().push_back({y, p});
    }
  }
  return curves;
}

} // namespace

TEST(InputChecks, EqualDepthsInAFactorSetStillMakeAStep) {
  // A set of points at 0, 15, 15 and 40 ft with p-factors 1, 1, 0.5, 0.5
  // given to pile 1 of apisand2x2, whose TABLE N prints that pile's curves
  // at 5 and 20 ft: the curve at 5 ft is the one without factors, the one at
  // 20 ft has every p halved and its y as they are (a y-factor of 1).
  std::vector<std::vector<std::pair<double, double>>> plain, stepped;
  {
    TempDir tmp;
    std::string rt;
    ASSERT_EQ(runedited("apisand2x2", edited("apisand2x2", {}), rt), 0) << rt;
    plain = printedcurves(readtext("apisand2x2.ech"));
  }
  {
    TempDir tmp;
    std::string rt;
    const std::string set =
        "REDUCTION FACTORS ALONG DEPTH\n1\n1 4\n0 1 1\n15 1 1\n15 0.5 1\n40 0.5 1";
    ASSERT_EQ(runedited("apisand2x2",
                        edited("apisand2x2", {{4, RFDEP3D}, {26, "2 2 1 0 0 0 1 0 1 1"}, {0, set}}),
                        rt),
              0)
        << rt;
    stepped = printedcurves(readtext("apisand2x2.ech"));
  }
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(stepped.size(), 2u);
  ASSERT_EQ(plain[0].size(), 17u);
  EXPECT_EQ(stepped[0], plain[0]) << "5 ft, above the step: factor 1";
  ASSERT_EQ(stepped[1].size(), plain[1].size());
  for (size_t k = 0; k < plain[1].size(); ++k) {
    EXPECT_EQ(stepped[1][k].first, plain[1][k].first) << k;
    // Printed to five figures: halving moves the last figure by one at most.
    EXPECT_NEAR(stepped[1][k].second, 0.5 * plain[1][k].second, 1e-5 + 1e-5 * plain[1][k].second)
        << "20 ft, below the step: p-factor 0.5, point " << k;
  }
}

namespace {

// The text of a report with the lines that change from run to run (date,
// times, processors) left out.
std::string maskedreport(const std::string& path) {
  std::string text;
  for (const std::string& line : lines(readtext(path)))
    if (!masked_report_line(line)) text += line + "\n";
  return text;
}

// apisand2x2 with the edits run by the host program on the given number of
// threads in a folder of its own: the status and the masked runtime and
// echo files.
struct ThreadedRun {
  int status;
  std::string runtime, echo;
};
ThreadedRun runonthreads(const std::vector<Edit>& edits, int threads) {
  TempDir tmp;
  writetext("Names.dat", readtext(std::string(TARNO_EXAMPLES) + "/apisand2x2/Names.dat"));
  writetext("apisand2x2.inp", edited("apisand2x2", edits));
  ThreadedRun r;
  r.status = runshell("OMP_NUM_THREADS=" + std::to_string(threads) + " " + TARNO_HOST +
                          " . --quiet 2>/dev/null",
                      120);
  r.runtime = maskedreport("apisand2x2.run");
  r.echo = maskedreport("apisand2x2.ech");
  return r;
}

} // namespace

TEST(InputChecks, ASoilValueBlockIsWrittenOnceOnAnyThreadCount) {
  // apisand2x2 in generic units (option 1 set to 3), where no default
  // replaces a soil value, with a negative k in its lower layer of API sand,
  // or with a stiff clay of E50 0 put between its two sands: each of the
  // four piles reaches the layer in the pile loop of the first solve and
  // stops there. The runtime file holds one block, and the same file on one
  // thread and on eight.
  const std::string generic = "3 3 0 0 0 0 0 0 0 0 1 0 0 0 1 0 1 0 0 0 0";
  struct Case {
    std::vector<Edit> edits;
    const char* field;
  } cases[] = {
      {{{4, generic}, {61, "62 0 36 -5 0 0 0 800 60000"}}, "FIELD: K (P-Y MODULUS)"},
      {{{4, generic},
        {52, "3"},
        {58, "2 3\n15 50\n2 9\n62 1000 0 0 0 0 0 800 60000\n62 1000 0 0 0 0 0 1500 80000"},
        {59, "3 8\n50 100"},
        {61, "62 0 36 0 0 0 0 1500 80000"}},
       "FIELD: E50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::string first;
    for (int threads : {1, 8}) {
      const ThreadedRun r = runonthreads(c.edits, threads);
      EXPECT_EQ(r.status, IRS_VALUE);
      const std::string& rt = r.runtime;
      EXPECT_EQ(occurrences(rt, "**** FATAL ERROR ****"), 1) << threads << "\n" << rt;
      EXPECT_NE(rt.find(std::string(" ") + c.field + "\n"), std::string::npos) << rt;
      if (threads == 1)
        first = rt;
      else
        EXPECT_EQ(rt, first) << "the runtime file on 8 threads differs from that on 1";
    }
  }
}

TEST(InputChecks, ACriterionStopBlockIsWrittenOnceOnAnyThreadCount) {
  // apisand2x2 with soil that a p-y criterion cannot use: each of the four
  // piles reaches the layer in the pile loop of the first solve and stops
  // there with the criterion's warning block. The runtime and echo files
  // hold one block each, and the same files on one thread and on eight.
  // Lines 53 and 58 the soil codes of the two layers, 56-57 and 61-62 their
  // values (unit weight, c, friction angle, k, Er or qu, E50, J, side, tip).
  struct Case {
    std::vector<Edit> edits;
    int status;
    const char* warning; // a line of the block
    const char* why;
  } cases[] = {
      {{{61, "62 0 0 0 0 0 0 800 60000"}, {62, "62 0 0 0 0 0 0 2500 100000"}},
       30,
       "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT",
       "API sand without friction angle under the dry sand"},
      {{{53, "1 7"}, {56, "115 500 0 0 0 0 0 300 40000"}, {57, "115 500 0 0 0 0 0 800 60000"}},
       28,
       "THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT",
       "silt without friction angle at the ground"},
      {{{53, "1 1"},
        {56, "115 500 0 0 0 0.01 0 300 40000"},
        {57, "115 500 0 0 0 0.01 0 800 60000"},
        {58, "2 7"},
        {61, "62 500 0 0 0 0 0 800 60000"},
        {62, "62 500 0 0 0 0 0 2500 100000"}},
       29,
       "WARNING-------The Angle of the slope can not",
       "silt without friction angle under a soft clay: the slope test of its first node"},
      {{{58, "2 9"},
        {61, "62 0 0 0 1e5 0.0005 50 800 60000"},
        {62, "62 0 0 0 1e5 0.0005 50 2500 100000"}},
       21,
       "THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK",
       "weak rock of zero strength"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ThreadedRun first;
    for (int threads : {1, 8}) {
      const ThreadedRun r = runonthreads(c.edits, threads);
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(occurrences(r.runtime, c.warning), 1) << threads << "\n" << r.runtime;
      EXPECT_EQ(occurrences(r.echo, c.warning), 1) << threads;
      if (threads == 1) {
        first = r;
      } else {
        EXPECT_EQ(r.runtime, first.runtime) << "the runtime file on 8 threads differs from 1";
        EXPECT_EQ(r.echo, first.echo) << "the echo file on 8 threads differs from that on 1";
      }
    }
  }
}

TEST(InputChecks, ACountRangeOpenAtOneEndSaysAtMostOrAtLeast) {
  // A count with no lower bound (PYRNY: 0 or less takes the built-in list;
  // NLVAL) or no upper bound (the legacy cap block) named the end of the
  // integers as its bound ("ALLOWED: -2147483648 TO 25"). apisand2x2: line 6
  // the cap record (sixth value the legacy flag), line 55 NLPT NLVAL of
  // layer 1, line 64 NPYREQ, line 66 PYRNY of request 1.
  struct Case {
    std::vector<Edit> edits;
    int status;
    std::vector<std::string> block;
    const char* why;
  } cases[] = {
      {{{66, "26"}},
       IRS_RANGE,
       {"LINE 66: A COUNT OUTSIDE ITS RANGE", "FIELD: PYRNY(1) OF P-Y PRINT REQUEST 1", "VALUE: 26",
        "ALLOWED: AT MOST 25, CAPACITY 25"},
       "no lower bound: the deflections of a request"},
      {{{55, "2 11"}},
       IRS_RANGE,
       {"LINE 55: A COUNT OUTSIDE ITS RANGE", "FIELD: NLVAL(1) OF SOIL LAYER 1", "VALUE: 11",
        "ALLOWED: AT MOST 10, CAPACITY 10"},
       "no lower bound: the soil values of a layer"},
      {{{6, "12 12 4 0 0 1\n-1"}},
       IRS_RANGE,
       {"LINE 7: A COUNT OUTSIDE ITS RANGE", "FIELD: LEGACY BLOCK COUNT", "VALUE: -1",
        "ALLOWED: AT LEAST 0"},
       "no upper bound: the blocks of the legacy cap data"},
      {{{64, "51"}},
       IRS_RANGE,
       {"LINE 64: A COUNT OUTSIDE ITS RANGE", "FIELD: NPYREQ", "VALUE: 51",
        "ALLOWED: 0 TO 50, CAPACITY 50"},
       "both bounds: unchanged"},
      {{{66, "-3"}}, 0, {}, "a negative PYRNY is no count outside its range: the built-in list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    std::string rt;
    EXPECT_EQ(runedited("apisand2x2", edited("apisand2x2", c.edits), rt), c.status) << rt;
    EXPECT_EQ(occurrences(rt, "**** FATAL ERROR ****"), c.status == 0 ? 0 : 1) << rt;
    EXPECT_EQ(rt.find("2147483647"), std::string::npos);
    EXPECT_EQ(rt.find("2147483648"), std::string::npos);
    for (const std::string& line : c.block)
      EXPECT_NE(rt.find(" " + line + "\n"), std::string::npos) << line << "\n" << rt;
  }
}
