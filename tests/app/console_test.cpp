// What tarno shows on standard error when a run fails: the status line, the
// lines of the runtime file that say why the run ended, and the runtime
// file's name. One small input per status that an input can reach, each run
// through the program; the expected lines are written from the layouts of
// the engine's messages (E10.2 and E9.1 fields as gfortran prints them).
#include "control/test_support.h"
#include "host.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

std::string host() {
  return std::string(TARNO_HOST);
}

// An input of tests/app/data: the example of pinned heads on an elastic
// subgrade (English units, three dimensions, four 30 ft piles, user axial
// and torsion curves, one layer to 40 ft) or the two bored piles of 20 m
// under a strip cap (SI units, two dimensions, sand to 8 m over stiff clay
// to 30 m, a generated load-settlement curve).
std::string data(const char* name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/app/data/" + name);
}

// text with the first n occurrences of from replaced by to; every one must
// be there.
std::string with(std::string text, const std::string& from, const std::string& to, int n = 1) {
  size_t at = 0;
  for (int k = 0; k < n; ++k) {
    at = text.find(from, at);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) break;
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// text without the lines from the heading first up to the heading next.
std::string without(const std::string& text, const std::string& first, const std::string& next) {
  const size_t a = text.find(first), b = text.find(next);
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos && a < b) << first;
  if (a == std::string::npos || b == std::string::npos || a > b) return text;
  return text.substr(0, a) + text.substr(b);
}

// text with the records of its soil layers section (after "SOIL LAYERS",
// up to the next section) replaced by layers.
std::string soil(const std::string& text, const std::string& layers) {
  const size_t a = text.find("\nSOIL LAYERS\n");
  const size_t b = text.find("\nPILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n");
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos);
  if (a == std::string::npos || b == std::string::npos) return text;
  return text.substr(0, a) + "\nSOIL LAYERS\n" + layers + text.substr(b + 1);
}

// One layer of soil code code from 0 to 40 ft (or top to bottom) with the
// same nine soil values at its top and its bottom.
std::string layer(int code, const std::string& values, const char* top = "0",
                  const char* bottom = "40") {
  return "1\n1 " + std::to_string(code) + "\n" + top + " " + bottom + "\n2 9\n" + values + "\n" +
         values + "\n";
}

// Two layers of the same soil values given out of order: the first from
// 0 to 30 ft, the second from 5 to 8 ft (refused when read).
std::string layers_out_of_order(int code, const std::string& values) {
  const std::string v = values + "\n" + values + "\n";
  const std::string c = std::to_string(code);
  return "2\n1 " + c + "\n0 30\n2 9\n" + v + "2 " + c + "\n5 8\n2 9\n" + v;
}

// The three-dimensional example as written.
std::string pinned() {
  return data("pinned3d_en.inp");
}

// Its piles with generated load-settlement curves (curve 1, from pile 1).
std::string generated_ls(const std::string& t) {
  std::string s = with(t, "\n1 3 0 0 0 1 1 0 ", "\n1 3 0 0 0 0 1 0 ");
  s = with(s, "\n1 1 1 0 1 1 0 0 0 0 ", "\n1 1 1 0 0 1 0 0 1 0 ", 4);
  s = without(s, "USER LOAD-SETTLEMENT CURVES\n", "USER TORQUE-ROTATION CURVES\n");
  return with(s, "\n0                           NLSGEN", "\n1 NLSGEN\n1 LSGPIL");
}

// Its piles with generated torque-rotation curves (curve 1, from pile 1).
std::string generated_tr(const std::string& t) {
  std::string s = with(t, "\n1 3 0 0 0 1 1 0 ", "\n1 3 0 0 0 1 0 0 ");
  s = with(s, "\n1 1 1 0 1 1 0 0 0 0 ", "\n1 1 1 0 1 0 0 0 0 1 ", 4);
  s = without(s, "USER TORQUE-ROTATION CURVES\n", "MOMENT-CURVATURE DATA");
  return with(s, "\n0                           NTRGEN", "\n1 NTRGEN\n1 TRGPIL");
}

// In generic units: no default E50 for a stiff clay.
std::string generic(const std::string& t) {
  return with(t, "\n1 3 0 0 0 ", "\n3 3 0 0 0 ");
}

// The two-dimensional example as written.
std::string small2d() {
  return data("small2d_si.inp");
}

// The flexible-cap example: six 60 ft piles at Y = -6, 0 and 6 ft under a
// 16 x 10 ft slab.
std::string flexcap() {
  return readtext(std::string(TARNO_EXAMPLES) + "/flexcap3d/flexcap3d.inp");
}

// The flexible-cap example on user load-settlement and torque-rotation
// curves, its elastic layer ending at 40 ft under the 60 ft piles: the
// piles' nodes are first made inside the cap's analysis.
std::string flexcap_short_soil() {
  std::string s = with(flexcap(), "\n1 3 0 1 0 0 0 ", "\n1 3 0 1 0 1 1 ");
  s = with(s, "\n2 2 1 0 0 0 0 0 1 1 ", "\n2 2 1 0 1 1 0 0 0 0 ", 6);
  s = with(s, "\n20 80 ", "\n20 40 ");
  s = without(s, "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n", "MOMENT-CURVATURE DATA");
  return with(s, "\nMOMENT-CURVATURE DATA",
              "\nPILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n0\n"
              "PILE ROWS OF GENERATED TORQUE-ROTATION CURVES\n0\n"
              "USER LOAD-SETTLEMENT CURVES\n1\n1 3\n-1e6 -1\n0 0\n1e6 1\n"
              "USER TORQUE-ROTATION CURVES\n1\n1 3\n-1e8 -0.01\n0 0\n1e8 0.01\n"
              "MOMENT-CURVATURE DATA");
}

// How the folder is prepared before tarno runs in it.
enum Setup {
  INPUT,          // x.inp, run as "tarno x.inp"
  OUTPUT_FOLDER,  // and a folder named x.out, the results file of the run
  RUNTIME_FOLDER, // and a folder named x.run, the runtime file of the run
  NO_NAMES,       // an empty folder "d", run as "tarno d"
};

// A run that fails with status: the lines that say why (the reason lines
// of the runtime file, or the block the engine writes on standard error
// when it has no runtime file).
struct Failure {
  int status;
  Setup setup;
  std::string input;
  std::string reason;
  const char* why;
};

// The soil lookup's warning block in the runtime file, as the console
// shows it: its lines, and the two lines of a depth below the profile.
// value is the text between "X =" and "BEYOND": the E9.1 or E9.2 field
// and "IS", with or without a blank between them.
std::string beyond(const std::string& value, const std::string& curve, const std::string& below) {
  return " **** WARNING ****\n THE VALUE OF X =" + value + " BEYOND THE EXTENT OF\n THE INPUT " +
         curve + "\n" + below;
}

// The warning of a generated curve whose pile tip lacks what (E50 or
// COHESION); curve is LS or TR.
std::string tip(const std::string& what, const std::string& curve) {
  return " **** WARNING ****\n THE VALUE OF " + what + " AT TIP OF PILE IS EQUAL TO ZERO, " +
         curve + " CURVE\n";
}

// The warning of a p-y criterion (SILT, SAND) without a friction angle.
std::string criterion(const std::string& soil) {
  return " --------------------WARNING----------------------\n THE FRICTION ANGLE IS 0 FOR " +
         soil + " ACCORING TO THE INPUT\n DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n";
}

// The block of a file of the run, record rec of "Names.dat", that is a folder.
std::string folder(const std::string& name, int rec) {
  return " **** FATAL ERROR ****\n A FILE OF THE RUN IS NOT A REGULAR FILE\n FILE: " + name +
         "\n RECORD " + std::to_string(rec) +
         " OF Names.dat\n REASON: NOT A REGULAR FILE, IT IS A "
         "FOLDER\n";
}

std::string below(const std::string& x, const std::string& bottom) {
  return " THE PILE, OR THE CURVE BEING GENERATED, REACHES X = " + x +
         ",\n BELOW THE BOTTOM OF THE SOIL PROFILE AT X = " + bottom + "\n";
}

std::vector<Failure> failures() {
  const std::string silt = "110 500 0 100 0 0.01 0 0 0";  // c 500 lb/ft2, no friction angle
  const std::string softclay0 = "110 0 0 0 0 0.01 0 0 0"; // soft clay without cohesion
  const std::string stiffclay = "110 1000 0 0 0 0 0 0 0"; // no E50
  const std::string sand = "110 0 30 0 0 0 0 0 0";        // 30 degrees
  // The heads buried 0.001 ft, and the layer's top with them: the silt's
  // first node, at its top, is evaluated.
  std::string buried = with(pinned(), " 0 90 0 0 ", " 0 90 0 -0.001 ", 4);
  buried = soil(buried, layer(7, silt, "-0.001"));
  // The flexible cap's piles at Y = 2, 6 and 8 ft under a slab moved 96 in
  // along Y: its iterations diverge in the second load step.
  std::string diverging = with(flexcap(), "\n0 0 4 2 3.6e6 0.2", "\n96 0 4 2 3.6e6 0.2");
  for (const char* z : {" -2.5 0 90 ", " 2.5 0 90 "})
    for (const auto& [from, to] : {std::pair{"6", "8"}, {"0", "6"}, {"-6", "2"}})
      diverging = with(diverging, std::string("\n0 ") + from + z, std::string("\n0 ") + to + z);
  return {
      {3, INPUT, with(pinned(), "\n0 40 ", "\n0 20 "),
       " **** FATAL ERROR ****\n THE PILE LENGTH,   0.36E+03( IN), EXTENDS BELOW THE\n"
       " BOTTOM OF THE DEEPEST LAYER.\n",
       "30 ft piles in a layer to 20 ft: the node generation's block, indented by five"},
      {3, INPUT, flexcap_short_soil(),
       " **** FATAL ERROR ****\n THE PILE LENGTH,   0.72E+03( IN), EXTENDS BELOW THE\n"
       " BOTTOM OF THE DEEPEST LAYER.\n"
       " FLEXIBLE CAP ANALYSIS ENDED: THE ANALYSIS OF PILE 4 ENDED WITH STATUS 3\n",
       "the flexible cap ends on a pile's status: the pile's block and the cap's line after it "
       "make one block"},
      {13, INPUT,
       with(with(with(with(small2d(), "\n2 2 0 0 0 0 ", "\n2 2 0 0 0 1 "), "\n2 1 1 0 0 0 1 ",
                      "\n2 1 1 0 1 0 0 ", 2),
                 "\n8 30 ", "\n8 10 "),
            "\n1                           NLSGEN\n1                           LSGPIL\n",
            "\n0 NLSGEN\nUSER LOAD-SETTLEMENT CURVES\n1\n1 3\n-1000 -0.01\n0 0\n1000 0.01\n"),
       " **** FATAL ERROR ****\n THE PILE LENGTH,   0.20E+02(  M), EXTENDS BELOW THE\n"
       " BOTTOM OF THE DEEPEST LAYER.\n",
       "20 m piles on a user axial curve in layers to 10 m: the block comes after the cap's "
       "iteration heading"},
      {21, INPUT, soil(pinned(), layer(9, "110 0 0 0 1e5 0.0005 50 0 0")),
       " --------------------WARNING----------------------\n"
       " THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR WEAK ROCK\n ACCORDING TO THE INPUT DATA.\n"
       " PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n",
       "a weak rock without strength: the criterion's warning, written once a pile"},
      {23, INPUT, soil(small2d(), "1\n1 4\n0 10\n2 9\n18 0 32 0 0 0 0 0 0\n10 0 34 0 0 0 0 0 0\n"),
       beyond("  0.2E+02 IS", "STRENGTH CURVE", below("20 M", "10 M")),
       "20 m piles in one sand layer to 10 m: the axial curve's tip lies below the profile"},
      {25, INPUT, with(with(small2d(), "\n0 -1 0 0 ", "\n0 -1 0 40 "), "\n0 1 0 0 ", "\n0 1 0 40 "),
       beyond(" 0.40E+02 IS", "MAX. LOAD TRANSFER", below("40 M", "30 M")),
       "the piles' ground surface 40 m below their heads, under the profile's bottom at 30 m"},
      {28, INPUT, soil(pinned(), layer(7, silt)), criterion("SILT"),
       "a silt without friction angle, heads on the ground: its second node stops the run"},
      {29, INPUT, buried,
       " WARNING-------The Angle of the slope can not\n be greater than the internal\n"
       " friction angle of the silt.\n",
       "the same silt with the heads buried: its first node stops the run; the warning ends "
       "with a blank line of its own"},
      {30, INPUT, soil(pinned(), layer(8, "110 0 0 100 0 0 0 0 0")), criterion("SAND"),
       "an API sand without friction angle"},
      {32, INPUT, soil(generic(generated_ls(pinned())), layer(3, stiffclay)), tip("E50", "LS"),
       "a stiff clay without E50 in generic units under a generated axial curve"},
      {33, INPUT, soil(generated_ls(pinned()), layer(1, softclay0)), tip("COHESION", "LS"),
       "a soft clay without cohesion under a generated axial curve"},
      {34, INPUT, soil(generic(generated_tr(pinned())), layer(3, stiffclay)), tip("E50", "TR"),
       "the stiff clay of 32 under a generated torsion curve"},
      {35, INPUT, soil(generated_tr(pinned()), layer(1, softclay0)), tip("COHESION", "TR"),
       "the soft clay of 33 under a generated torsion curve"},
      {40, NO_NAMES, "",
       " **** FATAL ERROR ****\n FILE Names.dat CANNOT BE READ\n"
       " REASON: No such file or directory\n",
       "no Names.dat: the engine writes its block to standard error itself"},
      {41, OUTPUT_FOLDER, pinned(), folder("x.out", 7),
       "the results file is a folder: the block in the runtime file"},
      {41, RUNTIME_FOLDER, pinned(), folder("x.run", 10),
       "the runtime file is a folder: the engine's block on standard error"},
      {42, INPUT, pinned().substr(0, pinned().find("0 3 -3 0 90 0 0 ")),
       " **** FATAL ERROR ****\n INPUT DATA FILE: x.inp\n"
       " AFTER LINE 41: THE FILE ENDS BEFORE THIS RECORD\n"
       " RECORD BEGINS AFTER THE END OF THE FILE\n SECTION 6, HEADER: ARRANGEMENT OF PILES\n"
       " FIELD: G3RB(2,1) OF PILE 2\n",
       "the file ends inside the arrangement: the block follows the reader's lines at once"},
      {43, INPUT, soil(generated_tr(pinned()), layers_out_of_order(4, sand)),
       " **** FATAL ERROR ****\n INPUT DATA FILE: x.inp\n LINE 70: A LAYER TOP ABOVE THE BOTTOM "
       "OF THE LAYER BEFORE, XBOT(1) = 30: THE LAYERS GO FROM THE TOP DOWN\n"
       " RECORD BEGINS ON LINE 70\n SECTION 9, HEADER: SOIL LAYERS\n FIELD: XTOP(2) OF SOIL "
       "LAYER 2\n TEXT READ: 5\n",
       "a layer inside the one before it, which reached the unit weight's status 22 at the "
       "deeper layer's bottom (and the tip resistance's 26 with the curve file) before the "
       "check: refused when read"},
      {43, INPUT, with(pinned(), "\n9 9 3 0 0 0 ", "\n9 9x 3 0 0 0 "),
       " **** FATAL ERROR ****\n INPUT DATA FILE: x.inp\n LINE 6: NOT A NUMBER\n"
       " RECORD BEGINS ON LINE 6\n SECTION 2, HEADER: PILE CAP\n FIELD: CAPWZ\n TEXT READ: 9x\n",
       "a width that is not a number"},
      {44, INPUT, with(pinned(), "\n1                           NLAYER", "\n21 NLAYER"),
       " **** FATAL ERROR ****\n INPUT DATA FILE: x.inp\n LINE 63: A COUNT OUTSIDE ITS RANGE\n"
       " RECORD BEGINS ON LINE 63\n SECTION 9, HEADER: SOIL LAYERS\n FIELD: NLAYER\n"
       " VALUE: 21\n ALLOWED: 0 TO 20, CAPACITY 20\n",
       "21 soil layers"},
      {47, INPUT, diverging,
       " LOAD CASE :     1\n CASE NAME : VERTICAL LOAD WITH A LATERAL LOAD ALONG Y\n"
       " FLEXIBLE CAP ANALYSIS ENDED: STEP     2, ITERATION    32: THE OUT-OF-BALANCE LOADS "
       "BEYOND THE RANGE OF THE NUMBERS\n",
       "a flexible cap that diverges: its one line, with the load case it ended"},
      {47, INPUT, with(flexcap(), "\n0 6 2.5 0 90 0 0", "\n0 30 2.5 0 90 0 0"),
       " **** FATAL ERROR ****\n FLEXIBLE PILE CAP: THE HEAD OF PILE 6 LIES OUTSIDE THE CAP\n"
       " HEAD Y = 360, Z = 30\n CAP Y FROM -96 TO 96, Z FROM -60 TO 60\n",
       "a pile head 30 ft along Y, off the 16 ft slab: a fatal block"},
  };
}

} // namespace

TEST(HostConsole, EveryFailureAnInputCanReachShowsWhyOnStandardError) {
  // Statuses 22, 24, 26, 27 and 45 are not here: no input reaches them.
  // 22 to 27 are the soil lookups beyond the deepest layer bottom; every
  // call of the unit weight (22), the friction angles (24, 27) and the tip
  // resistance (26) either lies at a node or layer point within the soil,
  // or follows at the same depth a lookup of the cohesion (23) or the side
  // friction (25), which fails first. Layers out of order reached 22 and 26
  // and are refused (43). 45 needs a second call of the engine inside one
  // process, which tarno never makes.
  for (const Failure& f : failures()) {
    TempDir tmp;
    std::string cmd = host() + " x.inp";
    if (f.setup == NO_NAMES) {
      ASSERT_EQ(::mkdir("d", 0755), 0);
      cmd = host() + " d";
    } else {
      writetext("x.inp", f.input);
    }
    if (f.setup == OUTPUT_FOLDER || f.setup == RUNTIME_FOLDER) {
      ASSERT_EQ(::mkdir(f.setup == OUTPUT_FOLDER ? "x.out" : "x.run", 0755), 0);
    }
    EXPECT_EQ(runshell(cmd + " > out.txt 2> err.txt", 120), f.status) << f.why;
    // The status line gives the closing message (checked against the
    // end-of-run report by the help's test); the reason follows it, or,
    // written by the engine itself, comes first.
    const std::string head =
        "tarno: run status " + std::to_string(f.status) + ": " + status_meaning(f.status) + "\n";
    std::string want = head + f.reason + "tarno: the runtime file x.run holds the rest\n";
    if (f.setup == NO_NAMES) want = f.reason + head + "tarno: this run wrote no runtime file\n";
    if (f.setup == RUNTIME_FOLDER)
      want = f.reason + head + "tarno: this run wrote no runtime file (x.run)\n";
    EXPECT_EQ(readtext("err.txt"), want) << f.status << ": " << f.why;
  }
}

TEST(HostConsole, TheReasonIsTheLastBlockBeforeTheErrorHeading) {
  struct Case {
    std::string runtime;
    std::vector<std::string> want;
    const char* why;
  };
  const std::string closing = "     \n     * ERROR IN ANALYSIS *\n     THE MESSAGE\n"
                              "     Execution Time    :   12 ms\n";
  // A fatal block, and the block that the end of the run writes for a file
  // that it could not empty (its layout: the warning's mark and text after
  // five blanks, the other lines after twenty).
  const std::string reason =
      " **** FATAL ERROR ****\n A FILE CANNOT BE WRITTEN\n FILE: x.sum\n RECORD 8 OF Names.dat\n";
  auto notemptied = [](const std::string& file, int rec) {
    const std::string m(20, ' ');
    return "     ** WARNING **  A FILE THAT THIS RUN DID NOT WRITE CANNOT BE EMPTIED\n" + m +
           "FILE: " + file + "\n" + m + "RECORD " + std::to_string(rec) + " OF Names.dat\n" + m +
           "REASON: Text file busy\n" + m + "IT STILL HOLDS WHAT AN EARLIER RUN LEFT IN IT\n";
  };
  // The lines of blocks as shown: one blank before each line's text.
  auto shown = [](std::initializer_list<std::string> blocks) {
    std::vector<std::string> out;
    for (const std::string& b : blocks)
      for (const std::string& l : lines(b))
        out.push_back(" " + l.substr(l.find_first_not_of(' ')));
    return out;
  };
  std::string manylines;
  std::vector<std::string> last40;
  for (int k = 1; k <= 45; ++k) {
    manylines += "     ITERATION " + std::to_string(k) + "\n";
    if (k > 5) last40.push_back(" ITERATION " + std::to_string(k));
  }
  const Case cases[] = {
      {"     READING SOIL LAYERS\n **** FATAL ERROR ****\n FIELD: NLAYER\n" + closing,
       {" **** FATAL ERROR ****", " FIELD: NLAYER"},
       "a fatal block right after the reader's line starts a block of its own"},
      {"     LOAD CASE :     1\n\n                             **** WARNING ****\n"
       "     THE VALUE OF X =  0.2E+02\n\n\n" +
           closing,
       {" **** WARNING ****", " THE VALUE OF X =  0.2E+02"},
       "blank lines end a block; the margins become one blank"},
      {"\n     A\n\n     B\n     C\n" + closing, {" B", " C"}, "the last of several blocks"},
      {"     * ERROR IN ANALYSIS *\n\n     OLD\n" + closing + "\n     NEW\n" + closing,
       {" NEW"},
       "the last error heading: a title may hold its text, and a second closing is the one"},
      {"\n     A\n     \n     ANALYSIS COMPLETED\n", {}, "a completed run has no reason"},
      {"\n     A\n     \n     *** ANALYSIS STOPPED BY USER ***\n", {}, "nor a stopped run"},
      {"\n     A\n     STEP     2\n", {}, "a runtime file cut short before its closing"},
      {"\n" + manylines + closing, last40, "a long block: its last 40 lines"},
      {"\n" + reason + "\n" + notemptied("x.plt", 9) + "\n" + notemptied("x.crv", 24) + closing,
       shown({reason, notemptied("x.plt", 9), notemptied("x.crv", 24)}),
       "the warnings of the files that the end of the run could not empty, written after "
       "every other message: the reason before them is shown, then they"},
      {"\n" + notemptied("x.plt", 9) + closing, shown({notemptied("x.plt", 9)}),
       "the warning alone, when no other block precedes it"},
      {notemptied("x.plt", 9) + "     * ERROR IN ANALYSIS *\n\n" + reason + closing,
       shown({reason}), "a warning of an earlier closing is not shown again"},
  };
  TempDir tmp;
  for (const Case& c : cases) {
    writetext("r.txt", c.runtime);
    EXPECT_EQ(reason_lines("r.txt"), c.want) << c.why;
  }
  EXPECT_TRUE(reason_lines("missing.txt").empty());
  EXPECT_TRUE(reason_lines("/dev/zero").empty()) << "not a regular file";
}
