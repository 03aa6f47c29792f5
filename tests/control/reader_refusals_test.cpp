// Input values that the reader refuses because the analysis would otherwise
// end as complete with a wrong answer: a negative cap thickness under
// passive resistance on the cap (the passive force would push along the
// movement) and a friction angle of 90 degrees or more in a sand or silt
// layer (the sand wedge has no geometry), soil layers out of order (each
// part of the engine would take a different profile); load steps and
// iterations beyond what a run takes, because a run must end and its files
// stay bounded. And
// a p-y print request of a pile that does not exist (it used to end a
// finished analysis with 44 after every report); and
// the UTF-8 byte-order mark that some editors write at the start of a file:
// a run with it gives the same reports as without. Whole runs of the bundled
// examples through ITARNO.
#include "control/run.h"
#include "base/status.h"
#include "equilib/capsol2d_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs an example with the given input data file in the current directory.
int runexample(const std::string& name, const std::string& input) {
  writetext("Names.dat", example_file(name, "Names.dat"));
  writetext(name + ".inp", input);
  return ITARNO(12);
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

// The one fatal block of a value refused when read, in the runtime file
// rt: what is "line|field|text read", why the reason the block gives after
// the line number; trap names the case in a failure.
void expectrefused(const std::string& rt, const std::string& what, const std::string& why,
                   const std::string& trap) {
  const size_t a = what.find('|'), b = what.rfind('|');
  EXPECT_EQ(count(rt, "**** FATAL ERROR ****"), 1) << trap;
  for (const std::string& line : {" LINE " + what.substr(0, a) + ": " + why + "\n",
                                  " FIELD: " + what.substr(a + 1, b - a - 1) + "\n",
                                  " TEXT READ: " + what.substr(b + 1) + "\n"})
    EXPECT_NE(rt.find(line), std::string::npos) << trap << ": " << line << "\n" << rt;
}

// Runs apisand2x2 with input: the status, and for a value refused when read
// (43) its one fatal block (what and why as expectrefused takes them) before
// the next section is read; any other status has no fatal block.
void expectapisand(const std::string& input, int status, const std::string& what,
                   const std::string& why, const std::string& trap) {
  EXPECT_EQ(runexample("apisand2x2", input), status) << trap << "\n" << readtext("apisand2x2.run");
  const std::string rt = readtext("apisand2x2.run");
  if (status != IRS_VALUE) {
    EXPECT_EQ(count(rt, "**** FATAL ERROR ****"), 0) << trap;
    return;
  }
  expectrefused(rt, what, why, trap);
  EXPECT_EQ(rt.find("READING P-Y CURVES TO PRINT"), std::string::npos) << trap;
}

} // namespace

TEST(ReaderRefusals, NegativeCapThicknessUnderPassiveResistance) {
  // Line 4 holds the control options (third value ICAP, fourth ISLAB),
  // line 6 the cap record (third value CAPTX).
  struct Case {
    const char* example;
    const char* options;
    const char* cap; // with the passive-resistance record when ICAP > 1
    int status;
    const char* why;
  } cases[] = {
      {"embedded3d", "1 3 1 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0", "12 12 -4 12 0 0", IRS_VALUE,
       "3-D, passive resistance as an equivalent load: the force would be reversed"},
      {"embedded3d", "1 3 2 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0", "12 12 -4 12 0 0\n1 0 4 0 0 0",
       IRS_VALUE, "3-D, ICAP 2, the cap as an extra pile: its nodes would run upward"},
      {"group2d", "1 2 1 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0", "12 9 -3 0 0 0", IRS_VALUE,
       "2-D, ICAP 1: the solver's passive load"},
      {"embedded3d", "1 3 1 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0", "12 12 0 12 0 0", 0,
       "a zero thickness gives no passive force and is accepted"},
      {"embedded3d", "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0", "12 12 -4 12 0 0", 0,
       "ICAP 0: the thickness is not used"},
      {"group2d", "1 2 2 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0", "12 9 -3 0 0 0\n0 0 4 0 0 0", 0,
       "2-D takes passive resistance for ICAP 1 only"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const std::string input = withline(
        withline(example_file(c.example, std::string(c.example) + ".inp"), 4, c.options), 6, c.cap);
    const std::string run = std::string(c.example) + ".run";
    EXPECT_EQ(runexample(c.example, input), c.status) << c.why << "\n" << readtext(run);
    const std::string rt = readtext(run);
    if (c.status == 0) {
      EXPECT_EQ(count(rt, "FATAL ERROR"), 0) << c.why;
      continue;
    }
    EXPECT_EQ(count(rt, "**** FATAL ERROR ****"), 1) << c.why << "\n" << rt;
    for (const char* line :
         {" LINE 6: A NEGATIVE CAP THICKNESS WITH PASSIVE RESISTANCE ON THE CAP (ICAP)\n",
          " RECORD BEGINS ON LINE 6\n", " FIELD: CAPTX\n", " TEXT READ: -"})
      EXPECT_NE(rt.find(line), std::string::npos) << c.why << ": " << line << "\n" << rt;
    EXPECT_EQ(rt.find("READING LOAD CASES"), std::string::npos) << "refused when read";
  }
}

TEST(ReaderRefusals, FlexibleCapThicknessIsRefusedOnceByTheSlabCheck) {
  // The flexible cap takes no passive resistance; its own check at TABLE B
  // refuses a thickness that is not positive, and the reader leaves it to it.
  TempDir tmp;
  std::string input = example_file("flexcap3d", "flexcap3d.inp");
  input = withline(input, 4, "1 3 1 1 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0");
  input = withline(input, 6, "16 10 -2.5 0 0 0");
  EXPECT_EQ(runexample("flexcap3d", input), IRS_VALUE);
  const std::string rt = readtext("flexcap3d.run");
  EXPECT_EQ(count(rt, "**** FATAL ERROR ****"), 1) << rt;
  EXPECT_NE(rt.find("THE FLEXIBLE PILE CAP CANNOT BE MESHED"), std::string::npos) << rt;
  EXPECT_NE(rt.find(" FIELD: CAPTX\n"), std::string::npos) << rt;
}

namespace {

// Reads an example's input as a run does up to the echo, with no load case
// solved, and ends the run: the status the reader and the echo leave.
int readexample(const std::string& name, const std::string& input) {
  writetext("Names.dat", example_file(name, "Names.dat"));
  writetext(name + ".inp", input);
  int status = 0;
  run_input_stages(status);
  ENDRUN(status);
  return status;
}

// Runs the example with input (read only when accepted, status expected 0,
// else analysed): the status, and a refusal's one fatal block (what and why
// as expectrefused takes them) or no fatal block. Returns the runtime file.
std::string runrefusal(const std::string& name, const std::string& input, int expected,
                       const std::string& what, const std::string& why, const std::string& trap) {
  const int status = expected == 0 ? readexample(name, input) : runexample(name, input);
  const std::string rt = readtext(name + ".run");
  EXPECT_EQ(status, expected) << trap << "\n" << rt;
  if (expected == 0) {
    EXPECT_EQ(count(rt, "FATAL ERROR"), 0) << trap;
  } else {
    expectrefused(rt, what, why, trap);
  }
  return rt;
}

// flexcap3d with one load combination (1.0 times case 1) whose control and
// tolerance records are ctl and tol (lines 34 and 35 of the result).
std::string flexcombination(const char* ctl, const char* tol) {
  return withline(example_file("flexcap3d", "flexcap3d.inp"), 33,
                  std::string("1 0 1 1 0\n") + ctl + "\n" + tol +
                      "\nCASE 1\n1 1 1\n2 2 0 0 0 1 0 0\n0\n25*1\n1\n1 1.0");
}

} // namespace

TEST(ReaderRefusals, LoadStepsAndIterationsBeyondWhatARunTakes) {
  // A solve takes at most 10000 load steps (the first increment DTINC at
  // least 1E-04), the flexible-cap analysis at most 100 (DTINC at least
  // 0.01); a load step at most 1000 cap iterations (MAXITF), 100 with the
  // flexible cap, which writes its whole slab at every iteration; a
  // laterally loaded pile 1000 passes (MAXITP). Beyond, a run could go on
  // for days and fill the disk with its traces. group3d: case 1 on lines 9
  // and 10, the combination on lines 33 and 34; flexcap3d: case 1 on lines
  // 10 and 11.
  const char* const rigid = "DTINC BELOW 1E-04: A SOLVE TAKES AT MOST 10000 LOAD STEPS";
  const char* const flex = "DTINC BELOW 0.01: THE FLEXIBLE CAP TAKES AT MOST 100 LOAD STEPS";
  const char* const itf = "MAXITF ABOVE 1000: A LOAD STEP TAKES AT MOST 1000 CAP ITERATIONS";
  const char* const itff =
      "MAXITF ABOVE 100: THE FLEXIBLE CAP TAKES AT MOST 100 ITERATIONS A LOAD STEP";
  const char* const itp =
      "MAXITP ABOVE 1000: A LATERALLY LOADED PILE TAKES AT MOST 1000 ITERATIONS";
  // Below 1 no load step can converge, or no pile close: the solve used to
  // end with status record 3 or 6 after a whole load stepping.
  const char* const itf0 = "MAXITF BELOW 1: A LOAD STEP TAKES AT LEAST 1 CAP ITERATION";
  const char* const itp0 = "MAXITP BELOW 1: A LATERALLY LOADED PILE TAKES AT LEAST 1 ITERATION";
  struct Case {
    std::string example;
    std::string input;
    int status;
    const char* why;  // the reason of the fatal block, when refused
    const char* what; // line|field|text read, when refused
    const char* trap;
  };
  const std::string g3 = example_file("group3d", "group3d.inp");
  const std::string fc = example_file("flexcap3d", "flexcap3d.inp");
  const std::string fc4 = withline(fc, 4, "1 3 0 2 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0");
  const Case cases[] = {
      {"group3d", withline(g3, 10, "1.0E-06 1e308 1.0E-06 1.0 0.01"), IRS_VALUE, rigid,
       "10|LCTOL(1,3) OF LOAD CASE 1|1.0E-06",
       "the fuzzer's record, one value too many: a million steps and 1.5 GB"},
      {"group3d", withline(g3, 10, "0.0001 0.0001 1E-12 0.01"), IRS_VALUE, rigid,
       "10|LCTOL(1,3) OF LOAD CASE 1|1E-12", "DTINC 1E-12 would step until the disk is full"},
      {"group3d", withline(g3, 34, "0.0001 0.0001 1E-12 0.01"), IRS_VALUE, rigid,
       "34|CBTOL(1,3) OF LOAD COMBINATION 1|1E-12", "a combination steps as a case"},
      {"group3d", withline(g3, 10, "0.0001 0.0001 0.99E-4 0.01"), IRS_VALUE, rigid,
       "10|LCTOL(1,3) OF LOAD CASE 1|0.99E-4", "just below the limit"},
      {"flexcap3d", withline(fc, 11, "0.0001 0.000001 1E-12 0.01"), IRS_VALUE, flex,
       "11|LCTOL(1,3) OF LOAD CASE 1|1E-12", "the flexible cap"},
      {"flexcap3d", withline(fc, 11, "0.0001 0.000001 0.0099 0.01"), IRS_VALUE, flex,
       "11|LCTOL(1,3) OF LOAD CASE 1|0.0099",
       "the flexible cap writes its whole slab at every step: at most 100"},
      {"flexcap3d", flexcombination("1 0 0 1 0 100 100", "0.0001 0.000001 1E-12 0.01"), IRS_VALUE,
       flex, "35|CBTOL(1,3) OF LOAD COMBINATION 1|1E-12", "a combination on the flexible cap"},
      {"group3d", withline(g3, 9, "1 0 0 1 0 1001 100"), IRS_VALUE, itf,
       "9|LCCTL(1,6) OF LOAD CASE 1|1001", "MAXITF"},
      {"group3d", withline(g3, 9, "1 0 0 1 0 100 2000000000"), IRS_VALUE, itp,
       "9|LCCTL(1,7) OF LOAD CASE 1|2000000000", "MAXITP"},
      {"group3d", withline(g3, 33, "1 0 0 1 0 1001 100"), IRS_VALUE, itf,
       "33|CBCTL(1,6) OF LOAD COMBINATION 1|1001", "MAXITF of a combination"},
      {"flexcap3d", flexcombination("1 0 0 1 0 100 1001", "0.0001 0.000001 0.5 0.01"), IRS_VALUE,
       itp, "34|CBCTL(1,7) OF LOAD COMBINATION 1|1001",
       "MAXITP of a combination on the flexible cap"},
      {"flexcap3d", withline(fc, 10, "1 0 0 1 0 101 100"), IRS_VALUE, itff,
       "10|LCCTL(1,6) OF LOAD CASE 1|101", "MAXITF with the flexible cap"},
      {"flexcap3d", flexcombination("1 0 0 1 0 101 100", "0.0001 0.000001 0.5 0.01"), IRS_VALUE,
       itff, "34|CBCTL(1,6) OF LOAD COMBINATION 1|101",
       "MAXITF of a combination with the flexible cap"},
      {"group3d", withline(g3, 9, "1 0 0 1 0 0 100"), IRS_VALUE, itf0,
       "9|LCCTL(1,6) OF LOAD CASE 1|0", "MAXITF 0 ended the solve with status record 3"},
      {"group3d", withline(g3, 9, "1 0 0 1 0 100 0"), IRS_VALUE, itp0,
       "9|LCCTL(1,7) OF LOAD CASE 1|0", "MAXITP 0 ended the solve with status record 6"},
      {"group3d", withline(g3, 33, "1 0 0 1 0 -5 100"), IRS_VALUE, itf0,
       "33|CBCTL(1,6) OF LOAD COMBINATION 1|-5", "a negative MAXITF of a combination"},
      {"group3d", withline(g3, 33, "1 0 0 1 0 100 0"), IRS_VALUE, itp0,
       "33|CBCTL(1,7) OF LOAD COMBINATION 1|0", "MAXITP 0 of a combination"},
      {"flexcap3d", withline(fc, 10, "1 0 0 1 0 0 100"), IRS_VALUE, itf0,
       "10|LCCTL(1,6) OF LOAD CASE 1|0", "MAXITF 0 with the flexible cap"},
      {"flexcap3d", flexcombination("1 0 0 1 0 100 -1", "0.0001 0.000001 0.5 0.01"), IRS_VALUE,
       itp0, "34|CBCTL(1,7) OF LOAD COMBINATION 1|-1",
       "a negative MAXITP of a combination on the flexible cap"},
      // Taken as before.
      {"group3d", withline(withline(g3, 9, "1 0 0 1 0 1 1"), 33, "1 0 0 1 0 1 1"), 0, "", "",
       "1 iteration of each kind"},
      {"group3d", withline(g3, 10, "0.0001 0.0001 0.0001 0.01"), 0, "", "", "1E-04 itself"},
      {"group3d", withline(g3, 34, "0.0001 0.0001 0.0001 0.01"), 0, "", "",
       "1E-04 in a combination"},
      {"group3d", withline(withline(g3, 9, "1 0 0 1 0 1000 1000"), 33, "1 0 0 1 0 1000 1000"), 0,
       "", "", "1000 iterations of each kind"},
      {"group3d", withline(g3, 10, "0.0001 0.0001 0 0.01"), 0, "", "",
       "DTINC 0 keeps its warning at the solve"},
      {"group3d", withline(g3, 10, "0.0001 0.0001 2 0.01"), 0, "", "",
       "DTINC above 1 keeps its solve at no load"},
      {"flexcap3d",
       withline(withline(fc, 10, "1 0 0 1 0 100 1000"), 11, "0.0001 0.000001 0.01 0.01"), 0, "", "",
       "0.01, 100 and 1000 iterations with the flexible cap"},
      {"flexcap3d",
       withline(withline(fc4, 10, "1 0 0 1 0 1000 1000"), 11, "0.0001 0.000001 0.0001 0.01"), 0, "",
       "", "the export of the cap model (ISLAB 2) runs no analysis: the rigid limits"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const std::string rt = runrefusal(c.example, c.input, c.status, c.what, c.why, c.trap);
    if (c.status == 0) continue;
    EXPECT_NE(rt.find("* ERROR IN ANALYSIS *"), std::string::npos) << c.trap;
    EXPECT_EQ(rt.find("READING DISTRIBUTED LOAD SETS"), std::string::npos) << "refused when read";
  }
}

TEST(ReaderRefusals, CyclesBelowOneUnderCyclicLoadingWhereTheSoilUsesThem) {
  // The cyclic curves of stiff clay without free water (soil codes 3 and
  // 10) are stretched by 1 + 0.6 log10 N, which has no value for N below
  // 1: group3d with its first layer of code 3 and case 1 cyclic with NCYCL
  // 0 or -5 gave the cap movement of static loading (-1.99468E-04 rad about
  // Z, as NCYCL 1; 100 cycles give -2.19939E-04) without a word. The layers
  // come after the loads: the refusal names the case's line and field and
  // the layer that uses the count. Where nothing uses it (static loading,
  // other soils) the count is not looked at. group3d: case 1 on line 9,
  // case 2 on line 20, the combination on line 33; layers 1 and 2 on lines
  // 74 and 79 (soil code second).
  const char* const why = "NCYCL BELOW 1 UNDER CYCLIC LOADING (ISTAT NOT 1): AT LEAST 1 CYCLE";
  const std::string g3 = example_file("group3d", "group3d.inp");
  const std::string code3 = withline(g3, 74, "1 3");
  struct Case {
    std::string input;
    int status;
    const char* what;    // line|field|text read, when refused
    const char* because; // the line naming the layer, when refused
    const char* trap;
  } cases[] = {
      {withline(code3, 9, "1 0 0 0 0 100 100"), IRS_VALUE, "9|LCCTL(1,5) OF LOAD CASE 1|0",
       "SOIL LAYER 1 (SOIL CODE 3, STIFF CLAY WITHOUT FREE WATER) USES THE NUMBER OF CYCLES",
       "no cycles gave the static curves"},
      {withline(code3, 9, "1 0 0 0 -5 100 100"), IRS_VALUE, "9|LCCTL(1,5) OF LOAD CASE 1|-5",
       "SOIL LAYER 1 (SOIL CODE 3, STIFF CLAY WITHOUT FREE WATER) USES THE NUMBER OF CYCLES",
       "a negative count too"},
      {withline(withline(g3, 79, "2 10"), 33, "1 0 0 2 0 100 100"), IRS_VALUE,
       "33|CBCTL(1,5) OF LOAD COMBINATION 1|0",
       "SOIL LAYER 2 (SOIL CODE 10, STIFF CLAY WITHOUT FREE WATER) USES THE NUMBER OF CYCLES",
       "a combination, code 10 below, ISTAT 2 taken as cyclic"},
      {withline(withline(code3, 20, "2 0 0 0 0 100 100"), 33, "1 0 0 0 -1 100 100"), IRS_VALUE,
       "20|LCCTL(2,5) OF LOAD CASE 2|0",
       "SOIL LAYER 1 (SOIL CODE 3, STIFF CLAY WITHOUT FREE WATER) USES THE NUMBER OF CYCLES",
       "the first in the file is named"},
      // Taken.
      {withline(code3, 9, "1 0 0 1 0 100 100"), 0, "", "", "static loading does not use it"},
      {withline(code3, 9, "1 0 0 0 1 100 100"), 0, "", "", "1 cycle: the static curve"},
      {withline(g3, 9, "1 0 0 0 0 100 100"), 0, "", "",
       "soft clay and elastic subgrade do not use it"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const std::string rt = runrefusal("group3d", c.input, c.status, c.what, why, c.trap);
    if (c.status == 0) continue;
    const std::string because = std::string(" ") + c.because + "\n";
    EXPECT_NE(rt.find(because), std::string::npos) << c.trap << "\n" << rt;
    EXPECT_NE(rt.find("READING SOIL LAYERS"), std::string::npos) << c.trap;
    EXPECT_EQ(rt.find("LOAD CASE :"), std::string::npos) << c.trap << ": refused before any solve";
  }
}

TEST(ReaderRefusals, FrictionAngleOfNinetyDegreesOrMoreInSandOrSilt) {
  // apisand2x2: line 58 holds layer 2's number and soil code, lines 61 and
  // 62 its top and bottom records (third value the friction angle).
  const char* const top = "62 0 36 0 0 0 0 800 60000";
  const char* const bot = "62 0 36 0 0 0 0 2500 100000";
  struct Case {
    const char* code;
    const char* top;
    const char* bot;
    int status;
    const char* field; // with the line and text, when refused
    const char* why;
  } cases[] = {
      {"2 8", "62 0 90 0 0 0 0 800 60000", bot, IRS_VALUE, "61|SOILV(2,1,3) OF SOIL LAYER 2|90",
       "API sand at 90 degrees on top"},
      {"2 8", top, "62 0 1E6 0 0 0 0 2500 100000", IRS_VALUE, "62|SOILV(2,2,3) OF SOIL LAYER 2|1E6",
       "API sand, the angle may grow down the layer"},
      {"2 4", "62 0 90.0 0 0 0 0 800 60000", bot, IRS_VALUE, "61|SOILV(2,1,3) OF SOIL LAYER 2|90.0",
       "sand"},
      {"2 7", top, "62 100 90 0 0 0.01 0 2500 100000", IRS_VALUE,
       "62|SOILV(2,2,3) OF SOIL LAYER 2|90", "silt"},
      {"2 8", "62 0 89.9 0 0 0 0 800 60000", "62 0 89.9 0 0 0 0 2500 100000", 0, "",
       "just below 90 the wedge stands and the run completes"},
      {"2 1", "62 1000 90 0 0 0.01 0 800 60000", "62 1000 90 0 0 0.01 0 2500 100000", 0, "",
       "soft clay does not use the friction angle"},
      {"2 8", "62 0 0 0 0 0 0 800 60000", "62 0 0 0 0 0 0 2500 100000", 30, "",
       "a zero angle keeps the criterion's own status 30"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    std::string input = example_file("apisand2x2", "apisand2x2.inp");
    input = withline(input, 58, c.code);
    input = withline(input, 61, c.top);
    input = withline(input, 62, c.bot);
    expectapisand(input, c.status, c.field,
                  "A FRICTION ANGLE OF 90 DEGREES OR MORE IN A LAYER OF SOIL CODE 4, 7 OR 8",
                  c.why);
  }
}

TEST(ReaderRefusals, SoilLayersOutOfOrder) {
  // apisand2x2: lines 54 and 59 hold the top and bottom (ft) of its two
  // layers, 0 to 15 and 15 to 100; its piles reach 60 ft down.
  const std::string above1 = "A LAYER TOP ABOVE THE BOTTOM OF THE LAYER BEFORE, XBOT(1) = ";
  const std::string below = ": THE LAYERS GO FROM THE TOP DOWN";
  struct Case {
    const char* layer1;
    const char* layer2;
    int status;
    const char* field; // with the line and text, when refused
    std::string reason;
    const char* why;
  } cases[] = {
      {"15 0", "15 100", IRS_VALUE, "54|XBOT(1) OF SOIL LAYER 1|0",
       "A LAYER BOTTOM ABOVE ITS TOP, XTOP(1) = 15 (X IS POSITIVE DOWNWARD)",
       "a layer upside down: its bottom above its top"},
      {"0 15", "100 15", IRS_VALUE, "59|XBOT(2) OF SOIL LAYER 2|15",
       "A LAYER BOTTOM ABOVE ITS TOP, XTOP(2) = 100 (X IS POSITIVE DOWNWARD)",
       "the deepest layer upside down: the node check would take 15 ft for the bottom"},
      {"0 15", "14.5 100", IRS_VALUE, "59|XTOP(2) OF SOIL LAYER 2|14.5", above1 + "15" + below,
       "two layers that overlap by half a foot"},
      {"15 100", "0 15", IRS_VALUE, "59|XTOP(2) OF SOIL LAYER 2|0", above1 + "100" + below,
       "the right layers given from the bottom up"},
      {"0 15", "16 100", 0, "", "",
       "a gap between two layers is taken: the curves run straight across it"},
      {"0 15", "15.0 100", 0, "", "", "layers that touch"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    std::string input = example_file("apisand2x2", "apisand2x2.inp");
    input = withline(input, 54, c.layer1);
    input = withline(input, 59, c.layer2);
    expectapisand(input, c.status, c.field, c.reason, c.why);
  }
}

namespace {

// Every file of the current directory but the run's two inputs.
std::map<std::string, std::string> reports(const std::string& input) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name != "Names.dat" && name != input) out[name] = readtext(name);
  }
  return out;
}

// The first line where two texts differ, masked lines aside; "" when they
// match byte for byte otherwise.
std::string firstdifference(const std::string& want, const std::string& got) {
  const std::vector<std::string> a = lines(want), b = lines(got);
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(no line)";
    const std::string y = i < b.size() ? b[i] : "(no line)";
    if (x != y && !(masked_report_line(x) && masked_report_line(y)))
      return "line " + std::to_string(i + 1) + "\n  without: [" + x + "]\n  with:    [" + y + "]";
  }
  const bool wantend = !want.empty() && want.back() == '\n';
  const bool gotend = !got.empty() && got.back() == '\n';
  if (wantend != gotend) return "the last line end differs";
  return "";
}

} // namespace

TEST(ReaderRefusals, ByteOrderMarkGivesTheSameReports) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string names = example_file("apisand2x2", "Names.dat");
  const std::string input = example_file("apisand2x2", "apisand2x2.inp");
  std::map<std::string, std::string> plain;
  {
    TempDir tmp;
    writetext("Names.dat", names);
    writetext("apisand2x2.inp", input);
    ASSERT_EQ(ITARNO(12), 0) << readtext("apisand2x2.run");
    plain = reports("apisand2x2.inp");
  }
  ASSERT_GT(plain.size(), 10u);
  struct Case {
    bool names, input;
    const char* why;
  } cases[] = {
      {true, false, "Names.dat: the mark would enter the version text of the banner"},
      {false, true, "input data file: the mark would enter the first title"},
      {true, true, "both"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    writetext("Names.dat", (c.names ? bom : "") + names);
    writetext("apisand2x2.inp", (c.input ? bom : "") + input);
    ASSERT_EQ(ITARNO(12), 0) << c.why << "\n" << readtext("apisand2x2.run");
    const auto got = reports("apisand2x2.inp");
    EXPECT_EQ(got.size(), plain.size()) << c.why;
    for (const auto& [name, text] : plain) {
      auto it = got.find(name);
      ASSERT_NE(it, got.end()) << c.why << ": " << name;
      EXPECT_EQ(firstdifference(text, it->second), "") << c.why << ": " << name;
    }
  }
}

namespace {

// A small input with the p-y print option (the eleventh control option) on
// and section 10 holding one request: pile (or row) pile at X 10 ft, the
// built-in deflections. line: the line of the request.
std::string withprintrequest(std::string in, int pile, int& line) {
  const size_t opts = in.find("CONTROL OPTIONS\n") + 16;
  const size_t eol = in.find('\n', opts);
  std::istringstream row(in.substr(opts, eol - opts));
  std::vector<std::string> v;
  for (std::string t; row >> t;)
    v.push_back(t);
  v.at(10) = "1";
  std::string options;
  for (const std::string& t : v)
    options += t + " ";
  in.replace(opts, eol - opts, options);
  const size_t sec = in.find("PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES");
  line = static_cast<int>(std::count(in.begin(), in.begin() + sec, '\n')) + 3;
  in.insert(sec, "P-Y CURVES TO PRINT\n1\n" + std::to_string(pile) + " 10\n0\n");
  return in;
}

} // namespace

TEST(ReaderRefusals, PyPrintRequestOfAPileThatDoesNotExist) {
  // Three dimensions: two piles, a request names one of them. Two
  // dimensions: two rows of three identical piles, a request names a row (a
  // pile group; TABLE N prints it as PILE GROUP NUMBER), so 3 is refused
  // although the rows hold six piles. A refused request stops the run where
  // it is read, before the analysis, with the line and the field named.
  struct Case {
    int dims, npile, pile, status;
    const char* allowed;
    const char* why;
  } cases[] = {
      {3, 2, 0, IRS_RANGE, "1 TO 2, THE NUMBER OF PILES (NG3)", "0 names no pile"},
      {3, 2, 3, IRS_RANGE, "1 TO 2, THE NUMBER OF PILES (NG3)", "one above the piles"},
      {3, 2, -1, IRS_RANGE, "1 TO 2, THE NUMBER OF PILES (NG3)", "a negative number"},
      {3, 2, 2, 0, "", "the last pile is printed"},
      {3, 0, 1, IRS_RANGE, "NONE, THE NUMBER OF PILES (NG3) IS 0", "no piles at all"},
      {2, 2, 0, IRS_RANGE, "1 TO 2, THE NUMBER OF PILE GROUPS (NG2)", "2-D, 0"},
      {2, 2, 3, IRS_RANGE, "1 TO 2, THE NUMBER OF PILE GROUPS (NG2)",
       "2-D, a row above the rows, though not above the six piles"},
      {2, 2, 2, 0, "", "2-D, the last row is printed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    std::string in;
    if (c.dims == 3) {
      GroupInput g;
      for (int k = 0; k < c.npile; ++k)
        g.piles.push_back(PileRow{6.0 * k, 0});
      g.length = 30;
      g.ninc = 10;
      CaseRow lc;
      lc.load = {0, 1e3, 0, 0, 0, 0};
      if (c.npile > 0) g.cases = {lc};
      in = groupinput(g);
    } else {
      Group2 g;
      for (int k = 0; k < c.npile; ++k) {
        Row2 r;
        r.nopile = 3;
        r.y = 6.0 * k;
        g.rows.push_back(r);
      }
      g.length = 30;
      g.ninc = 10;
      Case2 lc;
      lc.load = {0, 1e3, 0};
      g.cases = {lc};
      in = group2input(g);
    }
    int line = 0;
    in = withprintrequest(in, c.pile, line);
    EXPECT_EQ(wholerun(in), c.status) << readtext("f10.txt");
    const std::string rt = readtext("f10.txt");
    if (c.status == 0) {
      EXPECT_EQ(count(rt, "FATAL ERROR"), 0);
      EXPECT_NE(readtext("f6.txt").find("PILE GROUP NUMBER         =    " + std::to_string(c.pile) +
                                        "\n\n         DEPTH BELOW ORIGIN        =     10.00 FT"),
                std::string::npos);
      continue;
    }
    EXPECT_EQ(count(rt, "**** FATAL ERROR ****"), 1) << rt;
    const std::string n = std::to_string(line);
    for (const std::string& l :
         {" LINE " + n + ": A REFERENCE OUTSIDE ITS RANGE\n", " RECORD BEGINS ON LINE " + n + "\n",
          std::string(" SECTION 10, HEADER: P-Y CURVES TO PRINT\n"),
          std::string(" FIELD: PYRGRP(1) OF P-Y PRINT REQUEST 1\n"),
          " VALUE: " + std::to_string(c.pile) + "\n", " ALLOWED: " + std::string(c.allowed) + "\n"})
      EXPECT_NE(rt.find(l), std::string::npos) << l << rt;
    EXPECT_EQ(rt.find("READING PILE ROWS OF GENERATED"), std::string::npos) << "refused when read";
    EXPECT_EQ(rt.find("COMPUTATION IS PROCEEDING"), std::string::npos) << "no analysis";
  }
}

TEST(ReaderRefusals, AxialLoadVariationOtherThanZeroOrOne) {
  // IAXVAR 1 includes the variation of axial load along the piles, 0 not.
  // group3d with IAXVAR 2 in case 1 was echoed as INCLUDE VARIATION OF
  // AXIAL LOAD AT PILES and printed the axial columns, but the analysis left
  // the variation out: DISPL. x-DIR 0.0000 along every pile whose head
  // settled 0.050499 in, X-DIR without the settlement. A negative value
  // printed them too. group3d: case 1 on line 13, case 2 on line 24, the
  // combination on line 37.
  const char* const why = "IAXVAR NOT 0 OR 1: 1 INCLUDES THE VARIATION OF AXIAL LOAD, 0 NOT";
  const std::string g3 = example_file("group3d", "group3d.inp");
  struct Case {
    std::string input;
    int status;
    const char* what; // line|field|text read, when refused
    const char* trap;
  } cases[] = {
      {withline(g3, 13, "2 2 1.0 0 0 0 2 0 0"), IRS_VALUE, "13|IAXVAR(1) OF LOAD CASE 1|2",
       "2 was echoed as included and left out"},
      {withline(g3, 24, "2 2 1.0 0 0 0 -1 0 0"), IRS_VALUE, "24|IAXVAR(2) OF LOAD CASE 2|-1",
       "a negative value printed the columns too"},
      {withline(g3, 37, "2 2 0 0 0 3 0 0"), IRS_VALUE, "37|IAXVAR(1) OF LOAD COMBINATION 1|3",
       "a combination"},
      // Taken.
      {withline(withline(g3, 13, "2 2 1.0 0 0 0 0 0 0"), 37, "2 2 0 0 0 0 0 0"), 0, "", "0 and 1"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    const std::string rt = runrefusal("group3d", c.input, c.status, c.what, why, c.trap);
    if (c.status == 0) continue;
    EXPECT_EQ(rt.find("READING DISTRIBUTED LOAD SETS"), std::string::npos) << "refused when read";
  }
}
