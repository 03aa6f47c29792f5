// The cross sections in the input echo: step 8 writes one block per cross
// section in the input's own terms (kind, shape or nonlinear type,
// dimensions, materials, reinforcement, strands); step 9 opens with the
// property tables of the elastic and the nonlinear sections (write_section_tables).
// Lengths are shown in inches or millimetres, areas and second moments in
// their squares and fourth powers, stresses and forces in report force units.
#include "echo/echo.h"

#include "base/convert.h"
#include "records/input.h"
#include "textout/cells.h"
#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

#include <string_view>

namespace {

// The helpers below share this unit and its open line: label starts a line, cell adds to it, and a
// caption helper or OUTEOL closes it. A label or cell without a closing call would let the next
// block run on in the same line.
constexpr int L = LUNECH;

std::string_view dim() {
  return caption_text(UCAPS.UDIM2);
}
// The view spans the whole fixed field and does not stop at a terminator. It points into the
// record itself, so it is valid only as long as the record and follows later changes to it.
std::string_view text(const char (&field)[LTITLE]) {
  return std::string_view(field, LTITLE);
}

// The line forms of the blocks. A label leaves its line open for the value.
void label(std::string_view t) {
  write_formatted(L, "(5X,A,\\)", {t});
}
// The format has no trailing backslash, so this both prints the unit and ends the line that label
// opened. The same holds for areacap and stresscap.
void lencap() {
  write_formatted(L, "(' ',A2)", {dim()});
}
void areacap() {
  write_formatted(L, "(' ',A2,A2,A1)", {dim(), caption_text(UCAPS.UPOW), caption_text(UCAPS.UTWO)});
}
void stresscap() {
  write_formatted(L, "(' ',A3,A1,A2,A2,A1)",
                  {caption_text(UCAPS.UOFRC3), caption_text(UCAPS.USLASH),
                   caption_text(UCAPS.ULEN2), caption_text(UCAPS.UPOW), caption_text(UCAPS.UTWO)});
}
void cell(double v) {
  OUTREAL(L, 13, 5, v);
}

// A length (v in analysis units, shown through TOMM).
void length(std::string_view t, double v) {
  label(t);
  // The conversion is done here, so callers pass the stored value. Passing a value already put
  // through TOMM would convert it twice.
  cell(TOMM(v));
  lencap();
}
void area(std::string_view t, double v) {
  label(t);
  // Like length, this converts for the caller, but with the squared factor.
  cell(TOMM2(v));
  areacap();
}
// A stress or modulus, shown as v.
void stress(std::string_view t, double v) {
  label(t);
  // Unlike length and area, nothing is converted here: the caller applies TOKIPS first.
  cell(v);
  stresscap();
}
void count(std::string_view t, int n) {
  label(t);
  OUTINT(L, 13, n);
  OUTEOL(L);
}
// A word line; a code without a word shows blanks and still ends its line.
void word(std::string_view t, const char* w) {
  label(t);
  write_formatted(L, "(5X,A13)", {w});
}
void fixed(std::string_view t) {
  write_formatted(L, "(5X,A)", {t});
}
void typeline(std::string_view name) {
  write_formatted(L, "(5X,' CROSS SECTION TYPE  :',A)", {name});
}

// Paired top and bottom lengths of a tapered section.
void paired(std::string_view t, double top, double bot) {
  label(t);
  // From here to the bottom value there are 1 blank, 2 caption characters and 7 blanks, 10
  // positions in all. pairedstress fills the same 10 with 1 blank and a caption of 3+1+2+2+1, so
  // the bottom columns of both line up; change the two together.
  cell(TOMM(top));
  OUTBLANK(L, 1);
  OUTA2(L, dim());
  OUTBLANK(L, 7);
  cell(TOMM(bot));
  lencap();
}
// Converts both values itself, so callers pass them raw, whereas stress expects a value that has
// already been through TOKIPS.
void pairedstress(std::string_view t, double top, double bot) {
  label(t);
  cell(TOKIPS(top));
  OUTBLANK(L, 1);
  OUTA3(L, caption_text(UCAPS.UOFRC3));
  OUTA1(L, caption_text(UCAPS.USLASH));
  OUTA2(L, caption_text(UCAPS.ULEN2));
  OUTA2(L, caption_text(UCAPS.UPOW));
  OUTA1(L, caption_text(UCAPS.UTWO));
  cell(TOKIPS(bot));
  stresscap();
}

// Each label is padded to 23 characters so that the colons and the values after them stand in one
// column. A new label has to keep that length.
constexpr std::string_view EQDIAM = " EQUIVALENT DIAMETER : ";
constexpr std::string_view EXDIAM = " EXTERNAL DIAMETER   : ";
constexpr std::string_view INDIAM = " INTERNAL DIAMETER   : ";
constexpr std::string_view EXWIDTH = " EXTERNAL WIDTH      : ";
constexpr std::string_view EXDEPTH = " EXTERNAL DEPTH      : ";
constexpr std::string_view INWIDTH = " INTERNAL WIDTH      : ";
constexpr std::string_view INDEPTH = " INTERNAL DEPTH      : ";
constexpr std::string_view FLANGE = " FLANGE THICKNESS    : ";
constexpr std::string_view WEB = " WEB THICKNESS       : ";
constexpr std::string_view VOID = " VOID DIAMETER       : ";
constexpr std::string_view EQYOUNG = " EQ. YOUNG MODULUS   : ";

// Names of the elastic shapes 0 to 4.
const char* shapename(int shape) {
  switch (shape) {
  case 0: return " GENERAL SECTION  ";
  case 1: return " CIRCULAR PIPE    ";
  case 2: return " RECTANGULAR PIPE ";
  case 3: return " I SECTION        ";
  default: return " H SECTION        ";
  }
}

// Codes 4 to 10 and those above 12 get the plain name without a family. The word does not decide
// which dimensions follow; the callers test the code for 12 or more themselves.
const char* aiscname(int family) {
  switch (family) {
  case 0: return " AISC SECTION (W) ";
  case 1: return " AISC SECTION (M) ";
  case 2: return " AISC SECTION (S) ";
  case 3: return " AISC SECTION (HP)";
  case 11: return " AISC SECTION (HSS) ";
  case 12: return " AISC SECTION (PIPE)";
  default: return " AISC SECTION       ";
  }
}

// Closes the elastic block, tapered or not. In XPROP the bottom value of a tapered section lies 18
// places after its top value: 17 pairs with 35 and 9 with 27.
void moduli(int j, bool tapered) {
  const double* v = XSECT.XPROP[j];
  // The shear modulus is shown only in three dimensions, and not for the general section, shape 0.
  const bool shear = OPTIONS.NDIM == 3 && XSECT.XSHAPE[j] != 0;
  if (tapered) {
    pairedstress(" YOUNG MODULUS       : ", v[17], v[35]);
    if (shear) pairedstress(" SHEAR MODULUS       : ", v[9], v[27]);
  } else {
    stress(" YOUNG MODULUS       : ", TOKIPS(v[17]));
    if (shear) stress(" SHEAR MODULUS       : ", TOKIPS(v[9]));
  }
}

// A tapered section takes the first half, with top and bottom side by side, and returns. Other
// sections take the second switch, which also knows the AISC shape 5.
void elastic(int j) {
  const XsectRec& x = XSECT;
  const double* v = x.XPROP[j];
  const int shape = x.XSHAPE[j];
  if (x.ITAPER[j] != 0) {
    typeline(shapename(shape));
    write_formatted(L, "(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')");
    switch (shape) {
    // The pairs follow the same offset of 18 as the moduli: diameter 1 and 19, external width 3
    // and 21, web 8 and 26.
    case 0: paired(EQDIAM, v[1], v[19]); break;
    case 1:
      paired(EXDIAM, v[1], v[19]);
      paired(INDIAM, v[2], v[20]);
      break;
    case 2:
      paired(EQDIAM, v[1], v[19]);
      paired(EXWIDTH, v[3], v[21]);
      paired(EXDEPTH, v[4], v[22]);
      paired(INWIDTH, v[5], v[23]);
      paired(INDEPTH, v[6], v[24]);
      break;
    // Shapes 3 and 4 share these lines, as both are described by external size, flange and web. In
    // this branch shapename and this case treat any other code like shape 4.
    default:
      paired(EQDIAM, v[1], v[19]);
      paired(EXWIDTH, v[3], v[21]);
      paired(EXDEPTH, v[4], v[22]);
      paired(FLANGE, v[7], v[25]);
      paired(WEB, v[8], v[26]);
      break;
    }
    moduli(j, true);
    return;
  }
  switch (shape) {
  case 0:
    typeline(shapename(0));
    length(EQDIAM, v[1]);
    break;
  case 1:
    typeline(shapename(1));
    length(EXDIAM, v[1]);
    length(INDIAM, v[2]);
    break;
  case 2:
    typeline(shapename(2));
    length(EQDIAM, v[1]);
    length(EXWIDTH, v[3]);
    length(EXDEPTH, v[4]);
    length(INWIDTH, v[5]);
    length(INDEPTH, v[6]);
    break;
  case 3:
  case 4:
    typeline(shapename(shape));
    length(EQDIAM, v[1]);
    length(EXWIDTH, v[3]);
    length(EXDEPTH, v[4]);
    length(FLANGE, v[7]);
    length(WEB, v[8]);
    break;
  case 5:
    typeline(aiscname(x.XEI1[j]));
    write_formatted(L, "(5X,' AISC SECTION NAME   : ',A32)", {text(x.AISCNM[j])});
    // The same value is printed either way; XEI4 decides only whether it is called an external or
    // an equivalent diameter.
    length(x.XEI4[j] != 0 ? EXDIAM : EQDIAM, v[1]);
    // Family 12 and above is described as a pipe, by internal diameter and thickness. Family 11
    // still takes the width, depth, flange and web lines.
    if (x.XEI1[j] >= 12) {
      length(INDIAM, v[2]);
      length(" THICKNESS           : ", x.XTHICK[j]);
    } else {
      length(EXWIDTH, v[3]);
      length(EXDEPTH, v[4]);
      length(FLANGE, v[7]);
      length(WEB, v[8]);
    }
    break;
  default: break; // a shape without a name has no type and no dimension line
  }
  // Runs for every section that is not tapered, so a shape outside 0 to 5 still shows its moduli
  // under the section name.
  moduli(j, false);
}

// The parts of a nonlinear block; m is the material list of the section.
void concrete(const double* m) {
  stress(" CONCRETE FC         : ", TOKIPS(m[12]));
}

// Shared by the steel pipe pile, the embedded pipe and AISC families from 12 up, which keep their
// pipe size in the same two places of the material list.
void steelpipe(const double* m) {
  length(" DIAMETER STEEL      : ", m[10]);
  length(" THICKNESS STEEL     : ", m[11]);
}

// Width and depth come from places 1 and 2, which the rectangular pile uses for its concrete size.
// A cased shaft can hold both its concrete and an embedded shape because its own diameter is in
// place 3. Note that the flange is place 7 and the web place 6.
void steelih(const double* m) {
  length(EXWIDTH, m[1]);
  length(EXDEPTH, m[2]);
  length(FLANGE, m[7]);
  length(WEB, m[6]);
}

void steelname(int j) {
  write_formatted(L, "(5X,' AISC SECTION NAME   : ',A32)", {text(XSECT.STNAME[j])});
}

// Picks the dimension lines from the AISC family code, with the same limit of 12 as the elastic
// block. Used for embedded AISC steel and for AISC piles.
void steelshape(int j) {
  if (XSECT.NLI1[j][3] >= 12)
    steelpipe(XSECT.XMAT[j]);
  else
    steelih(XSECT.XMAT[j]);
}

// The steel moduli are stresses in analysis units: only the force unit of
// the report applies.
void steelmaterial(const double* m) {
  stress(" ES STEEL            : ", TOKIPS(m[15]));
  stress(" FY STEEL            : ", TOKIPS(m[16]));
}

void casing(const double* m) {
  // Both sizes must be positive. A diameter of 48 with a thickness of 0 is reported as no casing,
  // and its ES and FY lines are left out.
  if (m[8] > 0 && m[9] > 0) {
    length(" DIAMETER CASING     : ", m[8]);
    length(" THICKNESS CASING    : ", m[9]);
    stress(" ES CASING           : ", TOKIPS(m[13]));
    stress(" FY CASING           : ", TOKIPS(m[14]));
  } else {
    fixed(" DIAMETER CASING     : NO CASING");
  }
}

// A case that ends with break goes on to the ES and FY lines below the switch; a case that returns
// has no steel to describe and skips them.
void embedded(int j) {
  const XsectRec& x = XSECT;
  const int kind = x.NLI1[j][1];
  switch (kind) {
  case 0: fixed(" EMBEDDED STEEL SECT : NONE"); return;
  case 1:
    fixed(" EMBEDDED STEEL SECT : PIPE");
    steelpipe(x.XMAT[j]);
    break;
  case 2:
    fixed(x.NLI1[j][2] == 1 ? " EMBEDDED STEEL SECT : H   " : " EMBEDDED STEEL SECT : I   ");
    steelih(x.XMAT[j]);
    break;
  case 3:
    fixed(" EMBEDDED STEEL SECT : AISC");
    steelname(j);
    steelshape(j);
    break;
  default:
    if (kind < 0) return; // a negative kind writes no steel line
    break;                // a kind above 3: the material lines only
  }
  steelmaterial(x.XMAT[j]);
}

// Two coordinate columns headed by the dimension caption, then one row per
// bar or strand.
void coords(std::string_view t, const char* rowfmt, const double (&pt)[3][MXBAR + 1], int n) {
  // The label and the row prefixes are both 23 characters wide after the margin, so the value
  // columns start at the same place. The captions are 16 positions apart (13 blanks and 3
  // characters), as are the values (3 blanks and a width of 13). A new row format has to keep its
  // prefix width.
  label(t);
  OUTBLANK(L, 7);
  write_formatted(L, "(' ',A2,\\)", {dim()});
  OUTBLANK(L, 13);
  write_formatted(L, "(' ',A2,\\)", {dim()});
  OUTEOL(L);
  // Points are numbered from 1, with the first coordinate in row 1 and the second in row 2. The
  // count is not checked here and must not exceed MXBAR; a count of 0 leaves only the heading.
  for (int b = 1; b <= n; ++b) {
    write_formatted(L, rowfmt, {b});
    cell(TOMM(pt[1][b]));
    OUTBLANK(L, 3);
    cell(TOMM(pt[2][b]));
    OUTEOL(L);
  }
}

// Bars and strands share the codes but not the word for code 1, so the caller supplies it:
// rectangular for bars, square for strands. An unknown code gives an empty word, which the word
// helper prints as blanks.
const char* layoutword(int code, const char* one) {
  switch (code) {
  case 0: return " CIRCULAR    ";
  case 1: return one;
  case 2: return " MANUAL      ";
  default: return "";
  }
}

void reinforcement(int j) {
  const XsectRec& x = XSECT;
  const double* m = x.XMAT[j];
  const int nbar = x.NLI2[j][5];
  // Without bars the details are skipped, but the equivalent modulus after this block is still
  // written.
  if (nbar >= 1) {
    const int lay = x.NLI2[j][2];
    count(" NUMBER REBARS       : ", nbar);
    length(" DIAMETER REINF.     : ", m[18]);
    area(" AREA REINFORCEMENT  : ", m[17]);
    stress(" ES REINFORCEMENT    : ", TOKIPS(m[20]));
    stress(" FY REINFORCEMENT    : ", TOKIPS(m[21]));
    word(" REINF. LAYOUT       : ", layoutword(lay, " RECTANGULAR "));
    // Cover is shown only for the circular and the code 1 layouts. The coordinates below are
    // listed for every layout, manual or not.
    if (lay == 0 || lay == 1) length(" COVER               : ", m[19]);
    coords(" REINF. COORDS       : ", "(5X,' - REBAR ',I4,7X,' : ',\\)", x.REBAR[j], nbar);
  }
  // Stands outside the bar test because this is where concrete types 1 to 3 get their modulus
  // line; nonlinear writes none for them.
  stress(EQYOUNG, TOKIPS(x.XPROP[j][17]));
}

// Called for the rectangular pile and the round shaft only, after their reinforcement. A section
// without the confinement flag writes nothing, not even the heading.
void confinement(int j) {
  const XsectRec& x = XSECT;
  if (x.NLI2B[j] < 1) return;
  const double* m = x.XMAT[j];
  const int type = x.NLTYPE[j];
  label(" CONFINED SECTION      ");
  OUTEOL(L);
  // The round shaft names its transverse type, spiral or hoop; the rectangular pile gives its
  // number of legs in Y and Z instead. A code other than 0 or 1 leaves the word blank but keeps
  // the line.
  if (type == 2) {
    const int tr = x.NLI3[j][1];
    word(" TRANSV. REINF. TYPE : ", tr == 0 ? " SPIRAL      " : tr == 1 ? " HOOP        " : "");
  }
  count(" NUMBER TR. REBARS   : ", x.NLI3[j][4]);
  if (type == 1) {
    count(" NUMBER LEGS Y       : ", x.NLI3[j][5]);
    count(" NUMBER LEGS Z       : ", x.NLI3[j][6]);
  }
  length(" DIAMETER TR. REINF. : ", m[23]);
  area(" AREA TRANSV. REINF. : ", m[22]);
  length(" SPACING TR. REINF.  : ", m[24]);
  stress(" FY TRANSV. REINF.   : ", TOKIPS(m[25]));
  if (x.NLI6[j][8] >= 1) {
    // The strain-hardening values are ratios and strains: shown as read.
    fixed(" USE STRAIN HARDENING MODEL ");
    const std::string_view names[3] = {
        " ESH                 : ", " ESU                 : ", " FU/FY               : "};
    // The three names match places 33, 34 and 35 of the material list in this order. No unit
    // caption follows, so OUTEOL has to end each line.
    for (int k = 0; k < 3; ++k) {
      label(names[k]);
      cell(m[33 + k]);
      OUTEOL(L);
    }
  }
}

// The counterpart of reinforcement for prestressed types 4 to 6, with the same plan: details only
// if there are strands, then the equivalent modulus in any case.
void strands(int j) {
  const XsectRec& x = XSECT;
  const double* m = x.XMAT[j];
  const int n = x.NLI4[j][5];
  if (n >= 1) {
    const int lay = x.NLI4[j][3];
    count(" NUMBER STRANDS      : ", n);
    length(" DIAMETER STRAND     : ", m[27]);
    area(" AREA STRAND         : ", m[26]);
    stress(" FU STRAND           : ", TOKIPS(m[29]));
    // This value is a force, not a stress. It is therefore written by hand with only the force
    // caption, which also ends the line.
    label(" INITIAL PRESS. FORCE: ");
    cell(TOKIPS(m[30]));
    write_formatted(L, "(' ',A3)", {caption_text(UCAPS.UOFRC3)});
    word(" STRAND LAYOUT       : ", layoutword(lay, " SQUARE      "));
    if (lay == 0 || lay == 1) length(" COVER               : ", m[28]);
    coords(" STRAND COORDS       : ", "(5X,' - STRAND ',I4,6X,' : ',\\)", x.STRAND[j], n);
  }
  stress(EQYOUNG, TOKIPS(x.XPROP[j][17]));
}

// Chooses the parts by type and fixes their order. Dimensions come from the material list, except
// the equivalent diameter, which is the section property v[1]. Types 1 to 6 get their modulus line
// from reinforcement or strands, types 7 to 9 show the steel values, and type 10 has its own rule.
void nonlinear(int j) {
  const XsectRec& x = XSECT;
  const double* m = x.XMAT[j];
  const double* v = x.XPROP[j];
  switch (x.NLTYPE[j]) {
  case 1:
    typeline(" RECTANGULAR CONCRETE PILE  ");
    length(EQDIAM, v[1]);
    length(EXWIDTH, m[1]);
    length(EXDEPTH, m[2]);
    concrete(m);
    reinforcement(j);
    confinement(j);
    break;
  case 2:
    typeline(" ROUND CONCRETE SHAFT       ");
    // Round types show their real diameter from the material list and so need no equivalent
    // diameter line.
    length(EXDIAM, m[3]);
    concrete(m);
    reinforcement(j);
    confinement(j);
    break;
  case 3:
    typeline(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)");
    length(" CONCRETE DIAMETER   : ", m[3]);
    concrete(m);
    casing(m);
    embedded(j);
    reinforcement(j);
    break;
  case 4:
    typeline(" ROUND PRESTRESSED PILE     ");
    length(EXDIAM, m[3]);
    length(VOID, m[4]);
    concrete(m);
    strands(j);
    break;
  case 5:
    typeline(" SQUARE PRESTRESSED PILE    ");
    length(EQDIAM, v[1]);
    length(EXWIDTH, m[1]);
    length(" CORNER CHAMFER      : ", m[5]);
    length(VOID, m[4]);
    concrete(m);
    strands(j);
    break;
  case 6:
    typeline(" OCTOGONAL PRESTRESSED PILE ");
    length(EQDIAM, v[1]);
    length(EXWIDTH, m[1]);
    length(VOID, m[4]);
    concrete(m);
    strands(j);
    break;
  case 7:
    typeline(" STEEL PIPE PILE            ");
    steelpipe(m);
    steelmaterial(m);
    break;
  case 8:
    typeline(x.NLI1[j][2] != 0 ? " STEEL H SECTION PILE       " : " STEEL I SECTION PILE       ");
    length(EQDIAM, v[1]);
    steelih(m);
    steelmaterial(m);
    break;
  case 9:
    typeline(" STEEL AISC SECTION PILE    ");
    steelname(j);
    // The equivalent diameter is left out when this flag is set; the steel dimensions follow
    // either way.
    if (x.NLI6[j][5] == 0) length(EQDIAM, v[1]);
    steelshape(j);
    steelmaterial(m);
    break;
  case 10:
    typeline(" USER DEFINED EI            ");
    length(EQDIAM, v[1]);
    // The modulus is shown when at least one bending axis has no user set. With sets 2 and 0 in
    // three dimensions it is printed; in two dimensions set 2 alone suppresses it, whatever the
    // second column holds.
    if (x.NLI6[j][3] == 0 || (OPTIONS.NDIM == 3 && x.NLI6[j][4] == 0))
      stress(" YOUNG MODULUS       : ", TOKIPS(v[17]));
    break;
  default: break; // a type without a name has no lines
  }
}

// The column heading of a property table, under the layout of the run's
// dimension: both tables caption the same columns, diameter, area, second
// moment (Iz and Iy in three dimensions), GJ (three dimensions), Mn and Vn.
void heading(const char* two, const char* three) {
  // The captions fill the A edits of the formats strictly in order: 11 of them in the
  // two-dimensional layout, 19 in the three-dimensional one. A column added to a format needs its
  // captions added at the same position here.
  const auto dim = caption_text(UCAPS.UDIM2), pow = caption_text(UCAPS.UPOW),
             sq = caption_text(UCAPS.UTWO);
  const auto four = caption_text(UCAPS.UFOUR), frc = caption_text(UCAPS.UOFRC3);
  const auto dash = caption_text(UCAPS.UDASH), in = caption_text(UCAPS.ULEN2);
  if (OPTIONS.NDIM != 3) {
    write_formatted(L, two, {dim, dim, pow, sq, dim, pow, four, frc, dash, in, frc});
  } else {
    write_formatted(L, three,
                    {dim, dim, pow, sq, dim, pow, four, dim, pow, four, frc, dash, in, pow, sq, frc,
                     dash, in, frc});
  }
}

// One row per elastic section, or two for a tapered one. The two-dimensional layout leaves out Iy
// and GJ and uses wider cells.
void elastictable() {
  const XsectRec& x = XSECT;
  const bool three = OPTIONS.NDIM == 3;
  write_formatted(L, "(/,5X,'         ELASTIC SECTIONS         ')");
  heading("(/,5X,'  SECT',11X,'DIAM,',A2,5X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,4X,' Mn,',A3,"
          "A1,A2,5X,' Vn,',A3)",
          "(/,2X,'  SECT',9X,'DIAM,',A2,3X,'AREA,',A2,A2,A1,2X,' Iz,',A2,A2,A1,3X,' Iy,',A2,A2,"
          "A1,2X,' GJ,',A3,A1,A2,A2,A1,2X,' Mn,',A3,A1,A2,3X,' Vn,',A3)");
  for (int j = 1; j <= x.NXS; ++j) {
    // Skipped sections leave gaps in the numbers, since j stays the section number used in the
    // blocks of step 8.
    if (x.XKIND[j] != 0) continue;
    const double* v = x.XPROP[j];
    const bool top = x.ITAPER[j] != 0;
    if (!three) {
      OUTBLANK(L, 5);
      OUTINT(L, 5, j);
      OUTBLANK(L, 1);
      // The tag and its blanks fill the same 5 positions as the blanks of an untapered row, so the
      // values start after 16 positions. The BOT row reaches the same place with 12+3+1.
      if (top) {
        OUTBLANK(L, 1);
        OUTA3(L, "TOP");
        OUTBLANK(L, 1);
      } else {
        OUTBLANK(L, 5);
      }
      for (double e : {TOMM(v[1]), TOMM2(v[10]), TOMM4(v[11]), TOKIPS(v[15]), TOKIPS(v[16])})
        OUTREAL(L, 14, 5, e);
      OUTEOL(L);
      if (x.ITAPER[j] >= 1) {
        OUTBLANK(L, 12);
        OUTA3(L, "BOT");
        OUTBLANK(L, 1);
        // The same properties 18 places further on: 1, 10, 11, 15 and 16 become 19, 28, 29, 33 and
        // 34.
        for (double e : {TOMM(v[19]), TOMM2(v[28]), TOMM4(v[29]), TOKIPS(v[33]), TOKIPS(v[34])})
          OUTREAL(L, 14, 5, e);
        OUTEOL(L);
      }
      continue;
    }
    OUTBLANK(L, 2);
    OUTINT(L, 5, j);
    OUTBLANK(L, 1);
    // Here the values start after 12 positions: 2+5+1 and then either the tag or 4 blanks. The BOT
    // row matches this with 9+3.
    if (top) {
      OUTBLANK(L, 1);
      OUTA3(L, "TOP");
    } else {
      OUTBLANK(L, 4);
    }
    for (double e : {TOMM(v[1]), TOMM2(v[10]), TOMM4(v[11]), TOMM4(v[12])})
      OUTREAL(L, 12, 4, e);
    OUTBLANK(L, 1);
    for (double e : {TOKIPS(v[14]), TOKIPS(v[15]), TOKIPS(v[16])})
      OUTREAL(L, 12, 4, e);
    OUTEOL(L);
    if (x.ITAPER[j] >= 1) {
      OUTBLANK(L, 9);
      OUTA3(L, "BOT");
      for (double e : {TOMM(v[19]), TOMM2(v[28]), TOMM4(v[29]), TOMM4(v[30])})
        OUTREAL(L, 12, 4, e);
      OUTBLANK(L, 1);
      for (double e : {TOKIPS(v[32]), TOKIPS(v[33]), TOKIPS(v[34])})
        OUTREAL(L, 12, 4, e);
      OUTEOL(L);
    }
  }
}

// The second moment and set columns show the user's sets of type-10
// sections: the section's own I where it has no set, else its set number.
double icell(int j, int col) {
  const XsectRec& x = XSECT;
  // Column 3 stands for the first axis and takes property 11; column 4 takes property 12. A type
  // 10 section with 0 in the column shows its own value here and 0 in the index column; with set 2
  // it shows 0 here and 2 there. Other types show 0 in both.
  if (x.NLTYPE[j] == 10 && x.NLI6[j][col] == 0) return TOMM4(x.XPROP[j][col == 3 ? 11 : 12]);
  return 0.0;
}
int setcell(int j, int col) {
  const XsectRec& x = XSECT;
  return x.NLTYPE[j] == 10 && x.NLI6[j][col] >= 1 ? x.NLI6[j][col] : 0;
}

// Uses the row plan of the elastic table without the taper tag, and adds the index columns filled
// by setcell. icell and setcell must be given the same column number for an axis, or the two cells
// would contradict each other.
void nonlineartable() {
  const XsectRec& x = XSECT;
  const bool three = OPTIONS.NDIM == 3;
  write_formatted(L, "(/,5X,'         NONLINEAR SECTIONS       ')");
  heading("(/,5X,'  SECT',11X,'DIAM,',A2,5X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,4X,' EI INDEX ',"
          "4X,' Mn,',A3,A1,A2,5X,' Vn,',A3)",
          "(/,2X,'  SECT',4X,'DIAM,',A2,2X,'AREA,',A2,A2,A1,1X,' Iz,',A2,A2,A1,2X,' Iy,',A2,A2,"
          "A1,1X,' GJ,',A3,A1,A2,A2,A1,2X,' EIz IND ',' EIy IND ',1X,' Mn,',A3,A1,A2,3X,' Vn,',"
          "A3)");
  for (int j = 1; j <= x.NXS; ++j) {
    if (x.XKIND[j] != 1) continue;
    const double* v = x.XPROP[j];
    if (!three) {
      OUTBLANK(L, 5);
      OUTINT(L, 5, j);
      OUTBLANK(L, 6);
      // In two dimensions only column 3 is consulted, so a set given for the second axis does not
      // appear.
      for (double e : {TOMM(v[1]), TOMM2(v[10]), icell(j, 3)})
        OUTREAL(L, 14, 5, e);
      OUTBLANK(L, 5);
      OUTINT(L, 5, setcell(j, 3));
      for (double e : {TOKIPS(v[15]), TOKIPS(v[16])})
        OUTREAL(L, 14, 5, e);
      OUTEOL(L);
      continue;
    }
    OUTBLANK(L, 2);
    OUTINT(L, 5, j);
    OUTBLANK(L, 1);
    // The cells are 11 wide here, against 12 in the elastic table, which makes room for the two
    // index columns.
    for (double e : {TOMM(v[1]), TOMM2(v[10]), icell(j, 3), icell(j, 4)})
      OUTREAL(L, 11, 4, e);
    OUTBLANK(L, 2);
    OUTREAL(L, 11, 4, TOKIPS(v[14]));
    OUTBLANK(L, 2);
    OUTINT(L, 5, setcell(j, 3));
    OUTBLANK(L, 4);
    OUTINT(L, 5, setcell(j, 4));
    OUTBLANK(L, 4);
    for (double e : {TOKIPS(v[15]), TOKIPS(v[16])})
      OUTREAL(L, 11, 4, e);
    OUTEOL(L);
  }
}

} // namespace

// Tests the status on entry but does not change it. Sections are written in number order, each
// with a common head followed by the elastic or the nonlinear block.
void echo_cross_sections(int& status) {
  if (status != 0) return;
  const XsectRec& x = XSECT;
  write_formatted(L, "(/,5X,'* PILE CROSS SECTIONS *')");
  for (int j = 1; j <= x.NXS; ++j) {
    write_formatted(L, "(/,5X,' CROSS SECTION       : ',I5,/,5X,' SECTION NAME        : ',A32)",
                    {j, text(x.XSNAME[j])});
    if (x.XKIND[j] == 0) {
      write_formatted(L, "(5X,' TYPE                : ',' ELASTIC')");
      elastic(j);
    } else {
      write_formatted(L, "(5X,' TYPE                : ',' NONLINEAR')");
      nonlinear(j);
    }
  }
}

void write_section_tables() {
  const XsectRec& x = XSECT;
  write_formatted(L, "(/,5X,'* PILE CROSS SECTIONS PROPERTIES *')");
  // Both kinds are looked for first, so that a table heading is not written when the run has no
  // section for it. The main heading above appears in any case.
  bool anyelastic = false, anynonlinear = false;
  for (int j = 1; j <= x.NXS; ++j)
    (x.XKIND[j] == 0 ? anyelastic : anynonlinear) = true;
  if (anyelastic) elastictable();
  if (anynonlinear) nonlineartable();
}
