// Step 12 of the input echo (see echo_pyuser.h): the p-y print requests,
// TABLE G and PYCURV, and the checks of the references that the p-y springs
// follow during the analysis.
#include "echo/echo_pyuser.h"

#include "base/convert.h"
#include "base/status.h"
#include "echo/echo.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pycurv.h"
#include "soil/pygen.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The block of requested p-y printouts.
void requests() {
  const PyreqRec& q = PYREQ;
  write_formatted(LUNECH, "(//,5X,'* DATA TO PRINT GENERATED P-Y CURVES *')");
  if (q.NPYREQ < 1) return;
  write_formatted(LUNECH, "(/,5X,' NUMBER OF CURVES TO PRINT : ',\\)");
  OUTINT(LUNECH, 5, q.NPYREQ);
  OUTEOL(LUNECH);
  write_formatted(LUNECH, "(/,5X,'  CURVE NUMBER  ','   PILE GROUP   ','      DEPTH (',A2,')   ')",
                  {caption_text(UCAPS.UDEPTH2)});
  for (int i = 1; i <= q.NPYREQ && i <= MXPYR; ++i) {
    OUTBLANK(LUNECH, 5);
    OUTINT(LUNECH, 8, i);
    OUTBLANK(LUNECH, 8);
    OUTINT(LUNECH, 8, q.PYRGRP[i]);
    OUTBLANK(LUNECH, 10);
    OUTREAL(LUNECH, 14, 5, TOFT(q.PYRDEP[i]));
    OUTEOL(LUNECH);
  }
}

// PYCURV from the user p-y sets: depths as converted, points as given
// (the input gives p, y).
void copysets() {
  PycurvRec& t = PYCURV;
  std::memset(&t, 0, sizeof t);
  if (OPTIONS.IPYUSR != 1) return;
  const PyuserRec& u = PYUSER;
  t.NPYCS = u.NPYSET;
  for (int s = 1; s <= t.NPYCS; ++s) {
    t.PYCNC[s] = u.PYSNC[s];
    for (int c = 1; c <= t.PYCNC[s]; ++c) {
      t.PYCNP[s][c] = u.PYSNP[s][c];
      t.PYCY[s][c][0] = t.PYCP[s][c][0] = u.PYSTB1[s][c][0];
      for (int k = 1; k <= t.PYCNP[s][c]; ++k) {
        t.PYCY[s][c][k] = u.PYSTB2[s][c][k];
        t.PYCP[s][c][k] = u.PYSTB1[s][c][k];
      }
    }
  }
}

// TABLE G, the user p-y curves as the analysis uses them.
void tableg() {
  const PycurvRec& t = PYCURV;
  const UcapsRec& u = UCAPS;
  write_formatted(LUNECH, "(///,5X,'* TABLE G *   INPUT P-Y CURVES')");
  write_formatted(LUNECH, "(/,7X,'NUM OF SETS :',\\)");
  OUTINT(LUNECH, 3, t.NPYCS);
  OUTEOL(LUNECH);
  for (int s = 1; s <= t.NPYCS; ++s) {
    write_formatted(LUNECH, "(//,7X,'SET',\\)");
    OUTINT(LUNECH, 3, s);
    write_formatted(LUNECH, "(10X,'NUM OF CURVES',\\)");
    OUTINT(LUNECH, 3, t.PYCNC[s]);
    OUTEOL(LUNECH);
    stream_end_line(LUNECH);
    for (int c = 1; c <= t.PYCNC[s]; ++c) {
      write_formatted(LUNECH, "(/,8X,'CURVE',\\)");
      OUTINT(LUNECH, 8, c);
      write_formatted(LUNECH, "(6X,'DISTANCE FROM ORIGIN (X-COORD.)',3X,\\)");
      OUTREAL(LUNECH, 10, 5, TOFT(t.PYCY[s][c][0]));
      OUTA3(LUNECH, caption_text(u.UDEPTH3));
      OUTEOL(LUNECH);
      OUTEOL(LUNECH);
      write_formatted(LUNECH, "(12X,'POINT',13X,'P',A4,17X,'Y',A3)",
                      {caption_text(u.UFRC4), caption_text(u.ULEN3)});
      for (int k = 1; k <= t.PYCNP[s][c]; ++k) {
        OUTBLANK(LUNECH, 10);
        OUTINT(LUNECH, 5, k);
        OUTBLANK(LUNECH, 11);
        OUTREAL(LUNECH, 12, 5, t.PYCP[s][c][k]);
        OUTBLANK(LUNECH, 9);
        OUTREAL(LUNECH, 12, 5, t.PYCY[s][c][k]);
        OUTEOL(LUNECH);
      }
    }
  }
}

// Every user curve has a point to interpolate.
void checkcurves(int& status) {
  const PycurvRec& t = PYCURV;
  for (int s = 1; s <= t.NPYCS; ++s)
    for (int c = 1; c <= t.PYCNC[s]; ++c) {
      if (t.PYCNP[s][c] >= 1) continue;
      write_fatal_message(
          status, IRS_RANGE,
          {"INPUT ECHO, TABLE G: A USER P-Y CURVE WITHOUT POINTS",
           "SECTION 11, USER P-Y CURVES: SET " + std::to_string(s) + ", CURVE " + std::to_string(c),
           "FIELD: NUMBER OF POINTS", "VALUE: 0", "ALLOWED: 1 TO " + std::to_string(MXPYP)});
      return;
    }
}

// A set the p-y springs of pile i read: one of the NPYCS sets, with a curve.
bool goodset(int set) {
  const PycurvRec& t = PYCURV;
  return set >= 1 && set <= t.NPYCS && t.PYCNC[set] >= 1;
}

// Whether pile i can reach input layer l: its head lies above the layer's
// bottom and its length reaches the layer's top.
bool reaches(int i, int l) {
  const int p = PILEDAT.PILPROP[i];
  const double head = PILEDAT.XHEAD[i];
  const double len = p >= 1 && p <= MXPTAB ? PROPTAB.PLEN[p] : 0.0;
  return head <= LAYERS.XBOT[l] && head + len >= LAYERS.XTOP[l];
}

void badset(int& status, int i, int set, const std::string& why) {
  const int n = PYCURV.NPYCS;
  write_fatal_message(
      status, IRS_RANGE,
      {"INPUT ECHO, TABLE G: A USER P-Y CURVE SET OUTSIDE ITS RANGE", arrangement_row_name(i), why,
       "FIELD: P-Y CURVE", "VALUE: " + std::to_string(set),
       n >= 1 ? "ALLOWED: 1 TO " + std::to_string(n) + ", THE USER P-Y SETS WITH CURVES"
              : std::string("ALLOWED: NONE, THE INPUT HAS NO USER P-Y CURVES")});
}

// The sets that the piles' p-y springs will read.
void checkpiles(int& status) {
  const PiledatRec& d = PILEDAT;
  const int nlay = std::min(LAYERS.NLAYER, MXLAY);
  for (int i = 1; i <= d.NPILE && i <= MXPILE; ++i) {
    const int set = d.PYCRV[i];
    if (OPTIONS.IPYUSR == 1 && set > 0) {
      if (!goodset(set)) {
        badset(status, i, set, "THE PILE IS ATTACHED TO USER P-Y CURVES");
        return;
      }
      continue;
    }
    for (int l = 1; l <= nlay; ++l) {
      if (LAYERS.LSOIL[l] != 5 || !reaches(i, l)) continue;
      if (OPTIONS.IPYUSR == 1 && goodset(std::abs(set))) break;
      badset(status, i, set,
             "THE PILE REACHES SOIL LAYER " + std::to_string(l) +
                 " OF SOIL CODE 5 (USER P-Y CURVES)");
      return;
    }
  }
}

// The y-multipliers divide the deflections of every p-y curve.
void checkymult(int& status) {
  const PiledatRec& d = PILEDAT;
  for (int i = 1; i <= d.NPILE && i <= MXPILE; ++i) {
    const bool bady = !(d.RFY1[i] > 0.0);
    const bool badz = OPTIONS.NDIM == 3 && !(d.RFY2[i] > 0.0);
    if (!bady && !badz) continue;
    const double v = bady ? d.RFY1[i] : d.RFY2[i];
    const std::string text = "VALUE: " + fatal_number(v);
    write_fatal_message(
        status, IRS_VALUE,
        {"INPUT ECHO: A Y-MULTIPLIER THAT IS NOT POSITIVE", arrangement_row_name(i),
         OPTIONS.NDIM == 3 ? (bady ? "FIELD: Y-MULTIPLIER ALONG Y" : "FIELD: Y-MULTIPLIER ALONG Z")
                           : "FIELD: Y-MULTIPLIER",
         text, "ALLOWED: A VALUE ABOVE 0"});
    return;
  }
}

} // namespace

void check_user_py_curves(int& status) {
  if (status != 0) return;
  clear_py_state();
  if (OPTIONS.IPYPRT == 1) requests();
  copysets();
  if (PYCURV.NPYCS >= 1) tableg();
  checkcurves(status);
  if (status != 0) return;
  checkpiles(status);
  if (status != 0) return;
  checkymult(status);
}
