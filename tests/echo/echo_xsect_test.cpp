// "* PILE CROSS SECTIONS *": one small cross section per case, its block
// compared line by line with lines written from the line forms (label,
// value cell of 13 columns with 5 significant digits, caption). Values are
// set in analysis units, as UNITCONV leaves them: inches and pounds, or
// metres and kilonewtons (shown in millimetres).
#include "control/test_support.h"
#include "echo/echo.h"
#include "echo/echo_support.h"
#include "records/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

// Left margin shared by the expected lines. Labels, numbers and words follow it at fixed columns,
// and since lines are compared as exact strings, a lost or extra blank fails the test.
const std::string S5 = "     ";
// A cell text right-aligned in 13 columns.
std::string r13(const std::string& s) {
  // "24.0000" has 7 characters, so 6 blanks go before it. A text longer than 13 would ask for a
  // negative number of blanks, so cells have to fit the column.
  return sp(13 - static_cast<int>(s.size())) + s;
}

// Builds expected lines for one unit system. The caller passes the number already formatted as
// text, so the expected digits are written by hand and not produced by the formatting under test.
struct Forms {
  std::string len, stress; // section length caption, stress caption
  std::string val(const std::string& lab, const std::string& cell) const {
    return S5 + lab + r13(cell) + " " + len;
  }
  // An area takes the length caption with "**2" added, so "0.79000" ends in "IN**2" under EN and
  // "113.000" in "MM**2" under SI.
  std::string area(const std::string& lab, const std::string& cell) const {
    return S5 + lab + r13(cell) + " " + len + "**2";
  }
  std::string str(const std::string& lab, const std::string& cell) const {
    return S5 + lab + r13(cell) + " " + stress;
  }
  // A count has no unit, but the blank that would stand before a caption remains at the end of the
  // line and is part of the comparison.
  std::string count(const std::string& lab, int n) const {
    return S5 + lab + r13(std::to_string(n)) + " ";
  }
  // A word is not right-aligned like a number: it starts five blanks after the label and brings
  // its own leading and trailing blanks.
  std::string word(const std::string& lab, const std::string& w) const { return S5 + lab + S5 + w; }
  std::string type(const std::string& name) const { return S5 + " CROSS SECTION TYPE  :" + name; }
};
const Forms EN{"IN", "LBS/IN**2"};
// The stress caption begins with a blank of its own, so two blanks follow an SI stress value.
// Lengths are captioned in millimetres while stresses stay per square metre, so the two scale
// differently.
const Forms SI{"MM", " KN/ M**2"};

// One row of a test table. block() turns the settings and fill into the echoed lines, expected()
// turns kind and body into the wanted ones, and the two are compared whole. iunits 1 goes with the
// EN forms and 2 with SI; ndim is 2 or 3.
struct Case {
  const char* why;
  int iunits, ndim, kind; // kind 0 elastic, 1 nonlinear
  std::function<void(int)> fill;
  Lines body; // the lines after the TYPE line
};

// Runs the echo for one case on section slot 1. The reset comes first because fills set only what
// they need: the tapered case sets ITAPER, and the case after it relies on finding it cleared.
Lines block(const Case& c) {
  ECHORESET(c.iunits, c.ndim);
  XSECT.NXS = 1;
  XSECT.XKIND[1] = c.kind;
  setname(XSECT.XSNAME[1], LTITLE, "SECTION ONE");
  // Both standard-section names are filled for every case, with different texts, so a block that
  // takes its name from the wrong array shows the wrong one. Elastic blocks expect W14X90,
  // nonlinear ones HP12X53.
  setname(XSECT.AISCNM[1], LTITLE, "W14X90");
  setname(XSECT.STNAME[1], LTITLE, "HP12X53");
  c.fill(1);
  int status = 0;
  return ECHOLINES([&] { echo_cross_sections(status); });
}

// Adds the heading common to all cases, from the empty first line to the TYPE line, so a case
// lists just what depends on its section.
Lines expected(const Case& c) {
  Lines l = {"",
             "     * PILE CROSS SECTIONS *",
             "",
             "      CROSS SECTION       :     1",
             "      SECTION NAME        : " + pad("SECTION ONE", 32),
             std::string("      TYPE                : ") +
                 (c.kind == 0 ? " ELASTIC" : " NONLINEAR")};
  // With an empty body the heading alone is expected, which makes the comparison prove that
  // nothing was written after the TYPE line.
  l.insert(l.end(), c.body.begin(), c.body.end());
  return l;
}

// Gives the property row of section j in the global record, so assignments through it change what
// the echo reads. Slots are used by their own numbers, starting at 1.
double* prop(int j) {
  return XSECT.XPROP[j];
}
double* mat(int j) {
  return XSECT.XMAT[j];
}

} // namespace

// Elastic sections draw their dimensions and moduli from XPROP. Several cases also fill values
// that must not appear, so a missing line is due to the shape, the family or the number of
// dimensions and not to a zero value.
TEST(EchoXsect, ElasticBlocks) {
  TempDir tmp;
  // The labels are padded to one width, 23 characters with the colon and its blanks, which keeps
  // the value cells in one column.
  const std::string EQ = " EQUIVALENT DIAMETER : ", EXD = " EXTERNAL DIAMETER   : ",
                    IND = " INTERNAL DIAMETER   : ", EXW = " EXTERNAL WIDTH      : ",
                    EXH = " EXTERNAL DEPTH      : ", FL = " FLANGE THICKNESS    : ",
                    WEB = " WEB THICKNESS       : ", YM = " YOUNG MODULUS       : ",
                    GM = " SHEAR MODULUS       : ";
  const Case cases[] = {
      {"untapered circular pipe 24 by 23 in: two value lines in IN",
       1,
       2,
       0,
       [](int j) {
         XSECT.XSHAPE[j] = 1;
         // Slots 1 and 2 are the outer and inner diameters, 9 the shear modulus and 17 the Young
         // modulus. The shear modulus is set although this 2-D case expects no line for it.
         prop(j)[1] = 24, prop(j)[2] = 23, prop(j)[9] = 11.2e6, prop(j)[17] = 29e6;
       },
       {EN.type(" CIRCULAR PIPE    "), EN.val(EXD, "24.0000"), EN.val(IND, "23.0000"),
        EN.str(YM, "2.90000E+07")}},
      {"the same pipe in SI: millimetres, and the shear modulus in 3-D",
       2,
       3,
       0,
       [](int j) {
         XSECT.XSHAPE[j] = 1;
         // Lengths are multiplied by 1000 for display, 0.61 m becoming 610.000 MM, while the
         // moduli keep their values.
         prop(j)[1] = 0.61, prop(j)[2] = 0.59, prop(j)[9] = 8e7, prop(j)[17] = 2e8;
       },
       {SI.type(" CIRCULAR PIPE    "), SI.val(EXD, "610.000"), SI.val(IND, "590.000"),
        SI.str(YM, "2.00000E+08"), SI.str(GM, "8.00000E+07")}},
      {"tapered shape 4: H SECTION, TOP/BOTTOM heading, five paired lines",
       1,
       2,
       0,
       [](int j) {
         XSECT.XSHAPE[j] = 4;
         XSECT.ITAPER[j] = 1;
         double* v = prop(j);
         // The top end of the taper. Every value differs from its partner at the bottom, so
         // exchanged columns cannot pass.
         v[1] = 14, v[3] = 14.5, v[4] = 13.5, v[7] = 0.75, v[8] = 0.5, v[17] = 29e6;
         // The bottom end repeats the layout 18 slots further on: 1 becomes 19, 8 becomes 26 and
         // 17 becomes 35.
         v[19] = 12, v[21] = 12.5, v[22] = 11.5, v[25] = 0.625, v[26] = 0.25, v[35] = 30e6;
       },
       {EN.type(" H SECTION        "),
        S5 + " TAPERED SECTION                TOP                  BOTTOM",
        S5 + EQ + "      14.0000 IN" + sp(7) + "      12.0000 IN",
        S5 + EXW + "      14.5000 IN" + sp(7) + "      12.5000 IN",
        S5 + EXH + "      13.5000 IN" + sp(7) + "      11.5000 IN",
        S5 + FL + "      0.75000 IN" + sp(7) + "      0.62500 IN",
        S5 + WEB + "      0.50000 IN" + sp(7) + "      0.25000 IN",
        S5 + YM + "  2.90000E+07 LBS/IN**2  3.00000E+07 LBS/IN**2"}},
      {"standard shape, pipe family: internal diameter and wall thickness",
       1,
       2,
       0,
       [](int j) {
         XSECT.XSHAPE[j] = 5;
         // Family 12 selects the pipe form, with internal diameter and wall thickness in place of
         // width, depth, flange and web. The flag of 0 in XEI4 keeps the EQUIVALENT DIAMETER
         // label.
         XSECT.XEI1[j] = 12;
         XSECT.XEI4[j] = 0;
         // The wall has its own field. The value agrees with the diameters, (12.75 - 12) / 2 =
         // 0.375.
         XSECT.XTHICK[j] = 0.375;
         prop(j)[1] = 12.75, prop(j)[2] = 12, prop(j)[17] = 29e6;
       },
       {EN.type(" AISC SECTION (PIPE)"), S5 + " AISC SECTION NAME   : " + pad("W14X90", 32),
        EN.val(EQ, "12.7500"), EN.val(IND, "12.0000"), EN.val(" THICKNESS           : ", "0.37500"),
        EN.str(YM, "2.90000E+07")}},
      {"standard shape of an unknown family, external diameter flag",
       1,
       2,
       0,
       [](int j) {
         XSECT.XSHAPE[j] = 5;
         XSECT.XEI1[j] = 7;
         // The flag changes the label of slot 1 from equivalent to external diameter; the value
         // printed is the same slot.
         XSECT.XEI4[j] = 1;
         double* v = prop(j);
         v[1] = 14, v[3] = 14.5, v[4] = 13.5, v[7] = 0.75, v[8] = 0.5, v[17] = 29e6;
       },
       {EN.type(" AISC SECTION       "), S5 + " AISC SECTION NAME   : " + pad("W14X90", 32),
        EN.val(EXD, "14.0000"), EN.val(EXW, "14.5000"), EN.val(EXH, "13.5000"),
        EN.val(FL, "0.75000"), EN.val(WEB, "0.50000"), EN.str(YM, "2.90000E+07")}},
      {"a shape without a name: no type and no dimension line",
       1,
       3,
       0,
       [](int j) {
         XSECT.XSHAPE[j] = 9;
         // The diameter is set but must not be printed, as the dimension lines depend on a known
         // shape. The moduli do not, so both still appear in 3-D.
         prop(j)[1] = 24, prop(j)[9] = 11.2e6, prop(j)[17] = 29e6;
       },
       {EN.str(YM, "2.90000E+07"), EN.str(GM, "1.12000E+07")}},
      {"a general section has no shear modulus line, also in 3-D",
       1,
       3,
       0,
       [](int j) {
         XSECT.XSHAPE[j] = 0;
         prop(j)[1] = 24, prop(j)[9] = 11.2e6, prop(j)[17] = 29e6;
       },
       {EN.type(" GENERAL SECTION  "), EN.val(EQ, "24.0000"), EN.str(YM, "2.90000E+07")}},
  };
  // Failures do not stop the loop, so one run reports every case that differs, each with its
  // description.
  for (const Case& c : cases)
    EXPECT_EQ(block(c), expected(c)) << c.why;
}

// Nonlinear sections take most values from XMAT and their options from the NLI arrays. The lambdas
// come in pairs, one filling a part of the record and one giving the lines that part must produce,
// so a value changed in one has to be changed in the other.
TEST(EchoXsect, NonlinearBlocks) {
  TempDir tmp;
  const std::string EQ = " EQUIVALENT DIAMETER : ", FC = " CONCRETE FC         : ",
                    EQY = " EQ. YOUNG MODULUS   : ", YM = " YOUNG MODULUS       : ";
  // A rebar block with one bar at (5, 0) in inches.
  auto rebars = [](int j, int layout) {
    XSECT.NLI2[j][2] = layout;
    XSECT.NLI2[j][5] = 1;
    // The second coordinate is left at zero, which the coordinate line shows as 0.00000.
    XSECT.REBAR[j][1][1] = 5;
    double* m = mat(j);
    // Bar area, diameter, cover, modulus and yield stress, in slot order. The block prints the
    // diameter before the area.
    m[17] = 0.79, m[18] = 1.0, m[19] = 2.5, m[20] = 29e6, m[21] = 60000;
  };
  auto rebarlines = [](const std::string& word, bool cover) {
    Lines l = {EN.count(" NUMBER REBARS       : ", 1),
               EN.val(" DIAMETER REINF.     : ", "1.00000"),
               EN.area(" AREA REINFORCEMENT  : ", "0.79000"),
               EN.str(" ES REINFORCEMENT    : ", "2.90000E+07"),
               EN.str(" FY REINFORCEMENT    : ", "60000.0"),
               EN.word(" REINF. LAYOUT       : ", word)};
    // The cover is filled for every layout but expected just for layout 1, so its absence
    // elsewhere comes from the layout code.
    if (cover) l.push_back(EN.val(" COVER               : ", "2.50000"));
    l.push_back(S5 + " REINF. COORDS       : " + sp(7) + " IN" + sp(13) + " IN ");
    l.push_back(S5 + " - REBAR    1" + sp(7) + " : " + "      5.00000" + sp(3) + "      0.00000 ");
    return l;
  };
  auto shaft = [](int j) {
    XSECT.NLTYPE[j] = 2;
    mat(j)[3] = 36, mat(j)[12] = 4000;
    prop(j)[17] = 3.6e6;
  };
  // Switches confinement on and fills its values; tr is the transverse type, 0 for spirals and 1
  // for hoops. Slots 22 to 25 hold area, diameter, spacing and yield stress.
  auto confined = [](int j, int tr) {
    XSECT.NLI2B[j] = 1;
    XSECT.NLI3[j][1] = tr;
    XSECT.NLI3[j][4] = 10;
    double* m = mat(j);
    m[22] = 0.2, m[23] = 0.5, m[24] = 6, m[25] = 60000;
  };
  auto conflines = [](const std::string& word) {
    return Lines{S5 + " CONFINED SECTION       ",
                 EN.word(" TRANSV. REINF. TYPE : ", word),
                 EN.count(" NUMBER TR. REBARS   : ", 10),
                 EN.val(" DIAMETER TR. REINF. : ", "0.50000"),
                 EN.area(" AREA TRANSV. REINF. : ", "0.20000"),
                 EN.val(" SPACING TR. REINF.  : ", "6.00000"),
                 EN.str(" FY TRANSV. REINF.   : ", "60000.0")};
  };
  // Concatenates the parts in the order given, which must be the print order.
  auto join = [](std::initializer_list<Lines> parts) {
    Lines l;
    for (const Lines& p : parts)
      l.insert(l.end(), p.begin(), p.end());
    return l;
  };
  // The head is kept apart from the modulus line because the reinforcement lines are printed
  // between the two, and the confinement lines after both.
  const Lines shafthead = {EN.type(" ROUND CONCRETE SHAFT       "),
                           EN.val(" EXTERNAL DIAMETER   : ", "36.0000"), EN.str(FC, "4000.00")};
  const Lines shafteq = {EN.str(EQY, "3.60000E+06")};
  const Case cases[] = {
      {"rectangular pile: the external depth comes from material 2",
       1,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 1;
         prop(j)[1] = 24, prop(j)[17] = 3.6e6;
         mat(j)[1] = 20, mat(j)[2] = 30, mat(j)[12] = 5000;
       },
       {EN.type(" RECTANGULAR CONCRETE PILE  "), EN.val(EQ, "24.0000"),
        EN.val(" EXTERNAL WIDTH      : ", "20.0000"), EN.val(" EXTERNAL DEPTH      : ", "30.0000"),
        EN.str(FC, "5000.00"), EN.str(EQY, "3.60000E+06")}},
      {"shaft, rectangular bars, confined with spirals: SPIRAL only", 1, 2, 1,
       [&](int j) {
         // The three helpers write to separate fields, so they can be called in any order.
         shaft(j);
         rebars(j, 1);
         confined(j, 0);
       },
       join({shafthead, rebarlines(" RECTANGULAR ", true), shafteq, conflines(" SPIRAL      ")})},
      {"shaft confined with hoops: HOOP only", 1, 2, 1,
       [&](int j) {
         shaft(j);
         rebars(j, 2);
         confined(j, 1);
       },
       join({shafthead, rebarlines(" MANUAL      ", false), shafteq, conflines(" HOOP        ")})},
      {"codes without a word show blanks and end their line", 1, 2, 1,
       [&](int j) {
         shaft(j);
         // Layout 7 and transverse type 5 have no word. Known words fill 13 characters, so the
         // same width of blanks is expected.
         rebars(j, 7);
         confined(j, 5);
       },
       join({shafthead, rebarlines(sp(13), false), shafteq, conflines(sp(13))})},
      {"type 3 without casing, steel or bars: NO CASING, NONE, then EQ. YOUNG",
       1,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 3;
         // No casing or embedded steel value is given, which leads to the NO CASING and NONE
         // texts. Slot 8 is filled, yet no expected line shows it.
         mat(j)[3] = 36, mat(j)[8] = 36, mat(j)[12] = 4000;
         prop(j)[17] = 3.6e6;
       },
       {EN.type(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)"),
        EN.val(" CONCRETE DIAMETER   : ", "36.0000"), EN.str(FC, "4000.00"),
        S5 + " DIAMETER CASING     : NO CASING", S5 + " EMBEDDED STEEL SECT : NONE",
        EN.str(EQY, "3.60000E+06")}},
      {"type 3 with an embedded steel kind above 3: the material lines only",
       1,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 3;
         // A nonzero steel kind suppresses the NONE text, but kind 5 has no dimension lines, so
         // slots 15 and 16 follow directly as modulus and yield stress.
         XSECT.NLI1[j][1] = 5;
         mat(j)[3] = 36, mat(j)[12] = 4000, mat(j)[15] = 29e6, mat(j)[16] = 50000;
         prop(j)[17] = 3.6e6;
       },
       {EN.type(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)"),
        EN.val(" CONCRETE DIAMETER   : ", "36.0000"), EN.str(FC, "4000.00"),
        S5 + " DIAMETER CASING     : NO CASING", EN.str(" ES STEEL            : ", "2.90000E+07"),
        EN.str(" FY STEEL            : ", "50000.0"), EN.str(EQY, "3.60000E+06")}},
      {"square prestressed pile without strands: concrete and EQ. YOUNG",
       1,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 5;
         prop(j)[1] = 20, prop(j)[17] = 4.0e6;
         // The width of 18 differs from the equivalent diameter of 20, so a mix-up of the two
         // sources shows. Slot 5, the chamfer, is printed before slot 4, the void.
         mat(j)[1] = 18, mat(j)[4] = 8, mat(j)[5] = 1, mat(j)[12] = 6000;
       },
       {EN.type(" SQUARE PRESTRESSED PILE    "), EN.val(EQ, "20.0000"),
        EN.val(" EXTERNAL WIDTH      : ", "18.0000"), EN.val(" CORNER CHAMFER      : ", "1.00000"),
        EN.val(" VOID DIAMETER       : ", "8.00000"), EN.str(FC, "6000.00"),
        EN.str(EQY, "4.00000E+06")}},
      {"SI strain hardening: ESH, ESU and FU/FY as read, not times 10^6",
       2,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 1;
         XSECT.NLI2B[j] = 1;
         // A rectangular section shows the bar count and the legs along Y and Z, and no transverse
         // type word as the round shaft does.
         XSECT.NLI3[j][4] = 6, XSECT.NLI3[j][5] = 2, XSECT.NLI3[j][6] = 3;
         XSECT.NLI6[j][8] = 1;
         prop(j)[1] = 0.5, prop(j)[17] = 2.5e7;
         double* m = mat(j);
         m[1] = 0.4, m[2] = 0.5, m[12] = 30000;
         // Areas scale by 10^6 and lengths by 1000: 1.13E-4 m2 becomes 113.000 and 0.012 m becomes
         // 12.0000. The yield stress is unscaled and, at 420000, too large for the fixed form that
         // 30000.0 still gets.
         m[22] = 1.13e-4, m[23] = 0.012, m[24] = 0.15, m[25] = 420000;
         // Two strains and a ratio, without units or scaling. 0.008 lies below 0.1 and so appears
         // as 8.00000E-03, while 0.1 keeps the fixed form.
         m[33] = 0.008, m[34] = 0.1, m[35] = 1.5;
       },
       {SI.type(" RECTANGULAR CONCRETE PILE  "), SI.val(EQ, "500.000"),
        SI.val(" EXTERNAL WIDTH      : ", "400.000"), SI.val(" EXTERNAL DEPTH      : ", "500.000"),
        SI.str(FC, "30000.0"), SI.str(EQY, "2.50000E+07"), S5 + " CONFINED SECTION       ",
        SI.count(" NUMBER TR. REBARS   : ", 6), SI.count(" NUMBER LEGS Y       : ", 2),
        SI.count(" NUMBER LEGS Z       : ", 3), SI.val(" DIAMETER TR. REINF. : ", "12.0000"),
        SI.area(" AREA TRANSV. REINF. : ", "113.000"), SI.val(" SPACING TR. REINF.  : ", "150.000"),
        SI.str(" FY TRANSV. REINF.   : ", "4.20000E+05"), S5 + " USE STRAIN HARDENING MODEL ",
        S5 + " ESH                 : " + "  8.00000E-03 ",
        S5 + " ESU                 : " + "    0.1000000 ",
        S5 + " FU/FY               : " + "      1.50000 "}},
      {"SI steel pipe pile: ES and FY STEEL are stresses, not times 1000",
       2,
       3,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 7;
         // Steel pipes use slots 10 and 11 for diameter and thickness. Though the case is 3-D, no
         // shear modulus line is expected.
         mat(j)[10] = 0.5, mat(j)[11] = 0.012, mat(j)[15] = 2e8, mat(j)[16] = 350000;
       },
       {SI.type(" STEEL PIPE PILE            "), SI.val(" DIAMETER STEEL      : ", "500.000"),
        SI.val(" THICKNESS STEEL     : ", "12.0000"),
        SI.str(" ES STEEL            : ", "2.00000E+08"),
        SI.str(" FY STEEL            : ", "3.50000E+05")}},
      {"steel H pile: web thickness from material 6",
       1,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 8;
         XSECT.NLI1[j][2] = 1;
         prop(j)[1] = 12;
         double* m = mat(j);
         // The flange in slot 7 is printed before the web in slot 6; their different values reveal
         // an exchange.
         m[1] = 12, m[2] = 11.75, m[6] = 0.5, m[7] = 0.625, m[15] = 29e6, m[16] = 50000;
       },
       {EN.type(" STEEL H SECTION PILE       "), EN.val(EQ, "12.0000"),
        EN.val(" EXTERNAL WIDTH      : ", "12.0000"), EN.val(" EXTERNAL DEPTH      : ", "11.7500"),
        EN.val(" FLANGE THICKNESS    : ", "0.62500"), EN.val(" WEB THICKNESS       : ", "0.50000"),
        EN.str(" ES STEEL            : ", "2.90000E+07"),
        EN.str(" FY STEEL            : ", "50000.0")}},
      {"standard steel pipe with the diameter flag: no equivalent diameter",
       1,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 9;
         XSECT.NLI1[j][3] = 12;
         // With this flag set, the steel diameter from slot 10 is the sole diameter line.
         XSECT.NLI6[j][5] = 1;
         double* m = mat(j);
         m[10] = 16, m[11] = 0.5, m[15] = 29e6, m[16] = 35000;
       },
       {EN.type(" STEEL AISC SECTION PILE    "),
        S5 + " AISC SECTION NAME   : " + pad("HP12X53", 32),
        EN.val(" DIAMETER STEEL      : ", "16.0000"), EN.val(" THICKNESS STEEL     : ", "0.50000"),
        EN.str(" ES STEEL            : ", "2.90000E+07"),
        EN.str(" FY STEEL            : ", "35000.0")}},
      {"user EI with sets (3, 0): the modulus line in 3-D",
       1,
       3,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 10;
         // Only the first of the two set counts is given. This case and the next have the same
         // data and differ in ndim alone, so the modulus line depends on the third dimension.
         XSECT.NLI6[j][3] = 3;
         prop(j)[1] = 30, prop(j)[17] = 4e6;
       },
       {EN.type(" USER DEFINED EI            "), EN.val(EQ, "30.0000"), EN.str(YM, "4.00000E+06")}},
      {"user EI with sets (3, 0) in 2-D: no modulus line",
       1,
       2,
       1,
       [](int j) {
         XSECT.NLTYPE[j] = 10;
         XSECT.NLI6[j][3] = 3;
         prop(j)[1] = 30, prop(j)[17] = 4e6;
       },
       {EN.type(" USER DEFINED EI            "), EN.val(EQ, "30.0000")}},
      {"a nonlinear type without a name writes nothing more",
       1,
       2,
       1,
       [](int j) { XSECT.NLTYPE[j] = 11; },
       {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(block(c), expected(c)) << c.why;
}
