// Sections 6 to 9 of the input data file: the arrangement of the pile
// groups (a 2-D or a 3-D table by the analysis type), the pile properties
// with their sections along the pile, the cross sections (elastic, tapered,
// standard steel shapes, nonlinear with bars, strands and list values) and
// the soil layers.
#include "control/rdinput_sections.h"

#include "control/rdfields.h"
#include "records/input.h"
#include "textout/fatal.h"
#include "textout/streams.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

namespace {

// A rotational head spring in series with the head (connection code 3)
// cannot be negative. The block names the line of the springs' record and
// the row as the other messages of the section do: a pile group in two
// dimensions, a pile in three.
void checkspring(int& status, int g, int conn, double spring, const char* field) {
  if (status != 0 || conn != 3 || !(spring < 0.0)) return;
  refuse_read_value(status,
                    "LINE " + std::to_string(stream_line_number(LUNINP)) + ": SECTION 6, " +
                        (OPTIONS.NDIM == 2 ? "PILE GROUP " : "PILE ") + std::to_string(g) +
                        ": A NEGATIVE ROTATIONAL HEAD SPRING " + field,
                    std::to_string(spring));
}

} // namespace

void read_arrangement(int& status) {
  read_section_header(status, 6);
  ArrangeRec& a = ARRANGE;
  if (OPTIONS.NDIM == 2) {
    read_count(status, a.NG2, 0, MXPILE, "NG2");
    for (int g = 1; status == 0 && g <= a.NG2; ++g) {
      set_read_context("PILE GROUP", g);
      begin_read_record();
      read_int_row(status, a.G2INT[g], 1, 7, "G2INT", g);
      begin_read_record();
      read_real_row(status, a.G2RA[g], 1, 1, "G2RA", g);
      read_length(status, a.G2RA[g][2], "G2RA", g, 2); // the spacing of the row
      read_soil_row(status, a.G2RA[g], 3, 4, "G2RA", g); // p- and y-multipliers
      read_real_row(status, a.G2RA[g], 5, 5, "G2RA", g);
      checkspring(status, g, a.G2INT[g][1], a.G2RA[g][1], "G2RA(1)");
      begin_read_record();
      read_length_row(status, a.G2RB[g], 1, 4, "G2RB", g); // coordinates, batter, ground
    }
  } else if (OPTIONS.NDIM == 3) {
    read_count(status, a.NG3, 0, MXPILE, "NG3");
    for (int g = 1; status == 0 && g <= a.NG3; ++g) {
      set_read_context("PILE", g);
      begin_read_record();
      read_int_row(status, a.G3INT[g], 1, 10, "G3INT", g);
      begin_read_record();
      read_real_row(status, a.G3RA[g], 1, 2, "G3RA", g);
      read_soil_row(status, a.G3RA[g], 3, 6, "G3RA", g); // p- and y-multipliers
      read_real_row(status, a.G3RA[g], 7, 7, "G3RA", g);
      checkspring(status, g, a.G3INT[g][1], a.G3RA[g][1], "G3RA(1)");
      checkspring(status, g, a.G3INT[g][2], a.G3RA[g][2], "G3RA(2)");
      begin_read_record();
      read_length_row(status, a.G3RB[g], 1, 7, "G3RB", g); // coordinates, angles, ground
    }
  }
  // Any other analysis type: the section is its header line alone.
  set_read_context("", 0);
}

void read_pile_properties(int& status) {
  read_section_header(status, 7);
  PilepropRec& pp = PILEPROP;
  read_count(status, pp.NPROP, 0, MXPROP, "NPROP");
  for (int p = 1; status == 0 && p <= pp.NPROP; ++p) {
    set_read_context("PILE PROPERTY", p);
    begin_read_record();
    read_int(status, pp.PPID[p], "PPID", p);
    read_int(status, pp.PPNSEC[p], "PPNSEC", p);
    check_read_count(status, pp.PPNSEC[p], 0, MXPSEC, "PPNSEC", p);
    begin_read_record();
    read_int(status, pp.PPINC[p], "PPINC", p);
    read_length(status, pp.PPLEN[p], "PPLEN", p);
    read_int(status, pp.PPTYPE[p], "PPTYPE", p);
    // The increments fill the node slots of a pile, and none would divide
    // the pile length by zero.
    check_read_count(status, pp.PPINC[p], 1, MXINC, "PPINC", p);
    if (status != 0) break;
    pp.PPFROM[p][0] = 0.0;
    for (int s = 1; status == 0 && s <= pp.PPNSEC[p]; ++s) {
      begin_read_record();
      read_length(status, pp.PPFROM[p][s], "PPFROM", p, s);
      read_length(status, pp.PPTO[p][s], "PPTO", p, s);
      read_int(status, pp.PPXSEC[p][s], "PPXSEC", p, s);
    }
  }
  set_read_context("", 0);
}

namespace {

void rdelastic(int& status, int i) {
  XsectRec& x = XSECT;
  begin_read_record();
  read_length_row(status, x.XPROP[i], 1, 8, "XPROP", i); // dimensions
  begin_read_record();
  read_real_row(status, x.XPROP[i], 9, 18, "XPROP", i);
  read_int(status, x.ITAPER[i], "ITAPER", i);
  if (status != 0) return;
  if (x.ITAPER[i] > 0) { // tapered: the bottom values follow
    begin_read_record();
    read_length_row(status, x.XPROP[i], 19, 26, "XPROP", i);
    begin_read_record();
    read_real_row(status, x.XPROP[i], 27, 36, "XPROP", i);
  } else {
    for (int c = 1; c <= 18; ++c)
      x.XPROP[i][c + 18] = x.XPROP[i][c];
  }
  begin_read_record();
  read_int(status, x.XEI1[i], "XEI1", i);
  read_int(status, x.XEI2[i], "XEI2", i);
  read_length(status, x.XTHICK[i], "XTHICK", i);
  read_int(status, x.XEI4[i], "XEI4", i);
  read_int(status, x.XEI5[i], "XEI5", i);
  begin_read_record();
  read_text(status, x.AISCNM[i], LTITLE, "AISCNM", i);
}

// Bar or strand coordinates, n records of two values.
void rdpoints(int& status, double (&pt)[3][MXBAR + 1], int n, const char* name, int i) {
  for (int k = 1; status == 0 && k <= n; ++k) {
    begin_read_record();
    read_length(status, pt[1][k], name, i, 1, k);
    read_length(status, pt[2][k], name, i, 2, k);
  }
}

// Material values c = from .. to of a nonlinear section; the dimensions
// among them (section sizes, covers, bar and strand sizes) are lengths.
void rdxmat(int& status, int i, int from, int to) {
  constexpr int LENGTHS[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 23, 24, 27, 28};
  for (int c = from; c <= to && status == 0; ++c) {
    const bool length = std::find(std::begin(LENGTHS), std::end(LENGTHS), c) != std::end(LENGTHS);
    (length ? read_length : read_real)(status, XSECT.XMAT[i][c], "XMAT", i, c, 0);
  }
}

void rdnonlin(int& status, int i) {
  XsectRec& x = XSECT;
  // The eight top values, copied to the bottom columns.
  constexpr int TOP[8] = {1, 10, 11, 12, 14, 15, 16, 17};
  begin_read_record();
  for (int c : TOP)
    (c == 1 ? read_length : read_real)(status, x.XPROP[i][c], "XPROP", i, c, 0);
  if (status != 0) return;
  for (int c : TOP)
    x.XPROP[i][c + 18] = x.XPROP[i][c];
  begin_read_record();
  read_int(status, x.NLTYPE[i], "NLTYPE", i);
  rdxmat(status, i, 1, 10);
  begin_read_record();
  rdxmat(status, i, 11, 16);
  read_int_row(status, x.NLI1[i], 1, 4, "NLI1", i);
  begin_read_record();
  read_text(status, x.STNAME[i], LTITLE, "STNAME", i);
  begin_read_record();
  read_int_row(status, x.NLI2[i], 1, 5, "NLI2", i);
  rdxmat(status, i, 17, 21);
  read_int(status, x.NLI2B[i], "NLI2B", i);
  check_read_count(status, x.NLI2[i][5], 0, MXBAR, "NLI2", i, 5);
  begin_read_record();
  read_int_row(status, x.NLI3[i], 1, 6, "NLI3", i);
  rdxmat(status, i, 22, 25);
  if (status != 0) return;
  rdpoints(status, x.REBAR[i], x.NLI2[i][5], "REBAR", i);
  begin_read_record();
  read_int_row(status, x.NLI4[i], 1, 5, "NLI4", i);
  rdxmat(status, i, 26, 30);
  check_read_count(status, x.NLI4[i][5], 0, MXBAR, "NLI4", i, 5);
  if (status != 0) return;
  rdpoints(status, x.STRAND[i], x.NLI4[i][5], "STRAND", i);
  begin_read_record();
  read_int_row(status, x.NLI5[i], 1, 3, "NLI5", i);
  read_real_row(status, x.XMAT[i], 31, 32, "XMAT", i);
  check_read_count(status, x.NLI5[i][1], 0, MXBAR, "NLI5", i, 1);
  for (int k = 1; status == 0 && k <= x.NLI5[i][1]; ++k) {
    begin_read_record();
    read_real(status, x.XLIST[i][k], "XLIST", i, k);
  }
  begin_read_record();
  read_int_row(status, x.NLI6[i], 1, 8, "NLI6", i);
  read_real_row(status, x.XMAT[i], 33, 35, "XMAT", i);
}

} // namespace

void read_cross_sections(int& status) {
  read_section_header(status, 8);
  XsectRec& x = XSECT;
  read_count(status, x.NXS, 0, MXXSEC, "NXS");
  if (status != 0) return;
  // The sections of this run start from zero: all property columns, the
  // material values 1 to 32 (33 to 35 keep theirs), bars, strands, lists.
  for (int i = 1; i <= x.NXS; ++i) {
    for (int c = 1; c <= 37; ++c)
      x.XPROP[i][c] = 0.0;
    for (int c = 1; c <= 32; ++c)
      x.XMAT[i][c] = 0.0;
    for (int k = 1; k <= MXBAR; ++k) {
      x.REBAR[i][1][k] = x.REBAR[i][2][k] = 0.0;
      x.STRAND[i][1][k] = x.STRAND[i][2][k] = 0.0;
      x.XLIST[i][k] = 0.0;
    }
  }
  for (int i = 1; status == 0 && i <= x.NXS; ++i) {
    set_read_context("CROSS SECTION", i);
    begin_read_record();
    read_int(status, x.XSID[i], "XSID", i);
    read_int(status, x.XSID[i], "XSID (SECOND VALUE)", i); // the second value stays
    read_int(status, x.XSHAPE[i], "XSHAPE", i);
    read_int(status, x.XKIND[i], "XKIND", i);
    begin_read_record();
    read_text(status, x.XSNAME[i], LTITLE, "XSNAME", i);
    if (status != 0) break;
    if (x.XKIND[i] == 0)
      rdelastic(status, i);
    else
      rdnonlin(status, i);
  }
  set_read_context("", 0);
}

namespace {

// The sand wedge of soil codes 4 (sand), 7 (silt) and 8 (API sand) leans at
// 45 degrees plus half the friction angle: at 90 degrees and beyond it has
// no geometry (its tangents pass their pole), and the curves built from it
// would be meaningless.
constexpr const char* WEDGEANGLE =
    "A FRICTION ANGLE OF 90 DEGREES OR MORE IN A LAYER OF SOIL CODE 4, 7 OR 8";

bool frictional(int code) {
  return code == 4 || code == 7 || code == 8;
}

// Property record p of layer l: its NLVAL values, the friction angle (the
// third) checked as it is read.
void read_layer_values(int& status, int l, int p) {
  LayersRec& ly = LAYERS;
  double* const row = ly.SOILV[l][p];
  const int n = ly.NLVAL[l];
  if (!frictional(ly.LSOIL[l]) || n < 3) {
    read_soil_row(status, row, 1, n, "SOILV", l, p);
    return;
  }
  read_soil_row(status, row, 1, 3, "SOILV", l, p);
  if (status == 0 && row[3] >= 90.0) refuse_last_read(status, WEDGEANGLE, "SOILV", l, p, 3);
  read_soil_row(status, row, 4, n, "SOILV", l, p);
}

// The layers go from the top down (X positive downward). The soil curves
// join the layers' top and bottom points in the order given, the node
// generation takes the last layer's bottom for the deepest point and a
// depth's layer is the first whose bottom lies below it: layers out of order
// would give each of them a different profile. So a layer's top may not lie
// above the bottom of the layer before it (XTOP, checked as it is read) nor
// its bottom above its own top (XBOT). Layers that touch, a layer of no
// thickness and a gap between two layers (the curves run straight across
// it) are taken.
void check_layer_top(int& status, int l) {
  const LayersRec& ly = LAYERS;
  if (status != 0 || l < 2 || !(ly.XTOP[l] < ly.XBOT[l - 1])) return;
  static std::string why;
  why = "A LAYER TOP ABOVE THE BOTTOM OF THE LAYER BEFORE, XBOT(" + std::to_string(l - 1) +
        ") = " + fatal_number(ly.XBOT[l - 1]) + ": THE LAYERS GO FROM THE TOP DOWN";
  refuse_last_read(status, why.c_str(), "XTOP", l);
}

void check_layer_bottom(int& status, int l) {
  const LayersRec& ly = LAYERS;
  if (status != 0 || !(ly.XBOT[l] < ly.XTOP[l])) return;
  static std::string why;
  why = "A LAYER BOTTOM ABOVE ITS TOP, XTOP(" + std::to_string(l) +
        ") = " + fatal_number(ly.XTOP[l]) + " (X IS POSITIVE DOWNWARD)";
  refuse_last_read(status, why.c_str(), "XBOT", l);
}

} // namespace

void read_soil_layers(int& status) {
  read_section_header(status, 9);
  LayersRec& ly = LAYERS;
  read_count(status, ly.NLAYER, 0, MXLAY, "NLAYER");
  for (int l = 1; status == 0 && l <= ly.NLAYER; ++l) {
    set_read_context("SOIL LAYER", l);
    begin_read_record();
    read_int(status, ly.LYID[l], "LYID", l);
    read_int(status, ly.LSOIL[l], "LSOIL", l);
    begin_read_record();
    read_length(status, ly.XTOP[l], "XTOP", l);
    check_layer_top(status, l);
    read_length(status, ly.XBOT[l], "XBOT", l);
    check_layer_bottom(status, l);
    begin_read_record();
    read_int(status, ly.NLPT[l], "NLPT", l);
    read_int(status, ly.NLVAL[l], "NLVAL", l);
    check_read_count(status, ly.NLPT[l], 0, MXLPT, "NLPT", l);
    // A count of values below 1 reads each property record as an empty
    // record: its line is consumed and nothing is stored.
    check_read_count(status, ly.NLVAL[l], INT_MIN, MXLVAL, "NLVAL", l);
    for (int p = 1; status == 0 && p <= ly.NLPT[l]; ++p) {
      if (ly.NLVAL[l] < 1) {
        skip_read_record(status, "SOILV", l, p);
        continue;
      }
      begin_read_record();
      read_layer_values(status, l, p);
    }
  }
  set_read_context("", 0);
}
