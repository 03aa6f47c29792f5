// Step 15, the last of the input echo: TABLE J1 (reduction factors along
// depth, as read), TABLE J2 (soil movement, as read) and TABLE K, the group
// reduction factors of closely spaced piles, estimated from the spacing
// (REDFACY, REDFACZ) in the direction of load case 1 or of the defined
// movement, or given in the arrangement table; in three dimensions the Y
// and Z sets are then merged into the pair the p-y curves apply.
#include "echo/echo.h"

#include "base/convert.h"
#include "base/loadres.h"
#include "base/status.h"
#include "pile/redfac.h"
#include "records/input.h"
#include "records/loads.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int L = LUNECH;

int pilecount() {
  return std::clamp(PILEDAT.NPILE, 0, MXPILE);
}

bool estimated() {
  return OPTIONS.IRFOPT == 1 || OPTIONS.IRFOPT == 3;
}

double sign(double v) {
  return v < 0.0 ? -1.0 : 1.0;
}

const char* mark(double s) {
  return s < 0.0 ? "(-)" : "(+)";
}

// The top diameter of the first section of a pile's property.
double diameter(int pile) {
  return PSECT.SECD1[PILEDAT.PILPROP[pile]][1];
}

// The estimate divides every spacing by a diameter: a pile whose diameter
// is not positive would make every ratio meaningless, and taking no
// reduction instead would drop the group effect unseen.
bool baddiameter(int& status) {
  const int np = pilecount();
  if (np < 1) return false;
  const bool each = OPTIONS.IRFAVD == 1;
  for (int i = 1; i <= (each ? np : 1); ++i) {
    if (each && std::trunc(PILEDAT.NOPILE[i]) < 1.0) continue; // no position
    const double d = diameter(i);
    if (d > 0.0) continue;
    const int p = PILEDAT.PILPROP[i];
    write_fatal_message(
        status, IRS_VALUE,
        {"INPUT ECHO, TABLE K: GROUP REDUCTION FACTORS NEED A PILE DIAMETER",
         "SECTION 7, PILE PROPERTIES: PILE PROPERTY " + std::to_string(p) +
             ", SECTION 1 (OF PILE " + std::to_string(i) + ")",
         "FIELD: DIAMETER AT THE TOP OF THE SECTION", "VALUE: " + std::to_string(d),
         "ALLOWED: ABOVE 0 WITH IRFOPT 1 OR 3 (OR GIVE THE FACTORS WITH IRFOPT 2)"});
    return true;
  }
  return false;
}

// A two-dimensional row stands at trunc(NOPILE) plan positions, which one
// estimate must hold.
bool toomanypositions(int& status) {
  if (OPTIONS.NDIM != 2) return false;
  const double n = reduction_positions();
  if (n <= MXRFPOS) return false;
  write_fatal_message(
      status, IRS_RANGE,
      {"INPUT ECHO, TABLE K: MORE PILES THAN THE GROUP REDUCTION ESTIMATE HOLDS",
       "SECTION 6, ARRANGEMENT OF PILE GROUPS: THE SUM OF NO OF PILE OVER THE GROUPS",
       "VALUE: " + std::to_string(static_cast<long long>(n)),
       "CAPACITY: " + std::to_string(MXRFPOS)});
  return true;
}

void tablej1() {
  const RfltabRec& t = RFLTAB;
  write_formatted(L, "(/,/,/,5X,'* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ')");
  const int nset = std::min(t.NRFSET, MXRFS);
  if (nset < 1) return;
  write_formatted(L, "(/,7X,'NUM OF SETS :',I3)", {t.NRFSET});
  for (int s = 1; s <= nset; ++s) {
    write_formatted(L, "(/,8X,'  SET',I3,10X,'NUM OF POINTS',I3,/)", {s, t.RFSNPT[s]});
    write_formatted(L, "(12X,'     DEPTH,',A2,10X,'P-FACTOR   ',10X,'Y-FACTOR   ')",
                    {caption_text(UCAPS.UDEPTH2)});
    for (int k = 1, n = std::min(t.RFSNPT[s], MXRFP); k <= n; ++k) {
      OUTBLANK(L, 11);
      OUTREAL(L, 12, 5, TOFT(t.RFDEP[s][k]));
      OUTBLANK(L, 9);
      OUTREAL(L, 12, 5, t.RFPF[s][k]);
      OUTBLANK(L, 9);
      OUTREAL(L, 12, 5, t.RFYF[s][k]);
      OUTEOL(L);
    }
  }
}

// The movements as read (the solvers rescale a working copy).
void tablej2() {
  const SmvdatRec& m = SMVDAT;
  const bool three = OPTIONS.NDIM == 3;
  const auto dep = caption_text(UCAPS.UDEPTH2), len = caption_text(UCAPS.ULEN2);
  write_formatted(L, "(/,/,/,5X,'* TABLE J2 *  SOIL MOVEMENT DATA       ')");
  if (three)
    write_formatted(
        L,
        "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',13X,'MOVE Z-DIR',/,12X,'     ',9X,2X,A2,"
        "18X,A2,18X,A2)",
        {dep, len, len});
  else
    write_formatted(L, "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',/,12X,'     ',9X,2X,A2,18X,A2)",
                    {dep, len});
  for (int k = 1, n = std::min(m.NSMV, MXSMV); k <= n; ++k) {
    OUTBLANK(L, 10);
    OUTINT(L, 5, k);
    OUTBLANK(L, 11);
    OUTREAL(L, 12, 5, TOFT(m.SMVDEP[k]));
    OUTBLANK(L, 9);
    OUTREAL(L, 12, 5, m.SMVY0[k]);
    if (three) {
      OUTBLANK(L, 9);
      OUTREAL(L, 12, 5, m.SMVZ0[k]);
    }
    OUTEOL(L);
  }
}

void heading() {
  write_formatted(L, "(/,/,/,5X,'* TABLE K *   REDUCTION FACTORS        ')");
}

// The diameter line: in report dimension units, or as stored.
void diameterline(bool report) {
  const double d = pilecount() >= 1 ? diameter(1) : 0.0;
  if (report)
    write_formatted(L, "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)",
                    {TOMM(d), caption_text(UCAPS.UDIM3)});
  else
    write_formatted(L, "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)", {d, caption_text(UCAPS.ULEN3)});
}

void rows(const double* P, const double* Y) {
  for (int i = 1, np = pilecount(); i <= np; ++i) {
    OUTBLANK(L, 12);
    OUTINT(L, 5, i);
    OUTBLANK(L, 5);
    OUTREAL(L, 12, 4, P[i]);
    OUTBLANK(L, 1);
    OUTREAL(L, 12, 4, Y[i]);
    OUTEOL(L);
  }
}

constexpr const char* BLANKS = "7X,'                                 ',/,";
constexpr const char* COLUMNS = "7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";

// A table head: the direction ("Y" or "Z"), an estimate line (none, from
// the force, from the defined movement) with its direction mark.
enum HeadKind { GIVEN, FROMFORCE, FROMMOVE };
void tablehead(char dir, HeadKind kind, const char* dirmark) {
  std::string f = "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG ";
  f += dir;
  f += "-DIRECTION',/,";
  if (kind == FROMFORCE) {
    f += "7X,'ESTIMATED ASSUMING MOVEMENT IN',1X,'THE DIRECTION OF ";
    f += dir;
    f += "-FORCE ',A3,/,";
  } else if (kind == FROMMOVE) {
    f += "7X,'ESTIMATED BASED ON DEFINED MOVEMENT IN',1X,'THE ";
    f += dir;
    f += "-DIRECTION OF ',A3,/,";
  }
  f += BLANKS;
  f += COLUMNS;
  if (kind == GIVEN)
    write_formatted(L, f);
  else
    write_formatted(L, f, {dirmark});
}

// The pair in use from the Y set (just estimated, kept in RFP0/RFY0) and
// the Z set, weighed by the direction (a, b) of the load or movement.
void merge(double a, double b) {
  PiledatRec& d = PILEDAT;
  const double n = std::sqrt(a * a + b * b);
  const double c = a / n, s = b / n;
  for (int i = 1, np = pilecount(); i <= np; ++i) {
    d.RFP0[i] = d.RFP1[i];
    d.RFY0[i] = d.RFY1[i];
    const double py = c * d.RFP0[i], pz = s * d.RFP2[i];
    const double yy = c * d.RFY0[i], yz = s * d.RFY2[i];
    d.RFP1[i] = std::sqrt(py * py + pz * pz);
    d.RFY1[i] = std::sqrt(yy * yy + yz * yz);
  }
}

// Load case 1 at the origin; a run without load cases has none (never a
// case left over from an earlier run).
void case1(double* R) {
  for (int k = 0; k <= 6; ++k)
    R[k] = 0.0;
  if (LOADCASE.NLC >= 1) CASERES(1, R);
}

void threedim() {
  PiledatRec& d = PILEDAT;
  const OptionsRec& o = OPTIONS;
  switch (o.IRFOPT) {
  case 2:
  case 4:
    heading();
    tablehead('Y', GIVEN, "");
    rows(d.RFP0, d.RFY0);
    tablehead('Z', GIVEN, "");
    rows(d.RFP2, d.RFY2);
    return;
  case 1: {
    double R[7];
    case1(R);
    const double sy = sign(R[2]), sz = sign(R[3]);
    REDFACY(sy);
    REDFACZ(sz);
    heading();
    // Only IRFAVD 1 averages the diameters; any other value takes pile 1's.
    if (o.IRFAVD == 1)
      write_formatted(L, "(/,7X,'AVERAGE DIAMETER IS USED TO GET RATIO S/B')");
    else
      diameterline(true);
    tablehead('Y', FROMFORCE, mark(sy));
    rows(d.RFP1, d.RFY1);
    tablehead('Z', FROMFORCE, mark(sz));
    rows(d.RFP2, d.RFY2);
    // The direction of the horizontal force; without one, of the moments
    // about Z and Y; without those, both alike.
    double a = std::fabs(R[2]), b = std::fabs(R[3]);
    if (a == 0.0 && b == 0.0) {
      a = std::fabs(R[6]);
      b = std::fabs(R[5]);
    }
    if (a == 0.0 && b == 0.0) a = b = 1.0;
    merge(a, b);
    return;
  }
  case 3: {
    const double sy = sign(o.RFMOVY), sz = sign(o.RFMOVZ);
    REDFACY(sy);
    REDFACZ(sz);
    heading();
    if (o.IRFAVD != 1) diameterline(false);
    tablehead('Y', FROMMOVE, mark(sy));
    rows(d.RFP1, d.RFY1);
    tablehead('Z', FROMMOVE, mark(sz));
    rows(d.RFP2, d.RFY2);
    double a = std::fabs(o.RFMOVY), b = std::fabs(o.RFMOVZ);
    if (a == 0.0 && b == 0.0) a = b = 1.0;
    merge(a, b);
    return;
  }
  default: return;
  }
}

void twodim() {
  const OptionsRec& o = OPTIONS;
  if (o.IRFOPT == 0) return;
  if (o.IRFOPT == 1) {
    double R[7];
    case1(R);
    REDFACY(sign(R[2]));
  } else if (o.IRFOPT == 3) {
    REDFACY(sign(o.RFMOVY));
  }
  heading();
  if (estimated() && o.IRFAVD != 1) diameterline(true);
  write_formatted(L, std::string("(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',/,") +
                         BLANKS + COLUMNS);
  rows(PILEDAT.RFP1, PILEDAT.RFY1);
}

// Piles that share a plan position with another get the factor 0 of the
// curves at zero spacing: they keep no lateral soil resistance.
void coincidentwarning() {
  static bool flag[MXPSLT + 1];
  if (coincident_piles(flag) == 0) return;
  for (int lun : {LUNECH, LUNRUN}) {
    write_formatted(lun,
                    "(/,5X,'** WARNING **  ','PILES AT THE SAME PLAN POSITION AS ANOTHER PILE:',/,"
                    "5X,15X,'THEIR GROUP REDUCTION FACTOR IS 0 AND THEY KEEP NO LATERAL',"
                    "' SOIL RESISTANCE;',/,5X,15X,'GIVE THE FACTORS BY HAND WITH IRFOPT 2',"
                    "' IF THAT IS NOT MEANT',/,5X,15X,'PILES:')");
    int col = 0;
    for (int i = 1, np = pilecount(); i <= np; ++i) {
      if (!flag[i]) continue;
      if (col == 0) OUTBLANK(lun, 20);
      OUTINT(lun, 6, i);
      if (++col == 10) {
        OUTEOL(lun);
        col = 0;
      }
    }
    if (col != 0) OUTEOL(lun);
  }
}

} // namespace

void echo_reduction_factors(int& status) {
  if (status != 0) return;
  const OptionsRec& o = OPTIONS;
  if (estimated() && (toomanypositions(status) || baddiameter(status))) return;
  if (o.IRFDEP == 1) tablej1();
  if (o.ISMOVE == 1) tablej2();
  if (o.NDIM == 2)
    twodim();
  else
    threedim();
  if (estimated()) coincidentwarning();
}
