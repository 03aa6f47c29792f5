// The soil profile (SOILLAY, SOILCRV) built from the input's soil layers,
// and TABLE F, its echo with the program-estimated values of the properties
// that the input left at zero.
#include "echo/echo_soil.h"

#include "base/convert.h"
#include "base/status.h"
#include "records/input.h"
#include "records/piledat.h"
#include "records/proptab.h"
#include "records/soil.h"
#include "soil/sidetip.h"
#include "soil/soildefaults.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// Properties that each soil code keeps besides unit weight, side friction
// and tip resistance.
enum : unsigned {
  KEEPC = 1,    // cohesion or rock strength (maximum stress of code 12)
  KEEPE50 = 2,  // E50, krm of weak rock
  KEEPK = 4,    // subgrade modulus
  KEEPPHI = 8,  // friction angle
  KEEPJ = 16,   // J, RQD of weak rock
  KEEPER = 32,  // rock modulus
  KEEPVUG = 64, // E50 fixed at 0.0005 (vuggy limestone)
};

unsigned kept(int code) {
  switch (code) {
  case 1:
  case 3: return KEEPC | KEEPE50;
  case 2:
  case 10: return KEEPC | KEEPE50 | KEEPK;
  case 4:
  case 8: return KEEPPHI | KEEPK;
  case 6: return KEEPC | KEEPVUG;
  case 7: return KEEPC | KEEPE50 | KEEPK | KEEPPHI;
  case 9: return KEEPC | KEEPE50 | KEEPJ | KEEPER;
  case 12: return KEEPC | KEEPE50 | KEEPJ | KEEPK | KEEPER | KEEPPHI;
  case 13: return KEEPC | KEEPE50 | KEEPJ;
  case 14: return KEEPC | KEEPE50 | KEEPJ | KEEPK;
  default: return 0; // 5 user p-y curves, 11 liquefied sand
  }
}

} // namespace

void build_soil_model(int& status) {
  if (status != 0) return;
  SoillayRec& sl = SOILLAY;
  SoilcrvRec& sc = SOILCRV;
  std::memset(&sl, 0, sizeof sl);
  std::memset(&sc, 0, sizeof sc);
  const LayersRec& ly = LAYERS;
  if (ly.NLAYER < 0 || ly.NLAYER > MXLAY) {
    write_fatal_message(status, IRS_RANGE,
                        {"INPUT ECHO, SOIL PROFILE: THE NUMBER OF SOIL LAYERS IS OUTSIDE ITS RANGE",
                         "SECTION 9, SOIL LAYERS", "FIELD: NLAYER",
                         "VALUE: " + std::to_string(ly.NLAYER),
                         "ALLOWED: 0 TO " + std::to_string(MXLAY)});
    return;
  }
  const int nlay = ly.NLAYER;
  sl.NLAY = nlay;
  sc.NCRV = 2 * nlay;
  sc.NCRVW = 2 * nlay;
  for (int l = 1; l <= nlay; ++l) {
    const int code = ly.LSOIL[l];
    const unsigned keep = kept(code);
    sl.LCODE[l] = code;
    sl.LTOP[l] = ly.XTOP[l];
    sl.LBOT[l] = ly.XBOT[l];
    for (int u = 1; u <= 2; ++u) {
      const int p = 2 * l - 2 + u;
      const double* v = ly.SOILV[l][u];
      sc.CRVX[p] = u == 1 ? sl.LTOP[l] : sl.LBOT[l];
      sc.CRVXW[p] = sc.CRVX[p];
      sc.CRVGAM[p] = v[1];
      sc.CRVFMX[p] = v[8];
      sc.CRVQMX[p] = v[9];
      if (keep & KEEPC) sc.CRVC[p] = v[2];
      if (keep & KEEPPHI) sc.CRVPHI[p] = v[3] * CONST.PI / 180;
      if (keep & KEEPK) sc.CRVK[p] = v[4];
      if (keep & KEEPER) sc.CRVER[p] = v[5];
      if (keep & KEEPE50) sc.CRVE50[p] = v[6];
      if (keep & KEEPVUG) sc.CRVE50[p] = 0.0005000000237487257; // 0.0005 as a float
      if (keep & KEEPJ) sc.CRVJ[p] = v[7];
    }
  }
  // The words that the node generators store at every pile evaluation, set
  // here first so that their stores inside the parallel pile loops find
  // them in place: the slot past the deepest layer and the increment length
  // of every pile property.
  if (nlay >= 1) sl.LTOP[nlay + 1] = sl.LBOT[nlay];
  for (int m = 1; m <= MXPTAB; ++m)
    if (PROPTAB.NINC[m] >= 1) PROPTAB.INCLEN[m] = PROPTAB.PLEN[m] / PROPTAB.NINC[m];
}

namespace {

// The notes of TABLE F, in the order of the legend.
enum Note { NOTEE, NOTEK, NOTEC, NOTEP, NOTES, NOTER, NOTET, NNOTES };
constexpr const char* NOTETEXT[NNOTES] = {" (E)", " (K)", " (C)", " (P)", " (S)", " (R)", " (T)"};
constexpr const char* LEGEND[NNOTES] = {
    "(E) STRAIN AT 50% STRESS",
    "(K) P-Y SUBGRADE MODULUS for Static Loading",
    "(C) P-Y SUBGRADE MODULUS for Cyclic Loading",
    "(P) ULTIMATE UNIT SIDE FRICTION for Driven Piles",
    "(S) ULTIMATE UNIT SIDE FRICTION for Drilled Shafts",
    "(R) ULTIMATE UNIT TIP RESISTANCE for Driven Piles",
    "(T) ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts",
};

struct Table {
  bool used[NNOTES];
  bool driven;  // a pile of type 1 occurs
  bool drilled; // a pile of type 2 occurs
  bool anygen;  // a pile has a generated load-settlement curve
  // Captions, 12 characters each.
  std::string capx, capl2, capl3, capi2, capi3;
};

// One value of a row: the printed number and its note (none: -1).
struct Point {
  double v;
  int note;
};

const char* sentence(int code) {
  switch (code) {
  case 1: return "THE SOIL IS A SOFT CLAY";
  case 2: return "THE SOIL IS A STIFF CLAY WITH FREE WATER";
  case 3: return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER";
  case 4: return "THE SOIL IS A SAND";
  case 5: return "THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER";
  case 6: return "THE LAYER IS A VUGGY LIMESTONE";
  case 7: return "THE SOIL IS A SILT";
  case 8: return "THE SOIL IS A SAND USING API CRITERIA";
  case 9: return "THE LAYER IS A WEAK ROCK";
  case 10: return "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER, USING INITIAL K VALUE";
  case 11: return "THE SOIL IS A LIQUEFIED SAND";
  case 13: return "THE SOIL IS A SOFT CLAY WITH USER DEFINED J";
  case 14: return "THE SOIL IS A MOD. SOFT CLAY WITH INITIAL K VALUE";
  default: return "";
  }
}

bool among(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// A force/length**n caption with the given length word.
std::string powcap(std::string_view len, char power) {
  std::string s = "(";
  s.append(caption_text(UCAPS.UOFRC3));
  s += '/';
  s.append(len);
  s += "**";
  s += power;
  s += ") ";
  return s;
}

// The start of a row: 8 blanks, the label in 31 columns, the caption.
void rowhead(std::string_view label, std::string_view caption) {
  std::string padded(label);
  padded.resize(31, ' ');
  write_formatted(LUNECH, "(8X,A,A,\\)", {padded, caption});
}

void point(Table& t, const Point& p) {
  OUTREAL(LUNECH, 14, 5, p.v);
  if (p.note < 0) {
    OUTBLANK(LUNECH, 4);
  } else {
    write_formatted(LUNECH, "(A4,\\)", {NOTETEXT[p.note]});
    t.used[p.note] = true;
  }
}

// A row of two values, each followed by its note or 4 blanks.
void row(Table& t, std::string_view label, std::string_view caption, Point top, Point bot) {
  rowhead(label, caption);
  point(t, top);
  point(t, bot);
  OUTEOL(LUNECH);
}

void row(Table& t, std::string_view label, std::string_view caption, double top, double bot) {
  row(t, label, caption, Point{top, -1}, Point{bot, -1});
}

// A second row under the first: 51 blanks, then each estimated value with
// its note, 18 blanks for a point without estimate.
void subrow(Table& t, bool esttop, Point top, bool estbot, Point bot) {
  OUTBLANK(LUNECH, 51);
  if (esttop)
    point(t, top);
  else
    OUTBLANK(LUNECH, 18);
  if (estbot)
    point(t, bot);
  else
    OUTBLANK(LUNECH, 18);
  OUTEOL(LUNECH);
}

double force2(double x) {
  return TOKIPS(PERFT2(x));
}

// The static and cyclic estimates of k at both ends of layer l.
void krows(Table& t, int l, int code) {
  const SoilcrvRec& s = SOILCRV;
  double ks[2], kc[2];
  int est[2], cyc[2];
  for (int u = 0; u < 2; ++u) {
    const int p = 2 * l - 1 + u;
    ESTK(s.CRVC[p], s.CRVPHI[p], s.CRVGAM[p], s.CRVK[p], ks[u], kc[u], OPTIONS.IUNITS, code, est[u],
         cyc[u]);
  }
  row(t, " P-Y SUBGRADE MODULUS", t.capi3, Point{TOKIPS(ks[0]), est[0] ? NOTEK : -1},
      Point{TOKIPS(ks[1]), est[1] ? NOTEK : -1});
  if (among(code, {2, 7, 10, 14}) && (est[0] || est[1]))
    subrow(t, est[0], Point{TOKIPS(kc[0]), NOTEC}, est[1], Point{TOKIPS(kc[1]), NOTEC});
}

void e50row(Table& t, int l, int code) {
  const SoilcrvRec& s = SOILCRV;
  double e[2];
  int est[2];
  for (int u = 0; u < 2; ++u) {
    const int p = 2 * l - 1 + u;
    ESTE50(s.CRVC[p], s.CRVE50[p], e[u], OPTIONS.IUNITS, code, est[u]);
  }
  row(t, " STRAIN AT 50% STRESS", std::string(12, ' '), Point{e[0], est[0] ? NOTEE : -1},
      Point{e[1], est[1] ? NOTEE : -1});
}

// The side friction or tip resistance rows: the input values, or where
// estimated the driven-pile value (note nd) and in a second row the
// drilled-shaft value (note ns); with drilled shafts only, their value in
// the first row. Piles of neither type give no rule: input values.
void estrows(Table& t, std::string_view label, const double* input, const int* flag,
             const double* driven, const double* drilled, int nd, int ns) {
  const bool any = (flag[0] || flag[1]) && (t.driven || t.drilled);
  if (!any) {
    row(t, label, t.capl2, force2(input[0]), force2(input[1]));
    return;
  }
  Point p[2];
  for (int u = 0; u < 2; ++u) {
    if (!flag[u])
      p[u] = Point{force2(input[u]), -1};
    else if (t.driven)
      p[u] = Point{force2(driven[u]), nd};
    else
      p[u] = Point{force2(drilled[u]), ns};
  }
  row(t, label, t.capl2, p[0], p[1]);
  if (t.driven && t.drilled)
    subrow(t, flag[0], Point{force2(drilled[0]), ns}, flag[1], Point{force2(drilled[1]), ns});
}

// Whether the tip of some pile lies in layer l (bounds included).
bool holdstip(int l) {
  const PiledatRec& pd = PILEDAT;
  for (int i = 1; i <= pd.NPILE && i <= MXPILE; ++i) {
    const int m = pd.PILPROP[i];
    if (m < 1 || m > MXPTAB) continue;
    const double tip = pd.XHEAD[i] + PROPTAB.PLEN[m];
    if (SOILLAY.LTOP[l] <= tip && tip <= SOILLAY.LBOT[l]) return true;
  }
  return false;
}

void piletypes(Table& t) {
  const PiledatRec& pd = PILEDAT;
  for (int i = 1; i <= pd.NPILE && i <= MXPILE; ++i) {
    const int m = pd.PILPROP[i];
    if (pd.LSCRV[i] == 0) t.anygen = true;
    if (m < 1 || m > MXPTAB) continue;
    if (PROPTAB.PTYPE[m] == 1) t.driven = true;
    if (PROPTAB.PTYPE[m] == 2) t.drilled = true;
  }
}

// A soil code outside 1 to 14 runs the soft-clay criterion, but the layer
// keeps no cohesion or E50 (kept() gives it nothing), so it gives no lateral
// resistance: said to the echo and the runtime file, since a stored input
// may use such a code on purpose and a typing slip would otherwise pass
// unseen.
void unknowncode(int l, int code) {
  if (code >= 1 && code <= 14) return;
  const std::string value = std::to_string(code);
  for (int lun : {LUNECH, LUNRUN})
    write_formatted(lun,
                    "(/,5X,'** WARNING **  ','SOIL LAYER',I3,': LSOIL = ',A,"
                    "' IS NOT A SOIL CODE OF 1 TO 14;',/,5X,15X,"
                    "'THE LAYER IS TAKEN AS SOFT CLAY WITHOUT STRENGTH',/,5X,15X,"
                    "'AND GIVES NO LATERAL RESISTANCE')",
                    {l, value});
}

// Layer l of TABLE F; false when SIDETIP set the status.
bool layer(Table& t, int l, int& status) {
  const SoillayRec& sl = SOILLAY;
  const SoilcrvRec& s = SOILCRV;
  const int code = sl.LCODE[l];
  const int pt = 2 * l - 1, pb = 2 * l;

  int sflag[2] = {0, 0}, tflag[2] = {0, 0};
  double sdrv[2] = {0, 0}, sdrl[2] = {0, 0}, tdrv[2] = {0, 0}, tdrl[2] = {0, 0};
  if (t.anygen) {
    const double x[2] = {sl.LTOP[l], sl.LBOT[l]};
    for (int u = 0; u < 2; ++u) {
      SIDETIP(code, x[u], sflag[u], sdrv[u], sdrl[u], tflag[u], tdrv[u], tdrl[u], status);
      if (status != 0) return false;
    }
  }
  if (!holdstip(l)) tflag[0] = tflag[1] = 0;

  const bool stress = code == 12 && (s.CRVC[pt] > 0 || s.CRVC[pb] > 0);
  write_formatted(LUNECH, "(/,9X,'LAYER',I3)", {l});
  if (code == 12)
    write_formatted(LUNECH, "(9X,A)",
                    {stress ? "THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS TRANSFER"
                            : "THE SOIL IS AN ELASTIC SUBGRADE"});
  else
    write_formatted(LUNECH, "(9X,A)", {sentence(code)});
  unknowncode(l, code);
  write_formatted(LUNECH, "(54X,' TOP OF LAYER    BOTTOM OF LAYER ')");

  const std::string blank12(12, ' ');
  row(t, " X COORDINATE", t.capx, TOFT(sl.LTOP[l]), TOFT(sl.LBOT[l]));
  row(t, " EFFECTIVE UNIT WEIGHT", t.capl3, TOKIPS(PERFT3(s.CRVGAM[pt])),
      TOKIPS(PERFT3(s.CRVGAM[pb])));
  if (among(code, {1, 2, 3, 7, 10, 13, 14}))
    row(t, " UNDRAINED COHESION, C", t.capl2, force2(s.CRVC[pt]), force2(s.CRVC[pb]));
  if (code == 6 || code == 9)
    row(t, " UNIAXIAL COMPRESSIVE STRENGTH", t.capi2, TOKIPS(s.CRVC[pt]), TOKIPS(s.CRVC[pb]));
  if (among(code, {4, 7, 8}))
    row(t, " FRICTION ANGLE", "  (DEGREES) ", s.CRVPHI[pt] * 180 / CONST.PI,
        s.CRVPHI[pb] * 180 / CONST.PI);
  if (among(code, {2, 4, 7, 8, 10, 14})) krows(t, l, code);
  if (among(code, {1, 2, 3, 7, 10, 13, 14})) e50row(t, l, code);
  if (code == 9) {
    row(t, " YOUNG MODULUS,ER", t.capi2, TOKIPS(s.CRVER[pt]), TOKIPS(s.CRVER[pb]));
    row(t, " KRM", blank12, s.CRVE50[pt], s.CRVE50[pb]);
    row(t, " RQD", "        (%) ", s.CRVJ[pt], s.CRVJ[pb]);
  }
  if (stress) row(t, " MAXIMUM STRESS TRANSFER", t.capl2, force2(s.CRVC[pt]), force2(s.CRVC[pb]));
  if (code == 12)
    row(t, " ELASTIC SUBGRADE MODULUS", t.capi3, TOKIPS(s.CRVK[pt]), TOKIPS(s.CRVK[pb]));
  if (code == 13 || code == 14) row(t, " J FACTOR", blank12, s.CRVJ[pt], s.CRVJ[pb]);

  const double fmx[2] = {s.CRVFMX[pt], s.CRVFMX[pb]};
  const double qmx[2] = {s.CRVQMX[pt], s.CRVQMX[pb]};
  estrows(t, " ULTIMATE UNIT SIDE FRICTION", fmx, sflag, sdrv, sdrl, NOTEP, NOTES);
  estrows(t, " ULTIMATE UNIT TIP RESISTANCE", qmx, tflag, tdrv, tdrl, NOTER, NOTET);
  return true;
}

} // namespace

void echo_soil_table(int& status) {
  if (status != 0) return;
  const SoillayRec& sl = SOILLAY;
  write_formatted(LUNECH, "(///,5X,'* TABLE F *   SOIL DATA')");
  if (sl.NLAY < 1) {
    write_formatted(LUNECH, "(/,5X,'  NO SOIL LAYERS DEFINED')");
    return;
  }
  write_formatted(LUNECH, "(//,5X,'SOILS INFORMATION')");
  write_formatted(LUNECH, "(/,8X,' GROUND SURFACE          =',\\)");
  OUTREAL(LUNECH, 13, 5, TOFT(sl.LTOP[1]));
  write_formatted(LUNECH, "(1X,A3)", {caption_text(UCAPS.UDEPTH3)});
  write_formatted(LUNECH, "(/,9X,A,' LAYER(S) OF SOIL')", {std::to_string(sl.NLAY)});

  Table t{};
  const std::string_view len = caption_text(UCAPS.UDEPTH2), shortlen = caption_text(UCAPS.ULEN2);
  t.capx = "       (" + std::string(len) + ") ";
  t.capl2 = powcap(len, '2');
  t.capl3 = powcap(len, '3');
  t.capi2 = powcap(shortlen, '2');
  t.capi3 = powcap(shortlen, '3');
  piletypes(t);

  for (int l = 1; l <= sl.NLAY; ++l)
    if (!layer(t, l, status)) return;

  bool any = false;
  for (bool u : t.used)
    any = any || u;
  if (!any) return;
  write_formatted(LUNECH, "(/,5X,'  Notes :  Program estimated values for listed parameters',/,5X,"
                          "'           if zero input values were entered:')");
  for (int n = 0; n < NNOTES; ++n)
    if (t.used[n]) write_formatted(LUNECH, "(16X,A)", {LEGEND[n]});
}
