/*
 * Sets the global records up as the pile solver expects them, then solves one pile on them. An
 * LlpRun must exist first: its constructor reads the fixture into the records and clears the soil
 * movement, so the helpers that edit movement or p-y curves come after it and before llpcall.
 * Output is read last, since that closes the streams.
 */
#include "pile/llp_support.h"

#include "control/run.h"
#include "control/unitconv.h"
#include "echo/echo.h"
#include "base/loadtab.h"
#include "base/ptran.h"
#include "pile/axial.h"
#include "pile/llp.h"
#include "pile/node.h"
#include "pile/torsion.h"
#include "records/dltab.h"
#include "records/envctl.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/pycurv.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/streams.h"
#include "control/loadchk.h"

#include <cstring>

std::string llpfixture(const std::string& name) {
  return std::string(TARNO_TEST_DATA) + "/pile/data/" + name;
}

LlpRun::LlpRun(const std::string& fixture) {
  writenames(defaultnames("in.dat"));
  writetext("in.dat", readtext(llpfixture(fixture)));
  // These records are global and would otherwise carry loads or movement over from an earlier
  // test.
  std::memset(&DLTAB, 0, sizeof DLTAB);
  std::memset(&SMVDAT, 0, sizeof SMVDAT);
  status_ = 0;
  RDNAMES(status_);
  if (status_ == 0) RDINPUT(status_);
  if (status_ == 0) UNITCONV();
  if (status_ == 0) check_load_input(status_);
  if (status_ == 0) ECHOINP(status_);
  copy_case_controls(1);
  RUNCTL.BRF = RUNCTL.SRF = 1.0;
  ASTATE = AstateRec{};
  ENVCTL.NENV = 1;
  SMVDAT.SMVFAC = 1.0;
  LOADCOMB.ICB = 0;
}

LlpRun::~LlpRun() {
  close();
}

void LlpRun::close() {
  // text() closes early, so the destructor's call must find nothing left to do.
  if (!open_) return;
  open_ = false;
  for (int lun = 0; lun < NLUN; ++lun)
    stream_close(lun);
}

std::string LlpRun::text(int record) {
  close();
  return readtext("f" + std::to_string(record) + ".txt");
}

LlpCall llpcall(int pile, const double* uP, int& status, double fill) {
  LlpCall c;
  // Recognisable entry values show whether LLP left its outputs untouched.
  c.Vy = c.Vz = c.My = c.Mz = fill;
  MAT6 A, B, C, D;
  PTRAN(pile, A, B, C, D);
  for (int i = 0; i <= 36; ++i)
    c.C[i] = C[i];
  double AXW[MXNODE + 1], AXQ[MXNODE + 1];
  AXIAL(pile, c.P, uP[1], AXW, AXQ, status);
  c.P *= PILEDAT.AXFAC[pile];
  TORSION(pile, c.T, uP);
  if (PILEDAT.CONNZ[pile] == 1 || PILEDAT.CONNY[pile] == 1) c.T = 0.0;
  NODE(pile, status);
  // With uP[6] = 0.001 the slope argument is -0.001, which the plane solve turns into a head slope
  // of +0.001; uP[5] goes in unchanged.
  LLP(pile, uP[2], -uP[6], uP[3], uP[5], c.P, c.T, c.Vy, c.Vz, c.My, c.Mz, status, uP, c.C, AXW,
      AXQ);
  return c;
}

void uniform_soil_movement(double sy, double sz) {
  SmvdatRec& m = SMVDAT;
  m.NSMV = 2;
  m.SMVDEP[1] = -100.0, m.SMVDEP[2] = 5000.0;
  m.SMVY[1] = m.SMVY[2] = sy;
  m.SMVZ[1] = m.SMVZ[2] = sz;
  m.SMVFAC = 1.0;
}

void straight_then_flat_curves(int pile, double bottom, double k) {
  OPTIONS.IPYUSR = 1;
  PILEDAT.PYCRV[pile] = 1;
  PycurvRec& t = PYCURV;
  t.NPYCS = 1;
  t.PYCNC[1] = 2;
  for (int c : {1, 2}) {
    // Slot 0 holds the curve's depth; points start at 1.
    t.PYCY[1][c][0] = t.PYCP[1][c][0] = c == 1 ? 0.0 : bottom;
    t.PYCNP[1][c] = 3;
    t.PYCY[1][c][1] = 0.0, t.PYCP[1][c][1] = 0.0;
    t.PYCY[1][c][2] = 1.0, t.PYCP[1][c][2] = k;
    t.PYCY[1][c][3] = 10.0, t.PYCP[1][c][3] = k;
  }
}
