// Sections 3 to 5 of the input data file: the load cases with their
// control values, concentrated loads, distributed-load lines, foundation-
// stiffness values and given values at a point of definition; the load
// combinations with their (case, factor) pairs; the sets of distributed load;
// and, once the soil layers are read, the check of their numbers of cycles.
#include "control/rdinput_sections.h"

#include "control/rdfields.h"
#include "records/capacity.h"
#include "records/input.h"
#include "records/loads.h"

#include <algorithm>
#include <string>

namespace {

// The envelope header record shared by sections 3 and 4.
// names: the count, the envelope switch, print option, node interval, the
// unused fifth value and the envelope column flags.
void envhead(int& status, int& n, int& ienv, int& ipre, int& npre, int& hdr5, int* envc, int cap,
             const char* const (&names)[6]) {
  begin_read_record();
  read_int(status, n, names[0]);
  read_int(status, ienv, names[1]);
  read_int(status, ipre, names[2]);
  read_int(status, npre, names[3]);
  read_int(status, hdr5, names[4]);
  check_read_count(status, n, 0, cap, names[0]);
  if (status == 0 && ienv > 0) {
    begin_read_record();
    for (int k = 1; status == 0 && k <= NCOLS; ++k)
      read_int(status, envc[k], names[5], k);
  }
}

// The integer part of a foundation-stiffness value (a value beyond the
// integers counts as the largest one of its sign).
int fsint(double x) {
  if (!(x > -2.0e9)) return x < 0 ? -2000000000 : 0;
  return x < 2.0e9 ? static_cast<int>(x) : 2000000000;
}

// A load case that estimates the cap stiffness by load points (IFSTIF 11 or
// more) needs its load levels and the twelve trailing values, a controlled
// degree of freedom that the cap has (any, or none, on the total-load
// basis), and, on the target-deflection basis, a target and levels that are
// not zero (the deviation from the target is relative) and at least one
// solve per level. A case that is not analysed is not checked.
void checkestimation(int& status, int i) {
  const LoadcaseRec& c = LOADCASE;
  if (status != 0 || c.LCOPT[i][2] < 11 || c.INOANL[i] == 1) return;
  const std::string cs = "SECTION 3, LOAD CASE " + std::to_string(i) + ": ";
  const int nfs = c.NFS[i];
  if (nfs <= 12) {
    refuse_read_value(
        status, cs + "IFSTIF 11 OR MORE NEEDS LOAD LEVELS AND TWELVE TRAILING VALUES (NFS > 12)",
        "NFS = " + std::to_string(nfs));
    return;
  }
  const int nlev = nfs - 12;
  const double* t = c.FSL[i] + nlev; // t[1..12]
  const int m = fsint(t[1]);
  const int d = fsint(t[2]);
  const bool two = OPTIONS.NDIM == 2;
  const bool has = two ? (d >= 1 && d <= 3) || d == 6 : d >= 1 && d <= 6;
  if (!has && !(d == 0 && m == 0)) {
    refuse_read_value(
        status,
        cs + (two ? "THE CONTROLLED DEGREE OF FREEDOM (TRAILING VALUE 2) MUST BE 1, 2, 3 OR 6"
                  : "THE CONTROLLED DEGREE OF FREEDOM (TRAILING VALUE 2) MUST BE 1 TO 6"),
        std::to_string(t[2]));
    return;
  }
  if (m == 0) return;
  // Two dimensions: freedom 3 (or 6) is the rotation, whose target is t8.
  const double target = two && d == 3 ? t[8] : t[2 + d];
  if (target == 0.0) {
    refuse_read_value(status,
                      cs + "THE TARGET DISPLACEMENT OF THE CONTROLLED DEGREE OF FREEDOM IS ZERO",
                      std::to_string(target));
    return;
  }
  for (int k = 1; k <= nlev; ++k)
    if (c.FSL[i][k] == 0.0) {
      refuse_read_value(status,
                        cs + "LOAD LEVEL " + std::to_string(k) +
                            " IS ZERO ON THE TARGET-DEFLECTION BASIS",
                        std::to_string(c.FSL[i][k]));
      return;
    }
  if (m == 1 && fsint(t[10]) < 1)
    refuse_read_value(
        status, cs + "THE SOLVES PER LEVEL OF THE SEARCH (TRAILING VALUE 10) MUST BE AT LEAST 1",
        std::to_string(t[10]));
}

// The point-of-definition flags SDFLAG(i, 1..6) of load case i. The
// flexible cap (ISLAB above 0 in three dimensions, the model export too)
// carries a case's loads to the cap origin and has no freedom that a given
// displacement could hold: a displacement given at the point (flag 0) of a
// case that is analysed is refused at its flag, where it was once echoed and
// left without effect.
void read_point_flags(int& status, int* flag, int i) {
  const OptionsRec& o = OPTIONS;
  const bool flexible = o.NDIM == 3 && o.ISLAB > 0 && LOADCASE.INOANL[i] != 1;
  for (int n = 1; n <= 6 && status == 0; ++n) {
    read_int(status, flag[n], "SDFLAG", i, n);
    if (status == 0 && flexible && flag[n] == 0)
      refuse_last_read(status,
                       "A DISPLACEMENT GIVEN AT THE POINT OF DEFINITION: THE FLEXIBLE PILE CAP "
                       "(ISLAB ABOVE 0) CANNOT HOLD IT; GIVE THE LOAD (SDFLAG 1) OR USE THE "
                       "RIGID CAP (ISLAB 0)",
                       "SDFLAG", i, n);
  }
}

// Whether the cases are solved by the flexible-cap analysis: ISLAB above 0
// in three dimensions, except 2, the model export, which runs no stepping.
bool flexible_analysis() {
  const OptionsRec& o = OPTIONS;
  return o.NDIM == 3 && o.ISLAB > 0 && o.ISLAB != 2;
}

// The control row of a case or combination, name(i, 1..7), whose iteration
// limits MAXITF (6) and MAXITP (7) are at least 1 and at most MXITER
// (MAXITF at most MXITERF with the flexible-cap analysis): a limit of 0 or
// less lets no load step converge, or no pile close, while each iteration
// above the limits multiplies the work and the trace of every load step
// that does not converge.
//
// The number of cycles NCYCL (5) under cyclic loading (ISTAT (4) other than
// 1, static) is at least 1 where a soil layer uses it: the cyclic curves of
// stiff clay without free water (soil codes 3 and 10) are stretched by
// log10 NCYCL, which has no value below 1, and a count below 1 gave their
// static curves without a word. The soil layers come later in the file, so
// the refusal is kept until they are read (refuse_cycles_below_one).
void read_controls(int& status, int* ctl, const char* name, int i) {
  static_assert(MXITER == 1000 && MXITERF == 100, "the messages name the limits");
  const bool flex = flexible_analysis();
  read_int_row(status, ctl, 1, 5, name, i);
  if (status == 0 && ctl[4] != 1 && ctl[5] < 1)
    keep_last_read_refusal("NCYCL BELOW 1 UNDER CYCLIC LOADING (ISTAT NOT 1): AT LEAST 1 CYCLE",
                           name, i, 5);
  read_int(status, ctl[6], name, i, 6);
  if (status == 0 && ctl[6] < 1)
    refuse_last_read(status, "MAXITF BELOW 1: A LOAD STEP TAKES AT LEAST 1 CAP ITERATION", name, i,
                     6);
  if (status == 0 && ctl[6] > (flex ? MXITERF : MXITER))
    refuse_last_read(
        status,
        flex ? "MAXITF ABOVE 100: THE FLEXIBLE CAP TAKES AT MOST 100 ITERATIONS A LOAD STEP"
             : "MAXITF ABOVE 1000: A LOAD STEP TAKES AT MOST 1000 CAP ITERATIONS",
        name, i, 6);
  read_int(status, ctl[7], name, i, 7);
  if (status == 0 && ctl[7] < 1)
    refuse_last_read(status, "MAXITP BELOW 1: A LATERALLY LOADED PILE TAKES AT LEAST 1 ITERATION",
                     name, i, 7);
  if (status == 0 && ctl[7] > MXITER)
    refuse_last_read(status,
                     "MAXITP ABOVE 1000: A LATERALLY LOADED PILE TAKES AT MOST 1000 ITERATIONS",
                     name, i, 7);
}

// The tolerance row of a case or combination, name(i, 1..4), whose first
// load increment DTINC (3) may not take the load in more steps than a solve
// takes: at least DTLEAST, with the flexible-cap analysis DTLEASTF. Zero, a
// negative value and a value above 1 keep their own outcomes at the solve.
void read_tolerances(int& status, double* tol, const char* name, int i) {
  static_assert(MXSTEP == 10000 && MXSTEPF == 100, "the messages name the limits");
  read_real_row(status, tol, 1, 3, name, i);
  const bool flex = flexible_analysis();
  const double least = flex ? DTLEASTF : DTLEAST;
  if (status == 0 && tol[3] > 0.0 && tol[3] < least)
    refuse_last_read(status,
                     flex ? "DTINC BELOW 0.01: THE FLEXIBLE CAP TAKES AT MOST 100 LOAD STEPS"
                          : "DTINC BELOW 1E-04: A SOLVE TAKES AT MOST 10000 LOAD STEPS",
                     name, i, 3);
  read_real_row(status, tol, 4, 4, name, i);
}

// The option IAXVAR of a case or combination, just read as field name(i):
// 1 includes the variation of axial load along the piles, 0 not. Any other
// value was echoed as included (above 0) or not, printed the axial columns
// along the piles and left the variation out of the analysis, so that the
// columns held 0 movement along every pile.
void check_axial_option(int& status, int v, const char* name, int i) {
  if (status == 0 && v != 0 && v != 1)
    refuse_last_read(status, "IAXVAR NOT 0 OR 1: 1 INCLUDES THE VARIATION OF AXIAL LOAD, 0 NOT",
                     name, i);
}

void rdcase(int& status, int i) {
  LoadcaseRec& c = LOADCASE;
  set_read_context("LOAD CASE", i);
  begin_read_record();
  read_controls(status, c.LCCTL[i], "LCCTL", i);
  begin_read_record();
  read_tolerances(status, c.LCTOL[i], "LCTOL", i);
  read_line_field(status, c.LCNAME[i], LTITLE, "LCNAME", i);
  begin_read_record();
  read_int_row(status, c.LCOPT[i], 1, 7, "LCOPT", i);
  read_int(status, c.LCKIND[i], "LCKIND", i);
  begin_read_record();
  read_int(status, c.IPRINT[i], "IPRINT", i);
  read_int(status, c.NPREV[i], "NPREV", i);
  read_real(status, c.SCALE[i], "SCALE", i);
  read_int(status, c.IALTOL[i], "IALTOL", i);
  read_real(status, c.ALTOLD[i], "ALTOLD", i);
  read_real(status, c.ALTOLR[i], "ALTOLR", i);
  read_int(status, c.IAXVAR[i], "IAXVAR", i);
  check_axial_option(status, c.IAXVAR[i], "IAXVAR", i);
  read_int(status, c.INOANL[i], "INOANL", i);
  read_int(status, c.IEIPRV[i], "IEIPRV", i);
  begin_read_record();
  read_int(status, c.LCR6[i], "LCR6", i);
  begin_read_record();
  read_int_row(status, c.OUTFLG[i], 1, NCOLS, "OUTFLG", i);

  read_count(status, c.NCL[i], 0, MXCL, "NCL");
  for (int k = 1; status == 0 && k <= c.NCL[i]; ++k) {
    begin_read_record();
    read_real_row(status, c.CL[i][k], 1, 6, "CL", i, k);
    read_length_row(status, c.CL[i][k], 7, 9, "CL", i, k); // where the load acts
  }
  read_count(status, c.NDL[i], 0, MXDL, "NDL");
  for (int k = 1; status == 0 && k <= c.NDL[i]; ++k) {
    begin_read_record();
    read_int_row(status, c.DLI[i][k], 1, 6, "DLI", i, k);
    read_real(status, c.FACTY[i][k], "FACTY", i, k);
    read_int(status, c.DLI[i][k][7], "DLI", i, k, 7);
    read_real(status, c.FACTZ[i][k], "FACTZ", i, k);
  }
  read_count(status, c.NFS[i], 0, MXFS, "NFS");
  const int nlev = status == 0 ? c.NFS[i] - 12 : 0; // NFS is checked
  for (int k = 1; status == 0 && k <= c.NFS[i]; ++k) {
    begin_read_record();
    // Estimating the cap stiffness, trailing values 3 to 8 are the target
    // displacements and rotations.
    const bool target = c.LCOPT[i][2] >= 11 && k - nlev >= 3 && k - nlev <= 8;
    (target ? read_length : read_real)(status, c.FSL[i][k], "FSL", i, k, 0);
  }
  checkestimation(status, i);
  if (status == 0 && c.LCKIND[i] == 1) {
    begin_read_record();
    read_point_flags(status, c.SDFLAG[i], i);
    begin_read_record();
    read_real_row(status, c.SDVA[i], 1, 6, "SDVA", i);
    begin_read_record();
    read_real_row(status, c.SDVB[i], 1, 6, "SDVB", i);
    begin_read_record();
    read_length_row(status, c.SDLOC[i], 1, 3, "SDLOC", i);
  }
}

void rdcomb(int& status, int j) {
  LoadcombRec& c = LOADCOMB;
  set_read_context("LOAD COMBINATION", j);
  begin_read_record();
  read_controls(status, c.CBCTL[j], "CBCTL", j);
  begin_read_record();
  read_tolerances(status, c.CBTOL[j], "CBTOL", j);
  read_line_field(status, c.CBNAME[j], LTITLE, "CBNAME", j);
  begin_read_record();
  read_real(status, c.BRF[j], "BRF", j);
  read_real(status, c.SRF[j], "SRF", j);
  read_int(status, c.NLCB[j], "NLCB", j);
  begin_read_record();
  read_int(status, c.IPRINT[j], "IPRINT", j);
  read_int(status, c.NPREV[j], "NPREV", j);
  read_int(status, c.IALTOL[j], "IALTOL", j);
  read_real(status, c.ALTOLD[j], "ALTOLD", j);
  read_real(status, c.ALTOLR[j], "ALTOLR", j);
  read_int(status, c.IAXVAR[j], "IAXVAR", j);
  check_axial_option(status, c.IAXVAR[j], "IAXVAR", j);
  read_int(status, c.INOANL[j], "INOANL", j);
  read_int(status, c.IEIPRV[j], "IEIPRV", j);
  begin_read_record();
  read_int(status, c.CBR6[j], "CBR6", j);
  begin_read_record();
  read_int_row(status, c.OUTFLG[j], 1, NCOLS, "OUTFLG", j);
  // The pair count is read a second time; this value is the one that counts
  // (an empty value keeps the first).
  read_count(status, c.NLCB[j], 0, MXLCB, "NLCB (SECOND VALUE)");
  for (int k = 1; status == 0 && k <= c.NLCB[j]; ++k) {
    begin_read_record();
    read_int(status, c.ICASE[j][k], "ICASE", j, k);
    read_real(status, c.CFACT[j][k], "CFACT", j, k);
  }
}

} // namespace

void read_load_cases(int& status) {
  read_section_header(status, 3);
  LoadcaseRec& c = LOADCASE;
  envhead(status, c.NLC, c.IENVLC, c.IPRELC, c.NPRELC, c.LCHDR5, c.ENVCLC, MXLC,
          {"NLC", "IENVLC", "IPRELC", "NPRELC", "LCHDR5", "ENVCLC"});
  for (int i = 1; status == 0 && i <= c.NLC; ++i)
    rdcase(status, i);
  set_read_context("", 0);
}

void read_load_combinations(int& status) {
  read_section_header(status, 4);
  LoadcombRec& c = LOADCOMB;
  envhead(status, c.NCOMB, c.IENVCB, c.IPRECB, c.NPRECB, c.CBHDR5, c.ENVCCB, MXCB,
          {"NCOMB", "IENVCB", "IPRECB", "NPRECB", "CBHDR5", "ENVCCB"});
  for (int j = 1; status == 0 && j <= c.NCOMB; ++j)
    rdcomb(status, j);
  set_read_context("", 0);
}

void refuse_cycles_below_one(int& status) {
  const LayersRec& ly = LAYERS;
  const int n = std::min(ly.NLAYER, MXLAY);
  for (int l = 1; l <= n; ++l) {
    if (ly.LSOIL[l] != 3 && ly.LSOIL[l] != 10) continue;
    write_kept_refusal(status, "SOIL LAYER " + std::to_string(l) + " (SOIL CODE " +
                                   std::to_string(ly.LSOIL[l]) +
                                   ", STIFF CLAY WITHOUT FREE WATER) USES THE NUMBER OF CYCLES");
    return;
  }
}

void read_distributed_load_sets(int& status) {
  read_section_header(status, 5);
  DlsetsRec& d = DLSETS;
  read_count(status, d.NDLS, 0, MXDLS, "NDLS");
  for (int s = 1; status == 0 && s <= d.NDLS; ++s) {
    set_read_context("DISTRIBUTED-LOAD SET", s);
    read_count(status, d.NPDL[s], 0, MXDLP, "NPDL", s);
    for (int k = 1; status == 0 && k <= d.NPDL[s]; ++k) {
      begin_read_record();
      read_length(status, d.DLDEP[s][k], "DLDEP", s, k);
      read_real(status, d.DLVAL[s][k], "DLVAL", s, k);
    }
  }
  set_read_context("", 0);
}
