// The input data file read section by section: two fixture inputs written
// from the file layout (tests/control/data), a 2-D English one with the
// optional sections 10, 12, 14 and 16 to 20 and a 3-D SI one with sections
// 11, 13, 15 and 17 and tapered, steel-shape and nonlinear sections. The
// values are those written in the files, as read (before the unit
// conversion). Each fixture also carries the record-count cases of the file
// layout: a dropped twelfth option, the legacy cap block, a combination
// whose pair count is read twice, a distributed-load line of mixed types, an
// untapered and a tapered section, a soil layer skipped by a negative value
// count, p-y print requests with and without deflections, a moment-curvature
// record of two integers.
#include "textout/freeread.h"
#include "control/run.h"
#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/runctl.h"
#include "test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fixture(const char* name) {
  return std::string(TARNO_TEST_DATA) + "/control/data/" + name;
}

std::string pad(const std::string& s, size_t n = 80) {
  return s + std::string(n - s.size(), ' ');
}
std::string text(const char* f, size_t n = 80) {
  return std::string(f, n);
}

// Reads an input data file through the first two stages of a run; the caller
// ends the run with ENDRUN.
int readinput(const std::string& path) {
  writenames(defaultnames(path));
  int status = 0;
  RDNAMES(status);
  RDINPUT(status);
  return status;
}

std::string endrun(int status) {
  ENDRUN(status);
  return readtext("f10.txt");
}

// The runtime file's lines from the title echo to the last header.
std::string readinglines(const std::vector<std::string>& headers, const std::string& title) {
  std::string s =
      "\n" + std::string(12, ' ') + pad(title) + "\n\n\n     READING * TITLE AND VERSION\n";
  for (const auto& h : headers)
    s += "     READING " + pad(h) + "\n";
  return s;
}

} // namespace

TEST(ReaderFixture, TwoDimensionalEnglish) {
  TempDir tmp;
  // Values that the reader must set whatever an earlier run left.
  PILEDAT.RFP1[MXPSLT] = 0.5;
  RUNCTL.IFSTIF = 7;
  const int status = readinput(fixture("reader2d_en.inp"));
  ASSERT_EQ(status, 0) << readtext("f10.txt");

  EXPECT_EQ(text(TITLE.ENDMRK, 4), "END ");
  EXPECT_EQ(text(TITLE.TITLE1), pad("2-D ENGLISH READER FIXTURE: THREE PILE ROWS UNDER A CAP"));
  EXPECT_EQ(text(TITLE.TITLE2), pad("SECOND TITLE LINE, STORED ONLY"));
  EXPECT_EQ(CONST.PI, 3.1415901184082031);
  EXPECT_EQ(CONST.EPS14, 1e-14);
  EXPECT_EQ(CONST.EPS6, 1e-6);
  EXPECT_EQ(CONST.EPS5, 1e-5);
  EXPECT_EQ(PILEDAT.RFP1[MXPSLT], 1.0);
  EXPECT_EQ(PILEDAT.RFY0[1], 1.0);
  EXPECT_EQ(RUNCTL.IFSTIF, 1);

  // Section 1: the twelfth value (7) is dropped, IRFAVD takes the 13th.
  const OptionsRec& o = OPTIONS;
  const int opts[20] = {o.IUNITS, o.NDIM,   o.ICAP,   o.ISLAB,  o.IPYUSR, o.ILSUSR, o.ITRUSR,
                        o.IRFOPT, o.NMCSET, o.IFAXL,  o.IPYPRT, o.IRFAVD, o.IBATDP, o.IGENLS,
                        o.IEXTLS, o.IKIPS,  o.IRFDEP, o.ISMOVE, o.ICRVF,  o.ICRVUF};
  const int wantopt[20] = {1, 2, 2, 0, 0, 1, 0, 3, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 0};
  for (int k = 0; k < 20; ++k)
    EXPECT_EQ(opts[k], wantopt[k]) << "option " << k;
  EXPECT_EQ(o.RFMOVY, -1.0) << "IRFOPT 3 reads the movements";
  EXPECT_EQ(o.RFMOVZ, 0.5);
  EXPECT_EQ(CRVOPT.CRVNTZ, 19);

  // Section 2: the legacy block (2 groups of 2 and 1 values) is dropped; ICAP
  // 2 reads the passive-resistance record.
  const PilecapRec& c = PILECAP;
  EXPECT_EQ(c.CAPLY, 10.0);
  EXPECT_EQ(c.CAPWZ, 6.0);
  EXPECT_EQ(c.CAPTX, 3.0);
  EXPECT_EQ(c.ICPEQV, 1);
  EXPECT_EQ(c.ICPSOIL, 0);
  EXPECT_EQ(c.NCPINC, 24);
  EXPECT_EQ(c.CPK50, 1.0e4);
  EXPECT_EQ(c.CPYMAX, 0.5);

  // Section 3.
  const LoadcaseRec& lc = LOADCASE;
  EXPECT_EQ(lc.NLC, 2);
  EXPECT_EQ(lc.IENVLC, 1);
  EXPECT_EQ(lc.IPRELC, 2);
  EXPECT_EQ(lc.NPRELC, 5);
  EXPECT_EQ(lc.ENVCLC[12], 1);
  EXPECT_EQ(lc.ENVCLC[13], 0);
  EXPECT_EQ(lc.LCCTL[1][4], 1);
  EXPECT_EQ(lc.LCCTL[1][7], 100);
  EXPECT_EQ(lc.LCTOL[1][3], 0.1);
  EXPECT_EQ(text(lc.LCNAME[1]), pad("AXIAL AND LATERAL LOAD"));
  EXPECT_EQ(lc.LCOPT[1][1], 1);
  EXPECT_EQ(lc.LCKIND[1], 0);
  EXPECT_EQ(lc.IPRINT[1], 2);
  EXPECT_EQ(lc.IAXVAR[1], 1);
  EXPECT_EQ(lc.OUTFLG[1][25], 1);
  EXPECT_EQ(lc.NCL[1], 1);
  EXPECT_EQ(lc.CL[1][1][3], 1.5e6);
  // The distributed-load line 0, 1, 1, 3, 1, 2, 1.5, 3, 0.5.
  EXPECT_EQ(lc.NDL[1], 1);
  const int dli[8] = {0, 0, 1, 1, 3, 1, 2, 3};
  for (int k = 1; k <= 7; ++k)
    EXPECT_EQ(lc.DLI[1][1][k], dli[k]) << "DLI " << k;
  EXPECT_EQ(lc.FACTY[1][1], 1.5);
  EXPECT_EQ(lc.FACTZ[1][1], 0.5);
  EXPECT_EQ(lc.NFS[1], 0);
  EXPECT_EQ(lc.LCTOL[2][1], 1e-5) << "1D-5";
  EXPECT_EQ(lc.LCTOL[2][3], 0.2) << ".2";
  EXPECT_EQ(text(lc.LCNAME[2]), pad("CASE WITH A POINT OF DEFINITION"));
  EXPECT_EQ(lc.LCOPT[2][2], 3);
  EXPECT_EQ(lc.LCKIND[2], 1);
  EXPECT_EQ(lc.SCALE[2], 1.25);
  EXPECT_EQ(lc.ALTOLR[2], 0.0001);
  EXPECT_EQ(lc.OUTFLG[2][24], 0);
  EXPECT_EQ(lc.OUTFLG[2][25], 1);
  EXPECT_EQ(lc.NCL[2], 2);
  EXPECT_EQ(lc.CL[2][2][2], 1.0e4);
  EXPECT_EQ(lc.CL[2][2][7], 2.5) << "a record running on to the next line";
  EXPECT_EQ(lc.CL[2][2][8], 1.0);
  EXPECT_EQ(lc.NFS[2], 3);
  EXPECT_EQ(lc.FSL[2][3], 1.0);
  EXPECT_EQ(lc.SDFLAG[2][2], 1);
  EXPECT_EQ(lc.SDVA[2][4], 5.0e4);
  EXPECT_EQ(lc.SDLOC[2][2], 2.0);

  // Section 4: NLCB is 3, then 2; two pairs are read.
  const LoadcombRec& cb = LOADCOMB;
  EXPECT_EQ(cb.NCOMB, 1);
  EXPECT_EQ(cb.IENVCB, 1);
  EXPECT_EQ(cb.ENVCCB[25], 1);
  EXPECT_EQ(text(cb.CBNAME[1]), pad("COMBINATION OF THE TWO CASES"));
  EXPECT_EQ(cb.BRF[1], 0.9);
  EXPECT_EQ(cb.SRF[1], 0.75);
  EXPECT_EQ(cb.IPRINT[1], 2);
  EXPECT_EQ(cb.IAXVAR[1], 1);
  EXPECT_EQ(cb.NLCB[1], 2);
  EXPECT_EQ(cb.ICASE[1][2], 2);
  EXPECT_EQ(cb.CFACT[1][1], 1.2);
  EXPECT_EQ(cb.CFACT[1][2], 0.8);

  // Section 5.
  EXPECT_EQ(DLSETS.NDLS, 3);
  EXPECT_EQ(DLSETS.NPDL[1], 2);
  EXPECT_EQ(DLSETS.DLDEP[1][2], 30.0);
  EXPECT_EQ(DLSETS.DLVAL[1][2], -50.0);
  EXPECT_EQ(DLSETS.NPDL[2], 1);
  EXPECT_EQ(DLSETS.DLVAL[3][2], 10.0);

  // Section 6: three rows of three records.
  const ArrangeRec& a = ARRANGE;
  EXPECT_EQ(a.NG2, 3);
  EXPECT_EQ(a.G2INT[2][1], 2);
  EXPECT_EQ(a.G2INT[2][2], 2);
  EXPECT_EQ(a.G2INT[3][7], 1);
  EXPECT_EQ(a.G2RA[3][1], 5.0e9);
  EXPECT_EQ(a.G2RB[1][2], -4.5);
  EXPECT_EQ(a.G2RB[3][3], 10.0);

  // Section 7.
  const PilepropRec& pp = PILEPROP;
  EXPECT_EQ(pp.NPROP, 1);
  EXPECT_EQ(pp.PPNSEC[1], 2);
  EXPECT_EQ(pp.PPINC[1], 24);
  EXPECT_EQ(pp.PPLEN[1], 60.0);
  EXPECT_EQ(pp.PPTYPE[1], 1);
  EXPECT_EQ(pp.PPFROM[1][0], 0.0);
  EXPECT_EQ(pp.PPFROM[1][2], 20.0);
  EXPECT_EQ(pp.PPTO[1][2], 60.0);
  EXPECT_EQ(pp.PPXSEC[1][2], 2);

  // Section 8: an untapered elastic section copies its top values to the
  // bottom; the second XSID wins; an unquoted name keeps its first word.
  const XsectRec& x = XSECT;
  EXPECT_EQ(x.NXS, 2);
  EXPECT_EQ(x.XSID[1], 1);
  EXPECT_EQ(x.XSHAPE[1], 1);
  EXPECT_EQ(text(x.XSNAME[1]), pad("PIPE 24 IN"));
  EXPECT_EQ(x.XPROP[1][2], 0.5);
  EXPECT_EQ(x.XPROP[1][17], 29e6);
  EXPECT_EQ(x.ITAPER[1], 0);
  for (int k = 1; k <= 18; ++k)
    EXPECT_EQ(x.XPROP[1][k + 18], x.XPROP[1][k]) << "column " << k;
  EXPECT_EQ(x.XPROP[1][37], 0.0);
  EXPECT_EQ(x.XEI4[1], 1);
  EXPECT_EQ(x.XTHICK[1], 0.5);
  EXPECT_EQ(text(x.AISCNM[1]), pad("NONE"));
  EXPECT_EQ(x.XKIND[2], 1);
  EXPECT_EQ(text(x.XSNAME[2]), pad("DRILLED"));
  for (int k : {1, 10, 11, 12, 14, 15, 16, 17})
    EXPECT_EQ(x.XPROP[2][k + 18], x.XPROP[2][k]) << "nonlinear column " << k;
  EXPECT_EQ(x.XPROP[2][35], 3.6e6);
  EXPECT_EQ(x.NLTYPE[2], 2);
  EXPECT_EQ(x.XMAT[2][1], 36.0);
  EXPECT_EQ(x.XMAT[2][13], 29e6);
  EXPECT_EQ(x.NLI1[2][1], 1);
  EXPECT_EQ(text(x.STNAME[2]), pad("A615"));
  EXPECT_EQ(x.XMAT[2][18], 3.0);
  EXPECT_EQ(x.NLI2[2][5], 0);
  EXPECT_EQ(x.NLI5[2][1], 0);

  // Section 9: NLPT 2 with 9 values; NLVAL -1 consumes two lines.
  const LayersRec& ly = LAYERS;
  EXPECT_EQ(ly.NLAYER, 2);
  EXPECT_EQ(ly.LSOIL[1], 1);
  EXPECT_EQ(ly.XBOT[1], 15.0);
  EXPECT_EQ(ly.NLVAL[1], 9);
  EXPECT_EQ(ly.SOILV[1][1][2], 500.0);
  EXPECT_EQ(ly.SOILV[1][2][2], 700.0);
  EXPECT_EQ(ly.SOILV[1][2][7], 0.5);
  EXPECT_EQ(ly.LSOIL[2], 4);
  EXPECT_EQ(ly.NLPT[2], 2);
  EXPECT_EQ(ly.NLVAL[2], -1);

  // Section 10: PYRNY 0 is two records, 3 deflections three.
  EXPECT_EQ(PYREQ.NPYREQ, 2);
  EXPECT_EQ(PYREQ.PYRDEP[1], 5.0);
  EXPECT_EQ(PYREQ.PYRNY[1], 0);
  EXPECT_EQ(PYREQ.PYRGRP[2], 2);
  EXPECT_EQ(PYREQ.PYRNY[2], 3);
  EXPECT_EQ(PYREQ.PYRY[2][3], 0.5);
  // Sections 12 and 14.
  EXPECT_EQ(LSGEN.NLSGEN, 1);
  EXPECT_EQ(LSGEN.LSGPIL[1], 1);
  EXPECT_EQ(LSUSER.NLSU, 1);
  EXPECT_EQ(LSUSER.LSUNPT[1], 3);
  EXPECT_EQ(LSUSER.LSULD[1][3], 100000.0);
  EXPECT_EQ(LSUSER.LSUDS[1][3], 0.5);
  // Section 16: the integer record 5 4 gives 4 points.
  EXPECT_EQ(MCUSER.NMCS, 1);
  EXPECT_EQ(MCUSER.MCSNC[1], 1);
  EXPECT_EQ(MCUSER.MCSNP[1][1], 4);
  EXPECT_EQ(MCUSER.MCSTB1[1][1][4], 2.5e6);
  EXPECT_EQ(MCUSER.MCSTB2[1][1][4], 1e-4);
  // Section 17 in 2-D: one axis; the second-axis fields are zero.
  EXPECT_EQ(MCSECT.NMCX, 1);
  EXPECT_EQ(MCSECT.MCXID[1], 2);
  EXPECT_EQ(MCSECT.MCXAX[1][1], 100.0);
  EXPECT_EQ(MCSECT.MCXNP[1][1], 3) << "the first integer (9) is dropped";
  EXPECT_EQ(MCSECT.MCXTB2[1][1][3], 8e-5);
  EXPECT_EQ(MCSECT.MCYID[1], 0);
  EXPECT_EQ(MCSECT.MCYNC[1], 0);
  // Section 18: sets of 3 and 1 points.
  EXPECT_EQ(RFLTAB.NRFSET, 2);
  EXPECT_EQ(RFLTAB.RFSNPT[1], 3);
  EXPECT_EQ(RFLTAB.RFYF[1][3], 1.5);
  EXPECT_EQ(RFLTAB.RFSID[2], 2);
  EXPECT_EQ(RFLTAB.RFDEP[2][1], 5.0);
  // Section 19: the movements are stored as read and as in force.
  EXPECT_EQ(SMVDAT.NSMV, 2);
  EXPECT_EQ(SMVDAT.SMVDEP[2], 20.0);
  EXPECT_EQ(SMVDAT.SMVY0[1], 1.0);
  EXPECT_EQ(SMVDAT.SMVY[1], 1.0);
  EXPECT_EQ(SMVDAT.SMVZ[2], 0.0);
  // Section 20: 3 y and 2 z deflections.
  EXPECT_EQ(CRVOPT.CRVNINC, 10);
  EXPECT_EQ(CRVOPT.CRVNY, 3);
  EXPECT_EQ(CRVOPT.CRVY[3], 1.0);
  EXPECT_EQ(CRVOPT.CRVNZ, 2);
  EXPECT_EQ(CRVOPT.CRVZ[2], 0.4);

  const std::string run = endrun(status);
  const std::vector<std::string> headers = {"CONTROL OPTIONS",
                                            "PILE CAP",
                                            "LOAD CASES",
                                            "LOAD COMBINATIONS",
                                            "DISTRIBUTED LOAD SETS",
                                            "ARRANGEMENT OF PILE GROUPS",
                                            "PILE PROPERTIES",
                                            "CROSS SECTIONS",
                                            "SOIL LAYERS",
                                            "P-Y CURVES TO PRINT",
                                            "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES",
                                            "USER LOAD-SETTLEMENT CURVES",
                                            "USER MOMENT-CURVATURE SETS",
                                            "MOMENT-CURVATURE OF THE CROSS SECTIONS",
                                            "REDUCTION FACTORS ALONG DEPTH",
                                            "SOIL MOVEMENT",
                                            "CURVE FILE OPTIONS"};
  const std::string want =
      readinglines(headers, "2-D ENGLISH READER FIXTURE: THREE PILE ROWS UNDER A CAP");
  EXPECT_NE(run.find(want), std::string::npos) << run;
}

TEST(ReaderFixture, ThreeDimensionalSI) {
  TempDir tmp;
  // Left by an earlier run: the reader resets these when their section is absent.
  SMVDAT.NSMV = 7;
  OPTIONS.RFMOVY = 9.0;
  PILECAP.ICPEQV = 1;
  XSECT.XMAT[3][33] = -1.0;
  XSECT.XMAT[3][5] = -1.0;
  XSECT.XPROP[1][37] = -1.0;
  const int status = readinput(fixture("reader3d_si.inp"));
  ASSERT_EQ(status, 0) << readtext("f10.txt");

  EXPECT_EQ(OPTIONS.IUNITS, 2);
  EXPECT_EQ(OPTIONS.NDIM, 3);
  EXPECT_EQ(OPTIONS.IRFOPT, 2);
  EXPECT_EQ(OPTIONS.RFMOVY, 1.0) << "IRFOPT 2: no movement record, 1.0";
  EXPECT_EQ(OPTIONS.RFMOVZ, 1.0);
  EXPECT_EQ(OPTIONS.ICRVUF, 1);
  EXPECT_EQ(PILECAP.ICPEQV, 0) << "ICAP 0: no passive record, 0";
  EXPECT_EQ(PILECAP.CAPTX, 1.2);
  EXPECT_EQ(PILECAP.SLBNX, 4);
  EXPECT_EQ(PILECAP.SLBE, 2.5e7);
  EXPECT_EQ(PILECAP.SLBNU, 0.2);

  // Section 3: IENVLC 0; a case with no loads is ten records, the blank
  // line after its name skipped; the second case has a point of definition.
  const LoadcaseRec& lc = LOADCASE;
  EXPECT_EQ(lc.NLC, 2);
  EXPECT_EQ(lc.IENVLC, 0);
  EXPECT_EQ(lc.LCCTL[1][3], 2);
  EXPECT_EQ(lc.LCTOL[1][3], 1.0);
  EXPECT_EQ(text(lc.LCNAME[1]), pad("CASE WITH NOTHING IN IT"));
  EXPECT_EQ(lc.NCL[1], 0);
  EXPECT_EQ(lc.NDL[1], 0);
  EXPECT_EQ(lc.NFS[1], 0);
  EXPECT_EQ(lc.LCCTL[2][1], 2);
  EXPECT_EQ(lc.LCOPT[2][7], 1);
  EXPECT_EQ(lc.LCKIND[2], 1);
  EXPECT_EQ(lc.NCL[2], 2);
  EXPECT_EQ(lc.CL[2][2][9], 0.5);
  EXPECT_EQ(lc.CL[2][2][6], -10.0);
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(lc.SDFLAG[2][k], 1);
  EXPECT_EQ(lc.SDVA[2][2], 500.0);
  EXPECT_EQ(lc.SDVB[2][6], 10.0);
  EXPECT_EQ(lc.SDLOC[2][3], 0.0);
  // Section 4: a slash for the second pair count keeps the first.
  EXPECT_EQ(LOADCOMB.NCOMB, 1);
  EXPECT_EQ(LOADCOMB.NLCB[1], 1);
  EXPECT_EQ(LOADCOMB.CFACT[1][1], 1.4);
  EXPECT_EQ(text(LOADCOMB.CBNAME[1]), pad("ONE CASE, FACTOR 1.4"));
  EXPECT_EQ(DLSETS.NDLS, 0);

  // Section 6: the 3-D table.
  const ArrangeRec& a = ARRANGE;
  EXPECT_EQ(a.NG3, 2);
  EXPECT_EQ(a.G3INT[1][6], -1);
  EXPECT_EQ(a.G3INT[2][3], 2);
  EXPECT_EQ(a.G3INT[2][10], 1);
  EXPECT_EQ(a.G3RA[1][7], 1.0);
  EXPECT_EQ(a.G3RB[1][2], -0.6);
  EXPECT_EQ(a.G3RB[2][4], 90.0);
  EXPECT_EQ(a.G3RB[2][7], 0.5);
  // Section 7.
  EXPECT_EQ(PILEPROP.NPROP, 2);
  EXPECT_EQ(PILEPROP.PPINC[1], 20);
  EXPECT_EQ(PILEPROP.PPTYPE[1], 2);
  EXPECT_EQ(PILEPROP.PPXSEC[1][2], 3);
  EXPECT_EQ(PILEPROP.PPLEN[2], 12.0);
  EXPECT_EQ(PILEPROP.PPNSEC[2], 1);

  // Section 8: tapered, steel shape, nonlinear with bars, a strand and a list.
  const XsectRec& x = XSECT;
  EXPECT_EQ(x.NXS, 3);
  EXPECT_EQ(x.XSID[1], 11);
  EXPECT_EQ(x.ITAPER[1], 1);
  EXPECT_EQ(x.XPROP[1][1], 600.0);
  EXPECT_EQ(x.XPROP[1][19], 400.0);
  EXPECT_EQ(x.XPROP[1][28], 125664.0);
  EXPECT_EQ(x.XPROP[1][35], 2.5e7);
  EXPECT_EQ(x.XPROP[1][36], 0.0);
  EXPECT_EQ(x.XPROP[1][37], 0.0) << "zeroed for every section read";
  EXPECT_EQ(text(x.AISCNM[1]), pad("NO SHAPE"));
  EXPECT_EQ(text(x.XSNAME[2]), pad("STEEL H"));
  EXPECT_EQ(x.XPROP[2][12], 7.3e7);
  EXPECT_EQ(x.XPROP[2][30], 7.3e7);
  EXPECT_EQ(x.XEI1[2], 3);
  EXPECT_EQ(text(x.AISCNM[2]), pad("HP14X73"));
  EXPECT_EQ(x.XKIND[3], 2);
  EXPECT_EQ(text(x.XSNAME[3]), pad("R/C 900"));
  EXPECT_EQ(x.XPROP[3][14], 1.0e10);
  EXPECT_EQ(x.XPROP[3][32], 1.0e10);
  EXPECT_EQ(x.XPROP[3][33], 2500.0);
  EXPECT_EQ(x.XMAT[3][1], 900.0);
  EXPECT_EQ(x.XMAT[3][5], 0.0) << "zeroed, then read as 0";
  EXPECT_EQ(x.XMAT[3][12], 420.0);
  EXPECT_EQ(x.NLI1[3][2], 2);
  EXPECT_EQ(text(x.STNAME[3]), pad("GRADE 60"));
  EXPECT_EQ(x.NLI2[3][5], 2);
  EXPECT_EQ(x.XMAT[3][17], 500.0);
  EXPECT_EQ(x.NLI2B[3], 1);
  EXPECT_EQ(x.XMAT[3][25], 1.0);
  EXPECT_EQ(x.REBAR[3][1][1], 100.0);
  EXPECT_EQ(x.REBAR[3][2][2], -200.0);
  EXPECT_EQ(x.REBAR[3][1][3], 0.0);
  EXPECT_EQ(x.NLI4[3][5], 1);
  EXPECT_EQ(x.XMAT[3][26], 98.7);
  EXPECT_EQ(x.STRAND[3][2][1], 0.0);
  EXPECT_EQ(x.NLI5[3][1], 2);
  EXPECT_EQ(x.XMAT[3][32], 2.5);
  EXPECT_EQ(x.XLIST[3][2], 0.002);
  EXPECT_EQ(x.XMAT[3][33], 7.0) << "read; 33 to 35 are never zeroed";
  EXPECT_EQ(x.XMAT[3][35], 9.0);
  // Section 9: one record of ten values.
  EXPECT_EQ(LAYERS.NLAYER, 1);
  EXPECT_EQ(LAYERS.LSOIL[1], 4);
  EXPECT_EQ(LAYERS.NLPT[1], 1);
  EXPECT_EQ(LAYERS.SOILV[1][1][3], 35.0);
  EXPECT_EQ(LAYERS.SOILV[1][1][9], 5000.0);

  // Section 11: a curve of np points is np + 2 records.
  const PyuserRec& u = PYUSER;
  EXPECT_EQ(u.NPYSET, 1);
  EXPECT_EQ(u.PYSNC[1], 2);
  EXPECT_EQ(u.PYSNP[1][1], 3);
  EXPECT_EQ(u.PYSTB1[1][1][3], 80.0);
  EXPECT_EQ(u.PYSTB2[1][1][3], 0.05);
  EXPECT_EQ(u.PYSTB1[1][2][0], 5.0);
  EXPECT_EQ(u.PYSNP[1][2], 2);
  EXPECT_EQ(u.PYSTB1[1][2][2], 120.0);
  // Sections 12, 13, 15.
  EXPECT_EQ(LSGEN.NLSGEN, 2);
  EXPECT_EQ(LSGEN.LSGPIL[2], 2);
  EXPECT_EQ(TRGEN.NTRGEN, 1);
  EXPECT_EQ(TRGEN.TRGPIL[1], 1);
  EXPECT_EQ(TRUSER.NTRU, 1);
  EXPECT_EQ(TRUSER.TRUID[1], 4);
  EXPECT_EQ(TRUSER.TRUTQ[1][2], 80.0);
  EXPECT_EQ(TRUSER.TRURT[1][2], 0.01);
  // Section 17 in 3-D: the second axis follows each item.
  const McsectRec& m = MCSECT;
  EXPECT_EQ(m.NMCX, 1);
  EXPECT_EQ(m.MCXID[1], 3);
  EXPECT_EQ(m.MCXNP[1][1], 2);
  EXPECT_EQ(m.MCXTB1[1][1][2], 3000.0);
  EXPECT_EQ(m.MCYID[1], 3);
  EXPECT_EQ(m.MCYNC[1], 1);
  EXPECT_EQ(m.MCYAX[1][1], 500.0);
  EXPECT_EQ(m.MCYNP[1][1], 2);
  EXPECT_EQ(m.MCYTB1[1][1][2], 2800.0);
  EXPECT_EQ(m.MCYTB2[1][1][2], 0.0025);
  // No section 19 in this input.
  EXPECT_EQ(SMVDAT.NSMV, 0);

  const std::string run = endrun(status);
  const std::vector<std::string> headers = {"CONTROL OPTIONS",
                                            "PILE CAP",
                                            "LOAD CASES",
                                            "LOAD COMBINATIONS",
                                            "DISTRIBUTED LOAD SETS",
                                            "ARRANGEMENT OF PILES",
                                            "PILE PROPERTIES",
                                            "CROSS SECTIONS",
                                            "SOIL LAYERS",
                                            "USER P-Y CURVES",
                                            "PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES",
                                            "PILE ROWS OF GENERATED TORQUE-ROTATION CURVES",
                                            "USER TORQUE-ROTATION CURVES",
                                            "MOMENT-CURVATURE OF THE CROSS SECTIONS"};
  const std::string want = readinglines(
      headers, "3-D SI READER FIXTURE: TWO PILES, TAPERED, STEEL SHAPE AND NONLINEAR SECTIONS");
  EXPECT_NE(run.find(want), std::string::npos) << run;
}
