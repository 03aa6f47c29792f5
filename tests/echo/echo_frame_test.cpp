// The frame of the input echo: the opening lines and the options block, TABLE
// B with the cap-width adjustment that follows it, and the refusal of the
// options whose step is not built yet. Expected lines are written from the
// layouts; numbers under 1P,G12.4 take the fixed form F8.d plus four blanks
// for 0.1 <= |x| < 10^4 and 1PE12.4 otherwise (zero included).
#include "base/status.h"
#include "control/run.h"
#include "control/test_support.h"
#include "echo/echo.h"
#include "echo/echo_support.h"
#include "records/input.h"
#include "records/piledat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

const std::string BANNER = sp(16) + "*****" + sp(5) + "INPUT INFORMATION" + sp(5) + "*****";

} // namespace

TEST(EchoFrame, OpeningLinesAndOptionsBlock) {
  TempDir tmp;
  struct Case {
    int ibatdp, igenls, iextls, iunits;
    Lines options; // the lines after the analysis type
    const char* why;
  };
  const std::string units = "     UNITS SYSTEM  = ";
  const Case cases[] = {
      {0,
       0,
       1,
       1,
       {"", "     EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES", "", units + "ENGL"},
       "the EXTEND line depends on IEXTLS alone"},
      {0,
       1,
       0,
       2,
       {"", "     GENERATE LOAD-DISP (AND T-R) CURVES BASED ON SOIL PROFILE", "", units + "METR"},
       "GENERATE without EXTEND"},
      {1, 0, 0, 3, {"", "     ADJUST DEPTH FOR BATTER PILES", "", units + "OPEN"}, "batter depth"},
      {0, 0, 0, 7, {"", units + "    "}, "a unit code without a name shows blanks"},
  };
  for (const Case& c : cases) {
    ECHORESET(c.iunits, 3);
    OPTIONS.IBATDP = c.ibatdp;
    OPTIONS.IGENLS = c.igenls;
    OPTIONS.IEXTLS = c.iextls;
    setname(TITLE.TITLE1, LTITLE, "FIRST TITLE LINE");
    std::memcpy(TITLE.ENDMRK, "XXXX", 4);
    int status = 0;
    const Lines got = ECHOLINES([&] {
      echo_heading(status);
      echo_options(status);
    });
    Lines want = {"",     "",
                  "",     "",
                  "",     "",
                  BANNER, "",
                  "",     "     " + pad("FIRST TITLE LINE", 80),
                  "",     "     ANALYSIS TYPE = 3D ANALYSIS     "};
    want.insert(want.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(got, want) << c.why;
    EXPECT_EQ(std::string(TITLE.ENDMRK, 4), "END ");
    EXPECT_EQ(status, 0);
  }
}

TEST(EchoFrame, TableBFollowsTheCapOptions) {
  TempDir tmp;
  struct Case {
    int iunits, icap;
    double caply, capwz, captx, capdeq; // analysis units (in or m)
    int icpeqv, icpsoil;
    Lines want;
    const char* why;
  };
  const std::string head = "     * TABLE B *  PILE CAP OPTIONS";
  const Lines notcons = {"", "     * PILE CAP DIMENSIONS ARE NOT CONSIDERED",
                         "       FOR THE PILE GROUP ANALYSIS ", ""};
  const Lines embedded = {"", "     * PILE CAP IS EMBEDDED AND PASSIVE EARTH",
                          "       RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED", ""};
  auto dims = [](const char* cap, const std::string& l, const std::string& w,
                 const std::string& t) {
    const std::string c(cap);
    return Lines{"",
                 "",
                 "",
                 "     * TABLE B *  PILE CAP OPTIONS",
                 "",
                 "     LENGTH,YY    ( " + c + " ) = " + l + "   ",
                 "     WIDTH, ZZ    ( " + c + " ) = " + w + "   ",
                 "     THICKNESS,XX ( " + c + " ) = " + t};
  };
  auto join = [](Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string zero = "  0.0000E+00", ten = "   10.00    ", three = "   3.000    ";
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, 0, 0, {}, "no cap option and no dimension: no table"},
      {1, 0, 1e-10, 0, 0, 0, 0, 0, {}, "the sum is compared with 1e-10 as a float"},
      {1, 0, 120, 0, 0, 0, 0, 0, join(dims("FT", ten, zero, zero), notcons),
       "a length of 10 ft alone writes the table"},
      {2, 0, 2e-10, 0, 0, 0, 0, 0, join(dims(" M", "  2.0000E-10", zero, zero), notcons),
       "just above the float threshold; SI captions"},
      {1, 1, 120, 36, 36, 24, 0, 0,
       join(join(dims("FT", ten, three, three), {"     EQ. DIAMETER ( FT ) =    2.000    "}),
            embedded),
       "ICAP 1: the equivalent diameter, no equivalent-load lines"},
      {1, 3, 120, 36, 36, 0, 1, 2, join(dims("FT", ten, three, three), embedded),
       "only ICAP 2 adds the equivalent-load lines"},
      {1, 2, 120, 36, 36, 0, 0, 0,
       join(join(dims("FT", ten, three, three), embedded),
            {"     - USING EQUIVALENT LATERAL LOAD", "     - USE SOIL MODEL FROM SOIL DATA"}),
       "equivalent load, soil model from the soil data"},
      {1, 2, 120, 36, 36, 0, 1, 1,
       join(join(dims("FT", ten, three, three), embedded),
            {"     - USING EQUIVALENT LATERAL SPRING", "       INCREMENTS =    12",
             "     - USE FHD MODEL BASED ON SOIL PARAMETERS"}),
       "equivalent spring with its increments"},
      {2, 2, 10, 3, 3, 0, 0, 5,
       join(join(dims(" M", ten, three, three), embedded),
            {"     - USING EQUIVALENT LATERAL LOAD",
             "     - USE FHD MODEL, PARAMETERS:    ", "       K50    ( KN/ M/ M) =   1.0000E+04   ",
             "       F ULT  ( KN/ M)    =    2.000       ",
             "       Y MAX  ( M)        =   0.5000    "}),
       "any other ICPSOIL: the three parameters as stored, SI captions"},
  };
  for (const Case& c : cases) {
    // Three dimensions, where every ICAP from 1 on applies the resistance
    // that the table names (the cases where it does not are below).
    ECHORESET(c.iunits, 3);
    OPTIONS.ICAP = c.icap;
    PILECAP.CAPLY = c.caply;
    PILECAP.CAPWZ = c.capwz;
    PILECAP.CAPTX = c.captx;
    PILECAP.CAPDEQ = c.capdeq;
    PILECAP.ICPEQV = c.icpeqv;
    PILECAP.ICPSOIL = c.icpsoil;
    PILECAP.NCPINC = 12;
    PILECAP.CPK50 = 1.0e4;
    PILECAP.CPFULT = 2.0;
    PILECAP.CPYMAX = 0.5;
    int status = 0;
    EXPECT_EQ(ECHOLINES([&] { echo_pile_cap(status); }), c.want) << c.why;
  }
}

TEST(EchoFrame, TableBKipsAndEnglishK50Caption) {
  TempDir tmp;
  ECHORESET(1, 3, 1);
  OPTIONS.ICAP = 2;
  PILECAP.ICPSOIL = 2;
  PILECAP.CPK50 = 250.0;
  int status = 0;
  const Lines got = ECHOLINES([&] { echo_pile_cap(status); });
  // The FHD parameters are in analysis units: pounds and inches, not kips.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[got.size() - 3], "       K50    (LBS/IN/IN) =    250.0       ");
}

TEST(EchoFrame, CapWidthAfterTheTable) {
  TempDir tmp;
  struct Case {
    int ndim, icap;
    double capdeq, want;
    const char* why;
  };
  const Case cases[] = {
      {3, 0, 0, 5, "3-D: the plan diagonal of 3 by 4"},
      {3, 1, 2, 2, "an embedded cap with an equivalent diameter takes it"},
      {3, 0, 2, 5, "without the cap option the diameter is not used"},
      {2, 0, 0, 4, "2-D keeps the width"},
      {2, 1, 2, 2, "2-D embedded cap with an equivalent diameter"},
  };
  for (const Case& c : cases) {
    ECHORESET(2, c.ndim);
    OPTIONS.ICAP = c.icap;
    PILECAP.CAPLY = 3;
    PILECAP.CAPWZ = 4;
    PILECAP.CAPDEQ = c.capdeq;
    int status = 0;
    const Lines got = ECHOLINES([&] { echo_pile_cap(status); });
    EXPECT_EQ(PILECAP.CAPWZ, c.want) << c.why;
    // TABLE B shows the width as read.
    ASSERT_GE(got.size(), 7u) << c.why;
    EXPECT_EQ(got[6], "     WIDTH, ZZ    (  M ) =    4.000       ") << c.why;
  }
}


namespace {

// examples/embedded3d (nine piles under a cap embedded 3 ft in soft clay,
// three dimensions), or examples/group2d with its heads buried 3 ft (the
// head-to-ground distance and the first layer's top at -3 ft: two
// dimensions), with the cap option ICAP and the flexible cap ISLAB set; the
// records that they add to section 2 follow the cap's first record.
std::string embedded_input(bool three, int icap, int islab) {
  const std::string name = three ? "embedded3d" : "group2d";
  Lines l = lines(readtext(std::string(TARNO_EXAMPLES) + "/" + name + "/" + name + ".inp"));
  std::istringstream in(l[3]);
  std::vector<std::string> opts{std::istream_iterator<std::string>(in), {}};
  opts[2] = std::to_string(icap);
  opts[3] = std::to_string(islab);
  l[3].clear();
  for (const std::string& o : opts)
    l[3] += o + " ";
  Lines extra;
  if (icap > 1) extra.push_back("0 0 5 0 0 0"); // ICPEQV ICPSOIL NCPINC CPK50 CPFULT CPYMAX
  if (islab > 0) extra.push_back("0 0 4 4 3.6e6 0.2"); // SLBX0 SLBY0 SLBNX SLBNY SLBE SLBNU
  l.insert(l.begin() + 6, extra.begin(), extra.end());
  std::string text;
  for (std::string& line : l) {
    if (!three && line.find("G2RB") != std::string::npos) {
      std::istringstream f(line);
      std::string x, y, slope;
      f >> x >> y >> slope;
      line = x + " " + y + " " + slope + " -3";
    }
    if (!three && line.rfind("0 12 ", 0) == 0 && line.find("XTOP") != std::string::npos)
      line = "-3 12";
    text += line + "\n";
  }
  return text;
}

struct CapRun {
  std::string results; // the results file without its date line
  Lines echo, runtime;
};

CapRun run_capinput(const std::string& input) {
  TempDir tmp;
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  EXPECT_EQ(ITARNO(12), 0) << readtext("f10.txt");
  CapRun r{"", lines(readtext("f6.txt")), lines(readtext("f10.txt"))};
  for (const std::string& l : lines(readtext("f7.txt")))
    if (l.find("Date:") == std::string::npos) r.results += l + "\n";
  return r;
}

} // namespace

// TABLE B names the passive resistance for every ICAP from 1 on, but the
// flexible cap (ISLAB above 0 in three dimensions) takes none, and a
// two-dimensional run takes it only with ICAP 1. There a warning follows
// the table's line and goes to the runtime file, and the results are those
// of ICAP 0, while where the resistance is applied the embedded cap moves
// less than with ICAP 0 (embedded3d: 0.0305 in against 0.0336 in along Y).
TEST(EchoFrame, TableBWarnsWhereNoPassiveResistanceIsApplied) {
  struct Case {
    bool three;
    int icap, islab;
    const char* warning; // the second line of the warning, or none
    const char* why;
  };
  const char* flexible = "THE FLEXIBLE PILE CAP (ISLAB = 1) TAKES NONE, WHATEVER ICAP IS";
  const Case cases[] = {
      {true, 1, 1, flexible, "the flexible cap"},
      {true, 2, 1, flexible, "the flexible cap with the equivalent-load record"},
      {false, 2, 0, "A TWO-DIMENSIONAL ANALYSIS TAKES IT WITH ICAP = 1 ONLY, NOT ICAP = 2",
       "a two-dimensional run with ICAP 2"},
      {false, 3, 0, "A TWO-DIMENSIONAL ANALYSIS TAKES IT WITH ICAP = 1 ONLY, NOT ICAP = 3",
       "a two-dimensional run with ICAP 3"},
      {true, 1, 0, nullptr, "the rigid cap in three dimensions, ICAP 1"},
      {true, 2, 0, nullptr, "the rigid cap in three dimensions, ICAP 2"},
      {false, 1, 0, nullptr, "ICAP 1 in two dimensions"},
      {false, 1, 1, nullptr, "a two-dimensional run keeps its cap rigid with ISLAB 1"},
  };
  const std::string head = "     ** WARNING **  NO PASSIVE EARTH RESISTANCE IS APPLIED ON THE PILE CAP:";
  std::map<std::pair<bool, int>, CapRun> icap0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    auto twin = icap0.find({c.three, c.islab});
    if (twin == icap0.end())
      twin = icap0.emplace(std::make_pair(c.three, c.islab),
                           run_capinput(embedded_input(c.three, 0, c.islab)))
                 .first;
    const CapRun r = run_capinput(embedded_input(c.three, c.icap, c.islab));
    const auto line = std::find(r.echo.begin(), r.echo.end(),
                                "       RESISTANCE IN FRONT OF PILE CAP WILL BE CONSIDERED");
    ASSERT_NE(line, r.echo.end());
    const auto inrun = std::find(r.runtime.begin(), r.runtime.end(), head);
    if (c.warning == nullptr) {
      EXPECT_NE(r.results, twin->second.results) << "the resistance acts";
      EXPECT_EQ(std::find(r.echo.begin(), r.echo.end(), head), r.echo.end());
      EXPECT_EQ(inrun, r.runtime.end());
      continue;
    }
    EXPECT_EQ(r.results, twin->second.results) << "the numbers of ICAP 0";
    const Lines want = {"", head, sp(20) + c.warning, ""};
    EXPECT_EQ(Lines(line + 1, std::min(r.echo.end(), line + 5)), want);
    ASSERT_NE(inrun, r.runtime.end());
    EXPECT_EQ(*(inrun - 1), "");
    ASSERT_NE(inrun + 1, r.runtime.end());
    EXPECT_EQ(*(inrun + 1), sp(20) + c.warning);
  }
}

namespace {

// The input of embedded_input (ICAP 1, a rigid cap) with the soil code of
// its first layer, the one at the pile heads, set to code and the layer's
// nine soil values, at its top and its bottom, to values.
std::string head_soil(bool three, int code, const std::string& values) {
  Lines l = lines(embedded_input(three, 1, 0));
  const auto at = std::find_if(l.begin(), l.end(), [](const std::string& s) {
    return s.find("LYID LSOIL") != std::string::npos;
  });
  EXPECT_NE(at, l.end());
  if (at == l.end()) return "";
  *at = "1 " + std::to_string(code);
  *(at + 3) = *(at + 4) = values;
  std::string text;
  for (const std::string& line : l)
    text += line + "\n";
  return text;
}

// The horizontal force of the passive load on the cap that the results file
// prints for the first load case (the first number under its heading).
double passive_force(const std::string& results) {
  const size_t at = results.find("* PASSIVE RESISTANCE IN PILE CAP *");
  EXPECT_NE(at, std::string::npos);
  if (at == std::string::npos) return -1.0;
  const size_t row = results.find('\n', results.find("LOAD", at)) + 1;
  return std::stod(results.substr(row, results.find('\n', row) - row));
}

} // namespace

// The equivalent passive load on the cap is the mean over the piles of the
// soil reaction that the cap's curve gives at each pile head. The criteria
// of vuggy limestone (6), weak rock (9), liquefied sand (11) and the
// elastic subgrade (12) give none: with them at the heads the printed force
// is 0, and a warning after TABLE B and in the runtime file names the piles
// and the layer; every other criterion gives a force and no warning.
TEST(EchoFrame, TableBWarnsWhereTheSoilAtThePileHeadsGivesTheCapNoResistance) {
  struct Case {
    bool three;
    int code;
    const char* values; // unit weight, c, phi, k, Er, E50, J, side, tip
    const char* name;   // of the code in the warning, or none
  };
  const Case cases[] = {
      {true, 1, "50 600 0 0 0 0.01 0.5 500 5400", nullptr},
      {true, 2, "50 2000 0 0 0 0 0 500 5400", nullptr},
      {true, 3, "50 2000 0 0 0 0 0 500 5400", nullptr},
      {true, 4, "50 0 34 0 0 0 0 500 5400", nullptr},
      {true, 6, "50 1000 0 0 0 0 0 500 5400", "VUGGY LIMESTONE"},
      {true, 7, "50 300 31 0 0 0.01 0 500 5400", nullptr},
      {true, 8, "50 0 34 0 0 0 0 500 5400", nullptr},
      {true, 9, "50 1000 0 0 100000 0.0005 50 500 5400", "WEAK ROCK"},
      {true, 10, "50 2000 0 0 0 0 0 500 5400", nullptr},
      {true, 11, "60 0 0 0 0 0 0 500 5400", "LIQUEFIED SAND"},
      {true, 12, "50 0 0 100 0 0 0 500 5400", "ELASTIC SUBGRADE"},
      {true, 13, "50 600 0 0 0 0.01 0.5 500 5400", nullptr},
      {true, 14, "50 600 0 0 0 0.01 0.5 500 5400", nullptr},
      {false, 1, "50 600 0 0 0 0.01 0.5 500 5400", nullptr},
      {false, 11, "60 0 0 0 0 0 0 500 5400", "LIQUEFIED SAND"},
      {false, 12, "50 0 0 100 0 0 0 500 5400", "ELASTIC SUBGRADE"},
  };
  const std::string head = "     ** WARNING **  THE SOIL AT THE PILE HEADS GIVES THE PILE CAP NO "
                           "PASSIVE RESISTANCE:";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.three ? "3-D" : "2-D") + ", soil code " + std::to_string(c.code));
    const CapRun r = run_capinput(head_soil(c.three, c.code, c.values));
    const auto inecho = std::find(r.echo.begin(), r.echo.end(), head);
    const auto inrun = std::find(r.runtime.begin(), r.runtime.end(), head);
    if (c.name == nullptr) {
      EXPECT_GT(passive_force(r.results), 0.0);
      EXPECT_EQ(inecho, r.echo.end());
      EXPECT_EQ(inrun, r.runtime.end());
      continue;
    }
    EXPECT_EQ(passive_force(r.results), 0.0);
    const Lines want = {head,
                        sp(20) + "AT THE HEADS OF " +
                            (c.three ? "PILES 1 TO 9 (9 OF 9)" : "PILE ROWS 1 TO 3 (3 OF 3)"),
                        sp(20) + "LAYER 1 (SOIL CODE " + std::to_string(c.code) + ", " + c.name +
                            ") GIVES THE CAP NO SOIL REACTION:",
                        sp(20) + "THE PASSIVE LOAD ON THE CAP, THE MEAN OVER THE " +
                            (c.three ? "PILES" : "PILE ROWS") + ", TAKES 0 FOR THEM",
                        ""};
    ASSERT_NE(inecho, r.echo.end());
    EXPECT_EQ(Lines(inecho, std::min(r.echo.end(), inecho + 5)), want);
    ASSERT_NE(inrun, r.runtime.end());
    EXPECT_EQ(Lines(inrun, std::min(r.runtime.end(), inrun + 4)),
              Lines(want.begin(), want.begin() + 4));
  }
}

// Which piles the warning names: those whose head lies at least 1e-6 below
// its own ground surface (a head on the ground gets no p-y spring, and so
// no soil reaction of the cap) and at or below the first layer's top (a
// head above it lies in no layer); none where the cap is an extra pile
// (ICPEQV 1), whose nodes take the curves of their own depths.
TEST(EchoFrame, TheSoilWarningNamesThePilesWhoseHeadsGiveTheCapNothing) {
  const std::string head = "     ** WARNING **  THE SOIL AT THE PILE HEADS GIVES THE PILE CAP NO "
                           "PASSIVE RESISTANCE:";
  const Lines base = lines(head_soil(true, 12, "50 0 0 100 0 0 0 500 5400"));
  std::vector<size_t> rb; // the head records (G3RB) of piles 1 to 9
  for (size_t k = 0; k < base.size(); ++k)
    if (base[k].find("G3RB") != std::string::npos) rb.push_back(k);
  ASSERT_EQ(rb.size(), 9u);
  // The input with the head X and the head-to-ground distance (ft) of the
  // piles given, ICAP 2 with the method icpeqv when it is 0 or 1.
  auto edited = [&](const std::vector<int>& piles, const std::string& x, const std::string& ground,
                    int icpeqv) {
    Lines t = base;
    for (int pile : piles) {
      std::istringstream f(t[rb[pile - 1]]);
      std::vector<std::string> v{std::istream_iterator<std::string>(f), {}};
      t[rb[pile - 1]] = x + " " + v[1] + " " + v[2] + " 0 90 0 " + ground;
    }
    if (icpeqv >= 0) {
      t[3] = "1 3 2 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0";
      t.insert(t.begin() + 6, std::to_string(icpeqv) + " 0 4 0 0 0");
    }
    std::string text;
    for (const std::string& line : t)
      text += line + "\n";
    return text;
  };
  struct Case {
    std::string input;
    const char* piles; // named in the warning, or none
    const char* why;
  };
  const Case cases[] = {
      {edited({5}, "0", "0", -1), "PILES 1 TO 4, 6 TO 9 (8 OF 9)",
       "pile 5 with its head on its ground surface"},
      {edited({8, 9}, "-4", "-3", -1), "PILES 1 TO 7 (7 OF 9)",
       "piles 8 and 9 with their heads 1 ft above the first layer's top, in no layer"},
      {edited({}, "", "", 0), "PILES 1 TO 9 (9 OF 9)", "ICAP 2, the equivalent load"},
      {edited({}, "", "", 1), nullptr, "ICAP 2, the cap as an extra pile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const CapRun r = run_capinput(c.input);
    const auto inecho = std::find(r.echo.begin(), r.echo.end(), head);
    if (c.piles == nullptr) {
      EXPECT_EQ(inecho, r.echo.end());
      continue;
    }
    ASSERT_NE(inecho, r.echo.end());
    ASSERT_NE(inecho + 1, r.echo.end());
    EXPECT_EQ(*(inecho + 1), sp(20) + "AT THE HEADS OF " + c.piles);
  }
}
