// Step 5 of the input echo: TABLE D and the per-pile model PILEDAT. Each row
// of the arrangement is one pile (one pile in three dimensions, a row of
// NOPILE identical piles in two); slot NPILE+1 holds the pile cap treated as
// an extra pile for the passive resistance of an embedded cap. Angles are
// read in degrees and stored in radians; TABLE D shows them as read (the
// two-dimensional SLOPE column shows the tangent of the batter).
#include "echo/echo.h"

#include "base/convert.h"
#include "base/status.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace {

constexpr double PIDBL = 3.141592653589793;

template <class T> void zero(T (&a)[MXPSLT + 1]) {
  std::fill(std::begin(a), std::end(a), T{});
}

// Every field of PILEDAT back to 0, except the six group reduction factors,
// which the input reader has set to 1.0 for every slot.
void clearpiledat() {
  PiledatRec& d = PILEDAT;
  d.NPILE = 0;
  zero(d.CONNZ), zero(d.CONNY), zero(d.NOPILE), zero(d.PILPROP), zero(d.PYCRV);
  zero(d.LSCRV), zero(d.TRCRV), zero(d.RFLSET), zero(d.LSGNO), zero(d.TRGNO);
  zero(d.SPRNGZ), zero(d.SPRNGY), zero(d.SPACING), zero(d.AXFAC);
  zero(d.CORX), zero(d.CORY), zero(d.CORZ), zero(d.XHEAD), zero(d.YHEAD);
  zero(d.ALPHA), zero(d.BETA), zero(d.THETA), zero(d.SLOPE), zero(d.ANG4), zero(d.GROUND);
  d.CPXTOP = d.CPTHK = d.CPWIDTH = 0.0;
}

// Connection texts of TABLE D; a code without a text shows blanks.
const char* conntext(int code) {
  switch (code) {
  case 1: return "PIN";
  case 2: return "FIX";
  case 3: return "RES";
  default: return "";
  }
}

// The integer of column c2 of a row (two dimensions) or c3 of a pile
// (three) of the arrangement.
int column(int i, int c2, int c3) {
  return OPTIONS.NDIM == 2 ? ARRANGE.G2INT[i][c2] : ARRANGE.G3INT[i][c3];
}

// The first pile whose reference in column c2 or c3 lies outside lo..hi;
// 0 when every pile's lies within.
int firstoutside(int c2, int c3, int lo, int hi) {
  const int npile = OPTIONS.NDIM == 2 ? ARRANGE.NG2 : ARRANGE.NG3;
  for (int i = 1; i <= npile; ++i)
    if (column(i, c2, c3) < lo || column(i, c2, c3) > hi) return i;
  return 0;
}

// Every pile names a pile property of the input, since the pile-section
// lookups index the property tables by it.
void checkprops(int& status) {
  const int nprop = PILEPROP.NPROP;
  const int i = firstoutside(3, 3, 1, nprop);
  if (i == 0) return;
  write_fatal_message(
      status, IRS_RANGE,
      {"INPUT ECHO, TABLE D: A PILE PROPERTY OUTSIDE ITS RANGE", arrangement_row_name(i),
       "FIELD: PILE PROP", "VALUE: " + std::to_string(column(i, 3, 3)),
       "ALLOWED: 1 TO " + std::to_string(nprop) + ", THE NUMBER OF PILE PROPERTIES"});
}

// With the reduction factors along depth in use (IRFDEP 1) a pile's set is
// 0 (none) or one of the NRFSET sets of section 18: a set that the input
// does not hold would leave the pile without the factors it was given.
// With IRFDEP 0 the column is not used and not checked.
void checksets(int& status) {
  if (status != 0 || OPTIONS.IRFDEP != 1) return;
  const int nset = RFLTAB.NRFSET;
  const int i = firstoutside(6, 7, 0, nset);
  if (i == 0) return;
  write_fatal_message(
      status, IRS_RANGE,
      {"INPUT ECHO, TABLE D: A SET OF REDUCTION FACTORS ALONG DEPTH OUTSIDE ITS RANGE",
       arrangement_row_name(i), "FIELD: R-F-L SET", "VALUE: " + std::to_string(column(i, 6, 7)),
       nset >= 1
           ? "ALLOWED: 0 TO " + std::to_string(nset) +
                 ", THE NUMBER OF SETS OF REDUCTION FACTORS ALONG DEPTH"
           : std::string("ALLOWED: 0, THE INPUT HAS NO SETS OF REDUCTION FACTORS ALONG DEPTH")});
}

// A two-dimensional row stands for NOPILE identical piles and its forces
// are multiplied by that count: a row of none is meaningless.
void checkrows(int& status) {
  if (status != 0 || OPTIONS.NDIM != 2) return;
  for (int i = 1; i <= ARRANGE.NG2; ++i) {
    const int n = ARRANGE.G2INT[i][2];
    if (n >= 1) continue;
    write_fatal_message(status, IRS_VALUE,
                        {"INPUT ECHO, TABLE D: A PILE GROUP WITHOUT PILES", arrangement_row_name(i),
                         "FIELD: NO OF PILE", "VALUE: " + std::to_string(n), "ALLOWED: 1 OR MORE"});
    return;
  }
}

// The cap slot c = NPILE+1: the top of the cap lies CAPTX above the highest
// pile head; its ground distance runs to the top of the first input layer.
void capslot(double xmin, bool three) {
  PiledatRec& d = PILEDAT;
  const int c = d.NPILE + 1;
  const double xc = xmin - PILECAP.CAPTX;
  const double xtop = LAYERS.NLAYER >= 1 ? LAYERS.XTOP[1] : 0.0;
  d.CORX[c] = xc;
  d.XHEAD[c] = xc;
  d.CORY[c] = 0.0;
  d.ALPHA[c] = 0.0;
  d.GROUND[c] = xtop - xc;
  d.NOPILE[c] = 1.0;
  if (three) {
    d.CORZ[c] = 0.0;
    d.THETA[c] = 0.0;
    d.ANG4[c] = 0.0;
    d.BETA[c] = CONST.PI / 2;
  }
  d.CPXTOP = xc;
  d.CPTHK = PILECAP.CAPTX;
  d.CPWIDTH = PILECAP.CAPWZ;
}

// The load-settlement (or torque-rotation) column shows the curve that the
// reference ref names: above 0 user curve ref with U; 0 the generated curve
// of the pile's own column (generated) and -n generated curve n, with G.
long long curveno(int ref, int generated) {
  if (ref > 0) return ref;
  return ref < 0 ? -static_cast<long long>(ref) : generated;
}
const char* curvemark(int ref) {
  return ref > 0 ? "U" : "G";
}

void twodim() {
  PiledatRec& d = PILEDAT;
  const ArrangeRec& a = ARRANGE;
  const bool axl = OPTIONS.IFAXL != 0;
  write_formatted(LUNECH,
                  axl ? "(/,7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    "
                        "L-S CURVE    R-F-L SET   ','FACT. AXIAL LOAD')"
                      : "(/,7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    "
                        "L-S CURVE    R-F-L SET')");
  d.NPILE = a.NG2;
  double xmin = d.NPILE >= 1 ? a.G2RB[1][1] : 0.0;
  for (int i = 1; i <= d.NPILE; ++i) {
    d.CONNZ[i] = a.G2INT[i][1];
    d.NOPILE[i] = a.G2INT[i][2];
    d.PILPROP[i] = a.G2INT[i][3];
    d.PYCRV[i] = a.G2INT[i][4];
    d.LSCRV[i] = a.G2INT[i][5];
    d.RFLSET[i] = a.G2INT[i][6];
    d.LSGNO[i] = a.G2INT[i][7];
    d.SPRNGZ[i] = a.G2RA[i][1];
    d.SPACING[i] = a.G2RA[i][2];
    d.RFP1[i] = a.G2RA[i][3];
    d.RFY1[i] = a.G2RA[i][4];
    d.AXFAC[i] = a.G2RA[i][5];
    d.CORX[i] = a.G2RB[i][1];
    d.CORY[i] = a.G2RB[i][2];
    d.ALPHA[i] = a.G2RB[i][3];
    d.GROUND[i] = a.G2RB[i][4];
    xmin = std::min(xmin, d.CORX[i]);
  }
  capslot(xmin, false);

  const char* row = axl ? "(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5,6X,F10.4)"
                        : "(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5)";
  for (int i = 1; i <= d.NPILE; ++i) {
    const FItem items[] = {i,
                           conntext(d.CONNZ[i]),
                           static_cast<int>(d.NOPILE[i]),
                           d.PILPROP[i],
                           d.PYCRV[i],
                           curveno(d.LSCRV[i], d.LSGNO[i]),
                           curvemark(d.LSCRV[i]),
                           d.RFLSET[i],
                           d.AXFAC[i]};
    write_formatted(LUNECH, row, std::span<const FItem>(items, axl ? 9 : 8));
  }

  for (int i = 1; i <= d.NPILE; ++i) {
    d.XHEAD[i] = d.CORX[i];
    d.YHEAD[i] = d.CORY[i];
    d.SLOPE[i] = d.ALPHA[i];
  }
  const std::string_view dep = caption_text(UCAPS.UDEPTH2), in = caption_text(UCAPS.ULEN2);
  write_formatted(
      LUNECH,
      "(/,7X,'GROUP',5X,'VERT,',A2,7X,'HOR,',A2,4X,'SLOPE,',A2,A1,A2,3X,'GROUND,',A2,2X,"
      "'SPRING,',A3,A1,A2,2X,'SPACING,',A2)",
      {dep, dep, in, caption_text(UCAPS.USLASH), in, dep, caption_text(UCAPS.UOFRC3),
       caption_text(UCAPS.UDASH), in, dep});
  for (int i = 1; i <= d.NPILE; ++i) {
    d.ALPHA[i] = d.ALPHA[i] * CONST.PI / 180;
    d.SLOPE[i] = d.ALPHA[i];
    OUTBLANK(LUNECH, 5);
    OUTINT(LUNECH, 5, i);
    OUTBLANK(LUNECH, 3);
    for (double v : {TOFT(d.XHEAD[i]), TOFT(d.YHEAD[i]), std::tan(d.ALPHA[i]), TOFT(d.GROUND[i]),
                     TOKIPS(d.SPRNGZ[i]), TOFT(d.SPACING[i])})
      OUTREAL(LUNECH, 13, 5, v);
    OUTEOL(LUNECH);
  }
}

void threedim() {
  PiledatRec& d = PILEDAT;
  const ArrangeRec& a = ARRANGE;
  const bool axl = OPTIONS.IFAXL != 0;
  write_formatted(LUNECH,
                  axl ? "(/,3X,'  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ',' P-Y CURVE  L-S "
                        "CURVE  T-R CURVE  R-F-L SET ',' FACT.AX.LD')"
                      : "(/,3X,'  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ',' P-Y CURVE  L-S "
                        "CURVE  T-R CURVE  R-F-L SET ')");
  d.NPILE = a.NG3;
  double xmin = d.NPILE >= 1 ? a.G3RB[1][1] : 0.0;
  for (int i = 1; i <= d.NPILE; ++i) {
    d.CONNZ[i] = a.G3INT[i][1];
    d.CONNY[i] = a.G3INT[i][2];
    d.NOPILE[i] = 1.0;
    d.PILPROP[i] = a.G3INT[i][3];
    d.PYCRV[i] = a.G3INT[i][4];
    d.LSCRV[i] = a.G3INT[i][5];
    d.TRCRV[i] = a.G3INT[i][6];
    d.RFLSET[i] = a.G3INT[i][7];
    d.LSGNO[i] = a.G3INT[i][9];
    d.TRGNO[i] = a.G3INT[i][10];
    d.SPRNGZ[i] = a.G3RA[i][1];
    d.SPRNGY[i] = a.G3RA[i][2];
    d.RFP1[i] = d.RFP0[i] = a.G3RA[i][3];
    d.RFY1[i] = d.RFY0[i] = a.G3RA[i][4];
    d.RFP2[i] = a.G3RA[i][5];
    d.RFY2[i] = a.G3RA[i][6];
    d.AXFAC[i] = a.G3RA[i][7];
    d.CORX[i] = a.G3RB[i][1];
    d.CORY[i] = a.G3RB[i][2];
    d.CORZ[i] = a.G3RB[i][3];
    d.XHEAD[i] = d.CORX[i];
    d.ALPHA[i] = a.G3RB[i][4];
    d.BETA[i] = a.G3RB[i][5];
    d.THETA[i] = a.G3RB[i][6];
    d.GROUND[i] = a.G3RB[i][7];
    xmin = std::min(xmin, d.CORX[i]);
  }
  capslot(xmin, true);

  const char* row = axl ? "(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,"
                          "1X,I5,5X,1X,F10.4)"
                        : "(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,"
                          "1X,I5)";
  for (int i = 1; i <= d.NPILE; ++i) {
    const FItem items[] = {i,
                           conntext(d.CONNZ[i]),
                           conntext(d.CONNY[i]),
                           d.PILPROP[i],
                           d.PYCRV[i],
                           curveno(d.LSCRV[i], d.LSGNO[i]),
                           curvemark(d.LSCRV[i]),
                           curveno(d.TRCRV[i], d.TRGNO[i]),
                           curvemark(d.TRCRV[i]),
                           d.RFLSET[i],
                           d.AXFAC[i]};
    write_formatted(LUNECH, row, std::span<const FItem>(items, axl ? 11 : 10));
  }

  const std::string_view dep = caption_text(UCAPS.UDEPTH2), deg = caption_text(UCAPS.UDEG);
  const std::string_view frc = caption_text(UCAPS.UOFRC3), dash = caption_text(UCAPS.UDASH);
  const std::string_view in = caption_text(UCAPS.ULEN2);
  write_formatted(
      LUNECH,
      "(/,5X,'GROUP',1X,2X,'CorX,',A2,4X,'CorY,',A2,4X,'CorZ,',A2,1X,' ALPHA,',A3,1X,'  "
      "BETA,',A3,1X,' THETA,',A3,2X,'GROUND,',A2,1X,'SPz,',A3,A1,A2,1X,'SPy,',A3,A1,A2)",
      {dep, dep, dep, deg, deg, deg, dep, frc, dash, in, frc, dash, in});
  for (int i = 1; i <= d.NPILE; ++i) {
    OUTBLANK(LUNECH, 4);
    OUTINT(LUNECH, 4, i);
    OUTBLANK(LUNECH, 2);
    const double v[9] = {TOFT(d.CORX[i]),   TOFT(d.CORY[i]),     TOFT(d.CORZ[i]),
                         d.ALPHA[i],        d.BETA[i],           d.THETA[i],
                         TOFT(d.GROUND[i]), TOKIPS(d.SPRNGZ[i]), TOKIPS(d.SPRNGY[i])};
    for (int k = 0; k < 9; ++k) {
      if (k > 0) OUTBLANK(LUNECH, 1);
      OUTREAL(LUNECH, 10, 3, v[k]);
    }
    OUTEOL(LUNECH);
  }
  for (int i = 1; i <= d.NPILE; ++i) {
    d.ALPHA[i] = d.ALPHA[i] * CONST.PI / 180;
    d.BETA[i] = d.BETA[i] * CONST.PI / 180;
    d.THETA[i] = d.THETA[i] * CONST.PI / 180;
    d.SLOPE[i] = CONST.PI / 2 - d.BETA[i];
    d.ANG4[i] = 0.0;
  }
}

} // namespace

std::string arrangement_row_name(int i) {
  return std::string("SECTION 6, ARRANGEMENT OF PILE GROUPS: ") +
         (OPTIONS.NDIM == 2 ? "PILE GROUP " : "PILE ") + std::to_string(i);
}

void echo_arrangement(int& status) {
  if (status != 0) return;
  clearpiledat();
  checkprops(status);
  checkrows(status);
  checksets(status);
  if (status != 0) return;
  CONST.PI = PIDBL; // the full double value from here on
  write_formatted(LUNECH, "(///,5X,'* TABLE D *   ARRANGEMENT OF PILE GROUPS')");
  if (OPTIONS.NDIM == 2)
    twodim();
  else
    threedim();
}
