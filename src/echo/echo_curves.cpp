// Step 13 of the input echo: TABLE H and TABLE I, the working tables of the
// load-settlement and torque-rotation curves, the generated curves (also on
// the plot output file) and the check that every pile has its curves.
#include "echo/echo_curves.h"

#include "base/convert.h"
#include "base/status.h"
#include "echo/echo.h"
#include "pile/axial.h"
#include "records/curves.h"
#include "records/input.h"
#include "records/optional.h"
#include "records/piledat.h"
#include "records/soil.h"
#include "soil/lsbuild.h"
#include "soil/trbuild.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"
#include "textout/fatal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One echo row: displacement (or rotation) as it stands, force converted.
void echorow(double d, double f) {
  OUTBLANK(LUNECH, 10);
  OUTREAL(LUNECH, 12, 5, d);
  OUTBLANK(LUNECH, 9);
  OUTREAL(LUNECH, 12, 5, TOKIPS(f));
  OUTEOL(LUNECH);
}

// One plot row: point number, force, displacement (or rotation), unconverted.
void plotrow(int k, double f, double d) {
  OUTBLANK(LUNPLT, 10);
  OUTINT(LUNPLT, 5, k);
  OUTBLANK(LUNPLT, 11);
  OUTREAL(LUNPLT, 15, 8, f);
  OUTBLANK(LUNPLT, 9);
  OUTREAL(LUNPLT, 15, 8, d);
  OUTEOL(LUNPLT);
}

void curvehead(int j, int np) {
  write_formatted(LUNECH, "(/,8X,'CURVE',I3,10X,'NUM OF POINTS',I3,/)", {j, np});
}
void axialcols() {
  write_formatted(LUNECH, "(7X,'DISPLACEMENT,',A3,7X,'AXIAL LOAD,',A3)",
                  {caption_text(UCAPS.ULEN3), caption_text(UCAPS.UOFRC3)});
}
void torsioncols() {
  write_formatted(
      LUNECH, "(9X,'ROT. ANGLE,','Rad.',5X,'TORS.MOMEN,',A3,A1,A2)",
      {caption_text(UCAPS.UOFRC3), caption_text(UCAPS.UDASH), caption_text(UCAPS.ULEN2)});
}

// The defining pile groups of a generated-curve section lie among the piles.
bool checkrows(int& status, int count, const int* rows, const char* section, const char* field) {
  const int npile = PILEDAT.NPILE;
  for (int g = 1; g <= count; ++g) {
    if (rows[g] >= 1 && rows[g] <= npile) continue;
    write_fatal_message(
        status, IRS_RANGE,
        {std::string("INPUT ECHO: A PILE GROUP OF A GENERATED CURVE OUTSIDE ITS RANGE"),
         std::string(section) + ", CURVE " + std::to_string(g), std::string("FIELD: ") + field,
         "VALUE: " + std::to_string(rows[g]),
         "ALLOWED: 1 TO " + std::to_string(npile) + ", THE NUMBER OF PILE GROUPS"});
    return false;
  }
  return true;
}

bool wantsgen(const int* refs) {
  if (SOILLAY.NLAY < 1) return false;
  for (int i = 1; i <= PILEDAT.NPILE; ++i)
    if (refs[i] == 0) return true;
  return false;
}

// The generated curve of g from the two branches: pull-out reversed and
// negated, the origin, settlement.
void joincurve(double* d, double* f, int n, const double* f1, const double* d1, const double* f2,
               const double* d2) {
  for (int k = 1; k <= n; ++k) {
    f[k] = -f1[n + 1 - k];
    d[k] = -d1[n + 1 - k];
    f[n + 1 + k] = f2[k];
    d[n + 1 + k] = d2[k];
  }
  f[n + 1] = 0.0;
  d[n + 1] = 0.0;
}

void axialuser() {
  LscurvRec& t = LSCURV;
  const LsuserRec& u = LSUSER;
  if (OPTIONS.ILSUSR != 1 || u.NLSU < 1) return;
  t.NLSUC = std::min(u.NLSU, MXUCRV);
  for (int j = 1; j <= t.NLSUC; ++j) {
    t.LSUNP[j] = std::min(u.LSUNPT[j], MXCRVP);
    for (int k = 1; k <= t.LSUNP[j]; ++k) {
      t.LSUL[j][k] = u.LSULD[j][k];
      t.LSUD[j][k] = u.LSUDS[j][k];
    }
  }
  write_formatted(LUNECH, "(/,5X,'USER DEFINED',' AXIAL LOAD-DISPLACEMENT CURVES')");
  write_formatted(LUNECH, "(/,7X,'NUM OF CURVES',I3)", {t.NLSUC});
  for (int j = 1; j <= t.NLSUC; ++j) {
    curvehead(j, t.LSUNP[j]);
    axialcols();
    for (int k = 1; k <= t.LSUNP[j]; ++k)
      echorow(t.LSUD[j][k], t.LSUL[j][k]);
  }
}

void axialgen(int& status) {
  LscurvRec& t = LSCURV;
  PiledatRec& d = PILEDAT;
  if (!wantsgen(d.LSCRV)) return;
  const int ngen = std::min(LSGEN.NLSGEN, MXLSGC);
  if (!checkrows(status, ngen, LSGEN.LSGPIL,
                 "SECTION 12, PILE ROWS OF GENERATED LOAD-SETTLEMENT CURVES", "LSGPIL"))
    return;
  t.NLSGC = ngen;
  for (int i = 1; i <= d.NPILE; ++i)
    if (d.LSCRV[i] == 0) d.LSCRV[i] = -d.LSGNO[i];
  LSMOVE.NLSGP = NLSMV;
  for (int g = 1; g <= ngen; ++g) {
    const int p = LSGEN.LSGPIL[g];
    const int prop = d.PILPROP[p];
    double f1[NGENPT + 1], d1[NGENPT + 1], f2[NGENPT + 1], d2[NGENPT + 1];
    int n = 0;
    LSBUILD(prop, 1, g, p, status, n, f1, d1);
    if (status != 0) return;
    LSBUILD(prop, 2, g, p, status, n, f2, d2);
    if (status != 0) return;
    t.LSGNP[g] = 2 * n + 1;
    joincurve(t.LSGD[g], t.LSGL[g], n, f1, d1, f2, d2);
  }
  write_formatted(LUNECH, "(/,5X,'AXIAL LOAD-DISPLACEMENT CURVES',' GENERATED INTERNALLY ')");
  write_formatted(LUNECH, "(/,7X,'NUM OF CURVES',I3)", {ngen});
  write_formatted(LUNPLT, "(5X,'* AXIAL LOAD-DISPLACEMENT CURVES *')");
  write_formatted(LUNPLT, "(5X,I5)", {ngen});
  for (int g = 1; g <= ngen; ++g) {
    curvehead(g, t.LSGNP[g]);
    axialcols();
    for (int k = 1; k <= t.LSGNP[g]; ++k)
      echorow(t.LSGD[g][k], t.LSGL[g][k]);
    write_formatted(LUNPLT, "(5X,3I5)", {g, g, t.LSGNP[g]});
    for (int k = 1; k <= t.LSGNP[g]; ++k)
      plotrow(k, t.LSGL[g][k], t.LSGD[g][k]);
  }
}

void torsionuser() {
  TrcurvRec& t = TRCURV;
  const TruserRec& u = TRUSER;
  if (OPTIONS.ITRUSR != 1 || u.NTRU < 1) return;
  t.NTRUC = std::min(u.NTRU, MXUCRV);
  for (int j = 1; j <= t.NTRUC; ++j) {
    t.TRUNP[j] = std::min(u.TRUNPT[j], MXCRVP);
    for (int k = 1; k <= t.TRUNP[j]; ++k) {
      t.TRUT[j][k] = u.TRUTQ[j][k];
      t.TRUR[j][k] = u.TRURT[j][k];
    }
  }
  write_formatted(LUNECH, "(/,5X,'USER DEFINED TORQUE-ROTATION CURVE')");
  write_formatted(LUNECH, "(/,7X,'NUM OF CURVES',I3)", {t.NTRUC});
  for (int j = 1; j <= t.NTRUC; ++j) {
    curvehead(j, t.TRUNP[j]);
    torsioncols();
    for (int k = 1; k <= t.TRUNP[j]; ++k)
      echorow(t.TRUR[j][k], t.TRUT[j][k]);
  }
}

void torsiongen(int& status) {
  TrcurvRec& t = TRCURV;
  PiledatRec& d = PILEDAT;
  if (!wantsgen(d.TRCRV)) return;
  const int ngen = TRGEN.NTRGEN;
  if (ngen > MXTRGC) {
    write_fatal_message(status, IRS_RANGE,
                        {"INPUT ECHO, TABLE I: TOO MANY GENERATED TORQUE-ROTATION CURVES",
                         "SECTION 13, PILE ROWS OF GENERATED TORQUE-ROTATION CURVES",
                         "FIELD: NTRGEN", "VALUE: " + std::to_string(ngen),
                         "CAPACITY: " + std::to_string(MXTRGC)});
    return;
  }
  if (!checkrows(status, ngen, TRGEN.TRGPIL,
                 "SECTION 13, PILE ROWS OF GENERATED TORQUE-ROTATION CURVES", "TRGPIL"))
    return;
  t.NTRGC = ngen;
  for (int i = 1; i <= d.NPILE; ++i)
    if (d.TRCRV[i] == 0) d.TRCRV[i] = -d.TRGNO[i];
  for (int g = 1; g <= ngen; ++g) {
    const int p = TRGEN.TRGPIL[g];
    const int prop = d.PILPROP[p];
    double t1[NGENPT + 1], r1[NGENPT + 1], t2[NGENPT + 1], r2[NGENPT + 1];
    int n = 0;
    stream_flush(LUNRUN);
    TRBUILD(prop, 1, g, p, status, n, t1, r1);
    if (status != 0) return;
    stream_flush(LUNRUN);
    TRBUILD(prop, 2, g, p, status, n, t2, r2);
    if (status != 0) return;
    t.TRGNP[g] = 2 * n + 1;
    joincurve(t.TRGR[g], t.TRGT[g], n, t1, r1, t2, r2);
  }
  write_formatted(LUNECH, "(/,5X,'TORQUE-ROTATION CURVES',' GENERATED INTERNALLY ')");
  write_formatted(LUNECH, "(/,7X,'NUM OF CURVES',I3)", {ngen});
  write_formatted(LUNPLT, "(5X,'* TORQUE-ROTATION CURVES *')");
  write_formatted(LUNPLT, "(5X,I5)", {ngen});
  for (int g = 1; g <= ngen; ++g) {
    curvehead(g, t.TRGNP[g]);
    torsioncols();
    for (int k = 1; k <= t.TRGNP[g]; ++k)
      echorow(t.TRGR[g][k], t.TRGT[g][k]);
    write_formatted(LUNPLT, "(5X,3I5)", {g, g, t.TRGNP[g]});
    for (int k = 1; k <= t.TRGNP[g]; ++k)
      plotrow(k, t.TRGT[g][k], t.TRGR[g][k]);
  }
}

// One kind of curve that a pile must name: its fields and sections, the
// references of the piles as the input gave them (the echo has since turned
// a 0 into the generated curve it names), and the curves built.
struct CurveKind {
  const char* what;    // "LOAD-SETTLEMENT CURVE"
  const char* field;   // the column of TABLE D, "L-S CURVE"
  const char* option;  // the option that reads the user curves, "ILSUSR"
  int optvalue;        // its value
  int usersec, gensec; // the sections of the user curves and of the generated ones
  int genrows;         // the rows of the generated section
  const int* input;    // per pile, the reference as read
  const int* gno;      // per pile, the generated curve its 0 names
  int nuser;
  const int* npuser;
  int ngen;
  const int* npgen;
};

// Why the run has no user curve of the kind ("" when it has some).
std::string nouser(const CurveKind& k) {
  if (k.nuser >= 1) return "";
  const std::string sec = "NO USER CURVE: SECTION " + std::to_string(k.usersec);
  if (k.optvalue != 1)
    return sec + " IS NOT READ (" + k.option + " = " + std::to_string(k.optvalue) + ")";
  return sec + " HAS NO CURVES";
}

// Why the run has no generated curve of the kind ("" when it has some):
// curves are generated from the rows of their section, from the soil
// layers, and only when some pile has the reference 0.
std::string nogen(const CurveKind& k) {
  if (k.ngen >= 1) return "";
  std::string why;
  auto add = [&why](const std::string& w) { why += (why.empty() ? "" : ", ") + w; };
  if (k.genrows < 1) add("SECTION " + std::to_string(k.gensec) + " HAS NO ROWS");
  if (SOILLAY.NLAY < 1) add("THE INPUT HAS NO SOIL LAYERS");
  bool zero = false;
  for (int i = 1; i <= PILEDAT.NPILE; ++i)
    zero = zero || k.input[i] == 0;
  if (!zero) add(std::string("NO PILE HAS ") + k.field + " 0");
  return "NO GENERATED CURVE: " + why;
}

// Every pile names a curve of at least two points. The refusal quotes the
// reference as read (0 with the generated curve that it names) and what the
// run holds: the curves of each kind, or why it has none.
bool checkref(int& status, int i, int ref, const CurveKind& k) {
  if (ref > 0 && ref <= k.nuser && k.npuser[ref] >= 2) return true;
  if (ref < 0 && -ref <= k.ngen && k.npgen[-ref] >= 2) return true;
  const int in = k.input[i];
  std::string value = "VALUE: " + std::to_string(in);
  if (in == 0) value += ", GENERATED CURVE " + std::to_string(k.gno[i]);
  if (in < 0) value += ", GENERATED CURVE " + std::to_string(-in);
  std::string allowed;
  if (k.nuser >= 1) allowed = "USER CURVE 1 TO " + std::to_string(k.nuser);
  if (k.ngen >= 1)
    allowed += (allowed.empty() ? "" : " OR ") + std::string("GENERATED CURVE 1 TO ") +
               std::to_string(k.ngen);
  allowed = "ALLOWED: " + (allowed.empty() ? "NONE" : allowed + ", OF AT LEAST 2 POINTS");
  const std::string head = std::string("INPUT ECHO: A PILE WITHOUT ITS ") + k.what;
  const std::string field = std::string("FIELD: ") + k.field;
  const std::string u = nouser(k), g = nogen(k);
  if (u.empty() && g.empty())
    write_fatal_message(status, IRS_RANGE, {head, arrangement_row_name(i), field, value, allowed});
  else if (u.empty() || g.empty())
    write_fatal_message(status, IRS_RANGE,
                        {head, arrangement_row_name(i), field, value, allowed, u.empty() ? g : u});
  else
    write_fatal_message(status, IRS_RANGE,
                        {head, arrangement_row_name(i), field, value, allowed, u, g});
  return false;
}

void checkrefs(int& status, const int* lsinput, const int* trinput) {
  const PiledatRec& d = PILEDAT;
  const LscurvRec& l = LSCURV;
  const TrcurvRec& t = TRCURV;
  const CurveKind ls = {"LOAD-SETTLEMENT CURVE", "L-S CURVE", "ILSUSR", OPTIONS.ILSUSR,
                        14, 12, LSGEN.NLSGEN, lsinput, d.LSGNO, l.NLSUC, l.LSUNP,
                        l.NLSGC, l.LSGNP};
  const CurveKind tr = {"TORQUE-ROTATION CURVE", "T-R CURVE", "ITRUSR", OPTIONS.ITRUSR,
                        15, 13, TRGEN.NTRGEN, trinput, d.TRGNO, t.NTRUC, t.TRUNP,
                        t.NTRGC, t.TRGNP};
  for (int i = 1; i <= d.NPILE; ++i) {
    if (!checkref(status, i, d.LSCRV[i], ls)) return;
    if (OPTIONS.NDIM != 3) continue;
    if (!checkref(status, i, d.TRCRV[i], tr)) return;
  }
}

// The load-transfer solution starts from the generated table of the pile's
// own property; a pile with a generated curve whose property made none has
// no such table: its axial load stays constant along the pile and the
// along-pile tables leave out its axial columns. Said once, when a case or
// combination asks for the variation of axial load.
void notransfer() {
  bool asked = false;
  for (int i = 1; i <= std::min(LOADCASE.NLC, MXLC); ++i)
    asked = asked || LOADCASE.IAXVAR[i] == 1;
  for (int j = 1; j <= std::min(LOADCOMB.NCOMB, MXCB); ++j)
    asked = asked || LOADCOMB.IAXVAR[j] == 1;
  if (!asked) return;
  int count = 0, first = 0;
  for (int i = 1; i <= PILEDAT.NPILE; ++i) {
    if (PILEDAT.LSCRV[i] > 0 || has_load_transfer(i)) continue;
    if (count++ == 0) first = i;
  }
  if (count == 0) return;
  write_formatted(
      LUNRUN,
      "(/,5X,'** WARNING **  ','NO LOAD-TRANSFER TABLE FOR PILE PROPERTY',I3,"
      "' OF PILE GROUP',I5,/,5X,15X,'THE GENERATED CURVE COMES FROM ANOTHER PILE PROPERTY:',"
      "/,5X,15X,'AXIAL LOAD TAKEN CONSTANT ALONG',I5,' PILE GROUP(S)')",
      {PILEDAT.PILPROP[first], first, count});
}

} // namespace

void echo_axial_torsional_curves(int& status) {
  if (status != 0) return;
  std::memset(&LSCURV, 0, sizeof LSCURV);
  std::memset(&TRCURV, 0, sizeof TRCURV);
  std::memset(&LSMOVE, 0, sizeof LSMOVE);

  // The references as read, for the check at the end.
  const int npile = std::clamp(PILEDAT.NPILE, 0, MXPILE);
  const std::vector<int> lsinput(PILEDAT.LSCRV, PILEDAT.LSCRV + npile + 1);
  const std::vector<int> trinput(PILEDAT.TRCRV, PILEDAT.TRCRV + npile + 1);

  write_formatted(LUNECH, "(/,/,/,5X,'* TABLE H *   AXIAL LOAD VS DISPLACEMENT ')");
  axialuser();
  axialgen(status);
  if (status != 0) return;
  if (OPTIONS.NDIM == 3) {
    write_formatted(LUNECH, "(/,/,/,5X,'* TABLE I *   TORS. MOM. VS ANGLE ROT. ')");
    torsionuser();
    torsiongen(status);
    if (status != 0) return;
  }
  checkrefs(status, lsinput.data(), trinput.data());
  if (status != 0) return;
  notransfer();
}
