/*
 * Builds the input text for a two-dimensional run, reads solved cap results back and replaces the
 * real pile body with a spring model. A test passes its group description through the writer,
 * constructs the guard object, adjusts the shared settings and then solves. Each pile evaluation
 * reads those settings and leaves its counts and last arguments in the same global for the test to
 * inspect.
 */
#include "equilib/capsol2d_support.h"

#include "base/platform.h"
#include "control/test_support.h"
#include "equilib/fvec2d.h"
#include "records/files.h"
#include "records/runstate.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

} // namespace

// Records go out in one fixed sequence, with each list's size written ahead of its entries, so an
// empty list still leaves its 0.
std::string group2input(const Group2& g) {
  std::ostringstream s;
  s << g.title << "\nSECOND TITLE\nCONTROL OPTIONS\n";
  s << "1 2 " << g.icap << " 0 0 1 0 " << factoroptions(g.factors, g.iextls);
  s << "PILE CAP\n10 6 3 0 0 0\n";
  if (g.icap > 1) s << "0 1 10 0 0 0\n";
  s << "LOAD CASES\n" << g.cases.size() << " " << g.ienvlc << " 0 1 0\n";
  if (g.ienvlc > 0) s << "25*1\n";
  int n = 0;
  for (const Case2& c : g.cases) {
    ++n;
    s << n << " 0 " << c.nthrd << " 1 0 " << c.maxitf << " " << c.maxitp << "\n";
    s << num(c.tolcap) << " " << num(c.tolpil) << " " << num(c.dtinc) << " " << num(c.dtmin)
      << "\n";
    s << c.name << "\n";
    // The last flag announces the point of definition; it must agree with the condition that
    // writes those records at the end of the case.
    s << "1 0 0 0 0 0 " << c.idlglb << " " << (c.pd ? 1 : 0) << "\n";
    s << c.iprint << " 1 1.0 " << c.ialtol << " " << num(c.altold) << " " << num(c.altolr) << " "
      << c.iaxvar << " " << c.inoanl << " 0\n";
    s << "0\n25*1\n1\n";
    s << num(c.load[0]) << " " << num(c.load[1]) << " " << num(c.load[2]) << " 0 0 0 0 0 0\n";
    s << c.dl.size() << "\n";
    for (const DlLine2& l : c.dl)
      s << "0 " << l.axis << " " << l.first << " " << l.last << " " << l.inc << " " << l.set << " "
        << num(l.fact) << " 0 0\n";
    s << "0\n";
    if (c.pd) pointdefrecords(s, c.point);
  }
  s << "LOAD COMBINATIONS\n" << g.combs.size() << " 0 0 0 0\n";
  // Combinations are numbered from 1 again, independently of the load cases.
  n = 0;
  for (const CombRow& c : g.combs) {
    ++n;
    s << n << " 0 " << c.nthrd << " 1 0 " << c.maxitf << " " << c.maxitp << "\n";
    s << num(c.tolcap) << " " << num(c.tolpil) << " " << num(c.dtinc) << " " << num(c.dtmin)
      << "\n";
    s << c.name << "\n";
    s << "1.0 1.0 " << c.pairs.size() << "\n";
    s << "0 1 0 0 0 0 " << c.inoanl << " 0\n0\n25*1\n" << c.pairs.size() << "\n";
    for (const auto& [k, f] : c.pairs)
      s << k << " " << num(f) << "\n";
  }
  s << "DISTRIBUTED LOAD SETS\n" << g.dlsets.size() << "\n";
  for (const auto& set : g.dlsets) {
    s << set.size() << "\n";
    for (const auto& [depth, load] : set)
      s << num(depth) << " " << num(load) << "\n";
  }
  s << "ARRANGEMENT OF PILE GROUPS\n" << g.rows.size() << "\n";
  for (const Row2& r : g.rows) {
    s << r.conn << " " << r.nopile << " " << r.prop << " 0 " << r.lscurve << " " << r.rflset
      << " 0\n";
    s << num(r.spring) << " " << num(r.spacing) << " " << num(r.pfac) << " 1 " << num(r.axfac)
      << "\n";
    s << num(r.x) << " " << num(r.y) << " " << num(r.batter) << " " << num(r.ground) << "\n";
  }
  propsoil(s, g.length, g.length2, g.ninc, g.diam, g.layers);
  s << "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n0\n";
  s << "USER LOAD-SETTLEMENT CURVES\n" << g.lscurves.size() << "\n";
  n = 0;
  for (const auto& curve : g.lscurves) {
    s << ++n << " " << curve.size() << "\n";
    for (const auto& [load, disp] : curve)
      s << num(load) << " " << num(disp) << "\n";
  }
  s << "MOMENT-CURVATURE OF THE CROSS SECTIONS\n0\n";
  factorsections(s, g.factors);
  return s.str();
}

Cap2Result compactcap2(const std::string& compact, int n) {
  Cap2Result r;
  r.found = compacttable(compact, n, 3, r.P, r.U);
  return r;
}

Pile2Double PILE2{};

// Fields are set one by one because the atomic members rule out assigning a fresh object. A new
// setting needs its default here as well as in the struct.
void Pile2Double::reset() {
  KA = 1000.0, KL = 500.0, KR = 2.0e5, KC = 0.0;
  UCAP = 1e30, KSOFT = 1000.0, WARNAT = 1e30, NOCLOSEAT = 1e30;
  WARNCOUNT = 1;
  NOCLOSEMAX = 1 << 30;
  FAILPILE = STATPILE = 0;
  STOPAT = 0;
  CALLS = 0;
  for (int i = 0; i < 64; ++i) {
    COUNT[i] = 0;
    for (int k = 0; k < 4; ++k)
      D[i][k] = 0.0;
    for (int k = 0; k < 10; ++k)
      A[i][k] = 0.0;
  }
}

void pile2f(int pile, double* f, const double* d, const double* A, int& status) {
  Pile2Double& q = PILE2;
  f[0] = f[1] = f[2] = f[3] = 0.0;
  // fetch_add returns the old count, so calls number from 1. With seven calls per iteration,
  // STOPAT 15 falls on the first call of iteration 3.
  const long call = q.CALLS.fetch_add(1) + 1;
  // Numbers outside 1 to 63 still get forces but leave no record, since the arrays have 64 slots.
  if (pile >= 1 && pile < 64) {
    ++q.COUNT[pile];
    for (int k = 0; k < 4; ++k)
      q.D[pile][k] = d[k];
    for (int k = 0; k < 10; ++k)
      q.A[pile][k] = A[k];
  }
  if (q.STOPAT > 0 && call == q.STOPAT) {
    const std::string name(
        trim_right(std::string_view(FNAMES.NAMES[names_record(LUNSTP) - 1], LNAME)));
    if (std::FILE* fp = std::fopen(name.c_str(), "w")) {
      std::fputs("1\n", fp);
      std::fclose(fp);
    }
  }
  if (pile == q.FAILPILE) status = 13;
  // Tested second, so 46 wins when one pile is named in both settings.
  if (pile == q.STATPILE) status = 46;
  const double u = d[1];
  // Both branches meet at UCAP. With KA and KSOFT 1000 and UCAP 0.005, a movement of 0.007 gives 5
  // - 2 = 3.
  f[1] = u <= q.UCAP ? q.KA * u : q.KA * q.UCAP - q.KSOFT * (u - q.UCAP);
  f[2] = q.KL * d[2] + q.KC * d[3];
  f[3] = q.KR * d[3] + q.KC * d[2];
  // The movement is tested first, so only calls beyond NOCLOSEAT use up the allowance. A
  // NOCLOSEMAX of 1 fails exactly one such call, and 0 fails none.
  if (u > q.NOCLOSEAT && q.NOCLOSEMAX.fetch_sub(1) > 0) {
    std::atomic_ref<int>(ASTATE.IAERR).store(1);
    f[2] = f[3] = 0.0;
  }
  if (ASTATE.IWARN == 1 && u > q.WARNAT) {
    write_formatted(
        LUNWRN,
        "(/,5X,'** WARNING **  ','APPARENT FAILURE IN BEARING     ',2X,'PILE GROUP',I5,/,20X,"
        "'AX. DISP.=',E12.4)",
        {pile, u});
    std::atomic_ref<int>(ASTATE.NFBRG).fetch_add(q.WARNCOUNT);
  }
}

// The reset comes with construction, so settings made on PILE2 beforehand are lost; change them
// afterwards.
UsePile2::UsePile2() {
  PILE2.reset();
  CAPEVAL2D.PILEF = pile2f;
}

UsePile2::~UsePile2() {
  // Installs the real body rather than the previous pointer, so ending an inner object would also
  // disable an outer one.
  CAPEVAL2D.PILEF = pile_force_vector_2d;
}
