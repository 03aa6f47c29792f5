// The result writer on synthetic records: two piles (4 increments and none,
// the second with a user load-settlement curve), distinct values in the
// current, minimum and maximum parts of PHRES and APRES, and the cap
// envelopes. Whole files are compared with golden files written from the
// layouts (envelope heading, TABLE L, the pile-top blocks with the open
// "STR," line, the along-pile tables, the compact file, the scratch file and
// the summary tables read back from it, where the user-curve pile has blank
// axial cells and no part in their extremes); other tests check the print
// levels, the thread count, the edge counts and the pairs outside the
// contract.
#include "control/test_support.h"
#include "equilib/capsol_support.h"
#include "report/report_support.h"

#include "base/status.h"
#include "records/capenv.h"
#include "records/envctl.h"
#include "records/files.h"
#include "records/loads.h"
#include "records/piledat.h"
#include "records/results.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "report/envewr.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string golden(const std::string& name) {
  return readtext(std::string(TARNO_TEST_DATA) + "/report/data/" + name);
}

// The fixture: part p of the results (0 current, 1 minimum, 2 maximum) is
// the base values times 1, -1, 2.
void fixture(int ndim, int units, int kips) {
  rptreset(units, kips, ndim);
  rptpile(1, 1, 4, 24.0, 0);
  rptpile(2, 2, 0, 36.0, 3);
  double t[3][27];
  rpttops(t);
  const double fact[3] = {1.0, -1.0, 2.0};
  double(*ph[3])[NPHCOL + 1] = {PHRES.PHCUR, PHRES.PHMIN, PHRES.PHMAX};
  decltype(&APRES.APCUR[0]) ap[3] = {&APRES.APCUR[0], &APRES.APMIN[0], &APRES.APMAX[0]};
  for (int p = 0; p < 3; ++p) {
    const double f = fact[p];
    for (int i = 1; i <= 2; ++i)
      for (int c = 0; c <= 26; ++c)
        ph[p][i][c] = t[i][c] * f;
    for (int m = 0; m <= 4; ++m)
      for (int q = 1; q <= 25; ++q)
        ap[p][1][m][q] = (q - 10.25) * 100.0 * (m - 1.5) * f;
    for (int q = 1; q <= 25; ++q)
      ap[p][2][0][q] = (q - 13.5) * 37.5 * f;
  }
  const double lmin[] = {0, -150000, 2500, 0, 1.2e6, -3.4e5, 777};
  const double dmin[] = {0, 0.5, -0.0123, 1e-7, 0, 2.5e-3, -1.0};
  const double lmax[] = {0, 250000, 7500, 10, 2.2e6, 3.4e5, 1777};
  const double dmax[] = {0, 1.5, 0.0123, 2e-7, 1e-9, 5e-3, 1.0};
  for (int k = 1; k <= 6; ++k) {
    CAPENV.CAPMNL[k] = lmin[k], CAPENV.CAPMND[k] = dmin[k];
    CAPENV.CAPMXL[k] = lmax[k], CAPENV.CAPMXD[k] = dmax[k];
  }
  auto set = [](int* flags, std::initializer_list<int> cols) {
    for (int c : cols)
      flags[c] = 1;
  };
  set(LOADCASE.ENVCLC, {1, 2, 9, 12, 18, 19, 24, 25});
  set(LOADCOMB.ENVCCB, {2, 5, 9, 15, 24});
  set(LOADCASE.OUTFLG[1], {2, 9, 12});
  set(LOADCOMB.OUTFLG[1], {2, 9, 25});
}

RptFiles call(int ndim, int kind, int which, int& status) {
  rptopen();
  // The envelopes of the kind hold one solve.
  ENVCTL.section = kind;
  ENVCTL.NENV = 2;
  if (ndim == 2) {
    ENVEWR2D(kind, which, status);
  } else {
    ENVEWR(kind, which, status);
  }
  return rptclose();
}

void expectgolden(const RptFiles& f, const std::string& name) {
  EXPECT_EQ(f.res, golden(name + ".res.txt")) << name;
  EXPECT_EQ(f.sum, golden(name + ".sum.txt")) << name;
  EXPECT_EQ(f.cmp, golden(name + ".cmp.txt")) << name;
  EXPECT_EQ(f.sta, golden(name + ".sta.txt")) << name;
  EXPECT_EQ(f.tsm, golden(name + ".tsm.txt")) << name;
  EXPECT_EQ(f.scr, golden(name + ".scr.txt")) << name;
}

} // namespace

TEST(Envewr, LoadCaseMinimumEnvelopeThreeDimensionsInKips) {
  // Print level 2, every second node; load cases (ICB 0).
  TempDir tmp;
  fixture(3, 1, 1);
  LOADCASE.IPRELC = 2;
  LOADCASE.NPRELC = 2;
  int status = 0;
  const RptFiles f = call(3, 1, 1, status);
  EXPECT_EQ(status, 0);
  expectgolden(f, "env3d_en_lc1");
  // The envelope heading, the case status records and TABLE L cells.
  EXPECT_EQ(lineof(f.res, 4), "     LOAD CASE ENV : 1");
  EXPECT_EQ(lineof(f.res, 5), "     CASE NAME     : MINIMUM ENVELOPE");
  EXPECT_EQ(f.sta, "LOAD CASE ENV : 1\n      MINIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n");
  EXPECT_EQ(lineof(f.cmp, 1), "LOAD CASE ENV : 1");
  EXPECT_NE(findline(f.res, "        " + std::string("          -150.000           2.50000") +
                                "           0.00000 "),
            0)
      << "B 8, C 18.5 in kips";
  EXPECT_NE(findline(f.sum, "     " + std::string("            -150.00             2.5000") +
                                "             0.0000 "),
            0)
      << "B 5, C 19.4 on the summary file";
  // Exactly one empty line after the open "STR," line of each pile.
  for (const char* str : {"     STR,KIP/IN**2      -25.000", "     STR,KIP/IN**2       12.346"}) {
    const int at = findline(f.res, str);
    ASSERT_NE(at, 0) << str;
    EXPECT_EQ(lineof(f.res, at + 1), "");
    EXPECT_EQ(lineof(f.res, at + 2), "        * EFFECTS FOR LATERALLY LOADED PILE *   ");
  }
  // The compact header of pile 1 (generated curve) and pile 2 (user curve).
  EXPECT_NE(findline(f.cmp, "        25    1    1    1    1    1    1    1    1    1    1    1    1"
                            "    1    1    1    1    1    1    1    1    1    1    1    0    0"),
            0);
  EXPECT_NE(findline(f.cmp, "        25    0    1    1    1    0    0    0    0    1    1    1    1"
                            "    1    1    1    1    1    0    1    1    1    1    1    0    0"),
            0);
}

TEST(Envewr, CombinationMaximumEnvelopeTwoDimensionsSI) {
  TempDir tmp;
  fixture(2, 2, 0);
  LOADCOMB.ICB = 1;
  LOADCOMB.IPRECB = 2;
  LOADCOMB.NPRECB = 3;
  int status = 0;
  const RptFiles f = call(2, 2, 2, status);
  EXPECT_EQ(status, 0);
  expectgolden(f, "env2d_si_cb2");
  EXPECT_EQ(f.sta, "LOAD COMB. ENV : 2\n      MAXIMUM ENVELOPE\n    1 CALCULATED AND PRINTED\n");
  EXPECT_EQ(lineof(f.sum, 5), "     COMB. NAME     : MAXIMUM ENVELOPE");
  // Two dimensions: TABLE L on the summary file as on the results file.
  const std::string loads =
      "        " + std::string("       2.50000E+05           7500.00") + "           10.0000 ";
  EXPECT_NE(findline(f.res, loads), 0);
  EXPECT_NE(findline(f.sum, loads), 0);
  EXPECT_EQ(f.res.find("STR,"), std::string::npos);
}

TEST(Envewr, SolveWritesNoHeadingNoTableLAndNoStatusRecord) {
  TempDir tmp;
  fixture(3, 2, 0);
  ENVCTL.IPRCUR = 1;
  ENVCTL.NPRCUR = 1;
  int status = 0;
  const RptFiles f = call(3, 0, 0, status);
  EXPECT_EQ(status, 0);
  expectgolden(f, "solve3d_si");
  EXPECT_EQ(f.sta, "");
  EXPECT_EQ(lineof(f.cmp, 1), "* TABLE M *   COMPUTATION ON INDIVIDUAL PILE");
  EXPECT_EQ(lineof(f.sum, 3), "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM");
  EXPECT_EQ(f.res.find("TABLE L"), std::string::npos);
}

TEST(Envewr, PrintLevelsByKind) {
  // (kind, level): the pile-top block from level 1; the along-pile table
  // from level 1, except for the combination envelopes (level 2).
  const struct {
    int kind, level;
    bool top, along;
  } cases[] = {
      {0, 0, false, false}, {0, 1, true, true},  {0, 2, true, true},
      {1, 0, false, false}, {1, 1, true, true},  {1, 2, true, true},
      {2, 0, false, false}, {2, 1, true, false}, {2, 2, true, true},
  };
  std::string reference[3];
  for (const auto& c : cases) {
    TempDir tmp;
    fixture(3, 1, 0);
    if (c.kind == 2) LOADCOMB.ICB = 1;
    ENVCTL.IPRCUR = LOADCASE.IPRELC = LOADCOMB.IPRECB = c.level;
    ENVCTL.NPRCUR = LOADCASE.NPRELC = LOADCOMB.NPRECB = 1;
    int status = 0;
    const RptFiles f = call(3, c.kind, c.kind == 0 ? 0 : 1, status);
    EXPECT_EQ(status, 0);
    const std::string why = "kind " + std::to_string(c.kind) + " level " + std::to_string(c.level);
    EXPECT_EQ(findline(f.res, "       * PILE GROUP *     1") != 0, c.top) << why;
    EXPECT_EQ(findline(f.res, "        * EFFECTS FOR LATERALLY LOADED PILE *   ") != 0, c.along)
        << why;
    // Whatever the level, the compact file, the scratch file and the
    // summary tables are complete.
    const std::string rest = f.cmp + f.scr + f.sum + f.tsm;
    if (c.level == 0) {
      reference[c.kind] = rest;
    } else {
      EXPECT_EQ(rest, reference[c.kind]) << why;
    }
  }
}

TEST(Envewr, OneAndTwoThreadsWriteTheSameFiles) {
  RptFiles f[2];
  for (int n = 1; n <= 2; ++n) {
    TempDir tmp;
    fixture(3, 1, 1);
    LOADCASE.IPRELC = 2;
    LOADCASE.NPRELC = 1;
    RUNCTL.NTHRD = n;
    RUNTIM.NPROC = 4;
    int status = 0;
    f[n - 1] = call(3, 1, 2, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RUNTIM.NTHMAX, n);
    EXPECT_GE(RUNTIM.TPRT, 0.0);
  }
  EXPECT_EQ(f[0].res, f[1].res);
  EXPECT_EQ(f[0].cmp, f[1].cmp);
  EXPECT_EQ(f[0].scr, f[1].scr);
  EXPECT_EQ(f[0].sum, f[1].sum);
  EXPECT_EQ(f[0].tsm, f[1].tsm);
  EXPECT_EQ(f[0].sta, f[1].sta);
  // Never more than two threads for the two writers.
  TempDir tmp;
  fixture(3, 1, 1);
  RUNCTL.NTHRD = 8;
  RUNTIM.NPROC = 8;
  int status = 0;
  call(3, 0, 0, status);
  EXPECT_EQ(RUNTIM.NTHMAX, 2);
}

TEST(Envewr, NoPilesAndNoIncrements) {
  {
    // No pile: the scratch file is emptied, the tables have zero rows of
    // pile 1.
    TempDir tmp;
    fixture(3, 1, 0);
    PILEDAT.NPILE = 0;
    writetext("scr.txt", "left over from an earlier call\n");
    int status = 0;
    const RptFiles f = call(3, 1, 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f.scr, "");
    EXPECT_EQ(f.res.find("PILE GROUP"), std::string::npos);
    EXPECT_NE(findline(f.sum, "       Pile N.          1            1            1            1"
                              "            1            1       "),
              0);
  }
  {
    // Pile 2 has no increment: one row in each along-pile table.
    TempDir tmp;
    fixture(3, 1, 0);
    PILEDAT.NPILE = 2;
    ENVCTL.IPRCUR = 2;
    ENVCTL.NPRCUR = 1;
    int status = 0;
    const RptFiles f = call(3, 0, 0, status);
    EXPECT_EQ(status, 0);
    const auto cmp = lines(f.cmp);
    const int at = findline(f.cmp, "* PILE GROUP *     2");
    ASSERT_NE(at, 0);
    EXPECT_EQ(static_cast<int>(cmp.size()), at + 7)
        << "4 pile-top lines, the title of the table, its flags, one row";
    const auto res = lines(f.res);
    EXPECT_EQ(res.back().substr(0, 13), "       0.0000") << "the head row ends the file";
    EXPECT_EQ(res[res.size() - 2].substr(0, 15), "   **********  ");
  }
}

TEST(Envewr, PairsOutsideTheContractAndAStatusWriteNothing) {
  const struct {
    int kind, which, status;
  } cases[] = {{0, 1, 0}, {1, 0, 0}, {3, 1, 0}, {2, 3, 0}, {-1, -1, 0}, {1, 1, 44}};
  for (const auto& c : cases) {
    for (int ndim : {3, 2}) {
      TempDir tmp;
      fixture(ndim, 1, 0);
      int status = c.status;
      const RptFiles f = call(ndim, c.kind, c.which, status);
      EXPECT_EQ(status, c.status);
      EXPECT_EQ(f.res + f.sum + f.cmp + f.sta + f.tsm + f.scr, "")
          << c.kind << "," << c.which << " in " << ndim << " dimensions";
    }
  }
}

TEST(Envewr, AScratchFileThatCannotBeOpenedGivesStatus41) {
  TempDir tmp;
  fixture(3, 1, 0);
  rptopen();
  char* name = FNAMES.NAMES[names_record(LUNSCR) - 1];
  std::memcpy(name, "nodir/scr.txt", 13);
  int status = 0;
  ENVEWR(0, 0, status);
  const RptFiles f = rptclose();
  EXPECT_EQ(status, IRS_FILE);
  EXPECT_EQ(f.sum, "") << "no summary tables";
  EXPECT_NE(f.run.find("THE PILE RESULTS SCRATCH FILE CANNOT BE OPENED"), std::string::npos);
}

// ---- End to end ------------------------------------------------------------

namespace {

// Text between the first line equal to from and the next line starting
// with stop (or the end).
std::vector<std::string> section(const std::string& text, const std::string& from,
                                 const std::string& stop) {
  const auto l = lines(text);
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& s : l) {
    if (!in) {
      in = s == from;
      continue;
    }
    if (!stop.empty() && s.rfind(stop, 0) == 0) break;
    out.push_back(s);
  }
  return out;
}

// The line after the first line equal to key in a section.
std::string after(const std::vector<std::string>& sec, const std::string& key, int offset = 1) {
  for (std::size_t k = 0; k < sec.size(); ++k)
    if (sec[k] == key && k + offset < sec.size()) return sec[k + offset];
  return "";
}

} // namespace

TEST(EnvewrRun, EnvelopesOfTwoOppositeCasesAndACombination) {
  // Two fixed-head piles at Z = -3 and 3 ft in soft clay; load case 1 pushes
  // the cap along Y with 20 kips, case 2 pulls it back, the combination is
  // case 1 plus half of case 2. Envelopes of both kinds are on.
  TempDir tmp;
  GroupInput g;
  g.piles = {PileRow{0, -3}, PileRow{0, 3}};
  g.length = 30;
  g.ninc = 10;
  CaseRow plus;
  plus.name = "PLUS";
  plus.load = {0, 2e4, 0, 0, 0, 0};
  plus.iprint = 1;
  CaseRow minus = plus;
  minus.name = "MINUS";
  minus.load = {0, -2e4, 0, 0, 0, 0};
  g.cases = {plus, minus};
  CombRow comb;
  comb.pairs = {{1, 1.0}, {2, 0.5}};
  g.combs = {comb};
  std::string in = groupinput(g);
  const auto swap = [&](const std::string& a, const std::string& b) {
    const auto at = in.find(a);
    ASSERT_NE(at, std::string::npos) << a;
    in.replace(at, a.size(), b);
  };
  swap("LOAD CASES\n2 0 0 0 0\n", "LOAD CASES\n2 1 1 5 0\n25*1\n");
  swap("LOAD COMBINATIONS\n1 0 0 0 0\n", "LOAD COMBINATIONS\n1 1 2 5 0\n25*1\n");
  ASSERT_EQ(wholerun(in), 0) << readtext("f10.txt");

  // The case status file: each envelope heading with its record, after the
  // last load case and after the combination.
  const auto sta = lines(readtext("f11.txt"));
  const std::vector<std::string> lc = {
      "LOAD CASE ENV : 1",         "      MINIMUM ENVELOPE", "    1 CALCULATED AND PRINTED",
      "LOAD CASE ENV : 2",         "      MAXIMUM ENVELOPE", "    1 CALCULATED AND PRINTED",
      "LOAD COMBINATIONS RESULTS "};
  const std::vector<std::string> cb = {
      "LOAD COMB. ENV : 1", "      MINIMUM ENVELOPE", "    1 CALCULATED AND PRINTED",
      "LOAD COMB. ENV : 2", "      MAXIMUM ENVELOPE", "    1 CALCULATED AND PRINTED"};
  ASSERT_GE(sta.size(), lc.size() + cb.size());
  const auto at = std::find(sta.begin(), sta.end(), lc[0]);
  ASSERT_NE(at, sta.end());
  EXPECT_EQ(std::vector<std::string>(at, at + lc.size()), lc);
  EXPECT_EQ(std::vector<std::string>(sta.end() - cb.size(), sta.end()), cb);

  // The compact results file: the pile-top rows of each envelope are the
  // signed extremes of the two cases' rows, column by column.
  const std::string cmp = readtext("f12.txt");
  const auto c1 = section(cmp, "LOAD CASE :     1", "LOAD CASE :     2");
  const auto c2 = section(cmp, "LOAD CASE :     2", "LOAD CASE ENV");
  const auto e1 = section(cmp, "LOAD CASE ENV : 1", "LOAD CASE ENV : 2");
  const auto e2 = section(cmp, "LOAD CASE ENV : 2", "LOAD COMBINATIONS");
  for (const char* pile : {"* PILE GROUP *     1", "* PILE GROUP *     2"}) {
    for (int row : {2, 4}) { // global and pile axes
      const auto a = line_numbers(after(c1, pile, row)), b = line_numbers(after(c2, pile, row));
      const auto mn = line_numbers(after(e1, pile, row)), mx = line_numbers(after(e2, pile, row));
      ASSERT_EQ(a.size(), 13u) << pile << " row " << row;
      ASSERT_EQ(b.size(), 13u);
      ASSERT_EQ(mn.size(), 13u);
      ASSERT_EQ(mx.size(), 13u);
      for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(mn[k], std::min(a[k], b[k])) << pile << " row " << row << " value " << k + 1;
        EXPECT_EQ(mx[k], std::max(a[k], b[k])) << pile << " row " << row << " value " << k + 1;
      }
    }
    // The lateral displacement along Y: positive under case 1, negative
    // under case 2; the minimum is the negative one, not the smaller
    // magnitude.
    const auto mn = line_numbers(after(e1, pile, 2)), mx = line_numbers(after(e2, pile, 2));
    EXPECT_LT(mn[1], 0.0);
    EXPECT_GT(mx[1], 0.0);
    EXPECT_NEAR(mn[1], -mx[1], 1e-6 * mx[1]) << "mirror cases";
  }
  // The cap envelopes: loads along Y of -20 and 20 kips, mirrored movements.
  const auto lmin = line_numbers(after(e1, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *"));
  const auto lmax = line_numbers(after(e2, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *"));
  const auto dmin = line_numbers(after(e1, "* DISPLACEMENT OF PILE CAP AT ORIGIN *"));
  const auto dmax = line_numbers(after(e2, "* DISPLACEMENT OF PILE CAP AT ORIGIN *"));
  ASSERT_EQ(lmin.size(), 6u);
  ASSERT_EQ(dmax.size(), 6u);
  EXPECT_DOUBLE_EQ(lmin[1], -2e4);
  EXPECT_DOUBLE_EQ(lmax[1], 2e4);
  EXPECT_LT(dmin[1], 0.0);
  EXPECT_NEAR(dmin[1], -dmax[1], 1e-6 * dmax[1]);

  // The temporary summary is appended to the output summary file at the end
  // of the run, with the condensed envelope tables.
  const std::string sum = readtext("f8.txt");
  const auto tail = sum.find("SUMMARY FOR LOAD CASES AND COMBINATIONS");
  ASSERT_NE(tail, std::string::npos);
  EXPECT_NE(sum.find("       * PILE TOP DISPLACEMENTS, GLOBAL * ", tail), std::string::npos);
  EXPECT_NE(sum.find("      Max.", tail), std::string::npos);
  // The results file holds the envelope headings and the pile tables.
  const std::string res = readtext("f7.txt");
  EXPECT_NE(res.find("     CASE NAME     : MINIMUM ENVELOPE\n"), std::string::npos);
  EXPECT_NE(res.find("     COMB. NAME     : MAXIMUM ENVELOPE\n"), std::string::npos);
}

TEST(Envewr, AScratchFileThatCannotBeWrittenGivesStatus41) {
  // Every write to /dev/full fails: the writer ends with status 41 before
  // the summary tables, without an abort.
  TempDir tmp;
  fixture(3, 1, 0);
  rptopen();
  char* name = FNAMES.NAMES[names_record(LUNSCR) - 1];
  std::memset(name, ' ', LNAME);
  std::memcpy(name, "/dev/full", 9);
  int status = 0;
  ENVEWR(0, 0, status);
  const RptFiles f = rptclose();
  EXPECT_EQ(status, IRS_FILE);
  EXPECT_EQ(f.sum, "") << "no summary tables";
  EXPECT_NE(f.run.find("/dev/full"), std::string::npos);
}
