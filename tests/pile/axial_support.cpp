/*
 * Fills the process-wide records with one pile property in uniform soil and captures what the
 * analyses write. axmodel comes first, because it zeroes the pile, section and curve records;
 * axgenerate then derives the curves from that model. AxFiles has to be alive while streams are
 * written, and its text() ends the writing.
 */
#include "pile/axial_support.h"

#include "records/curves.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "records/soil.h"
#include "soil/soil_support.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <cstring>

namespace {
constexpr int LUNS[] = {LUNRUN, LUNRES, LUNPLT, LUNTRC, LUNWRN, LUNAXP, LUNECH};
}

void axmodel(const AxModel& m) {
  std::memset(&PILEDAT, 0, sizeof PILEDAT);
  std::memset(&PROPTAB, 0, sizeof PROPTAB);
  std::memset(&PSECT, 0, sizeof PSECT);
  std::memset(&LSCURV, 0, sizeof LSCURV);
  std::memset(&TRCURV, 0, sizeof TRCURV);
  std::memset(&LSMOVE, 0, sizeof LSMOVE);
  std::memset(&ASTATE, 0, sizeof ASTATE);
  OPTIONS.IUNITS = m.units;
  OPTIONS.NDIM = 3;
  OPTIONS.IBATDP = 0;
  OPTIONS.IEXTLS = 0;
  OPTIONS.IKIPS = 0;
  UNITCAP(m.units == 1 ? 1 : m.units == 2 ? -1 : 0, 0);
  // Off by default; a test of the load transfer sets it to 1 after this call.
  RUNCTL.IAXVAR = 0;

  PiledatRec& d = PILEDAT;
  d.NPILE = m.npile;
  for (int i = 1; i <= m.npile; ++i) {
    d.PILPROP[i] = 1;
    d.AXFAC[i] = 1.0;
    d.NOPILE[i] = 1.0;
    d.LSGNO[i] = 1;
    d.TRGNO[i] = 1;
  }
  PROPTAB.NSECT[1] = 1;
  PROPTAB.NINC[1] = m.ninc;
  PROPTAB.PTYPE[1] = m.ptype;
  PROPTAB.PLEN[1] = m.len;
  PsectRec& s = PSECT;
  s.SECFROM[1][1] = 0;
  s.SECTO[1][1] = m.len;
  // Starts a second section beyond the tip, at about 720 for a length of 600, though NSECT stays
  // 1.
  s.SECFROM[1][2] = 1.2000000476837158 * m.len;
  s.SECD1[1][1] = s.SECD2[1][1] = m.diam;
  s.SECA1[1][1] = s.SECA2[1][1] = m.area;
  s.SECE1[1][1] = s.SECE2[1][1] = m.emod;
  s.SECGJ1[1][1] = s.SECGJ2[1][1] = m.gj;

  soilpoints({m.top, m.bottom});
  SOILLAY.LCODE[1] = m.code;
  SoilcrvRec& c = SOILCRV;
  const double phi = m.phideg * 3.141592653589793 / 180;
  // Two equal values keep each property constant with depth.
  curve(c.CRVFMX, {m.f, m.f});
  curve(c.CRVQMX, {m.q, m.q});
  curve(c.CRVE50, {m.e50, m.e50});
  curve(c.CRVC, {m.c, m.c});
  curve(c.CRVGAM, {m.gamma, m.gamma});
  curve(c.CRVPHI, {phi, phi});
}

AxFiles::AxFiles() {
  for (int lun : LUNS)
    stream_open(lun, "f" + std::to_string(lun) + ".txt", STR_TEXT);
}

AxFiles::~AxFiles() {
  // Runs before dir_ is destroyed, so the streams are closed first.
  close();
}

void AxFiles::close() {
  if (!open_) return;
  for (int lun : LUNS)
    stream_close(lun);
  open_ = false;
}

std::string AxFiles::text(int lun) {
  // Closes every stream, not just lun, so call it after the last write.
  close();
  return readtext("f" + std::to_string(lun) + ".txt");
}

#include "echo/echo_curves.h"
#include "records/loads.h"
#include "records/optional.h"

void axgenerate(int& status) {
  LSGEN.NLSGEN = 1;
  LSGEN.LSGPIL[1] = 1;
  TRGEN.NTRGEN = 1;
  TRGEN.TRGPIL[1] = 1;
  OPTIONS.ILSUSR = 0;
  OPTIONS.ITRUSR = 0;
  LOADCASE.NLC = 0;
  LOADCOMB.NCOMB = 0;
  // On success LSCRV[1] goes from 0 to -1, negative for a generated curve.
  echo_axial_torsional_curves(status);
}
