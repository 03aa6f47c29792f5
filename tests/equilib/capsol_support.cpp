/*
 * Builds input texts for the pile group solver, runs its stages or the whole program on them, and
 * picks numbers out of the text output. It also provides a simple spring that stands in for the
 * pile head force and stiffness routines, so cap equilibrium can be tested with known answers.
 * Control passes through global records such as ASTATE, RUNCTL and LOADCASE, so one test's
 * leftovers can reach the next unless they are reset. Generated input goes through StageRun or
 * wholerun, while springsetup fills the records directly and UseSpring installs the spring.
 */
#include "equilib/capsol_support.h"

#include "base/loadres.h"
#include "base/loadtab.h"
#include "base/platform.h"
#include "control/test_support.h"
#include "control/run.h"
#include "control/unitconv.h"
#include "echo/echo.h"
#include "equilib/fvec.h"
#include "pile/topforce.h"
#include "records/dltab.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "control/loadchk.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

void fixedclock(DateTime& dt) {
  // A constant time keeps clock-dependent output the same from run to run.
  dt = {2026, 1, 5, 9, 7, 3};
}

} // namespace

// The pile properties (one, or two when length2 > 0), the one solid cross
// section and the soil layers of a generated input, as both solvers' test
// inputs write them.
void propsoil(std::ostringstream& s, double length, double length2, int ninc, double diam,
              const std::vector<LayerRow>& layers) {
  // With length2 of 0 a single property is written; with lengths 50 and 30 there are two, numbered
  // 1 and 2, which is what a pile row's prop refers to.
  const int nprop = length2 > 0 ? 2 : 1;
  s << "PILE PROPERTIES\n" << nprop << "\n";
  for (int k = 1; k <= nprop; ++k) {
    const double len = k == 1 ? length : length2;
    s << k << " 1\n" << ninc << " " << num(len) << " 1\n0 " << num(len) << " 1\n";
  }
  s << "CROSS SECTIONS\n1\n1 1 0 0\n'SOLID'\n" << num(diam) << " 0 0 0 0 0 0 0\n";
  // Area and second moment of a solid circle: a diameter of 2 gives 3.14159 and 0.785398.
  const double a = M_PI * diam * diam / 4, i = M_PI * std::pow(diam, 4) / 64;
  s << "0 " << num(a) << " " << num(i) << " " << num(i) << " 0 1e10 2e7 1e6 29e6 0 0\n";
  s << "0 0 0 0 0\nNONE\n";
  s << "SOIL LAYERS\n" << layers.size() << "\n";
  int n = 0;
  for (const LayerRow& l : layers) {
    ++n;
    s << n << " " << l.code << "\n" << num(l.top) << " " << num(l.bot) << "\n2 9\n";
    // Both rows carry identical values, so the properties do not vary within a layer.
    for (int r = 0; r < 2; ++r)
      s << num(l.gamma) << " " << num(l.c) << " 0 " << num(l.k) << " 0 " << num(l.e50)
        << " 0.5 720 72000\n";
  }
}

void pointdefrecords(std::ostringstream& s, const PointDef& p) {
  for (int k = 0; k < 6; ++k)
    s << p.flag[k] << (k < 5 ? " " : "\n");
  for (int k = 0; k < 3; ++k) // SDVA: the pairs of X, Y, rotation Z
    s << num(p.disp[k]) << " " << num(p.load[k]) << (k < 2 ? " " : "\n");
  for (int k = 3; k < 6; ++k) // SDVB: those of Z, rotation Y, rotation X
    s << num(p.disp[k]) << " " << num(p.load[k]) << (k < 5 ? " " : "\n");
  s << num(p.at[0]) << " " << num(p.at[1]) << " " << num(p.at[2]) << "\n";
}

std::string groupinput(const GroupInput& g) {
  std::ostringstream s;
  s << g.title << "\nSECOND TITLE\nCONTROL OPTIONS\n";
  s << "1 3 " << g.icap << " 0 0 1 1 " << factoroptions(g.factors, g.iextls);
  s << "PILE CAP\n" << num(g.cap[0]) << " " << num(g.cap[1]) << " " << num(g.cap[2])
    << " 0 0 0\n";
  // This extra cap record exists only for icap above 1; writing it in other cases would shift the
  // records that follow.
  if (g.icap > 1) s << g.icpeqv << " 0 " << g.ncpinc << " 0 0 0\n";
  s << "LOAD CASES\n" << g.cases.size() << " 0 0 0 0\n";
  int n = 0;
  for (const CaseRow& c : g.cases) {
    ++n;
    s << n << " 0 " << c.nthrd << " 1 0 " << c.maxitf << " " << c.maxitp << "\n";
    s << num(c.tolcap) << " " << num(c.tolpil) << " " << num(c.dtinc) << " " << num(c.dtmin)
      << "\n";
    s << c.name << "\n";
    s << "1 0 0 0 0 0 0 " << (c.pd ? 1 : 0) << "\n";
    s << c.iprint << " 1 1.0 " << c.ialtol << " " << num(c.altold) << " " << num(c.altolr) << " 0 "
      << c.inoanl << " 0\n";
    s << "0\n25*1\n1\n";
    const auto& l = c.load; // CL order: X, Y, moment Z, Z, moment Y, moment X
    // c.load is held as X, Y, Z, moment X, moment Y, moment Z, hence the index order 0, 1, 5, 2,
    // 4, 3 here.
    s << num(l[0]) << " " << num(l[1]) << " " << num(l[5]) << " " << num(l[2]) << " " << num(l[4])
      << " " << num(l[3]) << " 0 0 0\n";
    s << "0\n0\n";
    // The pd flag was written as 1 or 0 above, and these records must be present exactly when it
    // is 1.
    if (c.pd) pointdefrecords(s, c.point);
  }
  s << "LOAD COMBINATIONS\n" << g.combs.size() << " 0 0 0 0\n";
  n = 0;
  for (const CombRow& c : g.combs) {
    ++n;
    s << n << " 0 " << c.nthrd << " 1 0 " << c.maxitf << " " << c.maxitp << "\n";
    s << num(c.tolcap) << " " << num(c.tolpil) << " " << num(c.dtinc) << " " << num(c.dtmin)
      << "\n";
    s << c.name << "\n";
    // The number of pairs appears here and again before the pairs themselves; both come from the
    // same vector, so they cannot disagree.
    s << "1.0 1.0 " << c.pairs.size() << "\n";
    s << "0 1 0 0 0 0 " << c.inoanl << " 0\n0\n25*1\n" << c.pairs.size() << "\n";
    for (const auto& [k, f] : c.pairs)
      s << k << " " << num(f) << "\n";
  }
  s << "DISTRIBUTED LOAD SETS\n0\n";
  s << "ARRANGEMENT OF PILES\n" << g.piles.size() << "\n";
  for (const PileRow& p : g.piles) {
    s << p.conn << " " << p.conn << " " << p.prop << " 0 1 1 " << p.rflset << " 0 0 0\n";
    s << "0 0 " << num(p.pfac) << " 1 " << num(p.pfac) << " 1 1\n";
    s << num(p.x) << " " << num(p.y) << " " << num(p.z) << " " << num(p.alpha) << " " << num(p.beta)
      << " " << num(p.theta) << " " << num(p.ground) << "\n";
  }
  propsoil(s, g.length, g.length2, g.ninc, g.diam, g.layers);
  s << "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES\n0\n";
  s << "PILE ROWS OF GENERATED TORQUE-ROTATION CURVES\n0\n";
  s << "USER LOAD-SETTLEMENT CURVES\n1\n1 " << g.lscurve.size() << "\n";
  for (const auto& [load, disp] : g.lscurve)
    s << num(load) << " " << num(disp) << "\n";
  s << "USER TORQUE-ROTATION CURVES\n1\n1 3\n-8e6 -0.01\n0 0\n8e6 0.01\n";
  s << "MOMENT-CURVATURE OF THE CROSS SECTIONS\n0\n";
  factorsections(s, g.factors);
  return s.str();
}

GroupInput lineargroup() {
  GroupInput g;
  for (auto [y, z] : {std::pair{-3.0, -3.0}, {4.0, -3.0}, {-3.0, 5.0}, {4.0, 5.0}}) {
    PileRow p{y, z};
    p.conn = 1;
    g.piles.push_back(p);
  }
  g.layers = {LayerRow{12, 0, 100, 62.4, 0, 150, 0.01}};
  // The three points lie on one line through the origin, 2e7 / 2.0 = 1e7 of load per unit of
  // displacement in both directions.
  g.lscurve = {{-2e7, -2.0}, {0, 0}, {2e7, 2.0}};
  return g;
}

// Returns the tail of the control options line, newline included, so the caller can append the
// next section directly. Options 3 and 4 add a second record with the two movement factors.
std::string factoroptions(const FactorInput& f, int iextls) {
  std::ostringstream s;
  s << f.irfopt << " 0 0 0 0 " << f.irfavd << " 0 0 " << iextls << " 0 " << f.irfdep << " "
    << f.ismove << " 0 0\n";
  if (f.irfopt == 3 || f.irfopt == 4) s << num(f.rfmovy) << " " << num(f.rfmovz) << "\n";
  return s.str();
}

// Uses the same irfdep and ismove switches that factoroptions writes into the options line, so a
// section appears exactly when its switch is 1. Pass the same FactorInput to both.
void factorsections(std::ostringstream& s, const FactorInput& f) {
  if (f.irfdep == 1) {
    s << "REDUCTION FACTORS ALONG DEPTH\n" << f.rflsets.size() << "\n";
    int n = 0;
    for (const auto& set : f.rflsets) {
      s << ++n << " " << set.size() << "\n";
      for (const auto& p : set)
        s << num(p[0]) << " " << num(p[1]) << " " << num(p[2]) << "\n";
    }
  }
  if (f.ismove == 1) {
    s << "SOIL MOVEMENT\n" << f.smv.size() << "\n";
    for (const auto& p : f.smv)
      s << num(p[0]) << " " << num(p[1]) << " " << num(p[2]) << "\n";
  }
}

// Runs the stages in program order, from names and input through unit conversion and load checks
// to the echo. A nonzero status skips the stages after it, but the record settings at the end are
// still made.
StageRun::StageRun(const std::string& input) {
  set_clock(fixedclock);
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  // These records are global, so entries from an earlier run in the same process would otherwise
  // remain.
  std::memset(&DLTAB, 0, sizeof DLTAB);
  std::memset(&SMVDAT, 0, sizeof SMVDAT);
  status_ = 0;
  RDNAMES(status_);
  if (status_ == 0) RDINPUT(status_);
  RUNTIM.NPROC = 4;
  RUNTIM.NTHUSE = RUNTIM.NTHMAX = 1;
  if (status_ == 0) UNITCONV();
  if (status_ == 0) check_load_input(status_);
  if (status_ == 0) ECHOINP(status_);
  ASTATE = AstateRec{};
  ENVCTL.NENV = 1;
  SMVDAT.SMVFAC = 1.0;
}

StageRun::~StageRun() {
  close();
  set_clock(nullptr);
}

void StageRun::close() {
  if (!open_) return;
  // Clearing the flag first makes repeated calls harmless: text() closes the streams, and the
  // destructor then finds nothing to do.
  open_ = false;
  for (int lun = 0; lun < NLUN; ++lun)
    stream_close(lun);
}

std::string StageRun::text(int record) {
  // The streams are closed before the file is read back, so call this only after the stages under
  // test have finished writing.
  close();
  return readtext("f" + std::to_string(record) + ".txt");
}

size_t count_text(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
    ++n;
  return n;
}

int wholerun(const std::string& input) {
  set_clock(fixedclock);
  writenames(defaultnames("in.dat"));
  writetext("in.dat", input);
  const int st = ITARNO(12);
  set_clock(nullptr);
  return st;
}

void preparecase(int i, double* R) {
  // The case number and its controls are set before the calls below. R goes through CASERES first
  // and is then handed to DLOADCAP, so keep that order.
  LOADCASE.ILC = i;
  LOADCOMB.ICB = 0;
  copy_case_controls(i);
  RUNCTL.BRF = RUNCTL.SRF = 1.0;
  RUNCTL.IFSTIF = 0;
  PNTCTL.NPOINT = PNTCTL.IPNT = PNTCTL.ILOOP = 1;
  PNTCTL.IPMODE = 0;
  TGTDEF.TDMODE = 0;
  CASERES(i, R);
  DLOADLC(i);
  DLOADCAP(R);
}

bool compacttable(const std::string& compact, int n, int dof, double* P, double* U) {
  const auto ls = lines(compact);
  int seen = 0;
  // A table takes four lines, so a heading among the last three is ignored and ls[k + 3] stays in
  // range.
  for (size_t k = 0; k + 3 < ls.size(); ++k) {
    if (ls[k] != "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") continue;
    if (++seen != n) continue;
    std::istringstream p(ls[k + 1]), u(ls[k + 3]);
    for (int j = 1; j <= dof; ++j)
      p >> P[j];
    for (int j = 1; j <= dof; ++j)
      u >> U[j];
    // Success needs the displacement heading in its place and dof readable numbers on both lines.
    return ls[k + 2] == "* DISPLACEMENT OF PILE CAP AT ORIGIN *" && !p.fail() && !u.fail();
  }
  return false;
}

// Collects the numbers after every such heading into one list, in file order. Reading a line stops
// at the first non-number, and without a heading the list is empty.
std::vector<double> compactpassive(const std::string& compact) {
  const std::vector<std::string> l = lines(compact);
  std::vector<double> v;
  for (size_t k = 0; k + 1 < l.size(); ++k) {
    if (l[k] != "* PASSIVE RESISTANCE IN PILE CAP *") continue;
    std::istringstream in(l[k + 1]);
    for (double x; in >> x;)
      v.push_back(x);
  }
  return v;
}

CapResult compactcap(const std::string& compact, int n) {
  CapResult r;
  r.found = compacttable(compact, n, 6, r.P, r.U);
  return r;
}

SpringDouble SPRING{};

// The defaults give a plain linear spring: the 1e30 limits are out of practical reach, and pile 0
// matches none of the piles springsetup numbers from 1.
void SpringDouble::reset() {
  K = 1000.0;
  UCAP = 1e30;
  KSOFT = 1000.0;
  WARNAT = 1e30;
  WARNCOUNT = 1;
  FAILPILE = 0;
  NANK = false;
  CLOSEAT = 1e30;
  BADU = 0;
  KFLAGS = 0;
}

namespace {

// Spring resistance along X: elastic up to UCAP, softening beyond.
double sx(double u) {
  const SpringDouble& s = SPRING;
  if (u <= s.UCAP) return s.K * u;
  // With K = KSOFT = 1000 and UCAP = 0.01, u = 0.015 gives 10 - 5 = 5. The two branches meet at
  // UCAP, and negative u stays elastic.
  return s.K * s.UCAP - s.KSOFT * (u - s.UCAP);
}
double dsx(double u) {
  return u <= SPRING.UCAP ? SPRING.K : -SPRING.KSOFT;
}

} // namespace

// Forces oppose the displacements, and arrays are used from index 1. Nonfinite displacements are
// counted before the failure branch, so they register for a failing pile too.
void springf(int pile, double* F, const double* u, int& status) {
  for (int k = 0; k <= 6; ++k)
    F[k] = 0.0;
  for (int k = 1; k <= 6; ++k)
    if (!std::isfinite(u[k])) SPRING.BADU.fetch_add(1);
  // Records which KFLAG values were seen, one bit each: a value of 3 sets bit 8. The mask keeps
  // the shift within 0 to 7.
  SPRING.KFLAGS.fetch_or(1 << (ASTATE.KFLAG & 7));
  if (pile == SPRING.FAILPILE) {
    status = 99;
    for (int k = 1; k <= 6; ++k)
      F[k] = 1e6; // never to be added
    return;
  }
  F[1] = -sx(u[1]);
  for (int k = 2; k <= 6; ++k)
    F[k] = -SPRING.K * u[k];
  // ASTATE is shared between piles that may be evaluated on several threads, so its plain integers
  // are updated through atomic_ref.
  if (u[1] > SPRING.CLOSEAT) std::atomic_ref<int>(ASTATE.IAERR).store(1, std::memory_order_relaxed);
  if (ASTATE.IWARN == 1 && u[1] > SPRING.WARNAT) {
    write_formatted(
        LUNWRN,
        "(/,5X,'** WARNING **  ','APPARENT FAILURE IN BEARING    ,',2X,'PILE GROUP',I5,/,20X,"
        "'AX. DISP.=',E12.4)",
        {pile, u[1]});
    // One printed warning adds WARNCOUNT to the counter, letting a test raise the count faster
    // than the number of messages.
    std::atomic_ref<int>(ASTATE.NFBRG).fetch_add(SPRING.WARNCOUNT, std::memory_order_relaxed);
  }
}

// Fills the 6 by 6 matrix with the derivative of springf's forces, hence the minus signs. Only the
// diagonal is nonzero, at indices 1, 8, 15, 22, 29 and 36.
void springk(int pile, double* K, const double* u, const double* /*v*/, int /*iter*/, int /*mode*/,
             int& status) {
  for (int k = 0; k <= 36; ++k)
    K[k] = 0.0;
  if (pile == SPRING.FAILPILE) {
    status = 99;
    for (int k = 1; k <= 6; ++k)
      K[(k - 1) * 6 + k] = -7.0; // kept by STIFF
    return;
  }
  // Past UCAP this term turns positive, because dsx returns -KSOFT there.
  K[1] = SPRING.NANK ? std::nan("") : -dsx(u[1]);
  for (int k = 2; k <= 6; ++k)
    K[(k - 1) * 6 + k] = -SPRING.K;
}

UseSpring::UseSpring() {
  SPRING.reset();
  CAPEVAL.HEADF = springf;
  CAPEVAL.HEADK = springk;
}

UseSpring::~UseSpring() {
  // Puts back the standard routines, not whatever was installed before, so an inner UseSpring ends
  // the effect of an outer one.
  CAPEVAL.HEADF = TOPFVEC;
  CAPEVAL.HEADK = TOPSTIFF;
}

void springsetup(int npile, double dtinc, double dtmin, int maxitf) {
  // Set any special SPRING values after this call, since the reset discards earlier ones. The
  // spring routines themselves are installed by UseSpring, not here.
  SPRING.reset();
  OPTIONS.NDIM = 3;
  OPTIONS.IUNITS = 1;
  OPTIONS.IKIPS = 0;
  OPTIONS.ICAP = OPTIONS.ISLAB = OPTIONS.IRFOPT = 0;
  OPTIONS.IEXTLS = 0;
  UNITCAP(1, 0);
  PiledatRec& p = PILEDAT;
  p.NPILE = npile;
  for (int i = 1; i <= npile; ++i) {
    // All piles sit at the origin with equal angles, so their spring forces simply add up: with
    // the default K, four piles resist with 4000 per unit displacement.
    p.CORX[i] = p.CORY[i] = p.CORZ[i] = 0.0;
    p.ALPHA[i] = p.THETA[i] = 0.0;
    p.BETA[i] = M_PI / 2;
  }
  LOADCASE.NLC = 1;
  LOADCASE.ILC = 1;
  LOADCASE.LCKIND[1] = 0;
  LOADCOMB.NCOMB = 0;
  LOADCOMB.ICB = 0;
  RUNCTL = RunctlRec{};
  RUNCTL.NTHRD = 1;
  RUNCTL.MAXITF = maxitf;
  RUNCTL.MAXITP = 100;
  RUNCTL.TOLCAP = 1e-6;
  RUNCTL.DTINC = dtinc;
  RUNCTL.DTMIN = dtmin;
  PNTCTL.NPOINT = PNTCTL.IPNT = PNTCTL.ILOOP = 1;
  PNTCTL.IPMODE = 0;
  TGTDEF = TgtdefRec{};
  SMVDAT.NSMV = 0;
  CONST.EPS14 = 1e-14;
  ASTATE = AstateRec{};
  ENVCTL.NENV = 1;
}
