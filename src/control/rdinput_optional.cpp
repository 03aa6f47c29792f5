// Sections 10 to 20 of the input data file, each present when the control
// options or the data before it ask for it: p-y curves to print, user p-y
// curves, the pile rows of the generated axial (always) and torsional (3-D)
// curves, user load-settlement, torque-rotation and moment-curvature curves,
// moment-curvature data of the cross sections, reduction factors along
// depth, soil movement and the curve-file options.
#include "control/rdinput_sections.h"

#include "control/rdfields.h"
#include "records/input.h"
#include "records/optional.h"
#include "textout/streams.h"

#include <climits>
#include <string>

namespace {

// The pile of a p-y print request names a pile of section 6 in three
// dimensions and a row (a pile group) in two; refused here, before the
// analysis, rather than after every report of a finished one. An analysis
// type other than 2 or 3 read no section 6 and is refused once the file is
// read.
void checkpyrgrp(int& status, int r) {
  const int pile = PYREQ.PYRGRP[r];
  if (OPTIONS.NDIM == 3)
    check_read_reference(status, pile, ARRANGE.NG3, "PILES (NG3)", "PYRGRP", r);
  if (OPTIONS.NDIM == 2)
    check_read_reference(status, pile, ARRANGE.NG2, "PILE GROUPS (NG2)", "PYRGRP", r);
}

void rdpyreq(int& status) { // section 10
  PyreqRec& q = PYREQ;
  read_count(status, q.NPYREQ, 0, MXPYR, "NPYREQ");
  for (int r = 1; status == 0 && r <= q.NPYREQ; ++r) {
    set_read_context("P-Y PRINT REQUEST", r);
    begin_read_record();
    read_int(status, q.PYRGRP[r], "PYRGRP", r);
    checkpyrgrp(status, r);
    read_length(status, q.PYRDEP[r], "PYRDEP", r);
    // No deflections (or a negative count): the print uses its built-in list.
    read_count(status, q.PYRNY[r], INT_MIN, MXPYY, "PYRNY", r);
    if (status == 0 && q.PYRNY[r] > 0) {
      begin_read_record();
      read_length_row(status, q.PYRY[r], 1, q.PYRNY[r], "PYRY", r); // deflections
    }
  }
}

void rdpyuser(int& status) { // section 11
  PyuserRec& u = PYUSER;
  read_count(status, u.NPYSET, 0, MXPYS, "NPYSET");
  for (int s = 1; status == 0 && s <= u.NPYSET; ++s) {
    set_read_context("USER P-Y SET", s);
    begin_read_record();
    read_int(status, u.PYSNUM[s], "PYSNUM", s);
    read_int(status, u.PYSNC[s], "PYSNC", s);
    check_read_count(status, u.PYSNC[s], 0, MXPYC, "PYSNC", s);
    for (int j = 1; status == 0 && j <= u.PYSNC[s]; ++j) {
      begin_read_record();
      read_length(status, u.PYSTB1[s][j][0], "PYSTB1", s, j, 0); // the depth
      read_count(status, u.PYSNP[s][j], 0, MXPYP, "PYSNP", s, j);
      for (int k = 1; status == 0 && k <= u.PYSNP[s][j]; ++k) {
        begin_read_record();
        read_real(status, u.PYSTB1[s][j][k], "PYSTB1", s, j, k);
        read_real(status, u.PYSTB2[s][j][k], "PYSTB2", s, j, k);
      }
    }
  }
}

// Sections 12 and 13: a count and one pile row per record.
void rdrows(int& status, int& n, int* rows, const char* nname, const char* rname) {
  read_count(status, n, 0, MXGEN, nname);
  for (int k = 1; status == 0 && k <= n; ++k) {
    begin_read_record();
    read_int(status, rows[k], rname, k);
  }
}

// Sections 14 and 15: curves of (value, value) points.
void rdcurves(int& status, int& n, int* id, int* npt, double (*a)[MXUPT + 1],
              double (*b)[MXUPT + 1], const char* const (&names)[6]) {
  read_count(status, n, 0, MXUCRV, names[0]);
  for (int j = 1; status == 0 && j <= n; ++j) {
    set_read_context(names[5], j);
    begin_read_record();
    read_int(status, id[j], names[1], j);
    read_int(status, npt[j], names[2], j);
    check_read_count(status, npt[j], 0, MXUPT, names[2], j);
    for (int k = 1; status == 0 && k <= npt[j]; ++k) {
      begin_read_record();
      read_real(status, a[j][k], names[3], j, k);
      read_real(status, b[j][k], names[4], j, k);
    }
  }
}

void rdmcuser(int& status) { // section 16
  McuserRec& m = MCUSER;
  read_count(status, m.NMCS, 0, MXMCS, "NMCS");
  for (int s = 1; status == 0 && s <= m.NMCS; ++s) {
    set_read_context("MOMENT-CURVATURE SET", s);
    begin_read_record();
    read_int(status, m.MCSID[s], "MCSID", s);
    read_int(status, m.MCSNC[s], "MCSNC", s);
    check_read_count(status, m.MCSNC[s], 0, MXMCC, "MCSNC", s);
    for (int j = 1; status == 0 && j <= m.MCSNC[s]; ++j) {
      begin_read_record();
      read_real(status, m.MCSTB1[s][j][0], "MCSTB1", s, j, 0);
      // Both integers go to the point count: the second one stays.
      begin_read_record();
      read_int(status, m.MCSNP[s][j], "MCSNP", s, j);
      read_int(status, m.MCSNP[s][j], "MCSNP (SECOND VALUE)", s, j);
      check_read_count(status, m.MCSNP[s][j], 0, MXMCP, "MCSNP", s, j);
      for (int k = 1; status == 0 && k <= m.MCSNP[s][j]; ++k) {
        begin_read_record();
        read_real(status, m.MCSTB1[s][j][k], "MCSTB1", s, j, k);
        read_real(status, m.MCSTB2[s][j][k], "MCSTB2", s, j, k);
      }
    }
  }
}

// The curves of one bending axis of a moment-curvature item of section 17.
void rdmcaxis(int& status, int x, int& id, int& nc, double (&ax)[MXMCC + 1],
              double (&tb1)[MXMCC + 1][MXMCP + 1], int (&np)[MXMCC + 1],
              double (&tb2)[MXMCC + 1][MXMCP + 1], const char* const (&names)[6]) {
  begin_read_record();
  read_int(status, id, names[0], x);
  read_int(status, nc, names[1], x);
  check_read_count(status, nc, 0, MXMCC, names[1], x);
  for (int j = 1; status == 0 && j <= nc; ++j) {
    begin_read_record();
    read_real(status, ax[j], names[2], x, j);
    begin_read_record();
    read_real(status, tb1[j][0], names[3], x, j, 0);
    int dropped = 0; // the first integer is not kept
    begin_read_record();
    read_int(status, dropped, names[4], x, j);
    read_int(status, np[j], names[4], x, j);
    check_read_count(status, np[j], 0, MXMCP, names[4], x, j);
    for (int k = 1; status == 0 && k <= np[j]; ++k) {
      begin_read_record();
      read_real(status, tb1[j][k], names[3], x, j, k);
      read_real(status, tb2[j][k], names[5], x, j, k);
    }
  }
}

void rdmcsect(int& status) { // section 17
  McsectRec& m = MCSECT;
  read_count(status, m.NMCX, 0, MXMCX, "NMCX");
  for (int x = 1; status == 0 && x <= m.NMCX; ++x) {
    set_read_context("MOMENT-CURVATURE ITEM", x);
    rdmcaxis(status, x, m.MCXID[x], m.MCXNC[x], m.MCXAX[x], m.MCXTB1[x], m.MCXNP[x], m.MCXTB2[x],
             {"MCXID", "MCXNC", "MCXAX", "MCXTB1", "MCXNP", "MCXTB2"});
    if (status != 0) break;
    m.MCYID[x] = 0;
    m.MCYNC[x] = 0;
    if (OPTIONS.NDIM == 3) // the second bending axis
      rdmcaxis(status, x, m.MCYID[x], m.MCYNC[x], m.MCYAX[x], m.MCYTB1[x], m.MCYNP[x], m.MCYTB2[x],
               {"MCYID", "MCYNC", "MCYAX", "MCYTB1", "MCYNP", "MCYTB2"});
  }
}

// The points of a table along depth (reduction factors, soil movement) are
// interpolated in the order given, from the top down: a point above the one
// before it would give wrong values, or none, without a word. Two points at
// one depth make a step.
constexpr const char* ABOVEBEFORE =
    "A DEPTH LESS THAN THAT OF THE POINT BEFORE IT (GIVE THE POINTS FROM THE TOP DOWN)";

void rdrfltab(int& status) { // section 18
  RfltabRec& r = RFLTAB;
  read_count(status, r.NRFSET, 0, MXRFS, "NRFSET");
  for (int s = 1; status == 0 && s <= r.NRFSET; ++s) {
    set_read_context("REDUCTION-FACTOR SET", s);
    begin_read_record();
    read_int(status, r.RFSID[s], "RFSID", s);
    read_int(status, r.RFSNPT[s], "RFSNPT", s);
    check_read_count(status, r.RFSNPT[s], 0, MXRFP, "RFSNPT", s);
    for (int k = 1; status == 0 && k <= r.RFSNPT[s]; ++k) {
      begin_read_record();
      read_length(status, r.RFDEP[s][k], "RFDEP", s, k);
      if (status == 0 && k > 1 && r.RFDEP[s][k] < r.RFDEP[s][k - 1])
        refuse_last_read(status, ABOVEBEFORE, "RFDEP", s, k);
      read_real(status, r.RFPF[s][k], "RFPF", s, k);
      read_real(status, r.RFYF[s][k], "RFYF", s, k);
    }
  }
}

void rdsmove(int& status) { // section 19
  SmvdatRec& m = SMVDAT;
  read_count(status, m.NSMV, 0, MXSMV, "NSMV");
  for (int k = 1; status == 0 && k <= m.NSMV; ++k) {
    begin_read_record();
    read_length(status, m.SMVDEP[k], "SMVDEP", k);
    if (status == 0 && k > 1 && m.SMVDEP[k] < m.SMVDEP[k - 1])
      refuse_last_read(status, ABOVEBEFORE, "SMVDEP", k);
    read_real(status, m.SMVY0[k], "SMVY", k);
    read_real(status, m.SMVZ0[k], "SMVZ", k);
    // The movements in force start as read; the cap solvers rescale them.
    m.SMVY[k] = m.SMVY0[k];
    m.SMVZ[k] = m.SMVZ0[k];
  }
}

// The curve file's p-y block writes each curve as the mirror of the y list
// from its second value (the negative branch) and then the list itself, and
// adds the half-increment curves on common deflections by interpolation: the
// list must start at 0 and rise, or the curves lose their origin and points.
constexpr const char* FIRSTNOTZERO =
    "A FIRST DEFLECTION OTHER THAN 0 (THE LIST STARTS AT 0 AND RISES)";
constexpr const char* NOTRISING =
    "A DEFLECTION NOT ABOVE THE ONE BEFORE IT (THE LIST STARTS AT 0 AND RISES)";

// A list of deflections of section 20; rising: it must start at 0 and rise.
void rdlist(int& status, int& n, double* v, const char* nname, const char* vname, bool rising) {
  read_count(status, n, 0, MXCRVY, nname);
  for (int k = 1; status == 0 && k <= n; ++k) {
    begin_read_record();
    read_length(status, v[k], vname, k); // deflections
    if (status != 0 || !rising) continue;
    if (k == 1 && v[k] != 0.0) refuse_last_read(status, FIRSTNOTZERO, vname, k);
    if (k > 1 && v[k] <= v[k - 1]) refuse_last_read(status, NOTRISING, vname, k);
  }
}

void rdcrvopt(int& status) { // section 20
  CrvoptRec& c = CRVOPT;
  // Lists that this input does not give are empty, whatever an earlier run read.
  c.CRVNY = 0;
  c.CRVNZ = 0;
  begin_read_record();
  read_int(status, c.CRVNINC, "CRVNINC");
  // The curve file divides every pile into CRVNINC increments of L / CRVNINC.
  if (status == 0 && c.CRVNINC < 1)
    refuse_read_value(
        status,
        "LINE " + std::to_string(stream_line_number(LUNINP)) +
            ": SECTION 20, FIELD CRVNINC: THE NUMBER OF INCREMENTS MUST BE AT LEAST 1",
        std::to_string(c.CRVNINC));
  read_int(status, c.CRVUYF, "CRVUYF");
  read_int(status, c.CRVUZF, "CRVUZF");
  if (status == 0 && c.CRVUYF == 1) rdlist(status, c.CRVNY, c.CRVY, "CRVNY", "CRVY", true);
  // The z list is stored and used by no block of the file: not checked.
  if (status == 0 && c.CRVUZF == 1) rdlist(status, c.CRVNZ, c.CRVZ, "CRVNZ", "CRVZ", false);
}

// Reads section n with its header when present.
void section(int& status, bool present, int n, void (*body)(int&)) {
  if (status != 0 || !present) return;
  read_section_header(status, n);
  if (status == 0) body(status);
  set_read_context("", 0);
}

} // namespace

void read_optional_sections(int& status) {
  const OptionsRec& o = OPTIONS;
  section(status, o.IPYPRT == 1, 10, rdpyreq);
  section(status, o.IPYUSR == 1, 11, rdpyuser);
  section(status, true, 12,
          [](int& st) { rdrows(st, LSGEN.NLSGEN, LSGEN.LSGPIL, "NLSGEN", "LSGPIL"); });
  section(status, o.NDIM == 3, 13,
          [](int& st) { rdrows(st, TRGEN.NTRGEN, TRGEN.TRGPIL, "NTRGEN", "TRGPIL"); });
  section(status, o.ILSUSR == 1, 14, [](int& st) {
    LsuserRec& u = LSUSER;
    rdcurves(st, u.NLSU, u.LSUID, u.LSUNPT, u.LSULD, u.LSUDS,
             {"NLSU", "LSUID", "LSUNPT", "LSULD", "LSUDS", "LOAD-SETTLEMENT CURVE"});
  });
  section(status, o.ITRUSR == 1, 15, [](int& st) {
    TruserRec& u = TRUSER;
    rdcurves(st, u.NTRU, u.TRUID, u.TRUNPT, u.TRUTQ, u.TRURT,
             {"NTRU", "TRUID", "TRUNPT", "TRUTQ", "TRURT", "TORQUE-ROTATION CURVE"});
  });
  section(status, o.NMCSET > 0, 16, rdmcuser);
  section(status, XSECT.NXS > 0, 17, rdmcsect);
  section(status, o.IRFDEP == 1, 18, rdrfltab);
  if (status != 0) return;
  SMVDAT.NSMV = 0; // no movement unless this run's input gives it
  section(status, o.ISMOVE == 1, 19, rdsmove);
  section(status, o.ICRVF == 1, 20, rdcrvopt);
}
