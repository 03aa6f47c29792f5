// The points of a load case (see lcpoints.h). The foundation-stiffness values
// of a case are its load levels; with IFSTIF 11 or more and NFS = L + 12 the
// last twelve are a trailer t1..t12: t1 the basis (0 total applied load, 1
// target-deflection search, any other one solve per level headed as a
// target), t2 the controlled degree of freedom, t3..t8 the targets of the six
// degrees of freedom, t9 the tolerance in percent, t10 the solves per level of
// a search, t11 > 0 the axial forces of the piles in the stiffness, t12 not 0
// the level scales only the controlled degree of freedom's load. The input
// reader has checked the trailer.
#include "control/lcpoints.h"

#include "capstiff/capflx.h"
#include "capstiff/captstf.h"
#include "capstiff/cstfhdr.h"
#include "capstiff/eqstrd.h"
#include "capstiff/pnttab.h"
#include "capstiff/pntwr.h"
#include "capstiff/tgtfac.h"
#include "base/loadres.h"
#include "base/loadtab.h"
#include "equilib/capsol.h"
#include "equilib/capsol2d.h"
#include "equilib/capsol_trace.h"
#include "equilib/pointdef.h"
#include "report/casestat.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "textout/layout.h"
#include "textout/streams.h"

#include <algorithm>
#include <cmath>

namespace {

// The integer part of a foundation-stiffness value.
int fsint(double x) {
  if (!(x > -2.0e9)) return x < 0 ? -2000000000 : 0;
  return x < 2.0e9 ? static_cast<int>(x) : 2000000000;
}

// What the points of a case share.
struct CasePoints {
  int i = 0;    // the load case
  int ifs = 0;  // IFSTIF
  int ndof = 6; // cap degrees of freedom
  bool two = false;
  int nlev = 0;              // load levels L before the trailer
  const double* t = nullptr; // the trailer, t[1..12] (FSVAL + nlev)
  int m = 0;                 // estimation basis
  int iax = 0;               // axial forces in the pile-head stiffness
  int pntopen = 0;           // the point results file is open
};

// B = R, the 2-D solver taking the moment third.
void base(SolveVecs& v, bool two) {
  std::copy(v.R, v.R + 7, v.B);
  if (two) v.B[3] = v.R[6];
}

// The loads of the case at the origin with its point of definition and its
// distributed loads; dl false clears the distributed loads instead.
void caseloads(int i, SolveVecs& v, bool dl) {
  CASERES(i, v.R);
  if (LOADCASE.LCKIND[i] == 1) {
    PDLOAD(i, v.R, v.PL, v.GD, v.LOC, v.FLAG);
    // The 2-D solver takes the given rotation and its flag third, as it
    // takes the moment; left in slot 6 they would never reach it.
    if (OPTIONS.NDIM == 2) {
      v.GD[3] = v.GD[6];
      v.FLAG[3] = v.FLAG[6];
    }
  }
  if (dl) {
    DLOADLC(i);
  } else {
    DLOADCLR();
  }
}

// One solve of the case with the equivalent-stiffness file open around it.
bool solve(const CasePoints& c, SolveVecs& v, int& status) {
  if (open_solver_file(LUNEQS, STR_TEXT, status) != 0) return false;
  write_formatted(LUNEQS, "('LOAD CASE : ',I5)", {c.i});
  int work = 0;
  status = 0;
  if (c.two) {
    CAPSOL2D(0, work, status, v.PAPP, v.UOUT, v.R, v.PL, v.GD, v.LOC, v.FLAG);
    OPTIONS.IPYPRT = work;
    stream_flush(LUNRUN);
  } else {
    CAPSOL(0, work, status, v.PAPP, v.UOUT, v.R, v.PL, v.GD, v.LOC, v.FLAG);
  }
  stream_close(LUNEQS);
  return status == 0;
}

// The total load of the case, after its flexibility or estimation points.
bool totalload(const CasePoints& c, SolveVecs& v, int& status) {
  PntctlRec& p = PNTCTL;
  p.IPMODE = 0;
  p.ILOOP = 1;
  TGTDEF.TDMODE = 0;
  if (c.ifs <= 10) {
    caseloads(c.i, v, true);
    DLOADCAP(v.R);
    TGTDEF.NTDP = 0;
  }
  base(v, c.two);
  std::copy(v.GD, v.GD + 7, v.GDS);
  if (p.IPNT > 1 || c.ifs >= 11) {
    write_formatted(LUNRUN, "(/,5X,'ANALYSIS DUE TO TOTAL LOAD')");
    stream_flush(LUNRUN);
    if (c.ifs <= 10) {
      write_formatted(LUNDMP, "(5X,'ANALYSIS DUE TO TOTAL LOAD')");
      stream_flush(LUNDMP);
    }
    for (int lun : {LUNRES, LUNSUM})
      write_formatted(lun, "(/,5X,'* ANALYSIS DUE TO TOTAL LOAD *',/)");
  }
  casestat_total_load();
  std::copy(v.B, v.B + 7, v.R);
  std::copy(v.GDS, v.GDS + 7, v.GD);
  return solve(c, v, status);
}

// The levels of a flexibility point: degree of freedom IPNT loaded alone,
// once per level. The cap is free in every other freedom: a displacement
// given at a point of definition does not act (every freedom of the point
// takes its load, 0), or the point would not be the cap under its one
// load; nor do the case's distributed loads.
bool flexlevels(CasePoints& c, SolveVecs& v, int& status) {
  PntctlRec& p = PNTCTL;
  DLOADCLR();
  std::fill(v.FLAG, v.FLAG + 7, 1);
  p.IPMODE = 2;
  int skip = 0;
  PNTDOF(p.IPNT, OPTIONS.NDIM, p.NFSC, c.ndof, v.B, skip);
  if (skip == 1) return true;
  if (open_solver_file(LUNPNT, STR_TEXT, status) != 0) return false;
  stream_empty(LUNPNT);
  c.pntopen = 1;
  for (int l = 1; l <= p.NFSC; ++l) {
    p.ILOOP = l;
    std::fill(v.R, v.R + 7, 0.0);
    v.R[p.IPNT] = p.FSVAL[l] * v.B[p.IPNT];
    write_formatted(LUNRUN, "(5X,'DOF : ',I5,' POINT : ',I5)", {p.IPNT, l});
    stream_flush(LUNRUN);
    casestat_flexibility_point(p.IPNT, l);
    if (!solve(c, v, status)) return false;
  }
  PNTTAB(p.IPMODE, p.IPNT, p.NFSC, OPTIONS.NDIM, c.ndof, c.pntopen, status);
  return status == 0;
}

// A flexibility point, the cap under its one load: the soil movement does
// not act in it either. Its solves run as without section 19 (NSMV 0, so
// that no spring, load or report of the solvers sees a movement), and the
// count is restored for the case's total load, which the movement acts in.
bool flexpoint(CasePoints& c, SolveVecs& v, int& status) {
  const int nsmv = SMVDAT.NSMV;
  SMVDAT.NSMV = 0;
  const bool ok = flexlevels(c, v, status);
  SMVDAT.NSMV = nsmv;
  return ok;
}

// What a point of definition gives in a solve of an estimation point whose
// load at the origin R came from the case's load RC (in the solver's
// order): the given loads and displacements times f, the factor of the
// case's whole load (the level times the search's factor), so that a level
// scales all that the case gives; with TDONLY, which scales the controlled
// freedom's load at the origin alone, the given displacements as the case
// gives them and the given loads changed by the change of R carried to the
// point. The result pass prints these given loads at the point and at the
// origin, so they must be the loads that the solve carries. Set before
// every solve: the three-dimensional solver rescales the given
// displacements in place.
void given_at_point(const CasePoints& c, SolveVecs& v, const double* RC, double f) {
  if (LOADCASE.LCKIND[c.i] != 1) return;
  if (TGTDEF.TDONLY == 0) {
    for (int k = 1; k <= 6; ++k) {
      v.PL[k] = f * v.PLS[k];
      v.GD[k] = f * v.GDS[k];
    }
    return;
  }
  std::copy(v.GDS, v.GDS + 7, v.GD);
  double dR[7] = {}, dL[7] = {};
  for (int k = 1; k <= c.ndof; ++k)
    dR[k] = v.R[k] - RC[k];
  loads_at_point(dR, v.LOC, dL, c.ndof);
  for (int k = 1; k <= 6; ++k)
    v.PL[k] = v.PLS[k] + (k <= c.ndof ? dL[k] : 0.0);
}

// The load of a solve of the point: the factor on the whole base vector, or
// with TDONLY on the controlled degree of freedom only.
void scaled(SolveVecs& v, double f) {
  const TgtdefRec& t = TGTDEF;
  std::copy(v.B, v.B + 7, v.R);
  if (t.TDONLY == 0) {
    for (int k = 1; k <= 6; ++k)
      v.R[k] = f * v.B[k];
  } else if (t.TDDOF >= 1 && t.TDDOF <= 6) {
    v.R[t.TDDOF] = f * v.B[t.TDDOF];
  }
}

// The warning of a search that ended at a negative factor.
const char* const NEGATIVE = "THE SEARCH ENDED AT A NEGATIVE LOAD FACTOR,";
const char* const REVERSED =
    "THE LOADS IT SCALES ARE REVERSED: A TARGET CARRIES THE SIGN OF ITS DISPLACEMENT";

// The warning of a search that ended in a way its point's reports must
// tell, with the factor fac: what and fac on the first line, then on the
// second; to the runtime file (after "STIFFNESS ESTIMATION, POINT n:"),
// then to the results and summary files after the point.
void warn_search_end(int point, const char* what, double fac, const char* then) {
  write_formatted(LUNRUN,
                  "(/,5X,'** WARNING **  ','STIFFNESS ESTIMATION, POINT ',I4,': ',A,F12.5,/,5X,"
                  "15X,A)",
                  {point, what, fac, then});
  stream_flush(LUNRUN);
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(/,5X,'** WARNING **  ',A,F12.5,/,5X,15X,A)", {what, fac, then});
}

// An estimation point: its level, its solves (one, or a search towards the
// target), then the cap stiffness from the last solve's equivalent
// stiffnesses.
bool estimpoint(CasePoints& c, SolveVecs& v, int& status) {
  PntctlRec& p = PNTCTL;
  TgtdefRec& t = TGTDEF;
  const double* tr = c.t;
  if (p.IPNT == 1) {
    t.TDMODE = 0;
    CSTFHDR(c.m, OPTIONS.NDIM);
  }
  t.TDMODE = 1;
  int n = 1;
  if (c.m == 1) {
    n = fsint(tr[10]);
    t.TDTOL = tr[9];
  } else {
    t.TDTOL = 1.0;
  }
  // A later point starts from the case's first pair; without one (the
  // first solve of the points before it failed) it makes its own origin
  // solve, never taking a pair of another case.
  if (p.IPNT > 1 && t.firstpair == 1) {
    t.NTDP = 1;
    t.TDDISP[1] = t.TDLDSP;
    t.TDFACT[1] = t.TDLFAC;
  } else {
    t.NTDP = 0;
  }
  // A search records one pair per solve and the pair table holds MXTDP.
  if (n > MXTDP - t.NTDP) {
    n = MXTDP - t.NTDP;
    write_formatted(LUNRUN,
                    "(/,5X,'** WARNING **  ','STIFFNESS ESTIMATION, POINT ',I4,': AT MOST ',I3,"
                    "' SOLVES',/,5X,15X,'THE PAIRS OF THE TARGET-DEFLECTION SEARCH ARE FULL')",
                    {p.IPNT, n});
  }
  int d = fsint(tr[2]);
  if (c.two && d == 6) d = 3;
  t.TDDOF = d;
  t.TDONLY = c.m != 0 ? fsint(tr[12]) : 0;
  t.search = c.m == 1 ? 1 : 0;
  const double f = p.FSVAL[p.IPNT];
  t.TDFAC = f;
  // Two dimensions: the rotation target (d = 3) is that of rotation Z.
  t.TDTARG = d <= 0 ? 0.0 : f * (c.two && d == 3 ? tr[8] : tr[2 + std::min(d, 6)]);

  // The case's load (the solver's order) and given loads and displacements
  // at the point, and the base vector of the point.
  double RC[7];
  std::copy(v.R, v.R + 7, RC);
  if (c.two) RC[3] = v.R[6];
  std::copy(v.PL, v.PL + 7, v.PLS);
  std::copy(v.GD, v.GD + 7, v.GDS);
  std::copy(RC, RC + 7, v.B);
  if (t.TDONLY == 0) {
    for (int k = 1; k <= c.ndof; ++k)
      v.B[k] *= f;
  } else if (d >= 1 && d <= c.ndof) {
    v.B[d] *= f;
  }

  write_formatted(LUNRUN, "(/,5X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
                  {p.IPNT, p.NPOINT - 1, f});
  stream_flush(LUNRUN);
  casestat_stiffness_point(p.IPNT, p.NPOINT - 1, f);
  write_formatted(LUNRES, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {p.IPNT, f});

  // The factors of the point's solves, with that of the case's first pair
  // at a later point (the factor 0): a factor the search proposes again
  // would repeat its solve, and the search cannot move.
  double tried[MXTDP + 2];
  int ntried = 0;
  if (t.NTDP == 1) tried[ntried++] = t.TDFACT[1];
  bool stuck = false;
  for (int l = 1; l <= n; ++l) {
    p.ILOOP = l;
    if (c.m != 1) {
      std::copy(v.B, v.B + 7, v.R);
    } else {
      t.TDFAC = 1.0;
      if (t.NTDP == 1) {
        std::copy(v.B, v.B + 7, v.R);
      } else {
        // No pair yet: factor 0, the origin solve that records the first pair.
        TGTFAC();
        // A factor beyond the numbers (pairs with nearly one displacement
        // and a far target): the search ends off its target, the point is
        // not estimated.
        if (!std::isfinite(t.TDFAC)) {
          casestat_record(CS_NOTREACHED);
          t.TDSTAT = -2;
          break;
        }
        if (std::find(tried, tried + ntried, t.TDFAC) != tried + ntried) {
          casestat_record(CS_NOTREACHED);
          t.TDSTAT = -2;
          stuck = true;
          break;
        }
        t.TDONLY = fsint(tr[12]);
        scaled(v, t.TDFAC);
      }
      write_formatted(LUNRUN, "(/,5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
                      {t.NTDP, t.TDFAC});
      write_formatted(LUNRUN, "(/,5X,'LOAD : ',6E13.5)",
                      {v.R[1], v.R[2], v.R[3], v.R[4], v.R[5], v.R[6]});
      stream_flush(LUNRUN);
      write_formatted(LUNDMP, "(5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
                      {t.NTDP, t.TDFAC});
      stream_flush(LUNDMP);
    }
    given_at_point(c, v, RC, c.m == 1 ? f * t.TDFAC : f);
    casestat_stiffness_iteration(t.NTDP, t.TDFAC);
    t.TDSTAT = n > 1 ? (n > l ? 2 : 1) : (c.m != 0 ? 1 : 3);
    t.reached = 1.0;
    if (!solve(c, v, status)) return false;
    if (ntried < MXTDP + 2) tried[ntried++] = t.TDFAC;
    if (t.TDSTAT < 0) break; // failed: no pair
    // The pair holds the displacement with the factor it was reached at: a
    // solve that gave up the rest of its load reached TDCOMP at only part of
    // TDFAC, and pairing it with TDFAC would misplace the interpolation. The
    // first solve of a point without a pair gives the case's first pair,
    // also when it ends the point (TDSTAT 0).
    const double fac = t.TDFAC * t.reached;
    if (t.NTDP == 0) {
      t.TDLDSP = t.TDCOMP;
      t.TDLFAC = fac;
      t.firstpair = 1;
    }
    if (t.TDSTAT == 0) break;
    if (t.NTDP < MXTDP) {
      ++t.NTDP;
      t.TDDISP[t.NTDP] = t.TDCOMP;
      t.TDFACT[t.NTDP] = fac;
    }
  }

  t.search = 0;
  // A search whose factor turned negative reversed the loads it scales
  // (most often a target given as a magnitude, against the sign of the
  // displacement that the load gives).
  const bool reversed = c.m == 1 && t.TDFAC < 0.0;
  if (t.TDSTAT < 0) {
    write_unestimated_point(c.nlev, OPTIONS.NDIM, p.IPNT, f, t.TDSTAT, t.TDCOMP, t.TDTARG,
                            p.FSVAL);
    if (stuck)
      warn_search_end(p.IPNT, "THE SEARCH CANNOT MOVE: ITS NEXT LOAD FACTOR,", t.TDFAC,
                      "IS ONE IT HAS TRIED, WHOSE SOLVE IT WOULD REPEAT");
    if (reversed) warn_search_end(p.IPNT, NEGATIVE, t.TDFAC, REVERSED);
    return true;
  }
  EQSTRD(status);
  if (status != 0) return false;
  write_formatted(LUNTRK, "(5X,'POINT=',I5)", {p.IPNT});
  double K[37];
  CAPTSTF(c.iax, c.nlev, p.IPNT, f, v.PAPP, v.UOUT, K);
  // A solve that gave up the rest of its load: the point is the state of
  // the part reached (its load, displacement and stiffness), and the
  // reports say so after it, as after a plain solve's TABLE L.
  if (t.reached < 1.0 - CONST.EPS14)
    for (int lun : {LUNRES, LUNSUM})
      write_partial_load_warning(lun, 100.0 * t.reached);
  if (reversed) warn_search_end(p.IPNT, NEGATIVE, t.TDFAC, REVERSED);
  return true;
}

} // namespace

bool load_case_points(int i, SolveVecs& v, int& status) {
  PntctlRec& p = PNTCTL;
  TgtdefRec& t = TGTDEF;
  const LoadcaseRec& lc = LOADCASE;
  CasePoints c;
  c.i = i;
  c.ifs = RUNCTL.IFSTIF;
  c.two = OPTIONS.NDIM == 2;
  c.ndof = c.two ? 3 : 6;

  // Count and values.
  p.NFSC = std::clamp(lc.NFS[i], 0, MXFS);
  c.nlev = p.NFSC > 12 ? p.NFSC - 12 : p.NFSC;
  p.IPNT = 1;
  p.ILOOP = 1;
  p.IPMODE = 0;
  t.TDMODE = 0;
  t.NTDP = 0;
  // The first pair is the case's own: none from a case before.
  t.TDLDSP = t.TDLFAC = 0.0;
  t.firstpair = 0;
  if (c.ifs <= 0) {
    p.NPOINT = 1;
  } else {
    // Values past the case's own are cleared, never taken from a case before.
    for (int k = 1; k <= MXFS; ++k)
      p.FSVAL[k] = k <= p.NFSC ? lc.FSL[i][k] : 0.0;
    p.NPOINT = c.ifs <= 10 ? c.ndof + 1 : c.nlev + 1;
  }
  c.t = p.FSVAL + c.nlev;

  caseloads(i, v, c.ifs <= 0);
  base(v, c.two);
  std::copy(v.GD, v.GD + 7, v.GDS);

  if (p.NPOINT >= 2 && c.ifs <= 10) {
    for (int lun : {LUNRES, LUNSUM})
      write_formatted(lun, "(/,/,5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    for (int lun : {LUNCMP, LUNRUN})
      write_formatted(lun, "(5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
    stream_flush(LUNRUN);
    stream_close(LUNFLX); // a case before may have left it open
    if (open_solver_file(LUNFLX, STR_TEXT, status) != 0) return false;
    stream_empty(LUNFLX);
  }
  if (c.ifs >= 11) {
    c.m = fsint(c.t[1]);
    c.iax = c.t[11] > 0.0 ? 1 : 0;
    write_formatted(LUNTRK, "(5X,'LOAD CASE=',I5,5X,'NPOINTS=',I5)", {i, p.NPOINT - 1});
  }

  for (int ip = 1; ip <= p.NPOINT; ++ip) {
    p.IPNT = ip;
    bool ok = true;
    if (c.ifs <= 10) {
      if (p.NPOINT > 1 && ip == p.NPOINT) {
        CAPFLX(lc.LCOPT[i][3], lc.LCOPT[i][4], p.NFSC, c.ndof, 6, p.FSVAL, status);
        if (status != 0) return false;
      }
      ok = ip == p.NPOINT ? totalload(c, v, status) : flexpoint(c, v, status);
    } else {
      p.IPMODE = 0;
      caseloads(i, v, true);
      DLOADCAP(v.R);
      ok = ip == p.NPOINT ? totalload(c, v, status) : estimpoint(c, v, status);
    }
    if (!ok) {
      if (c.pntopen == 1) stream_close(LUNPNT);
      return false;
    }
  }
  return true;
}
