// Finite but absurd input values: no report may print a number that is not
// finite. A length, a depth, a coordinate or an angle beyond 1e15 of its
// unit is refused when it is read (43, naming the field); a scaled load that
// leaves the range of the numbers is refused by the load check; any other
// value that carries a solve beyond the numbers takes the solver's own
// failure path and the run goes on. Whole runs of examples/group3d with one
// value changed.
#include "base/status.h"
#include "control/run.h"
#include "control/test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An example (group3d unless named) with line n (1-based) of its input
// data file replaced.
void example(int n, const std::string& line, const std::string& name = "group3d") {
  const std::string dir = std::string(TARNO_EXAMPLES) + "/" + name + "/";
  writetext("Names.dat", readtext(dir + "Names.dat"));
  auto l = lines(readtext(dir + name + ".inp"));
  l.at(static_cast<size_t>(n - 1)) = line;
  std::string text;
  for (const std::string& s : l)
    text += s + "\n";
  writetext(name + ".inp", text);
}

// The first word NaN, Inf or Infinity (any case) in a file the run wrote,
// as "file:line: text"; empty when there is none.
std::string nonfinite() {
  for (const auto& e : fs::directory_iterator(".")) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name == "Names.dat" || e.path().extension() == ".inp") continue;
    const auto text = lines(readtext(name));
    for (size_t k = 0; k < text.size(); ++k) {
      std::string word;
      for (char c : text[k] + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
          word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          continue;
        }
        if (word == "nan" || word == "inf" || word == "infinity")
          return name + ":" + std::to_string(k + 1) + ": " + text[k];
        word.clear();
      }
    }
  }
  return "";
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

} // namespace

TEST(Overflow, AnAbsurdLoadFailsItsCaseAndTheRunGoesOn) {
  // 1e308 as a load of case 1 (along Y, along X, then -Y): case 1 takes the
  // cap solver's failure path, case 2 is solved, the run completes, and no
  // file prints a value that is not a number.
  for (const char* load :
       {"400000 1e308 0 0 0 0 0 0 0", "1e308 40000 0 0 0 0 0 0 0", "400000 -1e308 0 0 0 0 0 0 0"}) {
    SCOPED_TRACE(load);
    TempDir tmp;
    example(17, load);
    EXPECT_EQ(ITARNO(12), 0);
    EXPECT_EQ(nonfinite(), "");
    // The first increment is too large for its norm to be a number: the
    // singular path, as for any increment that is not a number.
    const auto sta = lines(readtext("group3d.sta"));
    ASSERT_GE(sta.size(), 9u);
    EXPECT_EQ(sta[3], "LOAD CASE :     1");
    EXPECT_EQ(sta[5], "    7 SINGULAR STIFFNESS MATRIX ");
    EXPECT_EQ(sta[6], "LOAD CASE :     2");
    EXPECT_EQ(sta[8], "    1 ANALYSIS COMPLETED") << "case 2 is solved as before";
  }
}

TEST(Overflow, ConnectionValuesAndFactorsOf1e308PrintNoNonFiniteNumber) {
  struct Case {
    int line;
    const char* text;
    const char* why;
  } cases[] = {
      {48, "1e308 1e308 1 1 1 1 1", "head springs of pile 1"},
      {48, "0 0 1 1 1 1 1e308", "a factor on the axial load"},
      {41, "1 1e160", "a combination factor that carries the load far beyond any pile"},
      {13, "2 2 1e160 0 0 0 1 0 0", "a scale factor that carries the load far beyond any pile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    example(c.line, c.text);
    const int status = ITARNO(12);
    EXPECT_TRUE(status == 0 || status == IRS_VALUE) << status;
    EXPECT_EQ(nonfinite(), "");
  }
}

TEST(Overflow, ValuesThatCannotBeUsedAreRefusedNamingTheField) {
  // A length, a depth, a coordinate or an angle, a soil value or a p- or
  // y-multiplier beyond 1e15 of its unit is refused when it is read, naming
  // its line and field; a load that the scale factor or a combination factor
  // carries beyond the range of the numbers is refused by the load check,
  // naming the case and the field.
  const std::string beyond = ": A LENGTH, DEPTH, COORDINATE OR ANGLE BEYOND 1E15 OF ITS UNIT";
  const std::string soil = ": A SOIL VALUE OR MULTIPLIER BEYOND 1E15 OF ITS UNIT";
  const std::string load = "LOAD DATA: A VALUE THAT CANNOT BE USED";
  struct Case {
    int line;
    const char* text;
    std::vector<std::string> expect; // lines of the fatal block
    const char* example = "group3d";
  } cases[] = {
      {6, "1e16 10 3 0 0 0", {"LINE 6" + beyond, "FIELD: CAPLY"}},
      {49, "0 -3e16 -3 0 90 0 0", {"LINE 49" + beyond, "FIELD: G3RB(1,2) OF PILE 1"}},
      {52, "0 3 -3 1e308 90 0 0", {"LINE 52" + beyond, "FIELD: G3RB(2,4) OF PILE 2"}},
      {58, "0 3 3 0 90 0 -1e308", {"LINE 58" + beyond, "FIELD: G3RB(4,7) OF PILE 4"}},
      {62, "50 1e20 1", {"LINE 62" + beyond, "FIELD: PPLEN(1) OF PILE PROPERTY 1"}},
      {63, "0 1e300 1", {"LINE 63" + beyond, "FIELD: PPTO(1,1) OF PILE PROPERTY 1"}},
      {68, "1e16 17 0 0 0 0 0 0", {"LINE 68" + beyond, "FIELD: XPROP(1,1) OF CROSS SECTION 1"}},
      {75, "0 1e100", {"LINE 75" + beyond, "FIELD: XBOT(1) OF SOIL LAYER 1"}},
      {17,
       "400000 40000 0 0 0 0 2e15 0 0",
       {"LINE 17" + beyond, "FIELD: CL(1,1,7) OF LOAD CASE 1"}},
      {48, "0 0 1e308 1 1 1 1", {"LINE 48" + soil, "FIELD: G3RA(1,3) OF PILE 1"}},
      {82,
       "57 0 0 90 0 0 0 1e308 80000",
       {"LINE 82" + soil, "FIELD: SOILV(2,1,8) OF SOIL LAYER 2"}},
      {78,
       "55 -1e16 0 0 0 0.007 0.5 700 8100",
       {"LINE 78" + soil, "FIELD: SOILV(1,2,2) OF SOIL LAYER 1"}},
      {13,
       "2 2 1e308 0 0 0 1 0 0",
       {load, "SECTION 3, LOAD CASE 1", "FIELD: CL(1,1,1) TIMES SCALE(1)"}},
      {41,
       "1 1e308",
       {load, "SECTION 4, LOAD COMBINATION 1",
        "FIELD: THE RESULTANT OF THE FACTORED LOAD CASES AT THE ORIGIN"}},
      // Estimating the cap stiffness at a target deflection: a load level and
      // the target.
      {20,
       "1e308",
       {load, "SECTION 3, LOAD CASE 1", "FIELD: THE RESULTANT TIMES THE LOAD LEVEL FSL(1,1)"},
       "captarget2d"},
      {25, "1e308", {"LINE 25" + beyond, "FIELD: FSL(1,6) OF LOAD CASE 1"}, "captarget2d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir tmp;
    example(c.line, c.text, c.example);
    EXPECT_EQ(ITARNO(12), IRS_VALUE);
    const std::string run = readtext(std::string(c.example) + ".run");
    EXPECT_TRUE(contains(run, " **** FATAL ERROR ****\n")) << run;
    for (const std::string& e : c.expect)
      EXPECT_TRUE(contains(run, "\n " + e + "\n")) << e << "\n" << run;
    EXPECT_EQ(nonfinite(), "");
  }
}

TEST(Overflow, AbsurdSectionValuesAndFlexibleCapLoadsPrintNoNonFiniteNumber) {
  // One value of 1e200 or 1e300 at a time where no bound follows from the
  // quantity: a second moment or a Young's modulus makes moments whose
  // resultant squares leave the range of the numbers (the resultant is still
  // a number); a load, a scale factor or a section value of the flexible cap
  // ends its analysis with 47 before any iteration prints a value that is
  // not a number.
  const std::string ended = "FLEXIBLE CAP ANALYSIS ENDED: ";
  const std::string beyond = "STEP     1, ITERATION     1: THE OUT-OF-BALANCE LOADS BEYOND THE "
                             "RANGE OF THE NUMBERS";
  struct Case {
    const char* example;
    int line;
    const char* text;
    int status;
    std::string run; // a line of the runtime file, "" none
    const char* why;
  } cases[] = {
      {"group3d", 69, "0 27.49 1e300 1053.2 0 2.36e10 0 0 29e6 0 0", 0, "", "second moment Iy"},
      {"group3x3crv", 84, "0 27.49 1053.2 1053.2 0 2.36e10 0 0 1e200 0 0", 0, "",
       "Young's modulus of the piles of the curve-file example"},
      {"flexcap3d", 18, "1200000 1e300 0 0 0 0 0 0 0", IRS_SLAB, ended + beyond,
       "a load of the flexible cap"},
      {"flexcap3d", 14, "2 2 1e300 0 0 0 1 0 0", IRS_SLAB, ended + beyond,
       "a scale factor of the flexible cap"},
      {"flexcap3d", 66, "0 27.49 1e300 1053.2 0 2.36e10 0 0 29e6 0 0", IRS_SLAB,
       ended + "ZERO PIVOT FOR VARIABLE 5", "a pile spring beyond the numbers under the slab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir tmp;
    example(c.line, c.text, c.example);
    EXPECT_EQ(ITARNO(12), c.status);
    EXPECT_EQ(nonfinite(), "");
    if (!c.run.empty()) {
      const std::string run = readtext(std::string(c.example) + ".run");
      EXPECT_TRUE(contains(run, "\n " + c.run + "\n")) << run;
    }
  }
}
