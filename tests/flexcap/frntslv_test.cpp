// The frontal solver against an independent dense solve of the same system
// (the element matrices' lower triangles, mirrored, solved by LU with partial
// pivoting): the lower triangle of the element matrices only, increments,
// reactions at prescribed variables, the code-2 rule,
// overriding restraint records, element order, the restored node numbers,
// and the zero pivot.
#include "flexcap/slab_support.h"

#include "flexcap/frntslv.h"
#include "flexcap/scratch.h"
#include "flexcap/slabld.h"
#include "flexcap/slabrec.h"
#include "flexcap/slabstf.h"
#include "textout/streams.h"

#include "control/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

namespace {

struct Case {
  int nx, ny, nnode;
  bool indefinite; // a negative spring makes the system indefinite
  bool reversed;   // elements taken in the reverse order
  const char* why;
};

// A distorted nx x ny mesh held along x = 0 with prescribed non-zero values,
// loads and a start state away from zero, a code-2 record and a node whose
// second restraint record overrides its first.
SlabModel testmodel(const Case& c) {
  SlabGrid g = makegrid(c.nx, c.ny, c.nnode, [](double s, double t) {
    return std::array<double, 2>{2.0 * s + 0.3 * t, 1.5 * t + 0.2 * s * s};
  });
  SlabModel m = g.model;
  m.mats = {{1.0e4, 0.3, 0.2}};
  for (int j = 0; j <= g.jlast; ++j) {
    const int n = g.node(0, j);
    if (n == 0) continue;
    m.fix.push_back(
        {n, {1, 1, 1, 1, 1, 1}, {1e-3 * (j + 1), -2e-3, 5e-4 * j, 1e-4, -3e-4, 2e-4 * j}});
  }
  // Code 2 on the w of a free corner: the solver returns 3.5 x its increment.
  m.fix.push_back({g.node(g.ilast, g.jlast), {0, 0, 2, 0, 0, 0}, {0, 0, 3.5, 0, 0, 0}});
  // A node given twice: the later record (u held at 0.004 only) holds.
  const int twice = g.node(g.ilast, 0);
  m.fix.push_back({twice, {1, 1, 1, 1, 1, 1}, {9, 9, 9, 9, 9, 9}});
  m.fix.push_back({twice, {1, 0, 0, 0, 0, 0}, {0.004, 0, 0, 0, 0, 0}});
  for (int n = 1; n <= static_cast<int>(m.xy.size()); n += 2)
    m.nload.push_back({n, {10.0 * n, -5.0, 2.0 + n, 0.5, -0.25 * n, 1.5}});
  if (c.indefinite) m.nstiff.push_back({g.node(g.ilast, g.jlast / 2), {0, 0, -5.0e5, 0, 0, 0}});
  if (c.reversed) std::reverse(m.elems.begin(), m.elems.end());
  return m;
}

} // namespace

TEST(Frntslv, AgreesWithADenseSolveOfTheSameSystem) {
  TempDir dir;
  openscratch();
  const Case cases[] = {
      {1, 1, 4, false, false, "one element, every node eliminated at once"},
      {2, 1, 4, false, false, "a shared side"},
      {3, 2, 4, true, false, "indefinite: a negative spring, negative pivots accepted"},
      {1, 1, 8, false, false, "8-node: negative drilling diagonals at the corners"},
      {2, 1, 8, true, false, "8-node, indefinite"},
      {3, 2, 8, false, false, "8-node, a front that moves"},
      {3, 2, 8, false, true, "the same mesh in the reverse element order"},
      {3, 2, 4, false, true, "4-node in the reverse element order"},
  };
  for (const Case& c : cases) {
    SlabModel m = testmodel(c);
    install(m);
    // Start away from zero, so that -K u of the element vectors takes part.
    setstate([](double x, double y) {
      return std::array<double, 6>{1e-3 * y, 2e-3 * x, 1e-3 * x * y, 1e-4, -1e-4 * x, 3e-4};
    });
    SlabWork& w = SLABWRK;
    const std::vector<int> elnod = w.ELNOD;
    std::fill(w.ELVEC.begin(), w.ELVEC.end(), 0.0);
    int status = 0;
    SLABSTF(status);
    SLABLD(status);
    ASSERT_EQ(status, 0) << c.why;
    // Only the lower triangle of an element matrix counts: spoil the upper.
    const int nev = SLABCTL.NEVAB;
    for (int e = 1; e <= SLABCTL.NELEM; ++e)
      for (int l = 2; l <= nev; ++l)
        for (int k = 1; k < l; ++k)
          w.ELSTF[atk(k, l, e, nev)] += 1.0e3 * (k + 2 * l);
    Dense d = assemble();

    // The reference: the restraint records applied in order, a later one
    // overriding an earlier one; code 1 prescribes, any other code is free.
    const int n = d.n;
    std::vector<int> code(static_cast<size_t>(n), 0);
    std::vector<double> value(static_cast<size_t>(n), 0.0);
    for (const SlabFix& f : m.fix)
      for (int j = 0; j < 6; ++j) {
        code[static_cast<size_t>(6 * (f.node - 1) + j)] = f.code[static_cast<size_t>(j)];
        value[static_cast<size_t>(6 * (f.node - 1) + j)] = f.val[static_cast<size_t>(j)];
      }
    std::vector<char> presc(static_cast<size_t>(n));
    for (int v = 0; v < n; ++v)
      presc[static_cast<size_t>(v)] = code[static_cast<size_t>(v)] == 1;
    const std::vector<double> x = densesolve(d, presc, value);

    FRNTSLV(w.FIXVAL.data(), w.DSDIS.data(), w.ELVEC.data(), w.FIXNOD.data(), w.NODVEC.data(),
            w.ELSTF.data(), w.FIXCOD.data(), w.ELNOD.data(), status);
    ASSERT_EQ(status, 0) << c.why;
    double xmax = 0.0, fmax = 0.0;
    for (int v = 0; v < n; ++v) {
      xmax = std::max(xmax, std::fabs(x[static_cast<size_t>(v)]));
      fmax = std::max(fmax, std::fabs(d.f[static_cast<size_t>(v)]));
    }
    for (int v = 0; v < n; ++v) {
      const size_t vv = static_cast<size_t>(v);
      ASSERT_NEAR(w.DSDIS[vv + 1], x[vv], 1e-10 * xmax) << c.why << ", variable " << v + 1;
      double kx = 0.0, kmax = 0.0;
      for (int q = 0; q < n; ++q) {
        kx += d.at(v, q) * x[static_cast<size_t>(q)];
        kmax = std::max(kmax, std::fabs(d.at(v, q) * x[static_cast<size_t>(q)]));
      }
      const double want = code[vv] == 1 ? kx - d.f[vv] : code[vv] == 2 ? value[vv] * x[vv] : 0.0;
      EXPECT_NEAR(w.NODVEC[vv + 1], want, 1e-9 * std::max({kmax, fmax, std::fabs(want)}))
          << c.why << ", reaction of variable " << v + 1;
    }
    EXPECT_EQ(w.ELNOD, elnod) << c.why << ": node numbers restored";
  }
  closescratch();
}

TEST(Frntslv, ZeroPivotEndsWithItsMessageAndRestoresTheNodes) {
  TempDir dir;
  openscratch();
  ASSERT_EQ(stream_open(SLABFILES.LIST, "listing.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNRUN, "run.txt", STR_TEXT), 0);
  SlabGrid g = makerect(2, 1, 4, 2.0, 1.0);
  g.model.mats = {{0.0, 0.3, 0.2}};           // no stiffness at all
  g.model.elems[0][2] = -g.model.elems[0][2]; // a sign left on an entry
  install(g.model);
  SlabWork& w = SLABWRK;
  int status = 0;
  std::fill(w.ELSTF.begin(), w.ELSTF.end(), 0.0);
  FRNTSLV(w.FIXVAL.data(), w.DSDIS.data(), w.ELVEC.data(), w.FIXNOD.data(), w.NODVEC.data(),
          w.ELSTF.data(), w.FIXCOD.data(), w.ELNOD.data(), status);
  EXPECT_EQ(status, 47);
  for (size_t i = 1; i < w.ELNOD.size(); ++i)
    EXPECT_GT(w.ELNOD[i], 0);
  stream_close(SLABFILES.LIST);
  stream_close(LUNRUN);
  // Nodes 1 and 4 are met last in element 1, so variable 1 (u of node 1)
  // comes first; (' ',3X,'NEGATIVE ... NO. ',I4,' OF VALUE ',E17.6).
  EXPECT_EQ(lines(readtext("listing.txt")),
            std::vector<std::string>{
                "    NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO.    1 OF VALUE      "
                "0.000000E+00"});
  // The analysis ends with one line in the runtime file.
  EXPECT_EQ(lines(readtext("run.txt")),
            std::vector<std::string>{" FLEXIBLE CAP ANALYSIS ENDED: ZERO PIVOT FOR VARIABLE 1"});

  // The same stiffness-free model with every variable prescribed needs no
  // pivot: the values come back and the reactions are minus the loads.
  for (int n = 1; n <= 6; ++n)
    g.model.fix.push_back({n, {1, 1, 1, 1, 1, 1}, {0.1 * n, 0, 0, 0, 0, -0.2}});
  g.model.nload.push_back({5, {0, 0, 7.0, 0, 0, 0}});
  install(g.model);
  status = solveonce();
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(w.DSDIS[at2(1, 3, 6)], 0.3);
  EXPECT_DOUBLE_EQ(w.DSDIS[at2(6, 3, 6)], -0.2);
  EXPECT_DOUBLE_EQ(w.NODVEC[at2(3, 5, 6)], -7.0);
  closescratch();
}

TEST(Frntslv, AScratchFileThatIsAFifoFailsItsWritesWithoutWaiting) {
  // A FIFO named "fort2" takes no positioned write: the records fail at
  // once (the analysis then ends with 41) instead of filling the pipe and
  // holding the analysis for ever.
  TempDir dir;
  ASSERT_EQ(::mkfifo("fort2", 0644), 0);
  ASSERT_EQ(scratch_open(SCRF2, "fort2"), 0);
  const double v[2] = {1.0, 2.0};
  scratch_write(SCRF2, {{v, sizeof v}});
  EXPECT_FALSE(scratch_close(SCRF2));
}
