// The equivalent depths of the printed p-y curves, settled at the end of the
// run under the loading the curves are printed for (see reportdepths.h).
#include "report/reportdepths.h"

#include "records/capacity.h"
#include "records/input.h"
#include "records/nodes.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/pystate.h"
#include "records/pywords.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "pile/node.h"
#include "soil/pygen.h"
#include "soil/pyspring.h"

#include <algorithm>

namespace {

// One pile: its nodes as the analysis places them, then one pass of the
// analysis's p-y generation, which settles the cleared EQDTOP layer by
// layer from the integrals of the layers above.
void settle(int pile, int& status) {
  const int prop = PILEDAT.PILPROP[pile];
  if (prop < 1 || prop > MXPTAB) return;
  const int n = pile_node_count(pile);
  if (n < 2 || n > MXINC + 1 || pile_on_own_set(pile)) return;
  std::fill(PYWORDS.EQDTOP[pile], PYWORDS.EQDTOP[pile] + MXLAY + 1, 0.0);
  if (OPTIONS.NDIM == 2) {
    NODE2D(pile, status);
  } else {
    NODE(pile, status);
  }
  if (status != 0) return;
  // The user curves of a layer of soil code 5 add nothing to the resistance
  // of the layers above the next one and settle no depth: the pass leaves
  // them out, so that their coverage warning stays the solves' own.
  const int nlay = std::clamp(SOILLAY.NLAY, 0, MXLAY);
  for (int l = 1; l <= nlay; ++l)
    if (SOILLAY.LCODE[l] == 5) NODTAB.LFIRST[pile][l] = 0;
  double Y[MXNDSLT] = {}, ES[MXNDSLT] = {}, SMY[MXNDSLT] = {}, SMZ[MXNDSLT] = {}, ESM[MXNDSLT] = {},
         P[MXNDSLT] = {};
  PYGEN(prop, status, pile, pile, Y, ES, SMY, SMZ, ESM, P);
}

} // namespace

void settle_report_depths(bool table_n, bool curve_file, int& status) {
  if (status != 0) return;
  const int npile = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  bool wanted[MXPILE + 1] = {};
  for (int p = 1; p <= npile; ++p)
    wanted[p] = curve_file;
  if (table_n) {
    const int nr = std::clamp(PYREQ.NPYREQ, 0, MXPYR);
    for (int r = 1; r <= nr; ++r) {
      const int p = PYREQ.PYRGRP[r];
      if (p >= 1 && p <= npile) wanted[p] = true;
    }
  }
  // The analysis's mode for the pass: no report, no print option, no cap pile.
  const int ipyrep = RUNCTL.IPYREP, ipyprt = OPTIONS.IPYPRT, cpflag = PYSTATE.CPFLAG;
  RUNCTL.IPYREP = 0;
  OPTIONS.IPYPRT = 0;
  PYSTATE.CPFLAG = 0;
  for (int p = 1; p <= npile && status == 0; ++p)
    if (wanted[p]) settle(p, status);
  RUNCTL.IPYREP = ipyrep;
  OPTIONS.IPYPRT = ipyprt;
  PYSTATE.CPFLAG = cpflag;
}
