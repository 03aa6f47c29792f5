// The flexible-cap analysis driver: opens its files, reads the model, steps
// the load factor with Newton iterations (element matrices, loads, frontal
// solution, convergence on translations and rotations), halves a step that
// does not converge, and reports each converged step. Called by the
// flexible-cap entry of the run.
#include "flexcap/slaban.h"

#include "flexcap/frntslv.h"
#include "flexcap/scratch.h"
#include "flexcap/slabfail.h"
#include "flexcap/slabin.h"
#include "flexcap/slabld.h"
#include "flexcap/slabpil.h"
#include "flexcap/slabprog.h"
#include "flexcap/slabrec.h"
#include "flexcap/slabres.h"
#include "flexcap/slabstf.h"
#include "records/capacity.h"
#include "records/input.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double TOLFIX = 9.999999747378752e-05; // 1e-4 as a float
constexpr double FLOOR = 1.000000013351432e-10;  // 1e-10 as a float
constexpr const char* NAMESFILE = "gslab.dat";

// The convergence norms of one iteration.
struct Norms {
  double rhs, rrhs, d, r, u, ru, err1, err2;
};

std::size_t nvar() {
  return static_cast<std::size_t>(SLABCTL.NPOIN) * 6;
}

void zero(std::vector<double>& v) {
  std::fill(v.begin(), v.end(), 0.0);
}

// Trace rows (I5,7E13.5): every node with its six values of a (+ b).
void trace_vector(const char* title, const double* a, const double* b = nullptr) {
  const int lun = SLABFILES.TRACE;
  write_list_directed(lun, {title});
  for (int n = 1; n <= SLABCTL.NPOIN; ++n) {
    double v[6];
    for (int j = 0; j < 6; ++j)
      v[j] = a[6 * (n - 1) + j + 1] + (b != nullptr ? b[6 * (n - 1) + j + 1] : 0.0);
    write_formatted(lun, "(I5,7E13.5)", {n, v[0], v[1], v[2], v[3], v[4], v[5]});
  }
}

void step_line() {
  const SlabCtl& c = SLABCTL;
  for (int lun : {SLABFILES.LOG, SLABFILES.TRACE})
    write_formatted(lun, "(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)",
                    {c.ISTEP, c.TCUR, c.DTSTEP});
}

void iteration_lines(const Norms& s) {
  for (int lun : {SLABFILES.LOG, SLABFILES.TRACE})
    write_formatted(
        lun,
        "('ITER =',I5,' ERR1 =',E11.4,' D = ',E11.4,' U =',E11.4,' RHS = ',E11.4,/,'      ',"
        "5X,' ERR2 =',E11.4,' R = ',E11.4,' RU=',E11.4,' RRHS= ',E11.4)",
        {SLABCTL.ITER, s.err1, s.d, s.u, s.rhs, s.err2, s.r, s.ru, s.rrhs});
}

// The restraint values handed to the frontal solver in this iteration. A
// code-1 value is the displacement the variable is to reach at the current
// load factor, so the solver gets what is still missing (the whole of it in
// the first iteration of a step, nothing once it is reached); other codes
// keep their values.
void prescribed_increments(std::vector<double>& presc) {
  const SlabCtl& c = SLABCTL;
  const SlabWork& w = SLABWRK;
  presc = w.FIXVAL;
  const double lambda = slab_load_factor();
  for (int r = 1; r <= c.NVFIX; ++r)
    for (int j = 1; j <= 6; ++j) {
      const std::size_t k = at2(j, r, 6);
      if (w.FIXCOD[k] != 1) continue;
      const std::size_t v = at2(j, w.FIXNOD[r], 6);
      presc[k] = lambda * w.FIXVAL[k] - (w.ASDIS[v] + w.TSDIS[v]);
    }
}

// A load vector or an increment whose norm is not a number (a load, a
// stiffness or a displacement beyond the range of the numbers) ends the
// analysis before it reaches the trace and the log.
bool finite_norms(double t, double r, const char* what, int& status) {
  if (std::isfinite(t) && std::isfinite(r)) return true;
  const SlabCtl& c = SLABCTL;
  std::string line;
  format_layout(line, "('STEP ',I5,', ITERATION ',I5,': ',A,' BEYOND THE RANGE OF THE NUMBERS')",
                {c.ISTEP, c.ITER + 1, what});
  line.pop_back();
  write_formatted(SLABFILES.LIST, "(/,' *** ',A)", {line});
  slab_stop(status, IRS_SLAB, line);
  return false;
}

// One Newton iteration from the state ASDIS + TSDIS: the increment in DSDIS,
// added to TSDIS, and the norms of the convergence test.
bool iterate(Norms& s, std::vector<double>& presc, int& status) {
  SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  zero(w.ELVEC);
  // The pile springs size their difference steps with the increment of the
  // previous iteration, so DSDIS is cleared only after the element matrices.
  slab_pile_state(slab_load_factor(), true, c.ITER + 1);
  SLABSTF(status);
  if (status != 0) return false;
  zero(w.DSDIS);
  write_list_directed(SLABFILES.TRACE, {"ITER = ", c.ITER, c.ISTEP});
  SLABLD(status);
  if (status != 0) return false;
  zero(w.NODVEC);
  ASSEMV(w.ELVEC.data(), w.NODVEC.data(), w.ELNOD.data());
  SLABNRM(w.NODVEC.data(), s.rhs, s.rrhs, static_cast<long long>(nvar()));
  if (!finite_norms(s.rhs, s.rrhs, "THE OUT-OF-BALANCE LOADS", status)) return false;
  zero(w.NODVEC);
  prescribed_increments(presc);
  FRNTSLV(presc.data(), w.DSDIS.data(), w.ELVEC.data(), w.FIXNOD.data(), w.NODVEC.data(),
          w.ELSTF.data(), w.FIXCOD.data(), w.ELNOD.data(), status);
  if (status != 0) return false;
  SLABNRM(w.DSDIS.data(), s.d, s.r, static_cast<long long>(nvar()));
  if (!finite_norms(s.d, s.r, "THE DISPLACEMENT INCREMENT", status)) return false;
  trace_vector("DSDIS", w.DSDIS.data());
  VECADD(w.TSDIS.data(), w.DSDIS.data(), static_cast<long long>(nvar()));
  trace_vector("TSDIS", w.TSDIS.data());
  trace_vector("ASDIS + TSDIS", w.TSDIS.data(), w.ASDIS.data());
  SLABNRM(w.TSDIS.data(), s.u, s.ru, static_cast<long long>(nvar()));
  if (!finite_norms(s.u, s.ru, "THE DISPLACEMENTS OF THE STEP", status)) return false;
  ++c.ITER;
  s.err1 = s.u != 0.0 ? s.d / s.u : s.d;
  s.err2 = s.ru != 0.0 ? s.r / s.ru : s.r;
  iteration_lines(s);
  return true;
}

bool converged(const Norms& s) {
  const double tol = SLABCTL.TOLER;
  const bool t = s.err1 <= tol || s.d <= FLOOR || s.u <= FLOOR || s.rhs <= FLOOR;
  const bool r = s.err2 <= tol || s.r <= FLOOR || s.ru <= FLOOR || s.rrhs <= FLOOR;
  return t && r;
}

// One attempt at the step to TCUR from the converged state ASDIS; true when
// it converged. The first iteration never converges; at most MAXITER + 1
// iterations are made.
bool attempt(int& status) {
  SlabCtl& c = SLABCTL;
  step_line();
  c.ITER = 0;
  zero(SLABWRK.TSDIS);
  zero(SLABWRK.DSDIS);
  std::vector<double> presc;
  for (;;) {
    Norms s{};
    slab_progress();
    if (!iterate(s, presc, status)) return false;
    if (c.ITER == 1) continue;
    if (converged(s)) return true;
    if (c.ITER > c.MAXITER) return false;
  }
}

// The converged step: the total state, its reports and the next factor.
void step_done(int& status) {
  SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  VECADD(w.ASDIS.data(), w.TSDIS.data(), static_cast<long long>(nvar()));
  c.reached = slab_load_factor();
  c.convergediter = c.ITER;
  SLABDSP();
  SLABSTR(status);
  if (status != 0) return;
  // The step that passes TEND is clipped to end exactly at TEND, with the
  // part left as its increment, so that a failure halves that part and
  // retries above the load reached (not again once TCUR is TEND: t - DTSTEP
  // may round below TEND; the stepping ends after a step made at TEND).
  const double t = c.TCUR + c.DTSTEP;
  if (t > c.TEND && c.TEND > t - c.DTSTEP && c.TCUR < c.TEND) {
    c.DTSTEP = c.TEND - c.TCUR;
    c.TCUR = c.TEND;
  } else {
    c.TCUR = t;
  }
  ++c.ISTEP;
}

// The failed attempt: half the increment from the last converged state;
// false when the increment has fallen below DTMIN or below DTLEASTF,
// whatever DTMIN says (0 or less would halve for ever, and a smaller
// increment could take more than MXSTEPF steps to the full load).
bool halve() {
  SlabCtl& c = SLABCTL;
  c.DTSTEP *= 0.5;
  // An increment short of DTMIN by rounding alone (a half of the part left
  // after a clipped step) is not below it, as on the rigid cap.
  const double floor = c.DTMIN - CONST.EPS14;
  const double least = floor > DTLEASTF ? floor : DTLEASTF; // also for a DTMIN that is NaN
  if (c.DTSTEP < least) {
    write_formatted(SLABFILES.LOG, "('error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED')");
    return false;
  }
  c.TCUR -= c.DTSTEP;
  return true;
}

void stepping(int& status) {
  SlabCtl& c = SLABCTL;
  SlabWork& w = SLABWRK;
  c.DTSTEP = c.DT;
  c.TCUR = c.TINI + c.DT;
  c.ISTEP = 1;
  c.TOLER = TOLFIX;
  zero(w.DSDIS);
  zero(w.ASDIS);
  zero(w.TSDIS);
  // The element records carry every slot of the stress matrices and Gauss
  // points, also those an element does not use: they start from zero, not
  // from what an earlier analysis left.
  SLABEL = SlabElem{};
  c.reached = 0.0;
  c.ending = c.TCUR <= c.TEND ? SLAB_COMPLETED : SLAB_NOTSTARTED;
  while (c.TCUR <= c.TEND) {
    const bool ok = attempt(status);
    if (status != 0) return;
    if (ok) {
      // A step made at TEND ends the stepping, also when the part left to
      // it was too small to carry TCUR past TEND.
      const bool last = c.TCUR >= c.TEND;
      step_done(status);
      if (status != 0 || last) return;
    } else if (!halve()) {
      c.ending = SLAB_ABANDONED;
      break;
    }
  }
}

// Line n (1..5) of "gslab.dat", trailing blanks cut.
bool read_names(std::string (&names)[6], int& status) {
  if (stream_open_regular(LUNGSL, NAMESFILE, STR_READ) != 0) {
    slab_stop(status, IRS_FILE, "THE FILE gslab.dat CANNOT BE OPENED");
    return false;
  }
  for (int k = 1; k <= 5; ++k) {
    std::string_view line;
    if (stream_read(LUNGSL, line) != 0) {
      stream_close(LUNGSL);
      slab_stop(status, IRS_SLAB, "THE FILE gslab.dat HOLDS FEWER THAN FIVE NAMES");
      return false;
    }
    line = line.substr(0, 256);
    while (!line.empty() && line.back() == ' ')
      line.remove_suffix(1);
    names[k] = std::string(line);
  }
  stream_close(LUNGSL);
  return true;
}

// The open text stream of the run that a name of "gslab.dat" names, or 0:
// the analysis appends to it rather than opening the file a second time.
int run_stream(const std::string& name) {
  for (int lun = 0; lun < NLUN; ++lun) {
    if (lun >= LUNSLM && lun <= LUNSXK) continue;
    if (stream_is_open(lun) && stream_mode(lun) == STR_TEXT && stream_name(lun) == name) return lun;
  }
  return 0;
}

// The listing, step data and log files: a report the run holds open is
// continued on its own stream, from a fresh line; any other name is opened
// (created or emptied) on the analysis's stream.
bool open_reports(const std::string (&names)[6], int& status) {
  int* const luns[3] = {&SLABFILES.LIST, &SLABFILES.STEP, &SLABFILES.LOG};
  for (int k = 0; k < 3; ++k) {
    const std::string& name = names[3 + k];
    if (const int lun = run_stream(name); lun != 0) {
      *luns[k] = lun;
      if (stream_line_open(lun)) stream_end_line(lun);
      continue;
    }
    if (stream_open_regular(*luns[k], name, STR_TEXT) != 0) {
      slab_stop(status, IRS_FILE, "THE FILE " + name + " CANNOT BE OPENED");
      return false;
    }
  }
  return true;
}

bool open_files(const std::string (&names)[6], int& status) {
  if (stream_open_regular(SLABFILES.MODEL, names[2], STR_READ) != 0) {
    slab_stop(status, IRS_FILE, "THE FILE " + names[2] + " CANNOT BE OPENED");
    return false;
  }
  if (!open_reports(names, status)) return false;
  const struct {
    int f;
    const char* name;
  } scratch[] = {{SCRF3, "fort3"}, {SCRF4, "fort4"}, {SCRF2, "fort2"}};
  for (const auto& f : scratch)
    if (scratch_open(f.f, f.name) != 0) {
      slab_stop(status, IRS_FILE, std::string("THE SCRATCH FILE ") + f.name + " CANNOT BE CREATED");
      return false;
    }
  if (stream_open_regular(SLABFILES.TRACE, SLABTRCNAME, STR_TEXT) != 0) {
    slab_stop(status, IRS_FILE, std::string("THE FILE ") + SLABTRCNAME + " CANNOT BE OPENED");
    return false;
  }
  return true;
}

// Where a report of the analysis lies, for the message of a failed write:
// the run's report it continues, its line of "gslab.dat", or the trace.
std::string report_place(int lun) {
  if (const int rec = names_record(lun); rec > 0)
    return "RECORD " + std::to_string(rec) + " OF Names.dat";
  if (lun == LUNSLT)
    return "ITERATION TRACE OF THE FLEXIBLE CAP ANALYSIS, IN THE CURRENT DIRECTORY";
  return "LINE " + std::to_string(lun - LUNSLL + 3) + " OF gslab.dat";
}

// Closes what the analysis opened; a run's report it continued is only
// flushed. A write that failed on any of its files stops with status 41,
// the file named.
void close_files(int& status) {
  for (int f : {SCRF2, SCRF3, SCRF4}) {
    const std::string name = scratch_name(f);
    if (!scratch_close(f)) slab_scratch_failed(status, name);
  }
  const int reports[] = {SLABFILES.LIST, SLABFILES.STEP, SLABFILES.LOG, SLABFILES.TRACE};
  std::string names[4];
  for (int k = 0; k < 4; ++k)
    names[k] = stream_name(reports[k]);
  for (int lun :
       {SLABFILES.MODEL, SLABFILES.LIST, SLABFILES.STEP, SLABFILES.LOG, SLABFILES.TRACE}) {
    if (lun >= LUNSLM && lun <= LUNSLT)
      stream_close(lun);
    else
      stream_flush(lun);
  }
  const int failed = stream_failed_write();
  for (int k = 0; k < 4; ++k)
    if (failed == reports[k]) slab_write_failed(status, names[k], report_place(reports[k]));
}

// The model read and checked, and the stepping refused when DT would never
// reach TEND.
bool prepare(int& status) {
  SlabCtl& c = SLABCTL;
  c = SlabCtl{};
  slab_read_heading(status);
  if (status == 0) {
    slab_fixed_values();
    SLABIN(status);
  }
  stream_close(SLABFILES.MODEL);
  if (status != 0) return false;
  slab_locate_origin();
  if (c.DT > 0.0) return true;
  std::string what;
  format_layout(what, "('DT =',1PE13.5,' IS NOT POSITIVE')", {c.DT});
  what.pop_back();
  write_formatted(SLABFILES.LIST, "(/,' *** CAP MODEL ERROR: ',A)", {what});
  slab_stop(status, IRS_SLAB, what);
  return false;
}

} // namespace

void slab_run(int& status) {
  if (prepare(status)) {
    stepping(status);
    if (status == 0) write_formatted(SLABFILES.STEP, "('END_STEP_DATA')");
    // The pile heads once more at the converged state, tabulated after the
    // step data.
    if (status == 0 && SLABCTL.ISTEP > 1) SLABPIL(status);
  }
  slab_release();
}

void SLABAN(int& status) {
  std::string names[6];
  SLABFILES = SlabFiles{};
  SLABCTL = SlabCtl{};
  if (read_names(names, status) && open_files(names, status)) slab_run(status);
  close_files(status);
}
