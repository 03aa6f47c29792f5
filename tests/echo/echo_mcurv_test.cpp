// TABLE J and the moment-curvature table: the echo of the user sets against
// golden text written from the layouts, the numbering of the computed sets
// after the user sets, the copy of the moment-curvature report file, and
// the counts the table cannot hold.
#include "base/status.h"
#include "control/run.h"
#include "control/test_support.h"
#include "echo/echo_mcurv.h"
#include "echo/echo_support.h"
#include "records/input.h"
#include "records/mctab.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

void reset(int ndim, int nmcset) {
  ECHORESET(1, ndim, 1);
  std::memset(&MCTAB, 0, sizeof MCTAB);
  MCSECT.NMCX = 0;
  OPTIONS.NMCSET = nmcset;
}

// Level v of user set s: axial load and points (moment, curvature).
void userlevel(int s, int v, double axial, const std::vector<std::pair<double, double>>& pts) {
  McuserRec& u = MCUSER;
  if (u.NMCS < s) u.NMCS = s;
  if (u.MCSNC[s] < v) u.MCSNC[s] = v;
  u.MCSTB1[s][v][0] = axial;
  u.MCSNP[s][v] = static_cast<int>(pts.size());
  for (size_t k = 0; k < pts.size(); ++k) {
    u.MCSTB1[s][v][k + 1] = pts[k].first;
    u.MCSTB2[s][v][k + 1] = pts[k].second;
  }
}

// Item t of section 17: nz levels about z and ny about y, level v with axial
// load 1000 v (z) or 2000 v (y) and two points whose moment tells the item,
// the axis and the level apart.
void item(int t, int nz, int ny) {
  McsectRec& m = MCSECT;
  if (m.NMCX < t) m.NMCX = t;
  m.MCXNC[t] = nz;
  m.MCYNC[t] = ny;
  for (int v = 1; v <= nz; ++v) {
    m.MCXAX[t][v] = 1000.0 * v;
    m.MCXNP[t][v] = 2;
    m.MCXTB1[t][v][2] = 100.0 * t + v, m.MCXTB2[t][v][2] = 1e-4;
  }
  for (int v = 1; v <= ny; ++v) {
    m.MCYAX[t][v] = 2000.0 * v;
    m.MCYNP[t][v] = 2;
    m.MCYTB1[t][v][2] = -100.0 * t - v, m.MCYTB2[t][v][2] = 2e-4;
  }
}

void section(int j, int kind, int type) {
  XsectRec& x = XSECT;
  if (x.NXS < j) x.NXS = j;
  x.XKIND[j] = kind;
  x.NLTYPE[j] = type;
}

// Runs echo_moment_curvature with the moment-curvature report file holding report;
// returns the echo lines.
Lines echo(int& status, const std::string& report = "") {
  writetext("mc.txt", report);
  stream_open(LUNMCR, "mc.txt", STR_READ);
  const Lines l = ECHOLINES([&] { echo_moment_curvature(status); });
  stream_close(LUNMCR);
  return l;
}

} // namespace

TEST(EchoMcurv, UserSetsGolden) {
  TempDir dir;
  reset(3, 1);
  section(1, 0, 0);
  userlevel(1, 1, 50000.0, {{0, 0}, {2.5e6, 2e-4}});
  userlevel(1, 2, 100000.0, {{0, 0}, {3e6, 1e-4}, {4.5e6, 5e-4}});
  int status = 0;
  const Lines got = echo(status, "NOT COPIED\n");
  EXPECT_EQ(status, 0);
  const Lines want = lines(readtext(std::string(TARNO_TEST_DATA) + "/echo/data/tablej_user.gold"));
  EXPECT_EQ(got, want);
  const MctabRec& t = MCTAB;
  EXPECT_EQ(t.NMCTAB, 1);
  EXPECT_EQ(t.MCNLEV[1], 2);
  EXPECT_EQ(t.MCAXL[1][2], 100000.0) << "stored in internal units";
  EXPECT_EQ(t.MCNPT[1][2], 3);
  EXPECT_EQ(t.MCMOM[1][2][3], 4.5e6);
  EXPECT_EQ(t.MCPHI[1][2][3], 5e-4);
}

// NMCSET = 0 and one nonlinear section in three dimensions: no TABLE J
// heading, sets 1 and 2 from the section's z and y data, then the heading
// of the computed sets and the report file: at most 256 characters a line,
// trailing blanks and a CR cut, one blank added.
TEST(EchoMcurv, ComputedSetsOnlyCopyTheReportFile) {
  TempDir dir;
  reset(3, 0);
  MCUSER.NMCS = 4; // an earlier run's count: not this run's sets
  section(1, 1, 2);
  item(1, 2, 1);
  const std::string longline = std::string(255, 'A') + "B" + std::string(44, 'C');
  int status = 0;
  const Lines got = echo(status, "LINE ONE   \n\n" + longline + "\nCRLF LINE\r\n  INDENTED");
  EXPECT_EQ(status, 0);
  const Lines want = {"",
                      "",
                      "       INTERNALLY GENERATED MOMENT CURVATURE",
                      "",
                      "LINE ONE ",
                      " ",
                      std::string(255, 'A') + "B ",
                      "CRLF LINE ",
                      "  INDENTED "};
  EXPECT_EQ(got, want);
  const MctabRec& t = MCTAB;
  EXPECT_EQ(t.NMCTAB, 0);
  EXPECT_EQ(t.MCNLEV[1], 2);
  EXPECT_EQ(t.MCAXL[1][2], 2000.0);
  EXPECT_EQ(t.MCMOM[1][2][2], 102.0);
  EXPECT_EQ(t.MCNLEV[2], 1);
  EXPECT_EQ(t.MCAXL[2][1], 2000.0);
  EXPECT_EQ(t.MCMOM[2][1][2], -101.0);
  EXPECT_EQ(t.MCPHI[2][1][2], 2e-4);
  EXPECT_EQ(t.MCNLEV[3], 0);
  EXPECT_EQ(t.nsets, 2) << "the piles bend by the sets whatever NMCSET is";
}

// Two user sets, a type-10 section (its own user set, no computed one), a
// nonlinear section of another type, an elastic one: the second section's
// data go to set 3 (and 4 in three dimensions), the numbers the
// cross-section table shows.
TEST(EchoMcurv, ComputedSetsFollowTheUserSets) {
  for (int ndim : {3, 2}) {
    TempDir dir;
    reset(ndim, 1);
    userlevel(1, 1, 0.0, {{0, 0}, {1e6, 1e-4}});
    userlevel(2, 1, 0.0, {{0, 0}, {2e6, 1e-4}});
    section(1, 1, 10);
    section(2, 1, 4);
    section(3, 0, 0);
    item(1, 1, 1);
    item(2, 3, 2);
    item(3, 1, 1);
    int status = 0;
    const Lines got = echo(status, "REPORT\n");
    EXPECT_EQ(status, 0);
    const MctabRec& t = MCTAB;
    const std::string at = "NDIM " + std::to_string(ndim);
    EXPECT_EQ(t.NMCTAB, 2) << at;
    EXPECT_EQ(t.MCMOM[2][1][2], 2e6) << at;
    EXPECT_EQ(t.MCNLEV[3], 3) << at;
    EXPECT_EQ(t.MCMOM[3][3][2], 203.0) << at << ": item 2 about z";
    EXPECT_EQ(t.MCNLEV[4], ndim == 3 ? 2 : 0) << at;
    if (ndim == 3) {
      EXPECT_EQ(t.MCMOM[4][2][2], -202.0) << at << ": item 2 about y";
    }
    EXPECT_EQ(t.MCNLEV[5], 0) << at;
    EXPECT_EQ(t.nsets, ndim == 3 ? 4 : 3) << at << ": every set of the table";
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[3], "     * TABLE J *   MOMENT CURVATURE SETS    ") << at;
    EXPECT_EQ(got.back(), "REPORT ") << at;
  }
}

// Counts the table cannot hold end the run with status 44 before anything
// is written or stored.
TEST(EchoMcurv, CountsOutsideTheTableAreRefused) {
  struct Case {
    const char* why;
    void (*setup)();
    const char* field;
  } cases[] = {
      {"section 17 has more items than there are cross sections",
       [] {
         section(1, 1, 2);
         item(1, 1, 1);
         item(2, 1, 1);
       },
       "FIELD: NMCX"},
      {"150 user sets and a computed one",
       [] {
         for (int s = 1; s <= MXMCSET; ++s)
           userlevel(s, 1, 0.0, {{0, 0}, {1, 1}});
         section(1, 1, 2);
         item(1, 1, 1);
       },
       "FIELD: MOMENT-CURVATURE SETS (USER AND COMPUTED)"},
      {"a user set with 26 levels",
       [] {
         userlevel(1, 1, 0.0, {{0, 0}, {1, 1}});
         MCUSER.MCSNC[1] = MXMCLEV + 1;
       },
       "FIELD: MCSNC"},
      {"a computed curve with 200 points",
       [] {
         section(1, 1, 2);
         item(1, 1, 1);
         MCSECT.MCYNP[1][1] = MXMCPNT + 1;
       },
       "FIELD: MCYNP"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    reset(3, 1);
    for (int s = 1; s <= MXMCSET; ++s)
      MCUSER.MCSNC[s] = 0;
    MCTAB.MCNLEV[1] = 77;
    c.setup();
    writenames(defaultnames());
    stream_open(LUNRUN, "run.txt", STR_TEXT);
    int status = 0;
    const Lines got = echo(status);
    stream_close(LUNRUN);
    EXPECT_EQ(status, IRS_RANGE) << c.why;
    EXPECT_TRUE(got.empty()) << c.why;
    EXPECT_EQ(MCTAB.MCNLEV[1], 77) << c.why << ": nothing stored";
    const std::string run = readtext("run.txt");
    EXPECT_NE(run.find("**** FATAL ERROR ****"), std::string::npos) << c.why;
    EXPECT_NE(run.find(c.field), std::string::npos) << c.why << "\n" << run;
  }
}

// A nonlinear section of a type other than 10 bends by the curves of
// section 17; one that a pile uses and that has none about an axis (no
// item, an item without curves, curves of fewer than two points) bends with
// its elastic EI there, and the echo and the runtime file say so. A section
// read as nonlinear with an XKIND other than 1 takes no curves of section 17
// whatever it gives, and is said with that reason.
TEST(EchoMcurv, ASectionWithoutCurvesIsNamedWithTheAxesItBendsElasticallyAbout) {
  const std::string head =
      "     ** WARNING **  NONLINEAR CROSS SECTION   1 HAS NO MOMENT-CURVATURE "
      "CURVES ABOUT ";
  const std::string tail = ": ITS PILES BEND WITH THE ELASTIC EI OF ITS ";
  struct Case {
    int ndim;
    void (*setup)();
    const char* axes; // of the warning, or none
    const char* why;
    const char* reason = "(SECTION 17)";
  } cases[] = {
      {3, [] { item(1, 1, 1); }, nullptr, "curves about both axes"},
      {3, [] {}, "Z AND Y", "no item in section 17"},
      {2, [] {}, "Z", "no item, two dimensions: the set about z only"},
      {3, [] { item(1, 0, 0); }, "Z AND Y", "an item without curves"},
      {3, [] { item(1, 1, 0); }, "Y", "curves about z only"},
      {2, [] { item(1, 1, 0); }, nullptr, "curves about z, all that two dimensions use"},
      {3,
       [] {
         item(1, 2, 1);
         MCSECT.MCXNP[1][1] = MCSECT.MCXNP[1][2] = 1;
       },
       "Z", "curves of one point about z"},
      {3,
       [] {
         item(1, 2, 1);
         MCSECT.MCXNP[1][1] = 1;
       },
       nullptr, "one of two curves with two points"},
      {3, [] { PILEDAT.PILPROP[1] = 2; }, nullptr, "no pile uses the section"},
      {3, [] { XSECT.NLTYPE[1] = 10; }, nullptr, "type 10 names its own sets"},
      {3,
       [] {
         XSECT.XKIND[1] = 2;
         item(1, 1, 1);
       },
       "Z AND Y", "XKIND 2: read as nonlinear, the curves of its item not taken",
       "(XKIND IS NOT 1)"},
      {2, [] { XSECT.XKIND[1] = -1; }, "Z", "a negative XKIND, two dimensions",
       "(XKIND IS NOT 1)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    reset(c.ndim, 0);
    section(1, 1, 7);
    section(2, 0, 0);
    XSECT.NLI6[1][3] = 1; // the set numbers that the cross-section step gives
    XSECT.NLI6[1][4] = c.ndim == 3 ? 2 : 0;
    PILEDAT.NPILE = 1;
    PILEDAT.PILPROP[1] = 1;
    PROPTAB.NSECT[1] = PROPTAB.NSECT[2] = 1;
    PSECT.SECCS[1][1] = 1;
    PSECT.SECCS[2][1] = 2;
    c.setup();
    stream_open(LUNRUN, "run.txt", STR_TEXT);
    int status = 0;
    const Lines got = echo(status);
    stream_close(LUNRUN);
    EXPECT_EQ(status, 0) << c.why;
    const Lines run = lines(readtext("run.txt"));
    if (c.axes == nullptr) {
      for (const Lines& l : {got, run})
        for (const std::string& s : l)
          EXPECT_EQ(s.find("WARNING"), std::string::npos) << c.why << ": " << s;
      continue;
    }
    const std::string axes = c.axes;
    const std::string values = axes == "Z AND Y" ? "IZ, IY AND E"
                               : axes == "Z"     ? "IZ AND E"
                                                 : "IY AND E";
    const Lines want = {"", head + axes, sp(20) + c.reason + tail + values};
    EXPECT_EQ(Lines(got.end() - std::min<size_t>(got.size(), 3), got.end()), want) << c.why;
    EXPECT_EQ(run, want) << c.why;
  }
}

namespace {

// tests/app/data/pinned3d_en.inp (four pinned piles on an elastic
// subgrade, three dimensions) with its elastic cross section, or with the
// same diameter, area, Iz, Iy, G J and E given as a nonlinear section of
// type 7 (a steel pipe) without an item in section 17.
std::string pinned(bool nonlinear) {
  const std::string s = readtext(std::string(TARNO_TEST_DATA) + "/app/data/pinned3d_en.inp");
  if (!nonlinear) return s;
  const size_t a = s.find("1 1 0 0                     XSID");
  const size_t b = s.find("SOIL LAYERS");
  EXPECT_TRUE(a != std::string::npos && b != std::string::npos);
  if (a == std::string::npos || b == std::string::npos) return s;
  return s.substr(0, a) +
         "1 1 0 1\n'NONLINEAR PILE 12 IN'\n12 113.1 1000 1000 2.4e9 0 0 3e6\n"
         "7 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\nNONE\n0 0 0 0 0 0 0 0 0 0 0\n"
         "0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0 0\n" +
         s.substr(b);
}

// The TABLE L blocks of a results file (from each heading to the next
// TABLE M heading).
std::string tables_l(const std::string& results) {
  std::string out;
  for (size_t a = results.find("* TABLE L *"); a != std::string::npos;
       a = results.find("* TABLE L *", a + 1))
    out += results.substr(a, results.find("* TABLE M *", a) - a);
  return out;
}

} // namespace

// The whole run: a nonlinear section without curves gives the cap and the
// piles the displacements and forces of the elastic section of the same
// values, and the echo, the runtime file and tarno say why.
TEST(EchoMcurv, ASectionWithoutCurvesBendsAsTheElasticSectionOfItsValues) {
  std::string results[2];
  for (bool nonlinear : {false, true}) {
    TempDir dir;
    writetext("x.inp", pinned(nonlinear));
    EXPECT_EQ(runshell(std::string(TARNO_HOST) + " x.inp > out.txt 2> err.txt", 120), 0)
        << readtext("x.run");
    results[nonlinear] = tables_l(readtext("x.out"));
    const std::string warning = "NONLINEAR CROSS SECTION   1 HAS NO MOMENT-CURVATURE CURVES";
    for (const char* file : {"x.ech", "x.run"})
      EXPECT_EQ(readtext(file).find(warning) != std::string::npos, nonlinear) << file;
    const std::string host = "tarno: warning: nonlinear cross sections without moment-curvature "
                             "curves bend with their elastic EI; see x.ech\n";
    EXPECT_EQ(readtext("err.txt"), nonlinear ? host : "");
  }
  EXPECT_NE(results[0].find("TABLE L"), std::string::npos);
  EXPECT_EQ(results[1], results[0]);
}
