// The flexible pile cap in whole runs: the model export against text written
// by hand from its layouts, the rigid limit of the analysis against the
// rigid-cap run of the same group, a flexible slab on four corner piles
// (equilibrium, symmetry, the slab sagging between its piles), long names in
// "Names.dat", the order of the reports the analysis appends to, and the
// input and faults that end a run.
#include "control/test_support.h"
#include "flexcap/flexrun_support.h"
#include "equilib/capsol2d_support.h"
#include "equilib/capsol_support.h"
#include "base/status.h"
#include "control/itarno_api.h"
#include "flexcap/flexcap.h"
#include "records/capacity.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>

namespace {

// The sum over the piles of head-table column col (6, 7, 8: the forces
// along X, Y, Z of the piles on the cap).
double column_sum(const Heads& heads, int col) {
  double sum = 0.0;
  for (const auto& p : heads)
    sum += p[static_cast<size_t>(col)];
  return sum;
}

// ---- Inputs ----

// A three-dimensional input of the test support with the flexible-cap
// option islab, the cap record "L W T 0 0 0" (ft) and, when islab > 0, the
// slab record.
std::string slabinput(const GroupInput& g, int islab, const std::string& cap,
                      const std::string& slab) {
  std::string in = groupinput(g);
  const std::string opts = "1 3 0 0 0 1 1";
  const size_t o = in.find("CONTROL OPTIONS\n" + opts);
  EXPECT_NE(o, std::string::npos);
  in.replace(o + 16, opts.size(), "1 3 0 " + std::to_string(islab) + " 0 1 1");
  const std::string pc = "PILE CAP\n0 0 0 0 0 0\n";
  const size_t p = in.find(pc);
  EXPECT_NE(p, std::string::npos);
  in.replace(p, pc.size(), "PILE CAP\n" + cap + "\n" + (islab > 0 ? slab + "\n" : ""));
  return in;
}

// The torque-rotation curve of every pile made negligible (1 in-lb per
// radian): the slab's in-plane rotation is not coupled to its membrane, so
// a pile's torsion would act on a freedom the rigid cap does not have.
std::string notorsion(std::string in) {
  const std::string tr = "USER TORQUE-ROTATION CURVES\n1\n1 3\n-8e6 -0.01\n0 0\n8e6 0.01\n";
  const size_t t = in.find(tr);
  EXPECT_NE(t, std::string::npos);
  in.replace(t, tr.size(), "USER TORQUE-ROTATION CURVES\n1\n1 3\n-1 -1\n0 0\n1 1\n");
  return in;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

// Piles of 40 ft in an elastic subgrade (500 pci) with a straight axial
// curve of 1e6 lb/in: every pile responds linearly.
void linearpiles(GroupInput& g) {
  LayerRow l;
  l.code = 12, l.top = 0, l.bot = 100, l.c = 0, l.k = 500;
  g.layers = {l};
  g.length = 40;
  g.diam = 12;
  g.lscurve = {{-1e6, -1.0}, {0, 0}, {1e6, 1.0}};
}

// ---- The rigid limit ----

struct Head {
  double y, z; // ft
};
// Five vertical piles, no symmetry, heads on whole feet (nodes of the mesh).
const Head HEADS[] = {{-4, -3}, {3, -2}, {0, 1}, {-2, 4}, {5, 3}};

GroupInput rigidgroup(int conn) {
  GroupInput g;
  g.title = "FIVE PILES UNDER A STIFF CAP";
  for (const Head& h : HEADS) {
    PileRow r;
    r.y = h.y, r.z = h.z, r.conn = conn;
    g.piles.push_back(r);
  }
  // One load case per cap freedom: FX, FY, FZ (lb), MX, MY, MZ (in-lb).
  const double loads[6] = {1e6, 1e5, 1e5, 1e7, 1e7, 1e7};
  for (int k = 0; k < 6; ++k) {
    CaseRow c;
    c.name = "FREEDOM " + std::to_string(k + 1);
    c.load[static_cast<size_t>(k)] = loads[k];
    c.tolpil = 1e-9;
    c.dtinc = 1.0;
    g.cases.push_back(c);
  }
  linearpiles(g);
  return g;
}

const char* const QUANTITY[12] = {"DISP. X", "DISP. Y",  "DISP. Z",  "ROT. X",
                                  "ROT. Y",  "ROT. Z",   "FORCE X",  "FORCE Y",
                                  "FORCE Z", "MOMENT X", "MOMENT Y", "MOMENT Z"};

// The compared quantities, by kind: the translations, the rotations about Y
// and Z, the forces, the moments about Y and Z (torsion aside: the slab's
// in-plane rotation is not coupled to its membrane).
const std::vector<std::vector<int>> KINDS = {{0, 1, 2}, {4, 5}, {6, 7, 8}, {10, 11}};

// The largest distance of a pile head from the cap origin (in).
double reach() {
  double r = 0.0;
  for (const Head& h : HEADS)
    r = std::max(r, 12.0 * std::hypot(h.y, h.z));
  return r;
}

// Every compared value of every pile of b agrees with a within frac of the
// largest magnitude of its kind in a over the piles; a rotation is measured
// against what the largest translation makes of it over the reach of the
// piles at least, a moment against the largest force times that reach (a
// rigid cap that only translates, or pinned heads, leave those kinds at
// zero). sign multiplies b's forces.
void agree(const Heads& a, const Heads& b, double sign, double frac, const std::string& what) {
  double big[4] = {};
  for (size_t k = 0; k < KINDS.size(); ++k)
    for (const auto& p : a)
      for (int q : KINDS[k])
        big[k] = std::max(big[k], std::fabs(p[static_cast<size_t>(q)]));
  big[1] = std::max(big[1], big[0] / reach());
  big[3] = std::max(big[3], big[2] * reach());
  for (size_t k = 0; k < KINDS.size(); ++k)
    for (int q : KINDS[k]) {
      const double s = q >= 6 ? sign : 1.0;
      for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(s * b[i][static_cast<size_t>(q)], a[i][static_cast<size_t>(q)], frac * big[k])
            << what << ", pile " << i + 1 << ", " << QUANTITY[q];
    }
}

} // namespace

TEST(FlexcapRun, RigidLimitAgreesWithTheRigidCap) {
  // The same group, once on the rigid cap (ISLAB 0) and once on a slab of
  // 12 x 10 ft, 3 ft thick, with a modulus a thousand times concrete's (and
  // once more with twice that): as the slab stiffens, the flexible cap must
  // give the rigid cap's pile heads. The rigid run's compact results give
  // the reactions on the piles, the slab's table the forces of the piles on
  // the cap: opposite signs.
  const std::string cap = "12 10 3 0 0 0";
  const struct {
    const char* slab;
    const char* why;
  } slabs[] = {
      {"0 0 12 10 4e9 0.2", "1 ft elements, the heads on nodes"},
      {"0 0 12 10 8e9 0.2", "the slab twice as stiff"},
      // 2.4 x 3.33 ft elements: every head lies inside an element, off its
      // nodes, so the slab's displacement at the head is interpolated and
      // the pile's forces are spread over the element's nodes.
      {"0 0 5 3 4e9 0.2", "a coarse mesh, the heads inside elements"},
  };
  for (int conn : {2, 1}) {
    const std::string heads = conn == 2 ? "fixed heads" : "pinned heads";
    const GroupInput g = rigidgroup(conn);
    TempDir dir;
    ASSERT_EQ(hostrun(notorsion(slabinput(g, 0, cap, ""))), 0) << heads;
    const auto rigid = rigidheads(readtext("cap.cmp"), 5);
    ASSERT_EQ(rigid.size(), 6u) << heads;
    std::vector<Heads> flex[std::size(slabs)];
    for (size_t k = 0; k < std::size(slabs); ++k) {
      ASSERT_EQ(hostrun(notorsion(slabinput(g, 1, cap, slabs[k].slab))), 0)
          << heads << ", " << slabs[k].why << readtext("cap.run");
      flex[k] = flexheads(readtext("cap.out"), 5);
      ASSERT_EQ(flex[k].size(), 6u) << heads << ", " << slabs[k].why;
    }
    for (size_t c = 0; c < 6; ++c) {
      const std::string what = heads + ", load case " + std::to_string(c + 1);
      agree(rigid[c], flex[0][c], -1.0, 0.01, what + ", rigid against flexible");
      agree(flex[0][c], flex[1][c], 1.0, 0.001, what + ", " + slabs[1].why);
      agree(rigid[c], flex[2][c], -1.0, 0.01, what + ", rigid against " + slabs[2].why);
    }
  }
}

TEST(FlexcapRun, FlexibleSlabOnFourCornerPiles) {
  // A square slab of 20 ft, 1 ft thick, of concrete (4e6 psi), on four piles
  // at its corners, 1000 kip at its centre; a mesh of 4 x 4 elements. By
  // equilibrium the piles carry the load (the slab's table gives the forces
  // of the piles on the cap, upward: -X); by symmetry they carry it alike
  // and the slab's node rows repeat in its quarters; a slab on corner
  // supports sags most at its centre.
  GroupInput g;
  for (double y : {-10.0, 10.0})
    for (double z : {-10.0, 10.0}) {
      PileRow r;
      r.y = y, r.z = z;
      g.piles.push_back(r);
    }
  CaseRow c;
  c.load = {1e6, 0, 0, 0, 0, 0};
  c.tolpil = 1e-9;
  g.cases = {c};
  linearpiles(g);
  TempDir dir;
  ASSERT_EQ(wholerun(slabinput(g, 1, "20 20 1 0 0 0", "0 0 4 4 4e6 0.2")), 0)
      << readtext("f10.txt");
  const auto tables = flexheads(readtext("f7.txt"), 4);
  ASSERT_EQ(tables.size(), 1u);
  const Heads& h = tables[0];
  double sum = 0.0;
  for (const auto& p : h) {
    sum += p[6];
    EXPECT_NEAR(p[6], h[0][6], 1e-6 * std::fabs(h[0][6])) << "equal shares";
    EXPECT_NEAR(p[0], h[0][0], 1e-9) << "equal settlements";
  }
  EXPECT_NEAR(sum, -1e6, 1e3) << "the piles carry the load (0.1 %)";

  // The last step block of the step data: w (-X) of every node, by label.
  // The mesh numbers 9 nodes on even rows and 5 on odd ones: the centre is
  // node 33, the corners (the pile heads) 1, 9, 57 and 65.
  const auto ls = lines(readtext("f7.txt"));
  const auto last = std::find(ls.rbegin(), ls.rend(), "STEP       1");
  ASSERT_NE(last, ls.rend());
  const size_t first = static_cast<size_t>(ls.rend() - last);
  std::vector<double> w(66, 0.0);
  for (int n = 1; n <= 65; ++n) {
    std::istringstream row(ls.at(first + static_cast<size_t>(n) - 1));
    int label = 0;
    double ux, uy, uz;
    row >> label >> ux >> uy >> uz;
    ASSERT_EQ(label, n);
    w[static_cast<size_t>(n)] = uz;
  }
  for (int n : {1, 9, 57, 65}) {
    EXPECT_NEAR(w[static_cast<size_t>(n)], w[1], 1e-4 * std::fabs(w[1])) << n;
    EXPECT_NEAR(-w[static_cast<size_t>(n)], h[0][0], 1e-3 * h[0][0]) << "the head follows the slab";
  }
  EXPECT_LT(w[33], w[1]) << "the centre sags below the corners";
  // Mirror nodes: (row r, k) and (8 - r, 8 - k) of the even rows.
  for (int k = 0; k <= 8; ++k)
    EXPECT_NEAR(w[static_cast<size_t>(1 + k)], w[static_cast<size_t>(57 + 8 - k)],
                1e-4 * std::fabs(w[33]))
        << k;
}

namespace {

// ---- The model export ----

// Two piles: one fixed at (Y, Z) = (-2, 1) ft, one pinned at (3, -1.5) ft;
// a cap of 10 x 5 x 2 ft; the mesh offset by SLBX0 = 6 in and SLBY0 = -3 in
// with 2 x 1 elements, E 3e6, nu 0.2; one load case with the load given.
std::string exportinput(const std::array<double, 6>& load) {
  GroupInput g;
  PileRow a, b;
  a.y = -2, a.z = 1, a.conn = 2;
  b.y = 3, b.z = -1.5, b.conn = 1;
  g.piles = {a, b};
  CaseRow c;
  c.load = load;
  c.dtinc = 0.25;
  g.cases = {c};
  return slabinput(g, 2, "10 5 2 0 0 0", "6 -3 2 1 3e6 0.2");
}

// The export of that input, by hand from the layouts. L = 120 in and the
// width word is the plan diagonal sqrt(120^2 + 60^2) = 134.16408 in (the
// echo's three-dimensional width); dx = 60, the mesh centred at x = 6,
// y = 3: corner rows at x = -54 + 30 k, y = 70.08204 and -64.08204, the mid
// row at x = -54 + 60 k, y = 3. Loads: 100, 20, -30 kip, moments 400 and
// -500 kip-in about Y and Z; the moment about X, when given (2.4e6 in-lb),
// on a ring of R = min(120, 24, 134.2) = 24 in with F = -0.5 x 2.4e6 / 24
// = -50000 lb, Q = 0.70711 R = 16.971 in and G = 0.70711 F = -35355 lb.
// Piles: X, Y, Z of the head, |cos ALPHA| = 1 and the two vertical-pile
// cosines 0, fixity 1 (fixed) or 0 (pinned).
struct ExportText {
  std::vector<std::string> numeric, keyword;
};

ExportText exporttext(bool ring) {
  const std::string z = "  0.00000E+00";
  const std::vector<std::string> nodes = {"       1      0.0000    -54.0000     70.0820",
                                          "       2      0.0000    -24.0000     70.0820",
                                          "       3      0.0000      6.0000     70.0820",
                                          "       4      0.0000     36.0000     70.0820",
                                          "       5      0.0000     66.0000     70.0820",
                                          "       6      0.0000    -54.0000      3.0000",
                                          "       7      0.0000      6.0000      3.0000",
                                          "       8      0.0000     66.0000      3.0000",
                                          "       9      0.0000    -54.0000    -64.0820",
                                          "      10      0.0000    -24.0000    -64.0820",
                                          "      11      0.0000      6.0000    -64.0820",
                                          "      12      0.0000     36.0000    -64.0820",
                                          "      13      0.0000     66.0000    -64.0820"};
  const std::vector<std::string> elems = {
      "       1       1       1       3      11       9       2       7      10       6",
      "       2       1       3       5      13      11       4       8      12       7"};
  std::vector<std::string> loads = {z + z + z + "  0.10000E+06  0.20000E+05 -0.30000E+05" + z +
                                    "  0.40000E+06 -0.50000E+06"};
  if (ring) {
    const std::string R = "  0.24000E+02", mR = " -0.24000E+02", F = " -0.50000E+05",
                      mF = "  0.50000E+05", Q = "  0.16971E+02", mQ = " -0.16971E+02",
                      G = " -0.35355E+05", mG = "  0.35355E+05";
    const std::string pts[8][4] = {{R, z, z, F},  {z, R, mF, z},   {mR, z, z, mF},  {z, mR, F, z},
                                   {Q, Q, mG, G}, {mQ, Q, mG, mG}, {mQ, mQ, G, mG}, {Q, mQ, G, G}};
    for (const auto& p : pts)
      loads.push_back(z + p[0] + p[1] + z + p[2] + p[3] + z + z + z);
  }
  const std::vector<std::string> piles = {z + " -0.24000E+02  0.12000E+02  0.10000E+01" + z + z +
                                              "  0.10000E+01  0.10000E+01  0.10000E+01",
                                          z + "  0.36000E+02 -0.18000E+02  0.10000E+01" + z + z +
                                              z + z + z};
  const std::string step = "    0.2500    0.0000    1.0000    0.0100       100  0.10000E-04";
  ExportText t;
  t.numeric = {" TEST OF TARNO5_FC",
               "      13       2       1       8       2       0       0       0       0       0" +
                   std::string(ring ? "       9" : "       1") +
                   "       0       0       0       2       1",
               step};
  t.keyword = {" TARNO5_FC", " TITLE", " TEST OF TARNO5_FC", " ELEMENT_DATA",
               " QUAD8  REDUCED_INTEGRATION"};
  for (const auto& e : elems) {
    t.numeric.push_back(e);
    t.keyword.push_back("*" + e);
  }
  t.keyword.insert(t.keyword.end(), {" END_ELEMENT_DATA", " NODE_DATA"});
  for (const auto& n : nodes) {
    t.numeric.push_back(n.substr(0, 8) + n);
    t.keyword.push_back("*" + n);
  }
  t.numeric.push_back("       1  0.30000E+07  0.20000E+00  0.24000E+02");
  t.keyword.insert(t.keyword.end(), {" END_NODE_DATA", " MATERIAL_DATA",
                                     "*    ALL  0.30000E+07  0.20000E+00  0.24000E+02",
                                     " END_MATERIAL_DATA", " CONCENTRATED_LOAD_DATA"});
  for (const auto& l : loads) {
    t.numeric.push_back(l);
    t.keyword.push_back("*" + l);
  }
  t.keyword.insert(t.keyword.end(),
                   {" END_CONCENTRATED_LOAD_DATA", " TOTAL_CONCENTRATED_STIFFNESS_DATA"});
  for (const auto& p : piles) {
    t.numeric.push_back(p);
    t.keyword.push_back("*" + p);
  }
  t.keyword.insert(t.keyword.end(),
                   {" END_TOTAL_CONCENTRATED_STIFFNESS_DATA", " TIME_STEPPING_DATA", step,
                    " END_TIME_STEPPING_DATA", " END_DATA"});
  return t;
}

std::string joined(const std::vector<std::string>& ls) {
  std::string s;
  for (const auto& l : ls)
    s += l + "\n";
  return s;
}

std::string padded(std::string s) {
  s.resize(std::max<size_t>(s.size(), 75), ' ');
  return s + "\n";
}

} // namespace

TEST(FlexcapRun, ExportFormsByHand) {
  const struct {
    double mx;
    bool ring;
    const char* why;
  } cases[] = {
      {0.0, false, "no moment about X: one load at the origin"},
      {1e-11, false, "a moment about X below 1e-10 counts as none"},
      {2.4e6, true, "a moment about X: the origin load without it and the ring of eight"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string input = exportinput({1e5, 2e4, -3e4, c.mx, 4e5, -5e5});
    ASSERT_EQ(wholerun(input), 0) << c.why << readtext("f10.txt");
    const ExportText want = exporttext(c.ring);
    EXPECT_EQ(readtext("in.dat.slabnum"), joined(want.numeric)) << c.why;
    EXPECT_EQ(readtext("in.dat.slabkey"), joined(want.keyword)) << c.why;
    EXPECT_EQ(readtext("gslab.dat"), padded("f9.txt") + padded("in.dat") + padded("f6.txt") +
                                         padded("f7.txt") + padded("f8.txt"))
        << c.why;
    // The run's own files are left alone: the input as it was written, the
    // plot output file without a line of the export, no case status record
    // and no analysis files.
    EXPECT_EQ(readtext("in.dat"), input) << c.why;
    const std::string plot = readtext("f9.txt");
    EXPECT_EQ(plot.find("TARNO5_FC"), std::string::npos) << c.why;
    EXPECT_EQ(plot.find("\n*"), std::string::npos) << c.why;
    EXPECT_EQ(count(readtext("f11.txt"), "ANALYSIS COMPLETED"), 0u) << c.why;
    EXPECT_FALSE(exists("in.dat.slab")) << c.why;
    EXPECT_FALSE(exists("slabtrace.txt")) << c.why;
  }
}

namespace {

// Two piles under a 10 x 10 ft slab of 4 x 4 elements, one load case; the
// analysis (ISLAB 1) converges in a few steps.
std::string smallslab(int islab, const std::string& slab = "0 0 4 4 4e6 0.2", int inoanl = 0) {
  GroupInput g;
  PileRow a, b;
  a.y = -2.5, a.z = 0;
  b.y = 2.5, b.z = 0;
  g.piles = {a, b};
  CaseRow c;
  c.load = {2e5, 1e4, 0, 0, 0, 0};
  c.tolpil = 1e-9;
  c.dtinc = 0.5;
  c.inoanl = inoanl;
  g.cases = {c};
  linearpiles(g);
  return slabinput(g, islab, "10 10 2 0 0 0", slab);
}

// The reports of a run with the lines that change from run to run (times,
// processors) left out.
std::string steady(const std::string& text) {
  static const std::regex volatile_line(
      "^ *(Date: .*Time: |Execution Time *:|Number Processors *:|Serial processing *:|"
      "Paral\\. processing *:|Print\\. processing *:)");
  std::string out;
  for (const std::string& l : lines(text))
    if (!std::regex_search(l, volatile_line)) out += l + "\n";
  return out;
}

} // namespace

TEST(FlexcapRun, ReportsKeepTheRunsTablesAndAPlainRunAfterwardsIsUntouched) {
  // A plain run first, for its reports; every run in a fresh directory.
  std::string plain[4];
  {
    TempDir dir;
    ASSERT_EQ(wholerun(smallslab(0)), 0);
    for (int r = 6; r <= 9; ++r)
      plain[r - 6] = steady(readtext("f" + std::to_string(r) + ".txt"));
  }
  TempDir dir;
  ASSERT_EQ(wholerun(smallslab(1)), 0) << readtext("f10.txt");

  // The echo: the run's tables, then the cap listing.
  const std::string ech = readtext("f6.txt");
  const size_t tablek = ech.rfind("* TABLE "), listing = ech.find(" NPOIN =");
  ASSERT_NE(listing, std::string::npos);
  EXPECT_LT(tablek, listing);
  EXPECT_NE(ech.find("MINIMUM STRESSES", listing), std::string::npos);
  // The results: the run's headings, the case, the step data, the pile heads.
  const std::string out = readtext("f7.txt");
  const size_t head = out.find("COMPUTATION RESULTS"), lc = out.find("LOAD CASE :"),
               steps = out.find("\nSTEP_DATA\n"), end = out.find("\nEND_STEP_DATA\n"),
               piles = out.find(" PILE HEADS UNDER THE FLEXIBLE CAP");
  ASSERT_NE(piles, std::string::npos);
  EXPECT_LT(head, lc);
  EXPECT_LT(lc, steps);
  EXPECT_LT(steps, end);
  EXPECT_LT(end, piles);
  EXPECT_EQ(out.find("* TABLE L *"), std::string::npos) << "no rigid cap";
  // The summary: the log of the steps, then the end-of-run summary tables.
  const std::string sum = readtext("f8.txt");
  const size_t log = sum.find("STEP     1   TCUR"),
               tail = sum.find("SUMMARY FOR LOAD CASES AND COMBINATIONS");
  ASSERT_NE(log, std::string::npos);
  EXPECT_LT(sum.find("LOAD CASE :"), log);
  EXPECT_LT(log, tail);
  // The runtime file ends with the closing message and the time.
  const auto rt = lines(readtext("f10.txt"));
  ASSERT_GE(rt.size(), 3u);
  EXPECT_EQ(rt[rt.size() - 3], "     ANALYSIS COMPLETED");
  // The plot output file: the host's two records of the case.
  EXPECT_NE(readtext("f9.txt").find(" 0\n 2 1 1\n"), std::string::npos);

  // The plain run again in the same process: its reports exactly.
  TempDir again;
  ASSERT_EQ(wholerun(smallslab(0)), 0);
  for (int r = 6; r <= 9; ++r)
    EXPECT_EQ(steady(readtext("f" + std::to_string(r) + ".txt")), plain[r - 6]) << "record " << r;
}

TEST(FlexcapRun, NamesLongerThanSeventyFiveCharacters) {
  // Every name of "Names.dat" 90 characters and more: "gslab.dat" carries
  // them whole (a shorter name is padded to 75) and both modes find them.
  const std::string stem(80, 'n');
  for (int islab : {2, 1}) {
    TempDir dir;
    std::vector<std::string> names = {"TEST 1.0", "", "", "", stem + "_input.dat"};
    for (int rec = 6; rec <= 27; ++rec)
      names.push_back(stem + "_" + std::to_string(rec) + ".txt");
    writenames(names);
    writetext(names[4], smallslab(islab));
    ASSERT_EQ(ITARNO(12), 0) << islab << readtext(names[9]);
    const auto g = lines(readtext("gslab.dat"));
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[0], names[8]);
    EXPECT_EQ(g[1], islab == 2 ? names[4] : names[4] + SLABMODEL);
    EXPECT_EQ(g[2], names[5]);
    if (islab == 2) {
      EXPECT_NE(readtext(names[4] + SLABNUM).find(" TEST OF TARNO5_FC"), std::string::npos);
      EXPECT_NE(readtext(names[4] + SLABKEY).find(" END_DATA"), std::string::npos);
    } else {
      EXPECT_NE(readtext(names[4] + SLABMODEL).find("FLEXIBLE PILE CAP OF LOAD CASE"),
                std::string::npos);
      EXPECT_NE(readtext(names[5]).find(" NPOIN ="), std::string::npos);
      EXPECT_EQ(flexheads(readtext(names[6]), 2).size(), 1u);
    }
  }
}

TEST(FlexcapRun, SlabDataThatCannotMakeAMeshIsRefused) {
  const struct {
    std::string cap, slab;
    int status;
    const char* field;
  } cases[] = {
      {"10 10 2 0 0 0", "0 0 0 4 4e6 0.2", 43, "FIELD: SLBNX"},
      {"10 10 2 0 0 0", "0 0 4 -1 4e6 0.2", 43, "FIELD: SLBNY"},
      {"0 10 2 0 0 0", "0 0 4 4 4e6 0.2", 43, "FIELD: CAPLY"},
      {"10 0 2 0 0 0", "0 0 4 4 4e6 0.2", 43, "FIELD: CAPWZ"},
      {"10 10 0 0 0 0", "0 0 4 4 4e6 0.2", 43, "FIELD: CAPTX"},
      {"10 10 2 0 0 0", "0 0 4 4 0 0.2", 43, "FIELD: SLBE"},
      {"10 10 2 0 0 0", "0 0 4 4 4e6 0.6", 43, "FIELD: SLBNU"},
      {"10 10 2 0 0 0", "0 0 4 4 4e6 -1", 43, "FIELD: SLBNU"},
      {"10 10 2 0 0 0", "0 0 101 100 4e6 0.2", 44, "FIELD: SLBNX x SLBNY"},
  };
  for (int islab : {1, 2})
    for (const auto& c : cases) {
      TempDir dir;
      std::string in = smallslab(islab);
      const size_t p = in.find("PILE CAP\n") + 9, q = in.find("LOAD CASES\n");
      in.replace(p, q - p, c.cap + "\n" + c.slab + "\n");
      EXPECT_EQ(wholerun(in), c.status) << c.field;
      const std::string rt = readtext("f10.txt");
      EXPECT_NE(rt.find("THE FLEXIBLE PILE CAP CANNOT BE MESHED"), std::string::npos) << c.field;
      EXPECT_NE(rt.find(c.field), std::string::npos) << c.field;
      EXPECT_FALSE(exists("gslab.dat")) << c.field;
    }
}

TEST(FlexcapRun, TheAnalysisTakesMeshesUpToTheLargestItSolvesInTwoMinutes) {
  // The frontal solver's front runs across the cap's length (SLBNX), so a
  // solve costs about SLBNX^3 x SLBNY: the analysis takes at most MXSLABNX
  // along the length and MXSLABAN = MXSLABNX^2 in all, which bounds every
  // mesh by the square whose run bench/bench_flexmesh.cpp times; the export
  // (ISLAB 2) keeps its own limit and none along the length. The echo
  // decides; the load case is not analysed, so no mesh is solved here.
  const int n = MXSLABNX;
  const std::string most = "ALLOWED: AT MOST " + std::to_string(MXSLABAN) +
                           " ELEMENTS FOR THE ANALYSIS (" + std::to_string(MXSLABEL) +
                           " FOR THE EXPORT)\n";
  const std::string along =
      "ALLOWED: AT MOST " + std::to_string(n) + " ELEMENTS ALONG THE CAP LENGTH FOR THE ANALYSIS\n";
  const struct {
    int islab, nx, ny, status;
    std::string field, allowed, why;
  } cases[] = {
      {1, n, n, 0, "", "", "the largest square mesh is taken"},
      {1, 1, n * n, 0, "", "", "a front of one element takes every element allowed"},
      {1, n, n + 1, IRS_RANGE, "SLBNX x SLBNY", most, "one row more than the square"},
      {1, 1, n * n + 1, IRS_RANGE, "SLBNX x SLBNY", most, "one element more than allowed"},
      {1, n + 1, 1, IRS_RANGE, "SLBNX", along, "one element more along the length"},
      {3, n + 1, n - 1, IRS_RANGE, "SLBNX", along, "any ISLAB but 2 analyses"},
      {2, 100, 100, 0, "", "", "the export takes 10000 elements"},
      {2, MXSLABEL, 1, 0, "", "", "the export has no limit along the length"},
      {2, 101, 100, IRS_RANGE, "SLBNX x SLBNY", "ALLOWED: AT MOST 10000 ELEMENTS\n",
       "the export's own limit"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string slab =
        "0 0 " + std::to_string(c.nx) + " " + std::to_string(c.ny) + " 4e6 0.2";
    EXPECT_EQ(wholerun(smallslab(c.islab, slab, 1)), c.status) << c.why;
    const std::string rt = readtext("f10.txt");
    if (c.status == 0) {
      EXPECT_EQ(rt.find("CANNOT BE MESHED"), std::string::npos) << c.why;
      EXPECT_NE(rt.find("ANALYSIS COMPLETED"), std::string::npos) << c.why;
      continue;
    }
    EXPECT_NE(rt.find("THE FLEXIBLE PILE CAP CANNOT BE MESHED"), std::string::npos) << c.why;
    EXPECT_NE(rt.find(" FIELD: " + c.field + "\n"), std::string::npos) << c.why << "\n" << rt;
    EXPECT_NE(rt.find(c.allowed), std::string::npos) << c.why << "\n" << rt;
    EXPECT_FALSE(exists("gslab.dat")) << c.why;
  }
}

TEST(FlexcapRun, FaultsThatEndTheAnalysis) {
  {
    // A pile whose head lies beyond the slab: status 47, the pile named.
    TempDir dir;
    std::string in = smallslab(1);
    const std::string row = "0 2.5 0 0 90 0 0\n";
    ASSERT_NE(in.find(row), std::string::npos);
    in.replace(in.find(row), row.size(), "0 6 0 0 90 0 0\n");
    EXPECT_EQ(wholerun(in), IRS_SLAB);
    const std::string rt = readtext("f10.txt");
    EXPECT_NE(rt.find("THE HEAD OF PILE 2 LIES OUTSIDE THE CAP"), std::string::npos) << rt;
    EXPECT_NE(rt.find("THE FLEXIBLE PILE-CAP ANALYSIS CANNOT GO ON"), std::string::npos) << rt;
  }
  {
    // Piles longer than the soil: the node generation of the pile analysis
    // stops with status 3, and the analysis passes it to the run.
    TempDir dir;
    std::string in = smallslab(1);
    const std::string soil = "0 100\n2 9\n";
    ASSERT_NE(in.find(soil), std::string::npos);
    in.replace(in.find(soil), soil.size(), "0 30\n2 9\n");
    EXPECT_EQ(wholerun(in), 3);
    const std::string rt = readtext("f10.txt");
    EXPECT_NE(rt.find("FLEXIBLE CAP ANALYSIS ENDED: THE ANALYSIS OF PILE 1 ENDED WITH STATUS 3"),
              std::string::npos)
        << rt;
    EXPECT_NE(rt.find("OF THE DEEPEST LAYER, NODE"), std::string::npos) << rt;
  }
  if (std::filesystem::exists("/dev/full")) {
    // The scratch file of the element stresses on a device that takes no
    // data: the run ends with 41, its runtime file naming the file in the
    // fatal message block of a failed write before the closing message.
    TempDir dir;
    std::filesystem::create_symlink("/dev/full", "fort3");
    EXPECT_EQ(wholerun(smallslab(1)), IRS_FILE);
    const std::string rt = readtext("f10.txt");
    const size_t block = rt.find(" **** FATAL ERROR ****\n A FILE CANNOT BE WRITTEN\n FILE: fort3\n"
                                 " SCRATCH FILE OF THE FLEXIBLE CAP ANALYSIS, IN THE CURRENT "
                                 "DIRECTORY\n");
    EXPECT_NE(block, std::string::npos) << rt;
    EXPECT_NE(rt.find("* ERROR IN ANALYSIS *", block), std::string::npos) << rt;
  }
}

TEST(FlexcapRun, TwoDimensionalRunKeepsItsRigidCap) {
  // The flexible cap belongs to the three-dimensional solver: a 2-D input
  // with ISLAB 1 runs on its rigid cap (slab data not checked) and says so
  // once in the runtime file.
  TempDir dir;
  Group2 g;
  Row2 a, b;
  a.y = -3, b.y = 3;
  g.rows = {a, b};
  Case2 c;
  c.load = {2e5, 1e4, 0};
  g.cases = {c};
  std::string in = group2input(g);
  ASSERT_EQ(wholerun(in), 0);
  const std::string rigid = steady(readtext("f7.txt"));
  const std::string opts = "CONTROL OPTIONS\n1 2 0 0";
  ASSERT_NE(in.find(opts), std::string::npos);
  in.replace(in.find(opts), opts.size(), "CONTROL OPTIONS\n1 2 0 1");
  const std::string pc = "PILE CAP\n10 6 3 0 0 0\n";
  ASSERT_NE(in.find(pc), std::string::npos);
  in.replace(in.find(pc), pc.size(), pc + "0 0 0 0 0 0\n");
  ASSERT_EQ(wholerun(in), 0);
  const std::string rt = readtext("f10.txt");
  EXPECT_EQ(count(rt, "THE FLEXIBLE PILE CAP (ISLAB =  1) IS THREE-DIMENSIONAL ONLY:"), 1u) << rt;
  EXPECT_EQ(count(rt, "**** WARNING ****"), 1u);
  EXPECT_EQ(steady(readtext("f7.txt")), rigid) << "the rigid cap's results";
  EXPECT_FALSE(exists("gslab.dat"));
}

namespace {

// ---- What a flexible-cap analysis reached ----

// A report cut in two at the line of load case 2: [0] load case 1, [1] the
// rest.
std::array<std::string, 2> bycase(const std::string& text) {
  const size_t p = text.find("     LOAD CASE :     2\n");
  EXPECT_NE(p, std::string::npos);
  if (p == std::string::npos) return {text, ""};
  return {text.substr(0, p), text.substr(p)};
}

// The rigid cap's warning for a load given up, as its layout writes it.
std::string partialwarning(const char* pct) {
  return std::string("     ** WARNING **    TARNO COULD NOT GET SOLUTION FOR 100% OF THE LOAD\n") +
         "                      RESULTS ARE FOR " + pct + "% OF THE TOTAL LOAD\n";
}

const char* const NOBALANCE = "THE PILE FORCES DO NOT BALANCE THE LOAD ON THE FLEXIBLE CAP";

} // namespace

TEST(FlexcapRun, LoadGivenUpIsReportedWithTheFactorReached) {
  // The flexible cap's stepping halves a step that does not converge and
  // gives the rest of the load up below DTMIN; with DTINC above 1 it makes
  // no step. Either way the results and summary files carry the rigid
  // cap's warning with the percentage reached, the runtime file the line
  // that ended the stepping and the same warning, the pile-head table (when
  // a step converged) is titled with the percentage, the run ends with
  // status 0 and the case that reached its load carries nothing. The factor
  // reached is a sum of halvings of DTINC 0.5, and the table's pile forces
  // on the cap balance that share of the load (equilibrium). The overload
  // runs with 20 iterations a step and DTMIN 0.1 to keep the test short:
  // steps at 0.5, 0.75 and 0.875 converge, each step to 1 fails, and the
  // increment 0.0625 is below DTMIN. (With the example's 100 iterations and
  // DTMIN 0.01 it reaches 0.921875, the 92 % of the report that found it.)
  const std::pair<std::string, std::string> maxitf = {"1 0 0 1 0 100 100", "1 0 0 1 0 20 100"},
                                            dtmin = {"0.0001 0.000001 0.5 0.01",
                                                     "0.0001 0.000001 0.5 0.1"};
  const struct {
    std::vector<std::pair<std::string, std::string>> edits;
    double factor;    // load case 1's factor reached
    const char* pct;  // as the F8.2 field prints it
    const char* stop; // the runtime file's line that ended the stepping
    const char* why;
  } cases[] = {
      {{maxitf, dtmin, {"1200000 60000 0 0 0 0 0 0 0", "1200000 600000 0 0 0 0 0 0 0"}},
       0.875,
       "   87.50",
       "     error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n",
       "ten times the lateral load: the piles give way at 87.5 % of it"},
      {{{"0.0001 0.000001 0.5 0.01", "0.0001 0.000001 2 0.01"}},
       0.0,
       "    0.00",
       "     NO LOAD STEP: THE FIRST LOAD INCREMENT DTINC =    2.0000 GOES BEYOND THE FULL "
       "LOAD\n",
       "DTINC 2: no step is made"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(wholerun(flexcap3d(c.edits)), 0) << c.why << readtext("f10.txt");
    const auto out = bycase(readtext("f7.txt")), sum = bycase(readtext("f8.txt")),
               run = bycase(readtext("f10.txt"));
    const std::string warning = partialwarning(c.pct);
    EXPECT_EQ(count(out[0], warning), 1u) << c.why << "\n" << out[0];
    EXPECT_EQ(count(sum[0], warning), 1u) << c.why;
    EXPECT_EQ(count(run[0], std::string(c.stop) + "\n" + warning), 1u) << c.why << "\n" << run[0];
    const auto tables = flexheads(out[0], 6);
    ASSERT_EQ(tables.size(), c.factor > 0.0 ? 1u : 0u) << c.why;
    if (c.factor > 0.0) {
      EXPECT_EQ(count(out[0], std::string(" PILE HEADS UNDER THE FLEXIBLE CAP AT") + c.pct +
                                  "% OF THE TOTAL LOAD: DISPLACEMENTS"),
                1u)
          << c.why;
      const double fx = column_sum(tables[0], 6), fy = column_sum(tables[0], 7);
      EXPECT_NEAR(fx, -c.factor * 1.2e6, 1e-4 * 1.2e6) << c.why;
      EXPECT_NEAR(fy, -c.factor * 6e5, 1e-4 * 1.2e6) << c.why;
    }
    // Load case 2 reaches its load: no warning, a plain title.
    EXPECT_EQ(out[1].find("COULD NOT GET SOLUTION"), std::string::npos) << c.why;
    EXPECT_EQ(run[1].find("COULD NOT GET SOLUTION"), std::string::npos) << c.why;
    EXPECT_EQ(flexheads(out[1], 6).size(), 1u) << c.why;
    EXPECT_NE(out[1].find(" PILE HEADS UNDER THE FLEXIBLE CAP: DISPLACEMENTS"), std::string::npos)
        << c.why;
    EXPECT_EQ(readtext("f7.txt").find(NOBALANCE), std::string::npos) << c.why;
    // A failed step of the slab is not fatal and leaves no case status
    // record.
    const std::string sta = readtext("f11.txt");
    EXPECT_EQ(sta.find("SOLUTION AT"), std::string::npos) << c.why;
    EXPECT_EQ(sta.find("ANALYSIS COMPLETED"), std::string::npos) << c.why;
  }
}

TEST(FlexcapRun, AFailedClippedLastStepIsRetriedAboveTheLoadReached) {
  // The step that passes the full load is clipped to end there with the
  // part left as its increment, so a failure halves that part and retries
  // above the load reached. It kept the uncut increment, whose half put the
  // retry below the converged factor: load case 1 at 1.6 times its load in
  // steps of 0.8 with DTMIN 0.3 converged at 0.8, failed at 1, went back to
  // 0.6 (converged), failed at 1 again and gave up at 60.00 %. Now half the
  // 0.2 left is below DTMIN 0.3: the load is given up at 80.00 %, the step
  // reached, and the piles carry 0.8 of the load. With DTMIN 0.1 the retry
  // at 0.9 (half of 0.19999999999999996, short of 0.1 by rounding alone)
  // converges and the step from it to 1 fails: 90.00 %.
  const struct {
    const char* dtmin;
    double factor;
    const char* pct;
    std::vector<std::string> steps; // the summary file's step lines of load case 1
  } cases[] = {
      {"0.3", 0.8, "   80.00",
       {"STEP     1   TCUR   =    0.8000  DT =     0.8000",
        "STEP     2   TCUR   =    1.0000  DT =     0.2000"}},
      {"0.1", 0.9, "   90.00",
       {"STEP     1   TCUR   =    0.8000  DT =     0.8000",
        "STEP     2   TCUR   =    1.0000  DT =     0.2000",
        "STEP     2   TCUR   =    0.9000  DT =     0.1000",
        "STEP     3   TCUR   =    1.0000  DT =     0.1000"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(wholerun(flexcap3d({{"0.0001 0.000001 0.5 0.01    LCTOL: TOLCAP",
                                   std::string("0.0001 0.000001 0.8 ") + c.dtmin + " LCTOL"},
                                  {"1200000 60000 0 0 0 0 0 0 0", "1920000 96000 0 0 0 0 0 0 0"}})),
              0)
        << readtext("f10.txt");
    const auto out = bycase(readtext("f7.txt")), sum = bycase(readtext("f8.txt"));
    EXPECT_EQ(count(out[0], partialwarning(c.pct)), 1u) << c.dtmin << "\n" << out[0];
    std::vector<std::string> steps;
    for (const std::string& l : lines(sum[0]))
      if (l.rfind("STEP ", 0) == 0) steps.push_back(l);
    EXPECT_EQ(steps, c.steps) << c.dtmin;
    const auto tables = flexheads(out[0], 6);
    ASSERT_EQ(tables.size(), 1u) << c.dtmin;
    const double fx = column_sum(tables[0], 6), fy = column_sum(tables[0], 7);
    EXPECT_NEAR(fx, -c.factor * 1.92e6, 1e-4 * 1.92e6) << c.dtmin;
    EXPECT_NEAR(fy, -c.factor * 96000, 1e-4 * 1.92e6) << c.dtmin;
  }
}

TEST(FlexcapRun, StiffSlabSaysHowMuchOfTheLoadItCarried) {
  // A slab 1e10 times stiffer than concrete (3.6E16 psi) on the piles of
  // examples/flexcap3d: the out-of-balance forces of its element matrices
  // times the displacements carry a rounding noise (about 1e-16 of terms of
  // 1e17 lb) that the piles cannot resist within the convergence tolerance,
  // so the steps stall and the stepping gives the load up (with the
  // example's 100 iterations a step, after none or one step of 1/64; with
  // 20, as here to keep the test short, after none). Each case must say so,
  // and what it does report must balance the share it names (equilibrium of
  // the table's pile forces with that share of the 1200 kips, to the
  // rounding of the F8.2 percentage). How many steps converge rests on
  // rounding noise, so the share is read from the warning.
  TempDir dir;
  ASSERT_EQ(wholerun(flexcap3d({{"0 0 4 2 3.6e6 0.2", "0 0 4 2 3.6e16 0.2"},
                                {"1 0 0 1 0 100 100", "1 0 0 1 0 20 100"},
                                {"2 0 0 1 0 100 100", "2 0 0 1 0 20 100"}})),
            0)
      << readtext("f10.txt");
  const auto out = bycase(readtext("f7.txt")), sum = bycase(readtext("f8.txt")),
             run = bycase(readtext("f10.txt"));
  static const std::regex share("RESULTS ARE FOR +([0-9.]+)% OF THE TOTAL LOAD");
  for (int k = 0; k < 2; ++k) {
    const std::string lc = "load case " + std::to_string(k + 1);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out[k], m, share)) << lc;
    const std::string pct = m[1];
    const double factor = std::stod(pct) / 100.0;
    EXPECT_LT(factor, 0.05) << lc;
    char field[16];
    std::snprintf(field, sizeof field, "%8.2f", 100.0 * factor);
    const std::string warning = partialwarning(field);
    EXPECT_EQ(count(out[k], warning), 1u) << lc;
    EXPECT_EQ(count(sum[k], warning), 1u) << lc;
    EXPECT_EQ(
        count(run[k], "     error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED\n\n" + warning),
        1u)
        << lc << run[k];
    const auto tables = flexheads(out[k], 6);
    ASSERT_EQ(tables.size(), factor > 0.0 ? 1u : 0u) << lc;
    if (tables.empty()) continue;
    EXPECT_NE(out[k].find(std::string(" PILE HEADS UNDER THE FLEXIBLE CAP AT") + field + "%"),
              std::string::npos)
        << lc;
    const double fx = column_sum(tables[0], 6);
    EXPECT_NEAR(fx, -factor * 1.2e6, 0.00005 * 1.2e6 + 1e-3 * factor * 1.2e6) << lc;
  }
  EXPECT_EQ(readtext("f7.txt").find(NOBALANCE), std::string::npos);
}

namespace {

// The six numbers after label on the first line of text that starts with
// it (after five blanks).
std::array<double, 6> warningrow(const std::string& text, const std::string& label) {
  std::array<double, 6> v{};
  const size_t p = text.find("\n     " + label);
  EXPECT_NE(p, std::string::npos) << label;
  if (p == std::string::npos) return v;
  std::istringstream row(text.substr(p + 6 + label.size(), text.find('\n', p + 1) - p));
  for (double& x : v)
    row >> x;
  EXPECT_FALSE(row.fail()) << label;
  return v;
}

} // namespace

TEST(FlexcapRun, PileForcesThatDoNotBalanceTheLoadAreReported) {
  // The piles of examples/flexcap3d battered 10 degrees (BETA 80): under
  // the lateral load along Y of load case 1 each pile's head moment has a
  // component about the vertical X, which enters the slab at its in-plane
  // (drilling) rotation. That rotation is held by a stiffness of the slab's
  // own, not by its membrane, so these moments do not reach the other
  // piles: the pile forces on the cap no longer balance the load about X.
  // The resultant is computed here from the pile-head table (forces, and
  // moments plus r x F with the heads at X = 0, Y = -6, 0, 6 ft, Z = -2.5,
  // 2.5 ft) and must be the warning's "CARRIED BY THE PILES" row; the
  // warning (results and runtime files) appears when the largest difference
  // (a moment divided by the half diagonal of the 16 x 10 ft cap, 113.2 in)
  // exceeds 10 x 1E-04 of the largest component. The vertical piles of the
  // example balance to 1E-07 (their reports are pinned without warning).
  std::vector<std::pair<std::string, std::string>> edits;
  for (const char* y : {"-6", "0", "6"})
    for (const char* z : {"-2.5", "2.5"}) {
      const std::string row = std::string("\n0 ") + y + " " + z;
      edits.push_back({row + " 0 90 0 0 ", row + " 90 80 0 0 "});
    }
  TempDir dir;
  ASSERT_EQ(wholerun(flexcap3d(edits)), 0) << readtext("f10.txt");
  const auto out = bycase(readtext("f7.txt"));
  const auto run = bycase(readtext("f10.txt"));
  ASSERT_EQ(count(out[0], NOBALANCE), 1u) << out[0];
  ASSERT_EQ(count(run[0], NOBALANCE), 1u) << run[0];
  const auto tables = flexheads(out[0], 6);
  ASSERT_EQ(tables.size(), 1u);
  const double heads[6][2] = {{-72, -30}, {0, -30}, {72, -30}, {-72, 30}, {0, 30}, {72, 30}};
  std::array<double, 6> r{};
  for (size_t i = 0; i < 6; ++i) {
    const auto& p = tables[0][i];
    const double y = heads[i][0], z = heads[i][1];
    for (size_t k = 0; k < 6; ++k)
      r[k] += p[6 + k];
    r[3] += y * p[8] - z * p[7];
    r[4] += z * p[6];
    r[5] -= y * p[6];
  }
  const std::array<double, 6> load{1.2e6, 6e4, 0, 0, 0, 0};
  const double half = 0.5 * std::hypot(192.0, 120.0);
  for (const std::string& text : {out[0], run[0]}) {
    const auto applied = warningrow(text, "LOAD x FACTOR   1.0000");
    const auto carried = warningrow(text, "CARRIED BY THE PILES");
    const auto diff = warningrow(text, "DIFFERENCE");
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_NEAR(applied[k], load[k], 1e-5 * 1.2e6) << k;
      // The table's six digits against the warning's six digits.
      const double tol = 2e-5 * 1.2e6 * (k < 3 ? 1.0 : half);
      EXPECT_NEAR(carried[k], -r[k], tol) << k;
      EXPECT_NEAR(diff[k], load[k] + r[k], tol) << k;
    }
  }
  // The imbalance is the moment about X (about 7.6E5 in-lb), far beyond the
  // tolerance 1.2E3 lb x 113.2 in.
  EXPECT_GT(std::fabs(r[3]), 10 * 1e-4 * 1.2e6 * half);
  for (size_t k : {0, 1, 2})
    EXPECT_NEAR(r[k], -load[k], 1e-4 * 1.2e6) << "the forces balance, " << k;
}

TEST(FlexcapRun, StiffnessEstimationIsRefusedWithTheFlexibleCap) {
  // The flexible cap solves every point of a stiffness estimation as a
  // plain case and leaves the point files empty: tried on examples/
  // flexcap3d with load case 1 estimating by flexibility points (IFSTIF 5,
  // levels 0.5 and 1), the run ended with status 0 and printed a "cap
  // stiffness" of 1 lb/in along X and Y (the rigid cap of the same group
  // gives about 1E7). The echo refuses the pair with 43, naming both
  // fields; a case that is not analysed is not checked.
  // IFSTIF 5 in load case 1 (with no levels given, the echo takes its ten
  // default levels).
  const std::pair<std::string, std::string> estimate = {
      "VERTICAL LOAD WITH A LATERAL LOAD ALONG Y\n1 0 0",
      "VERTICAL LOAD WITH A LATERAL LOAD ALONG Y\n1 5 0"};
  const std::pair<std::string, std::string> islab2 = {"1 3 0 1 0", "1 3 0 2 0"};
  const std::pair<std::string, std::string> noanalysis = {"2 2 1.0 0 0 0 1 0 0",
                                                          "2 2 1.0 0 0 0 1 1 0"};
  const struct {
    std::vector<std::pair<std::string, std::string>> edits;
    int status;
    const char* islab;
    const char* why;
  } cases[] = {
      {{estimate}, IRS_VALUE, "1", "the analysis"},
      {{estimate, islab2}, IRS_VALUE, "2", "the model export"},
      {{estimate, noanalysis}, 0, "", "a case that is not analysed"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    EXPECT_EQ(wholerun(flexcap3d(c.edits)), c.status) << c.why << readtext("f10.txt");
    const std::string rt = readtext("f10.txt");
    if (c.status == 0) {
      EXPECT_EQ(rt.find("FATAL ERROR"), std::string::npos) << c.why;
      continue;
    }
    const std::string block = std::string(" **** FATAL ERROR ****\n") +
                              " INPUT ECHO, TABLE C: THE FLEXIBLE PILE CAP CANNOT ESTIMATE THE "
                              "PILE-CAP STIFFNESS\n" +
                              " SECTION 3, LOAD CASES: LOAD CASE 1\n FIELD: IFSTIF\n VALUE: 5\n" +
                              " WITH SECTION 1, CONTROL OPTIONS: FIELD: ISLAB, VALUE: " + c.islab +
                              "\n";
    EXPECT_NE(rt.find(block), std::string::npos) << c.why << rt;
    EXPECT_NE(rt.find("* ERROR IN ANALYSIS *"), std::string::npos) << c.why;
    EXPECT_FALSE(exists("gslab.dat")) << c.why;
  }
}
