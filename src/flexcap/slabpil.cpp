// The pile heads under the flexible cap: the axis map between slab and pile
// head, the pile springs of the element matrices and the last pass over the
// pile heads with its table (see slabpil.h).
#include "flexcap/slabpil.h"

#include "base/loadtab.h"
#include "base/numeric.h"
#include "flexcap/shape.h"
#include "flexcap/slabfail.h"
#include "flexcap/locpnt.h"
#include "flexcap/slabrec.h"
#include "pile/redfac.h"
#include "pile/topforce.h"
#include "records/input.h"
#include "records/optional.h"
#include "textout/layout.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double TINY = 1.0000000031710769e-30; // 1e-30 as a float

// T by columns from slot 1: slab component r takes sign x head component c.
struct AxisMap {
  double t[37] = {};
  double tt[37] = {}; // the transpose
  AxisMap() {
    const int head[7] = {0, 3, 2, 1, 5, 6, 4};
    const double sign[7] = {0, 1, 1, -1, -1, 1, -1};
    for (int r = 1; r <= 6; ++r) {
      t[MIDX(r, head[r], 6)] = sign[r];
      tt[MIDX(head[r], r, 6)] = sign[r];
    }
  }
};
const AxisMap AXES;

// The six components of v (6 per node, from slot 1) interpolated at the
// point of the last SHAPFN call in element e.
void at_point(const std::vector<double>& v, int e, double* out, const std::vector<double>* add) {
  const SlabCtl& c = SLABCTL;
  for (int j = 1; j <= 6; ++j)
    out[j] = 0.0;
  for (int i = 1; i <= c.NNODE; ++i) {
    const int n = std::abs(SLABWRK.ELNOD[at2(i, e, c.NNODE)]);
    for (int j = 1; j <= 6; ++j) {
      const std::size_t k = at2(j, n, 6);
      out[j] += SLABEL.SHPN[i] * (v[k] + (add != nullptr ? (*add)[k] : 0.0));
    }
  }
}

void trace_six(const char* head, const double* v) {
  write_formatted(SLABFILES.TRACE, "(A5,7E13.5)", {head, v[1], v[2], v[3], v[4], v[5], v[6]});
}

void trace_rows(const char* head, const double* m) {
  for (int i = 1; i <= 6; ++i)
    write_formatted(SLABFILES.TRACE, "(A5,I5,7E13.5)",
                    {head, i, m[MIDX(i, 1, 6)], m[MIDX(i, 2, 6)], m[MIDX(i, 3, 6)],
                     m[MIDX(i, 4, 6)], m[MIDX(i, 5, 6)], m[MIDX(i, 6, 6)]});
}

// A pile analysis that left a status ends the flexible-cap analysis with it.
bool pile_stopped(int pile, int st, int& status) {
  if (st == 0) return false;
  slab_stop(status, st,
            "THE ANALYSIS OF PILE " + std::to_string(pile) + " ENDED WITH STATUS " +
                std::to_string(st));
  return true;
}

// The spring of pile point k in element e.
bool add_pile(int e, int k, double* ek, int& status) {
  const SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  SHAPFN(w.PPXY[at2(1, k, 2)], w.PPXY[at2(2, k, 2)], c.NNODE);
  double up[7], ug[7], dp[7], dg[7];
  at_point(w.ASDIS, e, up, &w.TSDIS);
  head_from_slab(up, ug);
  trace_six("DDD  ", up);
  trace_six("DD2  ", ug);
  at_point(w.DSDIS, e, dp, nullptr);
  head_from_slab(dp, dg);

  int st = 0;
  double kg[37] = {}, tk[37] = {}, ks[37] = {};
  TOPSTIFF(k, kg, ug, dg, c.ITER + 1, SMVDAT.NSMV > 0 ? 1 : 0, st);
  if (pile_stopped(k, st, status)) return false;
  MATMUL6(tk, AXES.t, kg, 6);
  // Ks = (T Kg) T' column by column: column j of Ks is T Kg times column j of T'.
  MATMUL6(ks, tk, AXES.tt, 6);
  trace_rows("SS2  ", tk);
  trace_rows("SS   ", ks);
  const int nev = c.NEVAB;
  for (int i = 1; i <= c.NNODE; ++i) {
    const int o = 6 * (i - 1);
    for (int b = 1; b <= 6; ++b)
      for (int a = 1; a <= 6; ++a) {
        const double v = ks[MIDX(a, b, 6)];
        if (std::fabs(v) >= TINY) ek[at2(o + a, o + b, nev)] -= SLABEL.SHPN[i] * v;
      }
  }

  double fg[7] = {}, fs[7];
  TOPFVEC(k, fg, ug, st);
  if (pile_stopped(k, st, status)) return false;
  slab_from_head(fg, fs);
  for (int i = 1; i <= c.NNODE; ++i)
    for (int a = 1; a <= 6; ++a)
      if (std::fabs(fs[a]) >= TINY) w.ELVEC[at2(6 * (i - 1) + a, e, nev)] += SLABEL.SHPN[i] * fs[a];
  return true;
}

// The table's title names the share of the load its state carries when the
// stepping stopped short of the full load.
void table_heading() {
  const int lun = SLABFILES.STEP;
  const char *len, *frc;
  slab_unit_names(len, frc);
  if (slab_load_short(SLABCTL.reached))
    write_formatted(lun,
                    "(/,' PILE HEADS UNDER THE FLEXIBLE CAP AT',F8.2,'% OF THE TOTAL LOAD: "
                    "DISPLACEMENTS OF THE HEADS AND FORCES OF THE PILES ON THE CAP, GLOBAL AXES')",
                    {100.0 * SLABCTL.reached});
  else
    write_formatted(lun, "(/,' PILE HEADS UNDER THE FLEXIBLE CAP: DISPLACEMENTS OF THE HEADS AND "
                         "FORCES OF THE PILES ON THE CAP, GLOBAL AXES')");
  write_formatted(lun, "(' UNITS: LENGTH ',A,', FORCE ',A,', MOMENT ',A,'-',A,', ROTATION rad')",
                  {len, frc, frc, len});
  write_formatted(lun, "('  PILE',12A13)",
                  {"DISP. X", "DISP. Y", "DISP. Z", "ROT. X", "ROT. Y", "ROT. Z", "FORCE X",
                   "FORCE Y", "FORCE Z", "MOMENT X", "MOMENT Y", "MOMENT Z"});
}

// Adds the forces fg (global axes) of the pile whose point lies at model
// (x, y) of the slab plane to the resultant at the model's origin: the head
// at global (0, Y, Z) = (0, y, x), its moment r x F added to its own.
void add_to_resultant(double x, double y, const double* fg) {
  double* r = SLABCTL.atorigin;
  const double Y = y, Z = x;
  for (int k = 1; k <= 6; ++k)
    r[k] += fg[k];
  r[4] += Y * fg[3] - Z * fg[2];
  r[5] += Z * fg[1];
  r[6] -= Y * fg[1];
}

} // namespace

void slab_locate_origin() {
  SlabCtl& c = SLABCTL;
  double pos[3] = {0.0, 0.0, 0.0};
  int elem[2] = {0, 0};
  LOCPNT(1, pos, elem);
  c.originelem = elem[1];
  c.originxy[1] = pos[1];
  c.originxy[2] = pos[2];
}

void slab_pile_state(double lambda, bool trial, int iter) {
  const SlabCtl& c = SLABCTL;
  if (c.IPSPR <= 0) return;
  SMVDAT.SMVFAC = 1.0;
  step_pile_loads(lambda); // they grow with the load, as the cap's loads do
  if (OPTIONS.IRFOPT <= 0) return;
  double us[7] = {}, ug[7] = {};
  if (c.originelem > 0) {
    SHAPFN(c.originxy[1], c.originxy[2], c.NNODE);
    at_point(SLABWRK.ASDIS, c.originelem, us, trial ? &SLABWRK.TSDIS : nullptr);
    head_from_slab(us, ug);
  }
  REDFAC(ug, SLABCASE.P, iter, SLABCASE.torsion);
}

void slab_unit_names(const char*& len, const char*& frc) {
  const int u = OPTIONS.IUNITS;
  len = u == 1 ? "in" : u == 2 ? "m" : "L";
  frc = u == 1 ? "lbs" : u == 2 ? "kN" : "F";
}

bool slab_load_short(double reached) {
  return reached < 1.0 - CONST.EPS14;
}

void slab_from_head(const double* head, double* slab) {
  MATMUL6(slab, AXES.t, head, 1);
}

void head_from_slab(const double* slab, double* head) {
  MATMUL6(head, AXES.tt, slab, 1);
}

void slab_pile_springs(int e, double* ek, int& status) {
  const SlabCtl& c = SLABCTL;
  if (c.IPSPR <= 0) return;
  for (int k = 1; k <= c.NCTSTI; ++k)
    if (SLABWRK.PPELM[k] == e && !add_pile(e, k, ek, status)) return;
}

void SLABPIL(int& status) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  if (c.IPSPR <= 0 || c.NCTSTI <= 0) return;
  write_list_directed(SLABFILES.TRACE, {"ITER = ", c.ITER});
  slab_pile_state(c.reached, false, c.convergediter);
  table_heading();
  for (double& r : SLABCTL.atorigin)
    r = 0.0;
  SLABCTL.pilepass = true;
  for (int p = 1; p <= c.NCTSTI; ++p) {
    const int e = w.PPELM[p];
    gather_element_xy(e);
    SHAPFN(w.PPXY[at2(1, p, 2)], w.PPXY[at2(2, p, 2)], c.NNODE);
    double x, y, jac[2][2];
    element_map(x, y, jac);
    double us[7], ug[7], fg[7] = {};
    at_point(w.ASDIS, e, us, nullptr);
    write_list_directed(SLABFILES.TRACE, {p});
    trace_six("DDD  ", us);
    head_from_slab(us, ug);
    trace_six("DD2  ", ug);
    int st = 0;
    TOPFVEC(p, fg, ug, st);
    if (pile_stopped(p, st, status)) return;
    add_to_resultant(x, y, fg);
    write_formatted(
        SLABFILES.STEP, "(I6,1P,12E13.5)",
        {p, ug[1], ug[2], ug[3], ug[4], ug[5], ug[6], fg[1], fg[2], fg[3], fg[4], fg[5], fg[6]});
  }
}
