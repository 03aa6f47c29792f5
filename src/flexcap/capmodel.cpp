// The cap model file of one case of the flexible-cap analysis (see
// capmodel.h). Reals are written in their shortest exact form, so the
// analysis reads back the very coordinates and loads computed here.
#include "flexcap/capmodel.h"

#include "flexcap/capmesh.h"
#include "flexcap/slabpil.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SMALL = 1.000000013351432e-10; // 1e-10 as a float
constexpr double HALFROOT2 = 0.7071067811865476;

void title() {
  std::string t;
  const bool comb = LOADCOMB.ICB > 0;
  format_layout(t, "('FLEXIBLE PILE CAP OF LOAD ',A,I5)",
                {comb ? "COMBINATION" : "CASE", comb ? LOADCOMB.ICB : LOADCASE.ILC});
  t.pop_back(); // the record end
  write_formatted(LUNSLM, "(A)", {t});
}

void load(double x, double y, const double* v) {
  write_list_directed(LUNSLM, {x, y, v[1], v[2], v[3], v[4], v[5], v[6]});
}

// The concentrated loads: p = T P at the origin without the in-plane moment,
// and the ring that carries it.
void loads(const double* P, double ring, int nclod) {
  double p[7];
  slab_from_head(P, p);
  const double drill = p[6];
  p[6] = 0.0;
  load(0.0, 0.0, p);
  if (nclod == 1) return;
  // Point (x, y) on the ring takes f (y, -x) / R, whose moment about the
  // normal, x Fy - y Fx, is -f R: the eight carry -8 f R = p6 = -P4.
  const double f = -drill / (8.0 * ring), q = HALFROOT2 * ring;
  const double pts[8][2] = {{0, ring}, {ring, 0}, {0, -ring}, {-ring, 0},
                            {q, q},    {q, -q},   {-q, -q},   {-q, q}};
  const double s = f / ring;
  for (const auto& pt : pts) {
    double v[7] = {0.0, s * pt[1], -s * pt[0], 0.0, 0.0, 0.0, 0.0};
    load(pt[0], pt[1], v);
  }
}

} // namespace

void write_cap_model(const std::string& name, const double* P, int& status) {
  const PilecapRec& c = PILECAP;
  const PiledatRec& d = PILEDAT;
  const RunctlRec& r = RUNCTL;
  const CapMesh m = cap_mesh(c.CAPLY, c.CAPWZ0);
  if (const int err = stream_open_regular(LUNSLM, name, STR_TEXT); err != 0) {
    write_fatal_message(status, IRS_FILE,
                        {"THE CAP MODEL FILE OF THE FLEXIBLE PILE CAP CANNOT BE OPENED",
                         "FILE: " + name, "REASON: " + open_failure_reason(err, name)});
    return;
  }
  const int nclod = std::fabs(P[4]) > SMALL ? 9 : 1;
  title();
  write_list_directed(LUNSLM,
                      {m.npoin, m.nelem, 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, d.NPILE, 1});
  write_list_directed(LUNSLM, {r.DTINC, 0.0, 1.0, r.DTMIN, r.MAXITF, r.TOLCAP});
  for (int e = 1; e <= m.nelem; ++e) {
    int cn, mn, tn;
    cap_mesh_element(m, e, cn, mn, tn);
    write_list_directed(LUNSLM, {e, e, 1, tn, cn, cn + 2, tn + 2, mn, cn + 1, mn + 1, tn + 1});
  }
  for (int n = 1; n <= m.npoin; ++n) {
    double x, y;
    cap_mesh_node(m, n, x, y);
    write_list_directed(LUNSLM, {n, n, y, x});
  }
  write_list_directed(LUNSLM, {1, c.SLBE, c.SLBNU, c.CAPTX});
  const double ring = std::min(c.CAPTX, std::min(c.CAPLY, c.CAPWZ0) / 4.0);
  loads(P, ring, nclod);
  for (int i = 1; i <= d.NPILE; ++i)
    write_list_directed(LUNSLM, {d.CORZ[i], d.CORY[i]});
  stream_close(LUNSLM);
  if (stream_failed_write() == LUNSLM)
    write_fatal_message(
        status, IRS_FILE,
        {"THE CAP MODEL FILE OF THE FLEXIBLE PILE CAP CANNOT BE WRITTEN", "FILE: " + name});
}
