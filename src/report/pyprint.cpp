// PYPRINT, the report of generated p-y curves (TABLE N) at the requested
// piles and depths (see pyprint.h). Called by the case loop at the end of
// the run.
#include "report/pyprint.h"

#include "base/convert.h"
#include "base/status.h"
#include "records/capacity.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/runctl.h"
#include "records/soil.h"
#include "report/reportnode.h"
#include "soil/pygen.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr double EPSX = 9.999999974752427e-07; // the depth tolerance 1e-6 as a float

// Request statuses.
enum : int {
  PR_GENERATE = 0,
  PR_CAPLEVEL = 1, // generated, the one curve at pile-cap level
  PR_CAPAGAIN = 2, // refused: a second curve at pile-cap level
  PR_GROUND = 3,   // refused: at or above the ground
  PR_TIP = 4,      // refused: below the tip
  PR_CAPTOP = 5,   // refused: above the top of the pile cap
  PR_HEAD = 6,     // refused: above the pile head
};

// The pile's length (0 for a property outside the table; the p-y generation
// then refuses the pile with its own message).
double pilelength(int i) {
  const int prop = PILEDAT.PILPROP[i];
  return prop >= 1 && prop <= MXPTAB ? PROPTAB.PLEN[prop] : 0.0;
}

// The status of every request, in request order (the pile-cap level curve
// goes to the first request that qualifies). The cap's curve is printed
// where the cap solvers apply the passive resistance; elsewhere (ICAP 0, the
// flexible cap, two dimensions with ICAP 2 or more) the pile's head is the
// top of what is printed.
void requeststatus(int nr) {
  const bool cap = passive_on_cap();
  const double ct = PILECAP.CAPTX;
  bool capdone = false;
  for (int r = 1; r <= nr; ++r) {
    const int i = PYREQ.PYRGRP[r];
    const double x = PYREQ.PYRDEP[r];
    const double xh = PILEDAT.XHEAD[i];
    int st = PR_GENERATE;
    if (x - PILEDAT.GROUND[i] - xh <= EPSX) st = PR_GROUND;
    if (x > xh + pilelength(i)) st = PR_TIP;
    if (cap) {
      if (x <= xh - ct) st = PR_CAPTOP;
    } else if (x <= xh) {
      st = PR_HEAD;
    }
    if (st == PR_GENERATE && cap && x >= xh - ct && x <= xh) {
      st = capdone ? PR_CAPAGAIN : PR_CAPLEVEL;
      capdone = true;
    }
    PYREQ.PYRSTA[r] = st;
  }
}

std::string_view caption_ft2() {
  return caption_text(UCAPS.UDEPTH2);
}

constexpr const char* HEADNUM = "/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,";
constexpr const char* HEADPILE = "'PILE GROUP NUMBER         =',I5,/,/,9X,";

std::string fmt(std::initializer_list<std::string_view> parts) {
  std::string s = "(";
  for (std::string_view p : parts)
    s.append(p);
  s.append(")");
  return s;
}

// A refusal by depth: the requested depth and the reference it fails.
void depthrefusal(int r, int i, double x, std::string_view lead, std::string_view why, double ref) {
  write_formatted(LUNECH, fmt({HEADNUM, HEADPILE, "A,F10.2,1X,A2,',',/,9X,A,F10.2,1X,A2"}),
                  {r, i, lead, TOFT(x), caption_ft2(), why, TOFT(ref), caption_ft2()});
}

constexpr std::string_view LEAD = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ";
constexpr std::string_view LEAD5 = "CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ";

// The refusal of a status 2 to 6.
void statusrefusal(int st, int r, int i, double x) {
  const double xh = PILEDAT.XHEAD[i];
  switch (st) {
  case PR_CAPAGAIN:
    write_formatted(LUNECH,
                    fmt({HEADNUM, "'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,/,9X,",
                         "'CURVE NOT GENERATED SINCE ONLY ONE CURVE ',/,9X,",
                         "'AT PILE CAP LEVEL CAN BE PRINTED '"}),
                    {r, TOFT(x), caption_ft2()});
    return;
  case PR_GROUND:
    depthrefusal(r, i, x, LEAD, "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE, ",
                 xh + PILEDAT.GROUND[i]);
    return;
  case PR_TIP:
    depthrefusal(r, i, x, LEAD, "IS BELOW TIP OF REQUIRED PILE, ", xh + pilelength(i));
    return;
  case PR_CAPTOP:
    depthrefusal(r, i, x, LEAD, "IS ABOVE TOP OF PILE CAP, ", xh - PILECAP.CAPTX);
    return;
  default: depthrefusal(r, i, x, LEAD, "IS ABOVE TOP OF REQUIRED PILE, ", xh); return;
  }
}

// The line naming the criterion of a soil code; none for a code outside
// the table (the curve is then a soft-clay curve).
void criterionline(int code) {
  static constexpr const char* NAMES[] = {
      nullptr,
      "SOFT CLAY CRITERIA",
      "STIFF CLAY WITH FREE WATER CRITERIA",
      "STIFF CLAY WITHOUT FREE WATER CRITERIA",
      "SAND CRITERIA",
      nullptr,
      "VUGGY LIMESTONE CRITERIA",
      "SILT CRITERIA",
      "API SAND CRITERIA",
      "WEAK ROCK CRITERIA",
      "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE",
      "LIQUEFIED SAND CRITERIA",
      "ELASTIC SUBGRADE CRITERIA",
      "SOFT CLAY WITH USER DEFINED J CRITERIA",
      "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA",
  };
  if (code == 5) {
    write_formatted(LUNECH, "(/,9X,'P-Y CURVE COMPUTED BY INTERPOLATION ',"
                            "'BETWEEN USER-DEFINED P-Y CURVES')");
  } else if (code >= 1 && code <= 14) {
    write_formatted(LUNECH, "(/,9X,'P-Y CURVE COMPUTED USING ',A)", {NAMES[code]});
  }
}

// One request: its refusal, or its heading and the curve.
void request(int r, int& status) {
  const PyreqRec& q = PYREQ;
  const int i = q.PYRGRP[r];
  const double x = q.PYRDEP[r];
  const int st = q.PYRSTA[r];
  const int nlay = SOILLAY.NLAY;
  // The layer holding x also names the criterion of the heading.
  const int lay = place_report_node(i, x);
  auto refused = [&] { write_formatted(LUNPLT, "(3I5)", {r, i, 0}); };
  if (st != PR_GENERATE && st != PR_CAPLEVEL) {
    statusrefusal(st, r, i, x);
    return refused();
  }
  if (nlay < 1 || x <= SOILLAY.LTOP[1]) {
    depthrefusal(r, i, x, LEAD, "IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ", SOILLAY.LTOP[1]);
    return refused();
  }
  if (x >= SOILLAY.LBOT[nlay]) {
    depthrefusal(r, i, x, LEAD5, "IS BELOW OR EQUAL TO THE DEFINED SOIL BOTTOM, ",
                 SOILLAY.LBOT[nlay]);
    return refused();
  }
  if (PILEDAT.PYCRV[i] >= 1 && OPTIONS.IPYUSR >= 1) {
    write_formatted(
        LUNECH,
        fmt({HEADNUM, HEADPILE, "'CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE',/,9X,",
             "'IS SET FOR THIS PILE (',I3,')'"}),
        {r, i, PILEDAT.PYCRV[i]});
    return refused();
  }
  const int code = lay >= 1 ? SOILLAY.LCODE[lay] : 0;
  if (code == 5) {
    write_formatted(
        LUNECH,
        fmt({HEADNUM, HEADPILE, "'", LEAD5, "',F10.2,1X,A2,',',/,9X,'IS WITHIN LAYER ',I3,",
             "', WHICH IS SET AS USER DEFINED P-Y CURVES'"}),
        {r, i, TOFT(x), caption_ft2(), lay});
    return refused();
  }
  // Generate: the heading, the plot record, the criterion, the curve.
  const int ny = q.PYRNY[r];
  const int npt = ny >= 1 ? std::min(ny, MXPYY) : 17;
  if (st == PR_CAPLEVEL) {
    write_formatted(LUNECH,
                    fmt({HEADNUM, "'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,/,9X,",
                         "'NUMBER OF POINTS ON CURVE =',I5"}),
                    {r, TOFT(x), caption_ft2(), npt});
  } else {
    write_formatted(LUNECH,
                    fmt({HEADNUM, HEADPILE, "'DEPTH BELOW ORIGIN        =',F10.2,1X,A2,/,/,9X,",
                         "'NUMBER OF POINTS ON CURVE =',I5"}),
                    {r, i, TOFT(x), caption_ft2(), npt});
  }
  write_formatted(LUNPLT, "(3I5)", {r, i, npt});
  criterionline(code);
  PYREQ.PYRNPT = ny;
  PYREQ.PYRCUR = r;
  double Y[MXNODE + 2] = {}, ES[MXNODE + 2] = {}, SMY[MXNODE + 2] = {}, SMZ[MXNODE + 2] = {},
                    ESM[MXNODE + 2] = {}, P[MXNODE + 2] = {};
  int own = 0;
  PYGEN(PILEDAT.PILPROP[i], own, i, i, Y, ES, SMY, SMZ, ESM, P);
  if (own != 0 && status == 0) status = own;
}

} // namespace

void PYPRINT(int& status) {
  if (status != 0) return;
  const int nr = std::clamp(PYREQ.NPYREQ, 0, MXPYR);
  const int npile = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  for (int r = 1; r <= nr; ++r) {
    const int i = PYREQ.PYRGRP[r];
    if (i >= 1 && i <= npile) continue;
    write_fatal_message(status, IRS_RANGE,
                        {"P-Y CURVE PRINT: A PILE GROUP OUTSIDE ITS RANGE",
                         "REQUEST " + std::to_string(r) + ", PILE GROUP " + std::to_string(i),
                         "NUMBER OF PILE GROUPS: " + std::to_string(npile)});
    return;
  }
  RUNCTL.IPYREP = 1;
  SOILLAY.NLAY = std::clamp(LAYERS.NLAYER, 0, MXLAY);
  requeststatus(nr);
  write_formatted(LUNECH, "(/,/,5X,'* GENERATED P-Y CURVES *',/,/,5X,'NUMBER OF CURVES  :',I5)",
                  {nr});
  write_formatted(LUNPLT, "(5X,'* GENERATED P-Y CURVES *')");
  write_formatted(LUNPLT, "(5X,I5)", {nr});
  for (int r = 1; r <= nr; ++r)
    request(r, status);
}
