// Frontal solution of the flexible cap's equations: element-by-element
// assembly into a packed symmetric front, elimination as soon as a node has
// been met for the last time, prescribed values moved to the right-hand side,
// eliminated equations spilled to "fort2" and back-substituted in reverse
// order with the reactions at the prescribed variables. Called by SLABAN.
#include "flexcap/frntslv.h"

#include "flexcap/scratch.h"
#include "flexcap/slabfail.h"
#include "flexcap/slabrec.h"
#include "textout/layout.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr double TINY = 1.0000000031710769e-30; // 1e-30 as a float

// The solver's work arrays, all indexed from 1.
struct Front {
  std::vector<double> fm;  // packed upper triangle by columns: (a, b), a <= b
  std::vector<double> rhs; // front load vector
  std::vector<double> row; // pivot row
  std::vector<double> bsv; // back-substitution vector
  std::vector<int> active; // variable at each front position, 0 empty
  std::vector<int> code;   // restraint code of every variable
  std::vector<int> posof;  // front position of every active variable
};

std::size_t packed(int a, int b) {
  if (a > b) std::swap(a, b);
  return static_cast<std::size_t>(b) * static_cast<std::size_t>(b - 1) / 2 +
         static_cast<std::size_t>(a);
}

bool allocate(Front& f, int mfront, std::size_t nvar) {
  try {
    const auto mf = static_cast<std::size_t>(mfront);
    f.fm.assign(mf * (mf + 1) / 2 + 1, 0.0);
    f.rhs.assign(mf + 1, 0.0);
    f.row.assign(mf + 1, 0.0);
    f.bsv.assign(mf + 1, 0.0);
    f.active.assign(mf + 1, 0);
    f.code.assign(nvar + 1, 0);
    f.posof.assign(nvar + 1, 0);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// Every node's last appearance, in element order and slot order, is marked
// by a negative entry; any sign the entries carried before is dropped.
void mark_last_appearances(int* ELNOD, int nelem, int nnode, int npoin) {
  const std::size_t n = static_cast<std::size_t>(nelem) * static_cast<std::size_t>(nnode);
  for (std::size_t i = 1; i <= n; ++i)
    ELNOD[i] = std::abs(ELNOD[i]);
  std::vector<char> seen(static_cast<std::size_t>(npoin) + 1, 0);
  for (std::size_t i = n; i >= 1; --i) {
    const int node = ELNOD[i];
    if (!seen[static_cast<std::size_t>(node)]) {
      seen[static_cast<std::size_t>(node)] = 1;
      ELNOD[i] = -node;
    }
  }
}

void unmark(int* ELNOD, int nelem, int nnode) {
  const std::size_t n = static_cast<std::size_t>(nelem) * static_cast<std::size_t>(nnode);
  for (std::size_t i = 1; i <= n; ++i)
    ELNOD[i] = std::abs(ELNOD[i]);
}

bool write_equation(const Front& f, int mfront, double r, std::int32_t p, std::int32_t v) {
  return scratch_write(
      SCRF2, {{&f.row[1], static_cast<std::int32_t>(8 * mfront)}, {&r, 8}, {&p, 4}, {&v, 4}});
}

bool not_written(int f, int& status) {
  write_formatted(SLABFILES.LIST, "(/,' *** THE SCRATCH FILE ',A,' CANNOT BE WRITTEN')",
                  {scratch_name(f)});
  slab_scratch_failed(status, scratch_name(f));
  return false;
}

// Back to the start of the three scratch files, which pushes to the disk
// what the element routine has just written to "fort3"; false, with the
// first file that fails named, when a write fails.
bool rewind_scratch(int& status) {
  for (int f : {SCRF2, SCRF3, SCRF4})
    if (!scratch_rewind(f)) return not_written(f, status);
  return true;
}

// Eliminates the variable v from the front; false on a zero pivot or a
// failed write (status set).
bool eliminate(Front& f, int v, int& fw, int mfront, const double* NODVEC, int& status) {
  const int p = f.posof[static_cast<std::size_t>(v)];
  double* fm = f.fm.data();
  double* row = f.row.data();
  double* rhs = f.rhs.data();
  for (int i = 1; i <= mfront; ++i) {
    if (i <= fw) {
      const std::size_t at = packed(i, p);
      row[i] = fm[at];
      fm[at] = 0.0;
    } else {
      row[i] = 0.0;
    }
  }
  const double r = rhs[p];
  rhs[p] = 0.0;
  if (!write_equation(f, mfront, r, p, v)) return not_written(SCRF2, status);
  const double pivot = row[p];
  const bool prescribed = f.code[static_cast<std::size_t>(v)] == 1;
  // A prescribed variable is never divided by its pivot: only a free one
  // needs a usable pivot.
  if (!prescribed && (pivot == 0.0 || !std::isfinite(pivot))) {
    if (std::isfinite(pivot))
      write_formatted(
          SLABFILES.LIST,
          "(' ',3X,'NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ',I4,' OF VALUE ',E17.6)",
          {v, pivot});
    else
      write_formatted(SLABFILES.LIST,
                      "(' ',3X,'NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. ',I4,"
                      "' OF VALUE ',A)",
                      {v, "BEYOND THE RANGE OF THE NUMBERS"});
    slab_stop(status, IRS_SLAB, "ZERO PIVOT FOR VARIABLE " + std::to_string(v));
    return false;
  }
  row[p] = 0.0;
  if (prescribed) {
    const double u = NODVEC[v];
    for (int i = 1; i <= fw; ++i)
      rhs[i] -= row[i] * u;
  } else {
    const double fr = r / pivot;
    for (int i = 1; i <= fw; ++i)
      rhs[i] -= row[i] * fr;
    for (int j = 1; j <= fw; ++j) {
      if (std::fabs(row[j]) < TINY) continue;
      const double fj = row[j] / pivot;
      double* col = fm + static_cast<std::size_t>(j) * static_cast<std::size_t>(j - 1) / 2;
      for (int i = 1; i <= j; ++i)
        col[i] -= row[i] * fj;
    }
  }
  row[p] = pivot;
  f.active[static_cast<std::size_t>(p)] = 0;
  f.posof[static_cast<std::size_t>(v)] = 0;
  while (fw > 0 && f.active[static_cast<std::size_t>(fw)] == 0)
    --fw;
  return true;
}

// Assembles element e into the front and eliminates the variables whose node
// it touches for the last time.
bool element(Front& f, int e, int& fw, long long& neq, const double* ELVEC, const double* ELSTF,
             const int* ELNOD, const double* NODVEC, int& status) {
  const SlabCtl& c = SLABCTL;
  const int nev = c.NEVAB, nd = c.NDOFN;
  int var[55], dest[55];
  for (int i = 1; i <= c.NNODE; ++i) {
    const int n = ELNOD[at2(i, e, c.NNODE)];
    for (int j = 1; j <= nd; ++j) {
      const int k = (i - 1) * nd + j;
      var[k] = n > 0 ? (n - 1) * nd + j : -((-n - 1) * nd + j);
    }
  }
  for (int k = 1; k <= nev; ++k) {
    const int v = std::abs(var[k]);
    int p = f.posof[static_cast<std::size_t>(v)];
    if (p == 0) {
      p = 1;
      while (p <= c.MFRONT && f.active[static_cast<std::size_t>(p)] != 0)
        ++p;
      if (p > c.MFRONT) {
        write_formatted(SLABFILES.LIST,
                        "(/,' *** THE FRONT OUTGROWS ITS CAPACITY OF',I6,' VARIABLES')",
                        {c.MFRONT});
        slab_stop(status, IRS_SLAB, "THE FRONT OUTGROWS ITS CAPACITY");
        return false;
      }
      f.active[static_cast<std::size_t>(p)] = v;
      f.posof[static_cast<std::size_t>(v)] = p;
      if (p > fw) fw = p;
    }
    dest[k] = p;
  }
  for (int k = 1; k <= nev; ++k) {
    f.rhs[static_cast<std::size_t>(dest[k])] += ELVEC[at2(k, e, nev)];
    for (int l = 1; l <= k; ++l)
      f.fm[packed(dest[k], dest[l])] += ELSTF[atk(k, l, e, nev)];
  }
  for (int k = 1; k <= nev; ++k) {
    if (var[k] >= 0) continue;
    if (!eliminate(f, -var[k], fw, c.MFRONT, NODVEC, status)) return false;
    ++neq;
  }
  return true;
}

bool back_substitute(Front& f, long long neq, double* DSDIS, double* NODVEC, int& status) {
  const int mf = SLABCTL.MFRONT;
  double* row = f.row.data();
  double* bsv = f.bsv.data();
  for (long long k = neq - 1; k >= 0; --k) {
    double r;
    std::int32_t p, v;
    if (!scratch_read_at(
            SCRF2, k, {{&row[1], static_cast<std::int32_t>(8 * mf)}, {&r, 8}, {&p, 4}, {&v, 4}}) ||
        p < 1 || p > mf || v < 1 || static_cast<std::size_t>(v) >= f.code.size()) {
      write_formatted(SLABFILES.LIST, "(/,' *** THE SCRATCH FILE fort2 CANNOT BE READ')");
      slab_stop(status, IRS_SLAB, "THE SCRATCH FILE fort2 CANNOT BE READ");
      return false;
    }
    const double pivot = row[p];
    if (f.code[static_cast<std::size_t>(v)] == 1) {
      bsv[p] = NODVEC[v];
      double sum = 0.0;
      for (int i = 1; i <= mf; ++i)
        sum += row[i] * bsv[i];
      DSDIS[v] = NODVEC[v];
      NODVEC[v] = sum - r;
    } else {
      row[p] = 0.0;
      double sum = 0.0;
      for (int i = 1; i <= mf; ++i)
        sum += row[i] * bsv[i];
      const double x = (r - sum) / pivot;
      bsv[p] = x;
      DSDIS[v] = x;
      if (f.code[static_cast<std::size_t>(v)] == 2) NODVEC[v] = x * NODVEC[v];
    }
  }
  return true;
}

} // namespace

void FRNTSLV(const double* FIXVAL, double* DSDIS, const double* ELVEC, const int* FIXNOD,
             double* NODVEC, const double* ELSTF, const int* FIXCOD, int* ELNOD, int& status) {
  const SlabCtl& c = SLABCTL;
  const int nd = c.NDOFN;
  const std::size_t nvar = static_cast<std::size_t>(c.NPOIN) * static_cast<std::size_t>(nd);
  Front f;
  if (!allocate(f, c.MFRONT, nvar)) {
    write_formatted(SLABFILES.LIST, "(/,' *** NO MEMORY FOR THE FRONT OF',I6,' VARIABLES')",
                    {c.MFRONT});
    slab_stop(status, IRS_SLAB, "NO MEMORY FOR THE FRONTAL SOLVER");
    return;
  }
  for (std::size_t v = 1; v <= nvar; ++v)
    NODVEC[v] = 0.0;
  for (int iv = 1; iv <= c.NVFIX; ++iv) {
    if (FIXNOD[iv] < 1 || FIXNOD[iv] > c.NPOIN) continue; // refused by the mesh check
    for (int j = 1; j <= nd; ++j) {
      const std::size_t v = static_cast<std::size_t>(FIXNOD[iv] - 1) * nd + j;
      const int code = FIXCOD[at2(j, iv, nd)];
      f.code[v] = code;
      // Only a prescribed value or a code-2 factor is kept; a free variable
      // reports no reaction of its own.
      NODVEC[v] = code == 1 || code == 2 ? FIXVAL[at2(j, iv, nd)] : 0.0;
    }
  }
  mark_last_appearances(ELNOD, c.NELEM, c.NNODE, c.NPOIN);
  if (!rewind_scratch(status)) {
    unmark(ELNOD, c.NELEM, c.NNODE);
    return;
  }
  int fw = 0;
  long long neq = 0;
  bool ok = true;
  for (int e = 1; e <= c.NELEM && ok; ++e)
    ok = element(f, e, fw, neq, ELVEC, ELSTF, ELNOD, NODVEC, status);
  unmark(ELNOD, c.NELEM, c.NNODE);
  // The equations still buffered go to the file before they are read back,
  // so that a failed write is told apart from a failed read.
  if (ok && !scratch_flush(SCRF2)) ok = not_written(SCRF2, status);
  if (ok) back_substitute(f, neq, DSDIS, NODVEC, status);
}
