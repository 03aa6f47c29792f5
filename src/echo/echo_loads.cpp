// TABLE C of the input echo: the load cases, load combinations and sets of
// distributed load as read, with the equivalent load of each case at the
// origin and the control parameters each case and combination will run
// with. Forces are shown through TOKIPS, coordinates and depths through
// TOFT; displacements, rotations, factors and levels as stored. Called by
// ECHOINP between TABLE B and TABLE D.
#include "echo/echo_loads.h"

#include "base/convert.h"
#include "base/loadres.h"
#include "base/status.h"
#include "records/input.h"
#include "records/pntctl.h"
#include "records/runctl.h"
#include "records/runstate.h"
#include "textout/cells.h"
#include "textout/fatal.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr int L = LUNECH;

std::string_view frc3() {
  return caption_text(UCAPS.UOFRC3);
}
std::string_view dash() {
  return caption_text(UCAPS.UDASH);
}
std::string_view len2() {
  return caption_text(UCAPS.ULEN2);
}
std::string_view len3() {
  return caption_text(UCAPS.ULEN3);
}
std::string_view dep2() {
  return caption_text(UCAPS.UDEPTH2);
}

// A real taken as an integer, truncated towards zero; values beyond the
// integer range give INT_MIN, as the hardware conversion does.
int itrunc(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) return INT_MIN;
  return static_cast<int>(x);
}

// The case name of a combination pair; blank for a case outside the input
// (refused when the input is read).
std::string_view casename(int ic) {
  if (ic < 1 || ic > LOADCASE.NLC || ic > MXLC) return std::string_view();
  return std::string_view(LOADCASE.LCNAME[ic], LTITLE);
}

// Step 4: the concentrated loads of case i as read, then the equivalent
// load at the origin, which includes SCALE and is 0 with a point of
// definition.
void concloads(int i) {
  const LoadcaseRec& c = LOADCASE;
  write_formatted(L, "(/,5X,'* CONCENTRATED LOADS *',/)");
  double r[7];
  const int ncl = c.NCL[i] < MXCL ? c.NCL[i] : MXCL;
  if (OPTIONS.NDIM == 2) {
    write_formatted(
        L, "(5X,'  NL     VERT.LOAD     HOR.LOAD      ','MOMENT      COORD X      COORD Y')");
    write_formatted(
        L, "(6X,'          ',1X,A3,'       ',3X,A3,7X,2X,A3,A1,A2,'    ','    ',2X,A2,10X,A2)",
        {frc3(), frc3(), frc3(), dash(), len2(), dep2(), dep2()});
    for (int k = 1; k <= ncl; ++k) {
      const double* l = c.CL[i][k];
      OUTBLANK(L, 5);
      OUTINT(L, 4, k);
      OUTBLANK(L, 1);
      for (int m : {1, 2, 3})
        OUTREAL(L, 13, 5, TOKIPS(l[m]));
      for (int m : {7, 8})
        OUTREAL(L, 13, 5, TOFT(l[m]));
      OUTEOL(L);
    }
    CASERES(i, r);
    write_formatted(L, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    write_formatted(L, "(/,13X,' VER.LOAD X,',A3,3X,' HOR.LOAD Y,',A3,3X,' MOMENT,',A3,A1,A2)",
                    {frc3(), frc3(), frc3(), dash(), len2()});
    OUTBLANK(L, 8);
    for (int m : {1, 2, 6})
      OUTREAL(L, 18, 5, TOKIPS(r[m]));
    OUTEOL(L);
    return;
  }
  write_formatted(L, "(4X,'NL ',' VERT.LOAD HR.LOAD Y HR.LOAD Z','  MOMENT X  MOMENT Y  MOMENT Z',"
                     "'   COORD X   COORD Y   COORD Z')");
  write_formatted(L,
                  "(4X,3X,4X,A3,3X,4X,A3,3X,4X,A3,3X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,"
                  "3(5X,A2,3X))",
                  {frc3(), frc3(), frc3(), frc3(), dash(), len2(), frc3(), dash(), len2(), frc3(),
                   dash(), len2(), dep2(), dep2(), dep2()});
  for (int k = 1; k <= ncl; ++k) {
    const double* l = c.CL[i][k];
    OUTBLANK(L, 2);
    OUTINT(L, 4, k);
    OUTBLANK(L, 1);
    // Forces X, Y, Z, moments about X, Y, Z, then the point.
    for (int m : {1, 2, 4, 6, 5, 3})
      OUTREAL(L, 10, 2, TOKIPS(l[m]));
    for (int m : {7, 8, 9})
      OUTREAL(L, 10, 2, TOFT(l[m]));
    OUTEOL(L);
  }
  CASERES(i, r);
  write_formatted(L, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
  write_formatted(L, "(/,11X,' VER.LOAD X,',A3,5X,'HOR.LOAD Y,',A3,5X,'HOR.LOAD Z,',A3)",
                  {frc3(), frc3(), frc3()});
  OUTBLANK(L, 8);
  for (int m : {1, 2, 3})
    OUTREAL(L, 18, 5, TOKIPS(r[m]));
  OUTEOL(L);
  write_formatted(L,
                  "(/,11X,' MOMENT X,',A3,A1,A2,3X,' MOMENT Y,',A3,A1,A2,3X,' MOMENT Z,',A3,A1,A2)",
                  {frc3(), dash(), len2(), frc3(), dash(), len2(), frc3(), dash(), len2()});
  OUTBLANK(L, 8);
  for (int m : {4, 5, 6})
    OUTREAL(L, 18, 5, TOKIPS(r[m]));
  OUTEOL(L);
}

// One freedom of the point of definition: its selector, the load label and
// value (the selector is not 0) or the displacement label and value.
struct Dofline {
  int flag;        // column of SDFLAG
  bool moment;     // the load is a moment
  const char* lfm; // load label layout
  bool lb;         // value from SDVB (else SDVA)
  int lat;         // column of the load
  const char* dfm; // displacement label layout
  bool rot;        // the displacement is a rotation (no caption)
  int dat;         // column of the displacement
};

const Dofline DOF2D[] = {
    {1, false, "(5X,'VERT. LOAD,',A3,5X,\\)", false, 2, "(5X,'VERT. DISP,',A3,5X,\\)", false, 1},
    {2, false, "(5X,'HOR. LOAD ,',A3,5X,\\)", false, 4, "(5X,'HOR. DISP.,',A3,5X,\\)", false, 3},
    {3, true, "(5X,' MOMENT Z, ',A3,A1,A2,2X,\\)", false, 6, "(5X,' ROTATION, RAD',5X,\\)", true,
     5},
};
const Dofline DOF3D[] = {
    {1, false, "(5X,'VERT. LOAD,',A3,5X,\\)", false, 2, "(5X,'VERT. DISP,',A3,5X,\\)", false, 1},
    {2, false, "(5X,'HOR.LOAD Y,',A3,5X,\\)", false, 4, "(5X,'HOR.DISP Y,',A3,5X,\\)", false, 3},
    {4, false, "(5X,'HOR.LOAD Z,',A3,5X,\\)", true, 2, "(5X,'HOR.DISP Z,',A3,5X,\\)", false, 1},
    {6, true, "(5X,'  MOMENT X,',A3,A1,A2,2X,\\)", true, 6, "(5X,'ROTATION X,RAD',5X,\\)", true, 5},
    {5, true, "(5X,'  MOMENT Y,',A3,A1,A2,2X,\\)", true, 4, "(5X,'ROTATION Y,RAD',5X,\\)", true, 3},
    {3, true, "(5X,'  MOMENT Z,',A3,A1,A2,2X,\\)", false, 6, "(5X,'ROTATION Z,RAD',5X,\\)", true,
     5},
};

// Step 5: the given displacements or loads at the point of definition, as
// read, and the point.
void pointdef(int i) {
  const LoadcaseRec& c = LOADCASE;
  const bool two = OPTIONS.NDIM == 2;
  write_formatted(L, "(/,5X,'* SPECIFIED DISPLACEMENTS/LOADS *',/)");
  const int ndof = two ? 3 : 6;
  for (int n = 1; n <= ndof; ++n) {
    const Dofline& d = two ? DOF2D[n - 1] : DOF3D[n - 1];
    write_formatted(L, "(5X,'- DOF ',I1,' , ',\\)", {n});
    if (c.SDFLAG[i][d.flag] != 0) {
      if (d.moment)
        write_formatted(L, d.lfm, {frc3(), dash(), len2()});
      else
        write_formatted(L, d.lfm, {frc3()});
      OUTREAL(L, 13, 5, TOKIPS(d.lb ? c.SDVB[i][d.lat] : c.SDVA[i][d.lat]));
    } else {
      if (d.rot)
        write_formatted(L, d.dfm);
      else
        write_formatted(L, d.dfm, {len2()});
      OUTREAL(L, 13, 5, d.lb ? c.SDVB[i][d.dat] : c.SDVA[i][d.dat]);
    }
    OUTEOL(L);
  }
  static const char* const coord[] = {"(5X,'  COORD. X,',A3,5X,\\)", "(5X,'  COORD. Y,',A3,5X,\\)",
                                      "(5X,'  COORD. Z,',A3,5X,\\)"};
  for (int m = 1; m <= (two ? 2 : 3); ++m) {
    write_formatted(L, "(5X,'- LOCATION',\\)");
    write_formatted(L, coord[m - 1], {dep2()});
    OUTREAL(L, 13, 5, TOFT(c.SDLOC[i][m]));
    OUTEOL(L);
  }
}

// Step 6: the distributed-load lines as stored. The echo calls a line
// global only for axis code 1.
void distlines(int i) {
  const LoadcaseRec& c = LOADCASE;
  const bool two = OPTIONS.NDIM == 2;
  write_formatted(L, "(/,5X,'* DISTRIBUTED LOADS *',/)");
  if (two)
    write_formatted(
        L, "(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y')");
  else
    write_formatted(
        L, "(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y     "
           "SET_Z    FACTOR_Z')");
  const int ndl = c.NDL[i] < MXDL ? c.NDL[i] : MXDL;
  bool global = false;
  for (int k = 1; k <= ndl; ++k) {
    const int* dli = c.DLI[i][k];
    global = global || dli[2] == 1;
    write_formatted(L, "(5X,I4,3X,A6,3(I8,2X),4X,\\)",
                    {k, dli[2] == 1 ? "GLOBAL" : "LOCAL ", dli[3], dli[4], dli[5]});
    OUTBLANK(L, 2);
    OUTINT(L, 8, dli[6]);
    OUTREAL(L, 14, 4, c.FACTY[i][k]);
    if (!two) {
      OUTINT(L, 8, dli[7]);
      OUTREAL(L, 14, 4, c.FACTZ[i][k]);
    }
    OUTEOL(L);
  }
  if (global && c.LCOPT[i][7] == 1)
    write_formatted(L, "(/,5X,'NOTE: FOR GLOBAL LOADING, AXIAL ','COMPONENT IS CONSIDERED AS ',"
                       "'CONCENTRATED LOAD AT PILE HEAD')");
}

// The rows of foundation-stiffness levels 1..n.
void levelrows(int i, int n) {
  for (int k = 1; k <= n; ++k) {
    write_formatted(L, "(5X,I4,4X,\\)", {k});
    OUTREAL(L, 13, 5, LOADCASE.FSL[i][k]);
    OUTEOL(L);
  }
}

// The target of the controlled freedom d of the extended form.
void target(int d, const double* t) {
  const bool two = OPTIONS.NDIM == 2;
  struct Tgt {
    const char* fm;
    int at;
    bool len;
  };
  static const Tgt tg[] = {
      {"(/,5X,'  DISPLACEMENT X = ',\\)", 3, true},  {"(/,5X,'  DISPLACEMENT Y = ',\\)", 4, true},
      {"(/,5X,'  DISPLACEMENT Z = ',\\)", 5, true},  {"(/,5X,'  ROTATION X     = ',\\)", 6, false},
      {"(/,5X,'  ROTATION Y     = ',\\)", 7, false}, {"(/,5X,'  ROTATION Z     = ',\\)", 8, false},
  };
  if (d < 1 || d > 6) return;
  // Two dimensions: freedom 3 is the rotation about Z.
  const Tgt& g = two && d == 3 ? tg[5] : tg[d - 1];
  write_formatted(L, g.fm);
  OUTREAL(L, 13, 5, t[g.at]);
  if (g.len) write_formatted(L, "(' ',A2,\\)", {len2()});
}

// Step 7: the foundation-stiffness data of case i; stores the default
// levels into a case that asks for a procedure without giving values.
void fstiff(int i) {
  LoadcaseRec& c = LOADCASE;
  RUNCTL.IFSTIF = c.LCOPT[i][2];
  if (RUNCTL.IFSTIF <= 0) {
    PNTCTL.NFSC = c.NFS[i];
    return;
  }
  if (c.NFS[i] == 0) {
    c.NFS[i] = 10;
    c.FSL[i][1] = 0.10000000149011612; // 0.1 as a float
    for (int k = 2; k <= 10; ++k)
      c.FSL[i][k] = std::log10(static_cast<double>(k));
  }
  const int nfs = c.NFS[i] < MXFS ? c.NFS[i] : MXFS;
  PNTCTL.NFSC = c.NFS[i];
  if (nfs <= 12) {
    write_formatted(L,
                    "(/,5X,'* DATA FOR FOUNDATION STIFFNESS *',/,5X,'COMPUTED FOR EQUIVALENT ',5X,"
                    "'CONCENTRATED LOAD AT ORIGIN',/)");
    write_formatted(L, "(/,5X,'* FOUNDATION STIFFNESS LOAD LEVELS *',/)");
    write_formatted(L, "(5X,'  NL       LOAD LEVEL')");
    levelrows(i, nfs);
    return;
  }
  // L levels, then the trailer t1..t12.
  const int nlev = nfs - 12;
  const double* t = c.FSL[i] + nlev;
  write_formatted(L, "(/,5X,'* DATA FOR FOUNDATION STIFFNESS *')");
  if (t[11] == 1.0) write_formatted(L, "(/,5X,'- CONSIDER AXIAL LOADS IN PILES')");
  if (t[1] != 0) {
    write_formatted(L, "(/,5X,'- BASED ON TARGET DEFLECTION   ')");
    target(itrunc(t[2]), t);
    OUTEOL(L);
    write_formatted(L, "(5X,'  TOLERANCE (%)  = ',\\)");
    OUTREAL(L, 12, 4, t[9]);
    OUTEOL(L);
    write_formatted(L, "(5X,'  ITERATIONS     = ',\\)");
    OUTINT(L, 5, itrunc(t[10]));
    OUTEOL(L);
    write_formatted(L, "(/,5X,'* FOUNDATION STIFFNESS DISPLACEMENT LEVELS *',/)");
    write_formatted(L, "(5X,'  NL       DISP. LEVEL')");
  } else {
    write_formatted(L, "(/,5X,'- BASED ON TOTAL APPLIED LOAD  ')");
    write_formatted(L, "(/,5X,'* FOUNDATION STIFFNESS LOAD LEVELS *',/)");
    write_formatted(L, "(5X,'  NL       LOAD LEVEL')");
  }
  levelrows(i, nlev);
}

// Step 9.5: the print lines of IPRINT and NPREV in RUNCTL. Combinations
// print the interval without the blank before "NODE(S)".
void printlines(bool comb) {
  const RunctlRec& r = RUNCTL;
  if (r.IPRINT == 0)
    write_formatted(L, "(9X,'PRINT RESULTS ONLY AT PILE CAP')");
  else if (r.IPRINT == 1)
    write_formatted(L, "(9X,'PRINT RESULTS AT PILE CAP AND PILE HEADS')");
  else
    write_formatted(L, "(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')");
  if (r.IPRINT != 2) return;
  if (comb)
    write_formatted(L, "(9X,'PRINT RESULTS EVERY ',I5,'NODE(S)')", {r.NPREV});
  else
    write_formatted(L, "(9X,'PRINT RESULTS EVERY ',I5,' NODE(S)')", {r.NPREV});
}

// Step 9: the control block, from the values just copied into RUNCTL.
void control(bool comb) {
  const RunctlRec& r = RUNCTL;
  if (r.ISTAT == 0)
    write_formatted(L, "(/,/,5X,'* THE LOADING IS CYCLIC *',/,/,5X,'NO. OF CYCLES =',F10.0)",
                    {r.NCYCL});
  else if (r.ISTAT == 1)
    write_formatted(L, "(/,/,5X,'* THE LOADING IS STATIC *')");
  if (r.IALTOL != 0)
    write_formatted(
        L,
        "(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP "
        "MOVEMENT   ',4X,' = ',G12.5,/,9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION',"
        "4X,' = ',G12.5,A3,/,9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP ROTATION  ',4X,' = ',"
        "G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',4X,' = ',G12.5,A3,/,9X,"
        "'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/,9X,'MAXIMUM NO OF "
        "ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY THE LOAD IN "
        "INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR FOR LOAD INCREMENTS    ',14X,' = ',"
        "G12.5)",
        {r.TOLCAP, r.ALTOLD, len3(), r.ALTOLR, r.TOLPIL, len3(), r.MAXITF, r.MAXITP, r.DTINC,
         r.DTMIN});
  else
    write_formatted(
        L,
        "(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP "
        "MOVEMENT   ',4X,' = ',G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',"
        "4X,' = ',G12.5,A3,/,9X,'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/,"
        "9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY "
        "THE LOAD IN INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR FOR LOAD INCREMENTS    ',"
        "14X,' = ',G12.5)",
        {r.TOLCAP, r.TOLPIL, len3(), r.MAXITF, r.MAXITP, r.DTINC, r.DTMIN});
  if (r.IAXVAR >= 1) {
    write_formatted(L, "(9X,'INCLUDE VARIATION OF AXIAL LOAD AT PILES')");
    write_formatted(L, "(9X,'* NOT FOR USER DEFINED LOAD SETTL. CURVE')");
  }
  if (r.IEIPRV >= 1) write_formatted(L, "(9X,'USE EI FROM PREVIOUS ITERATION          ')");
  printlines(comb);
}

// Steps 3 to 9 for load case i.
void loadcase(int i) {
  const LoadcaseRec& c = LOADCASE;
  write_formatted(L, "(/,/,5X,'LOAD CASE    : ',I5,/,5X,'CASE NAME    : ',A80)",
                  {i, std::string_view(c.LCNAME[i], LTITLE)});
  char tname[32];
  LTYPNAME(c.LCOPT[i][1], tname);
  write_formatted(L, "(5X,'LOAD TYPE    : ',A32)", {std::string_view(tname, 32)});
  write_formatted(L, "(5X,'SCALE FACTOR : ',\\)");
  OUTREAL(L, 12, 4, c.SCALE[i]);
  OUTEOL(L);
  if (c.INOANL[i] == 1) write_formatted(L, "(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
  if (c.NCL[i] >= 1) concloads(i);
  if (c.LCKIND[i] >= 1) pointdef(i);
  if (c.NDL[i] >= 1) distlines(i);
  fstiff(i);
  copy_case_controls(i);
  RUNTIM.NTHUSE = 1;
  control(false);
}

// Step 11 for combination j.
void loadcomb(int j) {
  const LoadcombRec& b = LOADCOMB;
  write_formatted(L, "(/,5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)",
                  {j, std::string_view(b.CBNAME[j], LTITLE)});
  if (b.INOANL[j] == 1) write_formatted(L, "(5X,'NOTE: LOAD COMB. WILL NOT BE ANALYZED')");
  write_formatted(L, "(5X,'BENDING RF : ',1P,G12.5,/,5X,'SHEAR RF   : ',1P,G12.5,/)",
                  {b.BRF[j], b.SRF[j]});
  if (b.NLCB[j] >= 1) {
    write_formatted(
        L, "(5X,'  NL     LOAD NUMBER         LOAD NAME','                  LOAD FACTOR')");
    const int n = b.NLCB[j] < MXLCB ? b.NLCB[j] : MXLCB;
    for (int k = 1; k <= n; ++k) {
      const int ic = b.ICASE[j][k];
      write_formatted(L, "(5X,I4,I10,10X,A26,5X,\\)", {k, ic, casename(ic)});
      OUTREAL(L, 12, 5, b.CFACT[j][k]);
      OUTEOL(L);
    }
  }
  copy_combination_controls(j);
  RUNTIM.NTHUSE = 1;
  control(true);
}

// Step 13: the sets of distributed load, depths through TOFT.
void dlsets() {
  const DlsetsRec& d = DLSETS;
  write_formatted(L, "(/,/,/,5X,'** SETS OF DISTRIBUTED LOAD **',/)");
  write_formatted(L, "(/,5X,'NUMBER OF SETS :',I5)", {d.NDLS});
  const int nset = d.NDLS < MXDLS ? d.NDLS : MXDLS;
  for (int s = 1; s <= nset; ++s) {
    write_formatted(L, "(/,5X,'DIST. LOAD SET : ',I5)", {s});
    if (d.NPDL[s] < 1) continue;
    write_formatted(L, "(5X,'  NL           DEPTH         LOAD ')");
    write_formatted(L, "(5X,15X,'(',A2,')',10X,'(',A3,')')", {dep2(), frc3()});
    const int np = d.NPDL[s] < MXDLP ? d.NPDL[s] : MXDLP;
    for (int k = 1; k <= np; ++k) {
      OUTBLANK(L, 5);
      OUTINT(L, 4, k);
      OUTBLANK(L, 4);
      OUTREAL(L, 12, 4, TOFT(d.DLDEP[s][k]));
      OUTBLANK(L, 2);
      OUTREAL(L, 12, 4, TOKIPS(d.DLVAL[s][k]));
      OUTEOL(L);
    }
  }
}

// The flexible cap solves each point of a stiffness estimation as a plain
// case and leaves the estimation's point files empty, so the cap stiffness
// printed from them would be meaningless: a three-dimensional run with a
// flexible cap (ISLAB > 0, also the export) refuses a load case that asks
// for the estimation (IFSTIF > 0). A case that is not analysed is not
// checked; a two-dimensional run keeps its rigid cap and its estimation.
void check_flexcap_estimation(int& status) {
  const LoadcaseRec& c = LOADCASE;
  if (OPTIONS.NDIM != 3 || OPTIONS.ISLAB <= 0) return;
  const int nlc = c.NLC < MXLC ? c.NLC : MXLC;
  for (int i = 1; i <= nlc; ++i) {
    if (c.LCOPT[i][2] <= 0 || c.INOANL[i] == 1) continue;
    write_fatal_message(
        status, IRS_VALUE,
        {"INPUT ECHO, TABLE C: THE FLEXIBLE PILE CAP CANNOT ESTIMATE THE PILE-CAP STIFFNESS",
         "SECTION 3, LOAD CASES: LOAD CASE " + std::to_string(i), "FIELD: IFSTIF",
         "VALUE: " + std::to_string(c.LCOPT[i][2]),
         "WITH SECTION 1, CONTROL OPTIONS: FIELD: ISLAB, VALUE: " + std::to_string(OPTIONS.ISLAB),
         "ALLOWED: IFSTIF 0 WHEN ISLAB IS ABOVE 0 (THE ESTIMATION NEEDS THE RIGID CAP, ISLAB 0)"});
    return;
  }
}

} // namespace

void echo_load_tables(int& status) {
  if (status != 0) return;
  const LoadcaseRec& c = LOADCASE;
  const LoadcombRec& b = LOADCOMB;
  write_formatted(L, "(/,/,/,5X,'* TABLE C *  LOAD AND CONTROL PARAMETERS')");
  const int nlc = c.NLC < MXLC ? c.NLC : MXLC;
  if (nlc >= 1) {
    write_formatted(L, "(/,/,5X,'** LOAD CASES **',/)");
    write_formatted(L, "(/,5X,'NUMBER OF LOAD CASES :',I5)", {c.NLC});
    for (int i = 1; i <= nlc; ++i)
      loadcase(i);
  }
  if (c.IENVLC >= 1) {
    write_formatted(L, "(/,/,5X,'** LOAD CASES ENVELOPES **',/)");
    RUNCTL.IPRINT = c.IPRELC;
    RUNCTL.NPREV = c.NPRELC;
    printlines(false);
  }
  const int ncb = b.NCOMB < MXCB ? b.NCOMB : MXCB;
  if (ncb >= 1) {
    write_formatted(L, "(/,/,/,5X,'** LOAD COMBINATIONS **',/)");
    write_formatted(L, "(/,5X,'NUMBER OF LOAD COMB. :',I5)", {b.NCOMB});
    for (int j = 1; j <= ncb; ++j)
      loadcomb(j);
  }
  if (b.IENVCB >= 1) {
    write_formatted(L, "(/,/,5X,'** LOAD COMBINATION ENVELOPES **',/)");
    RUNCTL.IPRINT = b.IPRECB;
    RUNCTL.NPREV = b.NPRECB;
    printlines(false);
  }
  if (DLSETS.NDLS >= 1) dlsets();
  check_flexcap_estimation(status);
}
