// The model export of the flexible pile cap in its numeric and keyword forms
// (see slabexp.h).
#include "flexcap/slabexp.h"

#include "flexcap/capmesh.h"
#include "flexcap/flexcap.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

// Writes the slab mesh, its loads and its pile heads to two text files side by side, one of bare
// numbers and one of keywords with starred data rows. SLABEXP gets the common name stem from
// GSLABWR, opens both files and lets write_forms emit the records in a fixed order before closing
// them. The values come from the shared records PILECAP, PILEDAT and RUNCTL and from the load
// vector P. The helpers write by stream number, so both streams must be open before write_forms
// runs.
constexpr double SMALL = 1.000000013351432e-10; // 1e-10 as a float
constexpr double HALFROOT2 = 0.7071067811865476;
constexpr const char* TITLE = "TEST OF TARNO5_FC";

bool open_form(int lun, const std::string& name, int& status) {
  const int err = stream_open_regular(lun, name, STR_TEXT);
  if (err == 0) return true;
  write_fatal_message(status, IRS_FILE,
                      {"THE MODEL EXPORT OF THE FLEXIBLE PILE CAP CANNOT BE WRITTEN",
                       "FILE: " + name, "REASON: " + open_failure_reason(err, name)});
  return false;
}

void keyword(const char* word) {
  write_list_directed(LUNSXK, {word});
}

// One concentrated load or pile point: nine values in both forms.
void nine(const double (&v)[9]) {
  const std::initializer_list<FItem> items = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
  write_formatted(LUNSXN, "(10E13.5)", items);
  write_formatted(LUNSXK, "('*',10E13.5)", items);
}

void stepping(int lun) {
  const RunctlRec& r = RUNCTL;
  write_formatted(lun, "(4F10.4,I10,E13.5)", {r.DTINC, 0.0, 1.0, r.DTMIN, r.MAXITF, r.TOLCAP});
}

// The loads: forces and the moments about Y and Z at the origin, the moment
// about X as eight tangential forces on a ring in the plane X = 0.
void loads(const double* P, double width) {
  const PilecapRec& c = PILECAP;
  nine({0.0, 0.0, 0.0, P[1], P[2], P[3], 0.0, P[5], P[6]});
  // The negated test also stops a NaN moment here. write_forms counts the load records with the
  // same comparison, so the two must change together.
  if (!(std::fabs(P[4]) > SMALL)) return;
  const double R = std::min({c.CAPLY, c.CAPTX, width});
  // Q and G are the components at 45 degrees, which puts the diagonal points on the same radius
  // with the same force size as the axis points. With R = 2, Q is 1.4142. Opposite points carry
  // opposite forces, so the ring adds no net force along Y or Z.
  const double F = -0.5 * P[4] / R, Q = HALFROOT2 * R, G = HALFROOT2 * F;
  const double ring[8][4] = {{R, 0, 0, F},  {0, R, -F, 0},   {-R, 0, 0, -F},  {0, -R, F, 0},
                             {Q, Q, -G, G}, {-Q, Q, -G, -G}, {-Q, -Q, G, -G}, {Q, -Q, G, G}};
  for (const auto& l : ring)
    nine({0.0, l[0], l[1], 0.0, l[2], l[3], 0.0, 0.0, 0.0});
}

// Clears rounding residue: the cosine of a right angle comes out near 6E-17 and is written as 0. A
// negative value would become 0 too, which is why piles() passes absolute values.
double cut(double v) {
  return v < SMALL ? 0.0 : v;
}

void piles() {
  const PiledatRec& d = PILEDAT;
  for (int i = 1; i <= d.NPILE; ++i) {
    const double f = d.CONNZ[i] == 1 ? 0.0 : 1.0;
    const double cb = std::cos(d.BETA[i]);
    nine({d.CORX[i], d.CORY[i], d.CORZ[i], cut(std::fabs(std::cos(d.ALPHA[i]))),
          cut(std::fabs(std::cos(d.ANG4[i]) * cb)), cut(std::fabs(std::sin(d.ANG4[i]) * cb)), f, f,
          f});
  }
}

void write_forms(const double* P) {
  const PilecapRec& c = PILECAP;
  const double width = c.CAPWZ;
  const CapMesh m = cap_mesh(c.CAPLY, width);
  // One record for the forces and two moments, plus eight for the ring when loads() writes it.
  const int nclod = std::fabs(P[4]) > SMALL ? 9 : 1;
  write_list_directed(LUNSXN, {TITLE});
  for (const char* w : {"TARNO5_FC", "TITLE", TITLE})
    keyword(w);
  // The sixteen words stand in the order in which slab_read_heading takes a control record: NCLOD
  // is the eleventh and the pile count the fifteenth.
  write_formatted(LUNSXN, "(20I8)",
                  {m.npoin, m.nelem, 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, PILEDAT.NPILE, 1});
  stepping(LUNSXN);
  keyword("ELEMENT_DATA");
  keyword("QUAD8  REDUCED_INTEGRATION");
  for (int e = 1; e <= m.nelem; ++e) {
    int cn, mn, tn;
    cap_mesh_element(m, e, cn, mn, tn);
    // Corners first, going round the element, then the mid-side nodes starting between the first
    // two corners. If cn = 1, mn = 12 and tn = 20, the row is 1, 3, 22, 20, 2, 13, 21, 12.
    const std::initializer_list<FItem> nodes = {cn, cn + 2, tn + 2, tn, cn + 1, mn + 1, tn + 1, mn};
    std::vector<FItem> row = {e, 1};
    row.insert(row.end(), nodes);
    write_formatted(LUNSXN, "(20I8)", std::span<const FItem>(row));
    write_formatted(LUNSXK, "('*',20I8)", std::span<const FItem>(row));
  }
  keyword("END_ELEMENT_DATA");
  keyword("NODE_DATA");
  for (int n = 1; n <= m.npoin; ++n) {
    double x, y;
    cap_mesh_node(m, n, x, y);
    write_formatted(LUNSXN, "(2I8,3F12.4)", {n, n, 0.0, x, y});
    write_formatted(LUNSXK, "('*',I8,3F12.4)", {n, 0.0, x, y});
  }
  keyword("END_NODE_DATA");
  write_formatted(LUNSXN, "(I8,3E13.5)", {1, c.SLBE, c.SLBNU, c.CAPTX});
  keyword("MATERIAL_DATA");
  write_formatted(LUNSXK, "('*','    ALL',3E13.5)", {c.SLBE, c.SLBNU, c.CAPTX});
  keyword("END_MATERIAL_DATA");
  keyword("CONCENTRATED_LOAD_DATA");
  loads(P, width);
  keyword("END_CONCENTRATED_LOAD_DATA");
  keyword("TOTAL_CONCENTRATED_STIFFNESS_DATA");
  piles();
  keyword("END_TOTAL_CONCENTRATED_STIFFNESS_DATA");
  keyword("TIME_STEPPING_DATA");
  stepping(LUNSXK);
  keyword("END_TIME_STEPPING_DATA");
  keyword("END_DATA");
}

} // namespace

void SLABEXP(const double* P, int& status) {
  std::string name5, name9;
  GSLABWR(name5, name9, "", status);
  if (status != 0) return;
  const std::string numeric = name5 + SLABNUM, keywords = name5 + SLABKEY;
  if (!open_form(LUNSXN, numeric, status)) return;
  if (!open_form(LUNSXK, keywords, status)) {
    stream_close(LUNSXN);
    return;
  }
  write_forms(P);
  stream_close(LUNSXN);
  stream_close(LUNSXK);
  // Single writes are not tested; the failed stream is asked for once, after both closes, and a
  // failure on another stream is not reported here.
  const int failed = stream_failed_write();
  if (failed == LUNSXN || failed == LUNSXK)
    write_fatal_message(status, IRS_FILE,
                        {"THE MODEL EXPORT OF THE FLEXIBLE PILE CAP CANNOT BE WRITTEN",
                         "FILE: " + (failed == LUNSXN ? numeric : keywords)});
}
