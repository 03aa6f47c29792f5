// UNITCONV: the input records in analysis units (inches and pounds in
// English and generic runs, metres and kilonewtons in SI runs). The input
// gives depths, coordinates and lengths in feet (English), section
// dimensions in millimetres (SI) and unit weights and strengths per cubic
// and square foot (English); everything else is already in analysis units.
// Called by the run driver after RDINPUT.
#include "control/unitconv.h"

#include "base/convert.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pycurv.h"

#include <initializer_list>

namespace {

void ft(double& x) {
  x = FROMFT(x);
}

void loads(bool three) {
  LoadcaseRec& c = LOADCASE;
  for (int i = 1; i <= c.NLC; ++i) {
    for (int k = 1; k <= c.NCL[i]; ++k) {
      ft(c.CL[i][k][7]);
      ft(c.CL[i][k][8]);
      if (three) ft(c.CL[i][k][9]);
    }
    if (c.LCKIND[i] > 0) {
      ft(c.SDLOC[i][1]);
      ft(c.SDLOC[i][2]);
      if (three) ft(c.SDLOC[i][3]);
    }
  }
  for (int s = 1; s <= DLSETS.NDLS; ++s)
    for (int k = 1; k <= DLSETS.NPDL[s]; ++k)
      ft(DLSETS.DLDEP[s][k]);
}

void arrangement(bool three) {
  ArrangeRec& a = ARRANGE;
  PILEDAT.NPILE = three ? a.NG3 : a.NG2;
  if (three) {
    for (int g = 1; g <= a.NG3; ++g)
      for (int c : {1, 2, 3, 7})
        ft(a.G3RB[g][c]);
  } else {
    for (int g = 1; g <= a.NG2; ++g) {
      ft(a.G2RA[g][2]);
      for (int c : {1, 2, 4})
        ft(a.G2RB[g][c]);
    }
  }
  PilepropRec& pp = PILEPROP;
  for (int p = 1; p <= pp.NPROP; ++p) {
    ft(pp.PPLEN[p]);
    for (int s = 1; s <= pp.PPNSEC[p]; ++s) {
      ft(pp.PPFROM[p][s]);
      ft(pp.PPTO[p][s]);
    }
  }
}

void sections(bool three) {
  XsectRec& x = XSECT;
  for (int i = 1; i <= x.NXS; ++i) {
    double* xp = x.XPROP[i];
    for (int c = 1; c <= 8; ++c)
      xp[c] = FROMMM(xp[c]);
    for (int c = 19; c <= 26; ++c)
      xp[c] = FROMMM(xp[c]);
    xp[10] = FROMMM2(xp[10]);
    xp[28] = FROMMM2(xp[28]);
    xp[11] = FROMMM4(xp[11]);
    xp[29] = FROMMM4(xp[29]);
    if (three) { // the second moment about y is used in 3-D only
      xp[12] = FROMMM4(xp[12]);
      xp[30] = FROMMM4(xp[30]);
    }
    double* xm = x.XMAT[i];
    for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 23, 24, 27, 28})
      xm[c] = FROMMM(xm[c]);
    for (int c : {17, 22, 26})
      xm[c] = FROMMM2(xm[c]);
    for (int k = 1; k <= MXBAR; ++k)
      for (int d = 1; d <= 2; ++d) {
        x.REBAR[i][d][k] = FROMMM(x.REBAR[i][d][k]);
        x.STRAND[i][d][k] = FROMMM(x.STRAND[i][d][k]);
      }
  }
}

void layers() {
  LayersRec& ly = LAYERS;
  for (int l = 1; l <= ly.NLAYER; ++l) {
    ft(ly.XTOP[l]);
    ft(ly.XBOT[l]);
    for (int p = 1; p <= MXLPT; ++p) {
      double* v = ly.SOILV[l][p];
      v[1] = PERIN3(v[1]); // unit weight
      // Rock strengths (codes 6 and 9) are given per square inch already.
      if (ly.LSOIL[l] != 6 && ly.LSOIL[l] != 9) v[2] = PERIN2(v[2]);
      v[8] = PERIN2(v[8]); // unit side friction
      v[9] = PERIN2(v[9]); // unit tip resistance
    }
  }
}

void optional() {
  const OptionsRec& o = OPTIONS;
  if (o.IPYPRT == 1)
    for (int r = 1; r <= PYREQ.NPYREQ; ++r)
      ft(PYREQ.PYRDEP[r]);
  if (o.IPYUSR == 1) {
    PYCURV.NPYCS = PYUSER.NPYSET;
    for (int s = 1; s <= PYUSER.NPYSET; ++s)
      for (int j = 1; j <= PYUSER.PYSNC[s]; ++j)
        ft(PYUSER.PYSTB1[s][j][0]);
  }
  if (o.IRFDEP == 1)
    for (int s = 1; s <= RFLTAB.NRFSET; ++s)
      for (int k = 1; k <= RFLTAB.RFSNPT[s]; ++k)
        ft(RFLTAB.RFDEP[s][k]);
  if (o.ISMOVE == 1)
    for (int k = 1; k <= SMVDAT.NSMV; ++k)
      ft(SMVDAT.SMVDEP[k]);
}

} // namespace

void UNITCONV() {
  const bool three = OPTIONS.NDIM == 3;
  PilecapRec& c = PILECAP;
  ft(c.CAPLY);
  ft(c.CAPWZ);
  ft(c.CAPTX);
  ft(c.CAPDEQ);
  loads(three);
  arrangement(three);
  sections(three);
  layers();
  optional();
}
