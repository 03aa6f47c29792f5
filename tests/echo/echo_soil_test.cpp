// Steps 10 and 11 of the input echo: the soil profile built from the soil
// layers of the input, and TABLE F. The golden texts in tests/soil/data
// were written from the layout of TABLE F (cells of 14 columns with 5
// significant digits, rows of 8 blanks, a 31-column label and a 12-column
// caption); the estimates in them are hand calculations of the default and
// side-and-tip rules.
#include "echo/echo_soil.h"

#include "control/run.h"
#include "base/status.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"
#include "soil/soil_support.h"
#include "textout/unitcap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Values of a layer end in the order of the input record: 1 unit weight,
// 2 cohesion, 3 friction angle (degrees), 4 k, 5 ER, 6 E50, 7 J, 8 side
// friction, 9 tip resistance, 10 not used.
using Vals = std::array<double, 10>;

void reset(int units, int kips = 0) {
  std::memset(&LAYERS, 0, sizeof LAYERS);
  std::memset(&PILEDAT, 0, sizeof PILEDAT);
  std::memset(&PROPTAB, 0, sizeof PROPTAB);
  OPTIONS.IUNITS = units;
  OPTIONS.IKIPS = kips;
  CONST.PI = 3.141592653589793;
  CONST.EPS6 = 1e-6;
  UNITCAP(units == 1 ? 1 : units == 2 ? -1 : 0, kips);
}

void layer(int code, double top, double bot, const Vals& t, const Vals& b) {
  const int l = ++LAYERS.NLAYER;
  LAYERS.LSOIL[l] = code;
  LAYERS.XTOP[l] = top;
  LAYERS.XBOT[l] = bot;
  LAYERS.NLPT[l] = 2;
  LAYERS.NLVAL[l] = 10;
  for (int v = 1; v <= 10; ++v) {
    LAYERS.SOILV[l][1][v] = t[v - 1];
    LAYERS.SOILV[l][2][v] = b[v - 1];
  }
}

// Pile i of its own property i: pile type, length, head X and the
// load-settlement curve reference (0: a generated curve).
void pile(int i, int ptype, double plen, double xhead, int lscrv) {
  PILEDAT.NPILE = std::max(PILEDAT.NPILE, i);
  PILEDAT.PILPROP[i] = i;
  PILEDAT.XHEAD[i] = xhead;
  PILEDAT.CORX[i] = xhead;
  PILEDAT.LSCRV[i] = lscrv;
  PROPTAB.PTYPE[i] = ptype;
  PROPTAB.PLEN[i] = plen;
}

std::string golden(const char* name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/soil/data/" + name);
}

// Builds the profile and writes TABLE F; returns the echo file.
std::string tablef(int& status) {
  SoilFiles files;
  build_soil_model(status);
  echo_soil_table(status);
  return files.echo();
}

} // namespace

TEST(SoilProfile, KeepsWhatEachSoilCodeUses) {
  reset(1);
  const Vals t = {0.06, 5, 30, 100, 2000, 0.01, 0.5, 1, 2, 9};
  const Vals b = {0.07, 6, 32, 200, 3000, 0.02, 0.6, 3, 4, 9};
  const int codes[] = {4, 6, 12, 1, 9};
  double x = 0;
  for (int c : codes) {
    layer(c, x, x + 10, t, b);
    x += 10;
  }
  PROPTAB.PLEN[3] = 90;
  PROPTAB.NINC[3] = 9;
  PROPTAB.PLEN[4] = 90;
  int st = 0;
  build_soil_model(st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(PROPTAB.INCLEN[3], 10) << "the increment length that the node generators store";
  EXPECT_EQ(PROPTAB.INCLEN[4], 0) << "a property without increments is left alone";
  const SoillayRec& sl = SOILLAY;
  const SoilcrvRec& s = SOILCRV;
  EXPECT_EQ(sl.NLAY, 5);
  EXPECT_EQ(s.NCRV, 10);
  EXPECT_EQ(s.NCRVW, 10);
  EXPECT_EQ(sl.LTOP[6], 50) << "the slot past the deepest layer holds its bottom";
  for (int l = 1; l <= 5; ++l) {
    EXPECT_EQ(sl.LCODE[l], codes[l - 1]);
    EXPECT_EQ(s.CRVX[2 * l - 1], 10 * (l - 1));
    EXPECT_EQ(s.CRVX[2 * l], 10 * l);
    EXPECT_EQ(s.CRVXW[2 * l], 10 * l);
    // Unit weight, side friction and tip resistance for every code.
    EXPECT_EQ(s.CRVGAM[2 * l - 1], 0.06);
    EXPECT_EQ(s.CRVFMX[2 * l], 3);
    EXPECT_EQ(s.CRVQMX[2 * l - 1], 2);
  }
  struct Kept {
    double c, phi, k, er, e50, j;
  };
  const double r30 = 30 * 3.141592653589793 / 180; // 0.5235987755982988
  const Kept want[] = {
      {0, r30, 100, 0, 0, 0},                 // sand: c and E50 zeroed
      {5, 0, 0, 0, 0.0005000000237487257, 0}, // vuggy limestone: fixed E50
      {5, r30, 100, 2000, 0.01, 0.5},         // elastic subgrade: every value
      {5, 0, 0, 0, 0.01, 0},                  // soft clay
      {5, 0, 0, 2000, 0.01, 0.5},             // weak rock: qu, krm, RQD, ER
  };
  for (int l = 1; l <= 5; ++l) {
    const int p = 2 * l - 1;
    const Kept& w = want[l - 1];
    EXPECT_EQ(s.CRVC[p], w.c) << "layer " << l;
    EXPECT_EQ(s.CRVPHI[p], w.phi) << "layer " << l;
    EXPECT_EQ(s.CRVK[p], w.k) << "layer " << l;
    EXPECT_EQ(s.CRVER[p], w.er) << "layer " << l;
    EXPECT_EQ(s.CRVE50[p], w.e50) << "layer " << l;
    EXPECT_EQ(s.CRVE50[p + 1], w.e50 == 0.01 ? 0.02 : w.e50) << "layer " << l;
    EXPECT_EQ(s.CRVJ[p], w.j) << "layer " << l;
  }

  // A later run with fewer layers leaves nothing of the earlier points.
  reset(1);
  layer(1, 0, 10, t, b);
  build_soil_model(st);
  EXPECT_EQ(SOILCRV.NCRV, 2);
  for (int p = 3; p <= MXCPT; ++p) {
    EXPECT_EQ(SOILCRV.CRVX[p], 0) << p;
    EXPECT_EQ(SOILCRV.CRVGAM[p], 0) << p;
    EXPECT_EQ(SOILCRV.CRVC[p], 0) << p;
    EXPECT_EQ(SOILCRV.CRVE50[p], 0) << p;
  }
  EXPECT_EQ(SOILLAY.LCODE[2], 0);
  EXPECT_EQ(SOILLAY.LTOP[2], 10);
  EXPECT_EQ(SOILLAY.LBOT[2], 0);
}

TEST(SoilProfile, LayerCountBeyondCapacityIsRefused) {
  for (int n : {-1, MXLAY + 1}) {
    reset(1);
    LAYERS.NLAYER = n;
    SoilFiles files;
    int st = 0;
    build_soil_model(st);
    EXPECT_EQ(st, 44);
    EXPECT_EQ(SOILLAY.NLAY, 0);
    EXPECT_EQ(SOILCRV.NCRV, 0);
    const std::string run = files.runtime();
    EXPECT_NE(run.find("**** FATAL ERROR ****"), std::string::npos);
    EXPECT_NE(run.find("VALUE: " + std::to_string(n)), std::string::npos);
  }
}

TEST(TableF, MatchesTheHandWrittenTables) {
  struct Case {
    const char* file;
    void (*setup)();
    const char* why;
  };
  const Case cases[] = {
      {"tablef_kestimate.txt",
       [] {
         reset(1, 1);
         layer(2, 0, 120, {0.0625, 10, 0, 0, 0, 0.005, 0, 1, 50},
               {0.0625, 12, 0, 800, 0, 0.004, 0, 2, 60});
         pile(1, 1, 100, 0, 4);
       },
       "k = 0 at the top of a code-2 layer: (K), the cyclic (C) row and the legend, in kips"},
      {"tablef_nogen.txt",
       [] {
         reset(1);
         layer(4, 60, 300, {0.0625, 5, 32, 60, 0, 0.01, 0, 0, 0},
               {0.0625, 5, 34, 90, 0, 0.01, 0, 0, 0});
         pile(1, 1, 100, 0, 3);
         pile(2, 2, 100, 0, 3);
       },
       "no pile with a generated curve: the input zeros, no notes; sand shows no c or E50"},
      {"tablef_driven_drilled.txt",
       [] {
         reset(1);
         layer(1, 0, 240, {0.0625, 2, 0, 0, 0, 0.01, 0, 0, 0}, {0.0625, 4, 0, 0, 0, 0.01, 0, 0, 0});
         layer(4, 240, 480, {0.0625, 0, 32, 100, 0, 0, 0, 0, 0},
               {0.0625, 0, 32, 100, 0, 0, 0, 0, 0});
         pile(1, 1, 120, 0, 0);
         pile(2, 2, 200, 0, 0);
       },
       "driven piles and drilled shafts: two rows; tip estimates only where a tip lies"},
      {"tablef_elastic_si.txt",
       [] {
         reset(2);
         layer(12, 0, 5, {18, 0, 0, 20000, 0, 0, 0, 10, 0}, {18, 0, 0, 30000, 0, 0, 0, 20, 0});
         layer(12, 5, 12, {19, 50, 0, 40000, 0, 0, 0, 30, 900},
               {19, 60, 0, 50000, 0, 0, 0, 40, 1000});
       },
       "code 12: the short sentence without a maximum stress, the long one with it"},
  };
  for (const Case& c : cases) {
    c.setup();
    int st = 0;
    const std::string got = tablef(st);
    EXPECT_EQ(st, 0) << c.file;
    EXPECT_EQ(got, golden(c.file)) << c.file << ": " << c.why;
  }
}

TEST(TableF, NoLayersAndTwelveLayers) {
  reset(1);
  int st = 0;
  EXPECT_EQ(tablef(st), "\n\n\n     * TABLE F *   SOIL DATA\n\n       NO SOIL LAYERS DEFINED\n");
  EXPECT_EQ(st, 0);

  reset(1);
  for (int l = 1; l <= 12; ++l)
    layer(5, 12.0 * (l - 1), 12.0 * l, {0.0625}, {0.0625});
  const std::vector<std::string> got = lines(tablef(st));
  ASSERT_GE(got.size(), 15u);
  EXPECT_EQ(got[10], "         12 LAYER(S) OF SOIL");
  EXPECT_EQ(got[12], "         LAYER  1");
  EXPECT_EQ(got[13], "         THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER");
  int layers = 0;
  for (const std::string& s : got)
    layers += s.rfind("         LAYER", 0) == 0;
  EXPECT_EQ(layers, 12);
  EXPECT_NE(std::find(got.begin(), got.end(), "         LAYER 12"), got.end());
}

TEST(TableF, PilesOfNoKnownTypeShowTheInputValues) {
  reset(1);
  layer(1, 0, 120, {0.0625, 2, 0, 0, 0, 0.01, 0, 0, 0}, {0.0625, 2, 0, 0, 0, 0.01, 0, 0, 0});
  pile(1, 3, 60, 0, 0);
  int st = 0;
  const std::vector<std::string> got = lines(tablef(st));
  EXPECT_EQ(st, 0);
  const std::string zeros = "       0.00000           0.00000     ";
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[got.size() - 2], "         ULTIMATE UNIT SIDE FRICTION   (LBS/FT**2) " + zeros);
  EXPECT_EQ(got.back(), "         ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2) " + zeros);
}

TEST(TableF, StatusFromTheSideAndTipEstimateEndsTheTable) {
  // Layer 2 runs upward (bad input, copied as given): its points leave X =
  // 100 beyond the side-friction curve, so the estimate at the bottom of
  // layer 1 stores 25 and the table ends before layer 1 is written.
  reset(1);
  layer(1, 0, 100, {0.0625, 2}, {0.0625, 2});
  layer(1, 100, 50, {0.0625, 2}, {0.0625, 2});
  pile(1, 1, 40, 0, 0);
  SoilFiles files;
  int st = 0;
  build_soil_model(st);
  echo_soil_table(st);
  EXPECT_EQ(st, 25);
  const std::vector<std::string> echo = lines(files.echo());
  ASSERT_EQ(echo.size(), 11u);
  EXPECT_EQ(echo.back(), "         2 LAYER(S) OF SOIL");
  EXPECT_NE(files.results().find("THE INPUT MAX. LOAD TRANSFER"), std::string::npos);
}

TEST(TableF, ThroughAWholeRun) {
  // The input gives soil values in feet and pounds per square and cubic
  // foot; the table shows them back after the unit conversion, with the
  // estimates of a driven pile whose tip lies in the sand (generated
  // load-settlement curves). The slice runs from the heading of TABLE F to
  // the next table heading (or the end of the echo).
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", readtext(std::string(TARNO_TEST_DATA) + "/soil/data/tablef_run.inp"));
  // The run ends with 0: every option of the input is analysed.
  const int st = ITARNO(12);
  ASSERT_EQ(st, 0) << readtext("f10.txt");
  std::vector<std::string> got;
  bool in = false;
  for (const std::string& l : lines(readtext("f6.txt"))) {
    if (l.rfind("     * TABLE ", 0) == 0) {
      if (in) break;
      in = l.rfind("     * TABLE F *", 0) == 0;
    }
    if (in) got.push_back(l);
  }
  while (!got.empty() && got.back().empty())
    got.pop_back();
  std::vector<std::string> want = lines(golden("tablef_run.txt"));
  want.erase(want.begin(), want.begin() + 3); // the blank lines before the heading
  EXPECT_EQ(got, want);
}

TEST(TableF, SoilCodeOutsideOneToFourteenIsTakenAsSoftClayAndSaidSo) {
  // examples/apisand2x2 with layer 2 (line 58: layer number and soil code)
  // given a code that names no criterion: the run goes on as soft clay
  // without strength, so the layer gives no lateral resistance, and the echo
  // and the runtime file say so under the layer's sentence.
  const std::string dir = std::string(TARNO_EXAMPLES) + "/apisand2x2/";
  const std::string input = readtext(dir + "apisand2x2.inp");
  const size_t at = input.find("\n2 8 ");
  ASSERT_NE(at, std::string::npos);
  struct Case {
    const char* code;
    const char* why;
  } cases[] = {
      {"0", "a code below the first criterion"},
      {"15", "a code past the last criterion"},
      {"-1", "a negative code"},
      {"8", "API sand: no warning"},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    writetext("Names.dat", readtext(dir + "Names.dat"));
    writetext("apisand2x2.inp", input.substr(0, at) + "\n2 " + c.code + input.substr(at + 4));
    ASSERT_EQ(ITARNO(12), 0) << c.why << "\n" << readtext("apisand2x2.run");
    const std::vector<std::string> warning = {
        "     ** WARNING **  SOIL LAYER  2: LSOIL = " + std::string(c.code) +
            " IS NOT A SOIL CODE OF 1 TO 14;",
        "                    THE LAYER IS TAKEN AS SOFT CLAY WITHOUT STRENGTH",
        "                    AND GIVES NO LATERAL RESISTANCE"};
    const std::vector<std::string> echo = lines(readtext("apisand2x2.ech"));
    const std::vector<std::string> run = lines(readtext("apisand2x2.run"));
    const auto layer2 = std::find(echo.begin(), echo.end(), "         LAYER  2");
    ASSERT_NE(layer2, echo.end()) << c.why;
    const auto inrun = std::search(run.begin(), run.end(), warning.begin(), warning.end());
    if (std::string(c.code) == "8") {
      EXPECT_EQ(*(layer2 + 1), "         THE SOIL IS A SAND USING API CRITERIA");
      EXPECT_EQ(inrun, run.end()) << c.why;
      continue;
    }
    // The layer's sentence (none for such a code), the warning, the table.
    const std::vector<std::string> want = {"         LAYER  2",
                                           "         ",
                                           "",
                                           warning[0],
                                           warning[1],
                                           warning[2],
                                           std::string(54, ' ') +
                                               " TOP OF LAYER    BOTTOM OF LAYER "};
    EXPECT_EQ(std::vector<std::string>(layer2, std::min(layer2 + 7, echo.end())), want) << c.why;
    EXPECT_NE(inrun, run.end()) << c.why << "\n" << readtext("apisand2x2.run");
  }
}
