// Storage of the point-loop and load-table records, and the copies of a
// case's or combination's control values into RUNCTL (whose storage lives
// with the input records).
#include "records/dltab.h"
#include "records/loads.h"
#include "records/pntctl.h"
#include "records/runctl.h"

PntctlRec PNTCTL{};
TgtdefRec TGTDEF{};
DltabRec DLTAB{};
SmvtabRec SMVTAB{};

namespace {

// The control values of one load case or combination into RUNCTL: its
// control row ctl (3 NTHRD, 4 ISTAT, 5 NCYCL, 6 MAXITF, 7 MAXITP), its
// tolerance row tol (1 TOLCAP, 2 TOLPIL, 3 DTINC, 4 DTMIN) and the words of
// the same names that both records hold by case or combination.
template <class Rec> void copyctl(const Rec& c, int i, const int* ctl, const double* tol) {
  RunctlRec& r = RUNCTL;
  r.NTHRD = ctl[3];
  r.ISTAT = ctl[4];
  r.NCYCL = static_cast<double>(ctl[5]);
  r.MAXITF = ctl[6];
  r.MAXITP = ctl[7];
  r.TOLCAP = tol[1];
  r.TOLPIL = tol[2];
  r.DTINC = tol[3];
  r.DTMIN = tol[4];
  r.IPRINT = c.IPRINT[i];
  r.NPREV = c.NPREV[i];
  r.IALTOL = c.IALTOL[i];
  r.ALTOLD = c.ALTOLD[i];
  r.ALTOLR = c.ALTOLR[i];
  r.IAXVAR = c.IAXVAR[i];
  r.IEIPRV = c.IEIPRV[i];
}

} // namespace

void copy_case_controls(int i) {
  const LoadcaseRec& c = LOADCASE;
  copyctl(c, i, c.LCCTL[i], c.LCTOL[i]);
}

void copy_combination_controls(int j) {
  const LoadcombRec& c = LOADCOMB;
  copyctl(c, j, c.CBCTL[j], c.CBTOL[j]);
}
