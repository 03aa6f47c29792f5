// Sections 3 to 5 of the input data file: the load cases with their
// control values, concentrated loads, distributed-load lines, foundation-
// stiffness values and given values at a point of definition; the load
// combinations with their (case, factor) pairs; the sets of distributed load.
#include "control/rdinput_sections.h"

#include "textout/freeread.h"
#include "records/loads.h"

namespace {

// The envelope header record shared by sections 3 and 4.
// names: the count, the envelope switch, print option, node interval, the
// unused fifth value and the envelope column flags.
void envhead(int& status, int& n, int& ienv, int& ipre, int& npre, int& hdr5, int* envc, int cap,
             const char* const (&names)[6]) {
  RDREC();
  RDI(status, n, names[0]);
  RDI(status, ienv, names[1]);
  RDI(status, ipre, names[2]);
  RDI(status, npre, names[3]);
  RDI(status, hdr5, names[4]);
  RDCHK(status, n, 0, cap, names[0]);
  if (status == 0 && ienv > 0) {
    RDREC();
    for (int k = 1; status == 0 && k <= NCOLS; ++k)
      RDI(status, envc[k], names[5], k);
  }
}

void rdcase(int& status, int i) {
  LoadcaseRec& c = LOADCASE;
  RDCTX("LOAD CASE", i);
  RDREC();
  RDIS(status, c.LCCTL[i], 1, 7, "LCCTL", i);
  RDREC();
  RDRS(status, c.LCTOL[i], 1, 4, "LCTOL", i);
  RDLINE(status, c.LCNAME[i], LTITLE, "LCNAME", i);
  RDREC();
  RDIS(status, c.LCOPT[i], 1, 7, "LCOPT", i);
  RDI(status, c.LCKIND[i], "LCKIND", i);
  RDREC();
  RDI(status, c.IPRINT[i], "IPRINT", i);
  RDI(status, c.NPREV[i], "NPREV", i);
  RDR(status, c.SCALE[i], "SCALE", i);
  RDI(status, c.IALTOL[i], "IALTOL", i);
  RDR(status, c.ALTOLD[i], "ALTOLD", i);
  RDR(status, c.ALTOLR[i], "ALTOLR", i);
  RDI(status, c.IAXVAR[i], "IAXVAR", i);
  RDI(status, c.INOANL[i], "INOANL", i);
  RDI(status, c.IEIPRV[i], "IEIPRV", i);
  RDREC();
  RDI(status, c.LCR6[i], "LCR6", i);
  RDREC();
  RDIS(status, c.OUTFLG[i], 1, NCOLS, "OUTFLG", i);

  RDCOUNT(status, c.NCL[i], 0, MXCL, "NCL");
  for (int k = 1; status == 0 && k <= c.NCL[i]; ++k) {
    RDREC();
    RDRS(status, c.CL[i][k], 1, 9, "CL", i, k);
  }
  RDCOUNT(status, c.NDL[i], 0, MXDL, "NDL");
  for (int k = 1; status == 0 && k <= c.NDL[i]; ++k) {
    RDREC();
    RDIS(status, c.DLI[i][k], 1, 6, "DLI", i, k);
    RDR(status, c.FACTY[i][k], "FACTY", i, k);
    RDI(status, c.DLI[i][k][7], "DLI", i, k, 7);
    RDR(status, c.FACTZ[i][k], "FACTZ", i, k);
  }
  RDCOUNT(status, c.NFS[i], 0, MXFS, "NFS");
  for (int k = 1; status == 0 && k <= c.NFS[i]; ++k) {
    RDREC();
    RDR(status, c.FSL[i][k], "FSL", i, k);
  }
  if (status == 0 && c.LCKIND[i] == 1) {
    RDREC();
    RDIS(status, c.SDFLAG[i], 1, 6, "SDFLAG", i);
    RDREC();
    RDRS(status, c.SDVA[i], 1, 6, "SDVA", i);
    RDREC();
    RDRS(status, c.SDVB[i], 1, 6, "SDVB", i);
    RDREC();
    RDRS(status, c.SDLOC[i], 1, 3, "SDLOC", i);
  }
}

void rdcomb(int& status, int j) {
  LoadcombRec& c = LOADCOMB;
  RDCTX("LOAD COMBINATION", j);
  RDREC();
  RDIS(status, c.CBCTL[j], 1, 7, "CBCTL", j);
  RDREC();
  RDRS(status, c.CBTOL[j], 1, 4, "CBTOL", j);
  RDLINE(status, c.CBNAME[j], LTITLE, "CBNAME", j);
  RDREC();
  RDR(status, c.BRF[j], "BRF", j);
  RDR(status, c.SRF[j], "SRF", j);
  RDI(status, c.NLCB[j], "NLCB", j);
  RDREC();
  RDI(status, c.IPRINT[j], "IPRINT", j);
  RDI(status, c.NPREV[j], "NPREV", j);
  RDI(status, c.IALTOL[j], "IALTOL", j);
  RDR(status, c.ALTOLD[j], "ALTOLD", j);
  RDR(status, c.ALTOLR[j], "ALTOLR", j);
  RDI(status, c.IAXVAR[j], "IAXVAR", j);
  RDI(status, c.INOANL[j], "INOANL", j);
  RDI(status, c.IEIPRV[j], "IEIPRV", j);
  RDREC();
  RDI(status, c.CBR6[j], "CBR6", j);
  RDREC();
  RDIS(status, c.OUTFLG[j], 1, NCOLS, "OUTFLG", j);
  // The pair count is read a second time; this value is the one that counts
  // (an empty value keeps the first).
  RDCOUNT(status, c.NLCB[j], 0, MXLCB, "NLCB (SECOND VALUE)");
  for (int k = 1; status == 0 && k <= c.NLCB[j]; ++k) {
    RDREC();
    RDI(status, c.ICASE[j][k], "ICASE", j, k);
    RDR(status, c.CFACT[j][k], "CFACT", j, k);
  }
}

} // namespace

void RDCASES(int& status) {
  RDSECT(status, 3);
  LoadcaseRec& c = LOADCASE;
  envhead(status, c.NLC, c.IENVLC, c.IPRELC, c.NPRELC, c.LCHDR5, c.ENVCLC, MXLC,
          {"NLC", "IENVLC", "IPRELC", "NPRELC", "LCHDR5", "ENVCLC"});
  for (int i = 1; status == 0 && i <= c.NLC; ++i)
    rdcase(status, i);
  RDCTX("", 0);
}

void RDCOMBS(int& status) {
  RDSECT(status, 4);
  LoadcombRec& c = LOADCOMB;
  envhead(status, c.NCOMB, c.IENVCB, c.IPRECB, c.NPRECB, c.CBHDR5, c.ENVCCB, MXCB,
          {"NCOMB", "IENVCB", "IPRECB", "NPRECB", "CBHDR5", "ENVCCB"});
  for (int j = 1; status == 0 && j <= c.NCOMB; ++j)
    rdcomb(status, j);
  RDCTX("", 0);
}

void RDDLSET(int& status) {
  RDSECT(status, 5);
  DlsetsRec& d = DLSETS;
  RDCOUNT(status, d.NDLS, 0, MXDLS, "NDLS");
  for (int s = 1; status == 0 && s <= d.NDLS; ++s) {
    RDCTX("DISTRIBUTED-LOAD SET", s);
    RDCOUNT(status, d.NPDL[s], 0, MXDLP, "NPDL", s);
    for (int k = 1; status == 0 && k <= d.NPDL[s]; ++k) {
      RDREC();
      RDR(status, d.DLDEP[s][k], "DLDEP", s, k);
      RDR(status, d.DLVAL[s][k], "DLVAL", s, k);
    }
  }
  RDCTX("", 0);
}
