/*
 * Small slab models are built, put into the analysis globals and solved here, in part or as a
 * whole. makegrid or makerect gives the mesh, the caller adds materials, restraints and loads, and
 * install copies all of it into SLABCTL and SLABWRK. That must come before setstate, solveonce,
 * assemble and gaussstresses, which work on those globals; solveonce and gaussstresses also need
 * the scratch files open. assemble and densesolve form a reference solution from the same element
 * matrices that FRNTSLV takes. The other route writes a model as text with capfiletext and runs
 * the complete analysis on it through runcap.
 */
#include "flexcap/slab_support.h"

#include "control/test_support.h"
#include "flexcap/frntslv.h"
#include "flexcap/scratch.h"
#include "flexcap/slaban.h"
#include "flexcap/shape.h"
#include "flexcap/slabld.h"
#include "flexcap/slabrec.h"
#include "flexcap/slabstf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

// Lattice points are stored row by row, i from 0 to ilast within j from 0 to jlast. The result is
// a node number from 1, or 0 where the lattice has no node.
int SlabGrid::node(int i, int j) const {
  return lattice[static_cast<size_t>(j) * (ilast + 1) + i];
}

// Nodes are numbered along x first, then row by row in y. map receives s and t from 0 to 1 over
// the mesh and returns the node's coordinates, so it can distort the mesh without changing the
// numbering.
SlabGrid makegrid(int nx, int ny, int nnode,
                  const std::function<std::array<double, 2>(double, double)>& map) {
  SlabGrid g;
  g.nx = nx;
  g.ny = ny;
  const bool quad = nnode > 4;
  // Mid-side nodes double the lattice steps. For 3 x 2 elements of 8 nodes ilast is 6 and jlast 4:
  // 35 points, less the 6 element centres, make 29 nodes.
  g.ilast = quad ? 2 * nx : nx;
  g.jlast = quad ? 2 * ny : ny;
  g.lattice.assign(static_cast<size_t>(g.ilast + 1) * (g.jlast + 1), 0);
  g.model.nnode = nnode;
  int n = 0;
  for (int j = 0; j <= g.jlast; ++j)
    for (int i = 0; i <= g.ilast; ++i) {
      // Odd i with odd j is an element centre, which the 8-node element lacks; its lattice entry
      // stays 0.
      if (nnode == 8 && i % 2 == 1 && j % 2 == 1) continue;
      g.lattice[static_cast<size_t>(j) * (g.ilast + 1) + i] = ++n;
      g.model.xy.push_back(map(double(i) / g.ilast, double(j) / g.jlast));
    }
  for (int ey = 0; ey < ny; ++ey)
    for (int ex = 0; ex < nx; ++ex) {
      if (!quad) {
        g.model.elems.push_back(
            {g.node(ex, ey), g.node(ex + 1, ey), g.node(ex + 1, ey + 1), g.node(ex, ey + 1)});
        continue;
      }
      const int i = 2 * ex, j = 2 * ey;
      // Corners come first, counter-clockwise on the lattice from the lowest i and j, then the
      // mid-side nodes in the same sense from the side between corners 1 and 2. The 9-node element
      // adds its centre last.
      std::vector<int> e = {g.node(i, j),         g.node(i + 2, j), g.node(i + 2, j + 2),
                            g.node(i, j + 2),     g.node(i + 1, j), g.node(i + 2, j + 1),
                            g.node(i + 1, j + 2), g.node(i, j + 1)};
      if (nnode == 9) e.push_back(g.node(i + 1, j + 1));
      g.model.elems.push_back(e);
    }
  return g;
}

SlabGrid makerect(int nx, int ny, int nnode, double a, double b) {
  return makegrid(nx, ny, nnode, [=](double s, double t) {
    return std::array<double, 2>{s * a, t * b};
  });
}

namespace {

// The largest number of nodes active at once, elements in order.
int largestfront(const SlabModel& m) {
  // Later elements overwrite earlier ones, so last holds the index of the final element that uses
  // each node. abs lets a node number carry a minus sign.
  std::vector<int> last(m.xy.size() + 1, 0);
  for (size_t e = 0; e < m.elems.size(); ++e)
    for (int n : m.elems[e])
      last[static_cast<size_t>(std::abs(n))] = static_cast<int>(e);
  std::set<int> active;
  size_t most = 0;
  for (size_t e = 0; e < m.elems.size(); ++e) {
    for (int n : m.elems[e])
      active.insert(std::abs(n));
    // The count is taken after the element's nodes enter and before the finished ones leave, since
    // both are in the front together. In a 2 x 1 mesh of 4-node elements nodes 1 and 4 leave after
    // the first element, nodes 3 and 6 enter with the second, and the largest front is 4.
    most = std::max(most, active.size());
    for (int n : m.elems[e])
      if (last[static_cast<size_t>(std::abs(n))] == static_cast<int>(e)) active.erase(std::abs(n));
  }
  return static_cast<int>(most);
}

} // namespace

void install(const SlabModel& m) {
  SlabCtl& c = SLABCTL;
  // A fresh SlabCtl drops whatever an earlier model left. The counts follow before slab_allocate,
  // which takes no arguments and so has to find its sizes in the globals.
  c = SlabCtl{};
  c.NPOIN = static_cast<int>(m.xy.size());
  c.NELEM = static_cast<int>(m.elems.size());
  c.NMATS = static_cast<int>(m.mats.size());
  c.NNODE = m.nnode;
  c.NGAUS = m.ngaus;
  c.NVFIX = static_cast<int>(m.fix.size());
  c.NNLOD = static_cast<int>(m.nload.size());
  c.NNSTI = static_cast<int>(m.nstiff.size());
  c.NDLOD = static_cast<int>(m.dload.size());
  c.NDSTI = static_cast<int>(m.dstiff.size());
  c.NCLOD = static_cast<int>(m.cload.size());
  c.NCSTI = static_cast<int>(m.cstiff.size());
  c.NELOD = static_cast<int>(m.eload.size());
  c.NESTI = static_cast<int>(m.estiff.size());
  c.TINI = m.tini;
  c.TEND = m.tend;
  c.TCUR = m.tcur;
  slab_fixed_values();
  if (!slab_allocate()) throw std::runtime_error("allocation");
  // Six variables per active node and one more: a largest front of 4 nodes gives 25. The element
  // order matters, so a reversed mesh has to be installed again.
  c.MFRONT = 6 * largestfront(m) + 1;
  GAUSPT();
  SlabWork& w = SLABWRK;
  for (int n = 1; n <= c.NPOIN; ++n) {
    w.XYNOD[at2(1, n, 2)] = m.xy[static_cast<size_t>(n - 1)][0];
    w.XYNOD[at2(2, n, 2)] = m.xy[static_cast<size_t>(n - 1)][1];
    w.NODLAB[n] = n;
  }
  for (int e = 1; e <= c.NELEM; ++e) {
    // The model's vectors count from 0 and the work arrays from 1, hence the shifts by one. The
    // sign of a node number is copied as it stands.
    for (int k = 1; k <= c.NNODE; ++k)
      w.ELNOD[at2(k, e, c.NNODE)] = m.elems[static_cast<size_t>(e - 1)][static_cast<size_t>(k - 1)];
    // Without a material list every element takes material 1.
    w.ELMAT[e] = m.mat.empty() ? 1 : m.mat[static_cast<size_t>(e - 1)];
    w.ELLAB[e] = e;
  }
  for (int k = 1; k <= c.NMATS; ++k)
    for (int j = 1; j <= 3; ++j)
      w.MATPR[at2(j, k, 3)] = m.mats[static_cast<size_t>(k - 1)][static_cast<size_t>(j - 1)];
  for (int k = 1; k <= c.NVFIX; ++k) {
    const SlabFix& f = m.fix[static_cast<size_t>(k - 1)];
    w.FIXNOD[k] = f.node;
    for (int j = 1; j <= 6; ++j) {
      w.FIXCOD[at2(j, k, 6)] = f.code[static_cast<size_t>(j - 1)];
      w.FIXVAL[at2(j, k, 6)] = f.val[static_cast<size_t>(j - 1)];
    }
  }
  // Four record lists share this shape: one number and six values.
  auto nodevals = [](const std::vector<SlabNodeVals>& from, std::vector<int>& at,
                     std::vector<double>& vals) {
    for (size_t k = 1; k <= from.size(); ++k) {
      at[k] = from[k - 1].node;
      for (int j = 1; j <= 6; ++j)
        vals[at2(j, static_cast<int>(k), 6)] = from[k - 1].val[static_cast<size_t>(j - 1)];
    }
  };
  nodevals(m.nload, w.NLNOD, w.NLVAL);
  nodevals(m.nstiff, w.NSNOD, w.NSVAL);
  nodevals(m.dload, w.DLELM, w.DLINT);
  nodevals(m.dstiff, w.DSELM, w.DSINT);
  auto points = [](const std::vector<SlabPoint>& from, std::vector<int>& at,
                   std::vector<double>& xy, std::vector<double>& vals) {
    for (size_t k = 1; k <= from.size(); ++k) {
      const int kk = static_cast<int>(k);
      at[k] = from[k - 1].elem;
      xy[at2(1, kk, 2)] = from[k - 1].xi;
      xy[at2(2, kk, 2)] = from[k - 1].eta;
      for (int j = 1; j <= 6; ++j)
        vals[at2(j, kk, 6)] = from[k - 1].val[static_cast<size_t>(j - 1)];
    }
  };
  points(m.cload, w.CLELM, w.CLXY, w.CLVAL);
  points(m.cstiff, w.CSELM, w.CSXY, w.CSVAL);
  auto edges = [](const std::vector<SlabEdge>& from, std::vector<int>& df,
                  std::vector<double>& vals) {
    for (size_t k = 1; k <= from.size(); ++k) {
      const int kk = static_cast<int>(k);
      df[at2(1, kk, 3)] = from[k - 1].elem;
      df[at2(2, kk, 3)] = from[k - 1].side;
      df[at2(3, kk, 3)] = from[k - 1].dof;
      for (int j = 1; j <= 3; ++j)
        vals[at2(j, kk, 3)] = from[k - 1].val[static_cast<size_t>(j - 1)];
    }
  };
  edges(m.eload, w.EDLDF, w.EDLVL);
  edges(m.estiff, w.EDSDF, w.EDSVL);
  // Stresses of an earlier model must not carry over into this one.
  std::memset(SLABEL.PLSTR, 0, sizeof SLABEL.PLSTR);
  std::memset(SLABEL.MBSTR, 0, sizeof SLABEL.MBSTR);
}

void openscratch() {
  // A non-zero result means the file did not open. The names are relative, so the files land in
  // the current directory, which a test sets with TempDir first.
  if (scratch_open(SCRF2, "fort2") || scratch_open(SCRF3, "fort3") || scratch_open(SCRF4, "fort4"))
    throw std::runtime_error("scratch");
}

void closescratch() {
  scratch_close(SCRF2);
  scratch_close(SCRF3);
  scratch_close(SCRF4);
}

// Runs stiffness, loads and the frontal solver in that order and returns the first non-zero
// status, such as 47 for a zero pivot. The solution is left in DSDIS and the reactions in NODVEC.
int solveonce() {
  SlabWork& w = SLABWRK;
  int status = 0;
  // Cleared so that nothing of an earlier solve enters this one.
  std::fill(w.ELVEC.begin(), w.ELVEC.end(), 0.0);
  std::fill(w.DSDIS.begin(), w.DSDIS.end(), 0.0);
  SLABSTF(status);
  if (status != 0) return status;
  SLABLD(status);
  if (status != 0) return status;
  FRNTSLV(w.FIXVAL.data(), w.DSDIS.data(), w.ELVEC.data(), w.FIXNOD.data(), w.NODVEC.data(),
          w.ELSTF.data(), w.FIXCOD.data(), w.ELNOD.data(), status);
  return status;
}

// Builds the full matrix and load vector from ELSTF and ELVEC as SLABSTF and SLABLD left them,
// without restraints; densesolve puts those in.
Dense assemble() {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  Dense d;
  d.n = 6 * c.NPOIN;
  d.k.assign(static_cast<size_t>(d.n) * d.n, 0.0);
  d.f.assign(static_cast<size_t>(d.n), 0.0);
  for (int e = 1; e <= c.NELEM; ++e) {
    // Maps an element variable, counted from 1, to a global one counted from 0: the second
    // variable of node 3 is 6 * 2 + 2 - 1 = 13.
    std::vector<int> var(static_cast<size_t>(c.NEVAB) + 1);
    for (int i = 1; i <= c.NNODE; ++i)
      for (int j = 1; j <= 6; ++j)
        var[static_cast<size_t>(6 * (i - 1) + j)] =
            6 * (std::abs(w.ELNOD[at2(i, e, c.NNODE)]) - 1) + j - 1;
    for (int k = 1; k <= c.NEVAB; ++k) {
      const int vk = var[static_cast<size_t>(k)];
      d.f[static_cast<size_t>(vk)] += w.ELVEC[at2(k, e, c.NEVAB)];
      // Reads the lower triangle alone and mirrors each entry; the diagonal is added once. Values
      // in the upper triangle of ELSTF therefore have no effect.
      for (int l = 1; l <= k; ++l) {
        const int vl = var[static_cast<size_t>(l)];
        const double x = w.ELSTF[atk(k, l, e, c.NEVAB)];
        d.at(vk, vl) += x;
        if (l != k) d.at(vl, vk) += x;
      }
    }
  }
  return d;
}

// Gaussian elimination with partial pivoting. d is a copy, so the caller can still form reactions
// from the unrestrained matrix.
std::vector<double> densesolve(Dense d, const std::vector<char>& presc,
                               const std::vector<double>& value) {
  const int n = d.n;
  for (int r = 0; r < n; ++r) {
    // A prescribed row becomes the equation x = value. Its column stays in the other rows, which
    // carries the prescribed value into them but makes the matrix unsymmetric, so a symmetric
    // solver would not do here.
    if (!presc[static_cast<size_t>(r)]) continue;
    for (int c = 0; c < n; ++c)
      d.at(r, c) = r == c ? 1.0 : 0.0;
    d.f[static_cast<size_t>(r)] = value[static_cast<size_t>(r)];
  }
  std::vector<int> perm(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    perm[static_cast<size_t>(i)] = i;
  for (int col = 0; col < n; ++col) {
    int best = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(d.at(r, col)) > std::fabs(d.at(best, col))) best = r;
    if (d.at(best, col) == 0.0) throw std::runtime_error("singular reference");
    // Rows are swapped together with their right-hand side. Columns never move, so x comes out in
    // the original order of variables.
    if (best != col) {
      for (int c = 0; c < n; ++c)
        std::swap(d.at(best, c), d.at(col, c));
      std::swap(d.f[static_cast<size_t>(best)], d.f[static_cast<size_t>(col)]);
    }
    for (int r = col + 1; r < n; ++r) {
      const double m = d.at(r, col) / d.at(col, col);
      if (m == 0.0) continue;
      for (int c = col; c < n; ++c)
        d.at(r, c) -= m * d.at(col, c);
      d.f[static_cast<size_t>(r)] -= m * d.f[static_cast<size_t>(col)];
    }
  }
  std::vector<double> x(static_cast<size_t>(n));
  for (int r = n - 1; r >= 0; --r) {
    double s = d.f[static_cast<size_t>(r)];
    for (int c = r + 1; c < n; ++c)
      s -= d.at(r, c) * x[static_cast<size_t>(c)];
    x[static_cast<size_t>(r)] = s / d.at(r, r);
  }
  return x;
}

// Returns, per element and Gauss point, eight values computed from the displacements in ASDIS:
// three from the membrane matrix mb, then five from the plate matrix pl. SLABSTF writes these
// matrices to SCRF3, so the file is rewound before it writes and again before the reading.
std::vector<std::vector<std::array<double, 8>>> gaussstresses() {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  std::fill(w.TSDIS.begin(), w.TSDIS.end(), 0.0);
  std::fill(w.ELVEC.begin(), w.ELVEC.end(), 0.0);
  int status = 0;
  scratch_rewind(SCRF3);
  SLABSTF(status);
  if (status != 0) throw std::runtime_error("SLABSTF");
  scratch_rewind(SCRF3);
  std::vector<std::vector<std::array<double, 8>>> out;
  // Sized for 9 Gauss points and 9 nodes whatever the element, with 27 = 9 x 3 and 18 = 9 x 2.
  // Records are read by sizeof, so these dimensions must match what is written.
  static double pl[9][27][5], mb[9][18][3], gp[9][2];
  for (int e = 1; e <= c.NELEM; ++e) {
    if (!scratch_read(SCRF3, {{pl, sizeof pl}, {mb, sizeof mb}, {gp, sizeof gp}}))
      throw std::runtime_error("fort3");
    std::vector<std::array<double, 8>> pts;
    for (int g = 0; g < c.NGAUS * c.NGAUS; ++g) {
      std::array<double, 8> s{};
      for (int k = 1; k <= c.NNODE; ++k) {
        const int n = w.ELNOD[at2(k, e, c.NNODE)];
        // Displacements 1 and 2 of a node feed the membrane part, 3 to 5 the plate part below; the
        // sixth takes no part.
        for (int d = 1; d <= 2; ++d)
          for (int q = 0; q < 3; ++q)
            s[static_cast<size_t>(q)] += mb[g][2 * (k - 1) + d - 1][q] * w.ASDIS[at2(d, n, 6)];
        for (int d = 1; d <= 3; ++d)
          for (int q = 0; q < 5; ++q)
            s[static_cast<size_t>(3 + q)] +=
                pl[g][3 * (k - 1) + d - 1][q] * w.ASDIS[at2(d + 2, n, 6)];
      }
      pts.push_back(s);
    }
    out.push_back(pts);
  }
  return out;
}

// Sets the total displacements of each node from its coordinates, which install must have stored
// already.
void setstate(const std::function<std::array<double, 6>(double, double)>& f) {
  SlabWork& w = SLABWRK;
  for (int n = 1; n <= SLABCTL.NPOIN; ++n) {
    const auto u = f(w.XYNOD[at2(1, n, 2)], w.XYNOD[at2(2, n, 2)]);
    for (int j = 1; j <= 6; ++j)
      w.ASDIS[at2(j, n, 6)] = u[static_cast<size_t>(j - 1)];
  }
}

// Counts are taken from the vectors themselves, so the control record agrees with the records that
// capfiletext writes.
std::vector<int> CapFile::control() const {
  auto n = [](const auto& v) { return static_cast<int>(v.size()); };
  return {n(m.xy),    n(m.elems),  n(m.mats),  m.nnode,     m.ngaus,    n(m.fix),
          n(m.nload), n(m.nstiff), n(m.dload), n(m.dstiff), n(m.cload), n(m.cstiff),
          n(m.eload), n(m.estiff), n(piles),   ipspr};
}

std::string capfiletext(const CapFile& f) {
  std::ostringstream o;
  // Seventeen significant digits let a double survive the way through text unchanged.
  o.precision(17);
  o << f.title << "\n";
  for (int v : f.control())
    o << v << " ";
  o << "\n"
    << f.dt << " " << f.tini << " " << f.tend << " " << f.dtmin << " " << f.maxiter << " "
    << f.toler << "\n";
  const SlabModel& m = f.m;
  for (size_t e = 0; e < m.elems.size(); ++e) {
    // The running number is followed by a label shifted by elemlabel: a shift of 100 labels
    // element 1 as 101. Nodes do the same with nodelabel.
    o << e + 1 << " " << e + 1 + static_cast<size_t>(f.elemlabel) << " "
      << (m.mat.empty() ? 1 : m.mat[e]);
    for (int n : m.elems[e])
      o << " " << n;
    o << "\n";
  }
  for (size_t n = 0; n < m.xy.size(); ++n)
    o << n + 1 << " " << n + 1 + static_cast<size_t>(f.nodelabel) << " " << m.xy[n][0] << " "
      << m.xy[n][1] << "\n";
  for (const SlabFix& x : m.fix) {
    o << x.node;
    for (int c : x.code)
      o << " " << c;
    for (double v : x.val)
      o << " " << v;
    o << "\n";
  }
  for (size_t k = 0; k < m.mats.size(); ++k)
    o << k + 1 << " " << m.mats[k][0] << " " << m.mats[k][1] << " " << m.mats[k][2] << "\n";
  auto six = [&](const std::vector<SlabNodeVals>& recs) {
    for (const SlabNodeVals& r : recs) {
      o << r.node;
      for (double v : r.val)
        o << " " << v;
      o << "\n";
    }
  };
  auto points = [&](const std::vector<SlabPoint>& recs) {
    for (const SlabPoint& r : recs) {
      // A point record starts with its two coordinates; elem is not written, though install does
      // pass it on.
      o << r.xi << " " << r.eta;
      for (double v : r.val)
        o << " " << v;
      o << "\n";
    }
  };
  auto edges = [&](const std::vector<SlabEdge>& recs) {
    for (const SlabEdge& r : recs)
      o << r.elem << " " << r.side << " " << r.dof << " " << r.val[0] << " " << r.val[1] << " "
        << r.val[2] << "\n";
  };
  // The load and spring records follow the order of their counts in control(), with the piles
  // last.
  six(m.nload);
  six(m.nstiff);
  six(m.dload);
  six(m.dstiff);
  points(m.cload);
  points(m.cstiff);
  edges(m.eload);
  edges(m.estiff);
  for (const auto& p : f.piles)
    o << p[0] << " " << p[1] << "\n";
  return o.str();
}

int runcap(const std::string& text) {
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before SLABAN starts. The second name listed is the model file written next.
  std::ofstream("gslab.dat") << "plot.txt\nmodel.dat\nlist.txt\nstep.txt\nlog.txt\n";
  std::ofstream("model.dat") << text;
  int status = 0;
  SLABAN(status);
  return status;
}

int runcap(const CapFile& f) {
  return runcap(capfiletext(f));
}

namespace {

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w)
    out.push_back(w);
  return out;
}

bool number(const std::string& w, double& v) {
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  // The whole word must convert: 0.5E+01 is a number, while 12A or a lone letter is text.
  return end != w.c_str() && *end == '\0';
}

} // namespace

// Compares a listing with the expected lines, numbers within a tolerance and other words exactly.
// A failed ASSERT leaves this function but not the test that called it.
void expectlines(const std::string& text, const std::vector<std::string>& want,
                 const std::string& what) {
  const std::vector<std::string> got = lines(text);
  ASSERT_EQ(got.size(), want.size()) << what << ": line count";
  for (size_t i = 0; i < got.size(); ++i) {
    const std::string where = what + ", line " + std::to_string(i + 1) + ":\n  got  [" + got[i] +
                              "]\n  want [" + want[i] + "]";
    // Splitting into words hides blanks, so the line length is checked apart to catch a changed
    // field width.
    EXPECT_EQ(got[i].size(), want[i].size()) << where;
    const auto g = words(got[i]), w = words(want[i]);
    // The words are compared in pairs by index, which needs equal counts.
    ASSERT_EQ(g.size(), w.size()) << where;
    for (size_t k = 0; k < g.size(); ++k) {
      double a, b;
      // The absolute part serves expected values at or near zero; for an expected 2000 the
      // relative part allows about 2e-6.
      if (number(g[k], a) && number(w[k], b))
        EXPECT_LE(std::fabs(a - b), 1e-12 + 1e-9 * std::fabs(b)) << where;
      else
        EXPECT_EQ(g[k], w[k]) << where;
    }
  }
}
