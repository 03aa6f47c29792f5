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

void RCOPYLC(int i) {
  const LoadcaseRec& c = LOADCASE;
  RunctlRec& r = RUNCTL;
  r.NTHRD = c.LCCTL[i][3];
  r.ISTAT = c.LCCTL[i][4];
  r.NCYCL = static_cast<double>(c.LCCTL[i][5]);
  r.MAXITF = c.LCCTL[i][6];
  r.MAXITP = c.LCCTL[i][7];
  r.TOLCAP = c.LCTOL[i][1];
  r.TOLPIL = c.LCTOL[i][2];
  r.DTINC = c.LCTOL[i][3];
  r.DTMIN = c.LCTOL[i][4];
  r.IPRINT = c.IPRINT[i];
  r.NPREV = c.NPREV[i];
  r.IALTOL = c.IALTOL[i];
  r.ALTOLD = c.ALTOLD[i];
  r.ALTOLR = c.ALTOLR[i];
  r.IAXVAR = c.IAXVAR[i];
  r.IEIPRV = c.IEIPRV[i];
}

void RCOPYCB(int j) {
  const LoadcombRec& c = LOADCOMB;
  RunctlRec& r = RUNCTL;
  r.NTHRD = c.CBCTL[j][3];
  r.ISTAT = c.CBCTL[j][4];
  r.NCYCL = static_cast<double>(c.CBCTL[j][5]);
  r.MAXITF = c.CBCTL[j][6];
  r.MAXITP = c.CBCTL[j][7];
  r.TOLCAP = c.CBTOL[j][1];
  r.TOLPIL = c.CBTOL[j][2];
  r.DTINC = c.CBTOL[j][3];
  r.DTMIN = c.CBTOL[j][4];
  r.IPRINT = c.IPRINT[j];
  r.NPREV = c.NPREV[j];
  r.IALTOL = c.IALTOL[j];
  r.ALTOLD = c.ALTOLD[j];
  r.ALTOLR = c.ALTOLR[j];
  r.IAXVAR = c.IAXVAR[j];
  r.IEIPRV = c.IEIPRV[j];
}
