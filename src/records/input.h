// The input records: the control data, pile cap, arrangement, pile
// properties, cross sections and soil layers of the input data file as read
// (the loads are in records/loads.h, the optional sections in
// records/optional.h). Filled once per run by RDINPUT; UNITCONV then
// rewrites lengths, areas and strengths in place; every later stage only
// reads them. A field that the input of a run does not reach keeps the value
// of the previous run in the same process.
//
// Arrays are indexed from 1 as the engine numbers rows, sections and
// columns; slot 0 is not used unless a field says so.
#pragma once
#include "records/capacity.h"
#include "records/loads.h"

struct TitleRec {
  char ENDMRK[4];      // "END ", for the pile-cap solvers
  char TITLE1[LTITLE]; // first title line, printed in the result headers
  char TITLE2[LTITLE]; // second title line, stored
};

struct ConstRec {
  double PI;    // 3.14159 as a float until the echo stores the full value
  double EPS14; // 1e-14
  double EPS6;  // 1e-6, tolerance on depths
  double EPS5;  // 1e-5
};

// Section 1, the control options.
struct OptionsRec {
  int IUNITS;    // 1 English, 2 SI, 3 generic (converted as English)
  int NDIM;      // 2 two-dimensional, 3 three-dimensional
  int ICAP;      // > 0 passive resistance on the cap; > 1 adds a record to section 2
  int ISLAB;     // > 0 flexible pile cap; adds the slab record to section 2
  int IPYUSR;    // 1: user p-y curves (section 11)
  int ILSUSR;    // 1: user load-settlement curves (section 14)
  int ITRUSR;    // 1: user torque-rotation curves (section 15)
  int IRFOPT;    // group reduction factors 0..4 (3 and 4 read RFMOVY, RFMOVZ)
  int NMCSET;    // > 0: user moment-curvature sets (section 16)
  int IFAXL;     // 1: the arrangement echo shows the axial-load factor
  int IPYPRT;    // 1: p-y curves to print (section 10)
  int IRFAVD;    // 1: average diameter for the spacing ratio
  int IBATDP;    // 1: depths of battered piles are adjusted
  int IGENLS;    // 1: axial and torsional curves generated from the soil
  int IEXTLS;    // 1: those curves are extended beyond their ends
  int IKIPS;     // 1: forces reported in kips (English units only)
  int IRFDEP;    // 1: reduction factors along depth (section 18)
  int ISMOVE;    // 1: soil movement (section 19)
  int ICRVF;     // 1: curve-file options (section 20), curve file written
  int ICRVUF;    // not 0: the curve file is binary
  double RFMOVY; // defined movement along Y for the reduction factors; 1.0 unless read
  double RFMOVZ; // defined movement along Z; 1.0 unless read
  int ILINR;     // linear mode with stored springs; never set by the input (0)
};

// Section 2, the pile cap (lengths in ft / m as read).
struct PilecapRec {
  double CAPLY;  // cap length along Y
  double CAPWZ;  // cap width along Z (the echo replaces it, see CAPWZ0)
  double CAPTX;  // cap thickness along X
  double CAPDEQ; // equivalent cap diameter
  double CAPR5;  // read, not used
  int ICPEQV;    // passive resistance as 0 an equivalent load, 1 a spring; 0 unless read
  int ICPSOIL;   // 0 from the soil data, 1 FHD from soil parameters, other FHD given
  int NCPINC;    // increments of the equivalent spring
  double CPK50, CPFULT, CPYMAX; // the FHD parameters
  double SLBX0, SLBY0;          // flexible cap: grid origin offsets
  int SLBNX, SLBNY;             // flexible cap: element counts
  double SLBE, SLBNU;           // flexible cap: Young's modulus, Poisson's ratio
  double CAPWZ0;                // cap width along Z as read, kept by the echo for the flexible cap
};

// Section 6, the arrangement of pile groups, one row per 2-D row or 3-D pile.
struct ArrangeRec {
  int NG2;                    // two-dimensional rows
  int G2INT[MXPSLT + 1][8];   // 1 head connection, 2 identical piles, 3 pile
                              // property, 4 user p-y set, 5 load-settlement curve,
                              // 6 R-F-L set, 7 generated load-settlement curve
  double G2RA[MXPSLT + 1][6]; // 1 head spring, 2 spacing (ft / m), 3 p-multiplier,
                              // 4 y-multiplier, 5 axial-load factor
  double G2RB[MXPSLT + 1][5]; // 1 X, 2 Y of the head (ft / m), 3 batter (deg),
                              // 4 head to ground (ft / m)
  int NG3;                    // three-dimensional piles
  int G3INT[MXPSLT + 1][11];  // 1, 2 head connection about Z, Y, 3 pile property,
                              // 4 user p-y set, 5 load-settlement, 6 torque-rotation
                              // curve, 7 R-F-L set, 8 not used, 9, 10 generated curves
  double G3RA[MXPSLT + 1][8]; // 1, 2 head springs, 3-6 p- and y-multipliers along
                              // Y and Z, 7 axial-load factor
  double G3RB[MXPSLT + 1][8]; // 1-3 X, Y, Z of the head (ft / m), 4-6 angles (deg),
                              // 7 head to ground (ft / m)
};

// Section 7, pile properties and their sections along the pile.
struct PilepropRec {
  int NPROP;                             // number of pile properties
  int PPID[MXPROP + 1];                  // number written in the file, not used
  int PPNSEC[MXPROP + 1];                // sections along the pile
  int PPINC[MXPROP + 1];                 // increments along the pile (1..100)
  double PPLEN[MXPROP + 1];              // pile length (ft / m)
  int PPTYPE[MXPROP + 1];                // 1 driven pile, 2 drilled shaft
  double PPFROM[MXPROP + 1][MXPSEC + 1]; // top of each section from the head; slot 0 = 0
  double PPTO[MXPROP + 1][MXPSEC + 1];   // bottom of each section from the head
  int PPXSEC[MXPROP + 1][MXPSEC + 1];    // cross section of each section
};

// Section 8, cross sections, elastic or nonlinear.
struct XsectRec {
  int NXS;                                 // number of cross sections
  int XSID[MXXSEC + 1];                    // number written in the file, not used
  int XSHAPE[MXXSEC + 1];                  // shape code of an elastic section
  int XKIND[MXXSEC + 1];                   // 0 elastic, otherwise nonlinear
  char XSNAME[MXXSEC + 1][LTITLE];         // section name
  double XPROP[MXXSEC + 1][MXXPRP + 1];    // 1-18 top, 19-36 bottom: 1 diameter, 2-8
                                           // dimensions, 10 area, 11 I about z, 12 I about
                                           // y, 14 GJ, 15 moment capacity, 16 shear
                                           // capacity, 17 Young's modulus; 9, 13, 18 by shape
  int ITAPER[MXXSEC + 1];                  // > 0: tapered, bottom values given
  int XEI1[MXXSEC + 1];                    // standard steel shape family
  int XEI2[MXXSEC + 1];                    // by shape
  int XEI4[MXXSEC + 1];                    // 0: column 1 is an equivalent diameter
  int XEI5[MXXSEC + 1];                    // by shape
  double XTHICK[MXXSEC + 1];               // wall thickness
  char AISCNM[MXXSEC + 1][LTITLE];         // standard steel shape name
  int NLTYPE[MXXSEC + 1];                  // nonlinear section type 1..10
  double XMAT[MXXSEC + 1][MXXMAT + 1];     // material and geometry values by position
  int NLI1[MXXSEC + 1][5];                 // integers of the first material block
  char STNAME[MXXSEC + 1][LTITLE];         // steel name
  int NLI2[MXXSEC + 1][6];                 // reinforcement block; 5 = number of bars
  int NLI2B[MXXSEC + 1];                   // one more integer of that block
  int NLI3[MXXSEC + 1][7];                 // integers of the next block
  double REBAR[MXXSEC + 1][3][MXBAR + 1];  // [i][1..2][bar]: bar coordinates
  int NLI4[MXXSEC + 1][6];                 // strand block; 5 = number of strands
  double STRAND[MXXSEC + 1][3][MXBAR + 1]; // [i][1..2][strand]: strand coordinates
  int NLI5[MXXSEC + 1][4];                 // list block; 1 = number of list values
  double XLIST[MXXSEC + 1][MXBAR + 1];     // the list values
  int NLI6[MXXSEC + 1][9];                 // integers of the last block
};

// Section 9, soil layers.
struct LayersRec {
  int NLAYER;             // number of layers
  int LYID[MXLAY + 1];    // number written in the file, not used
  int LSOIL[MXLAY + 1];   // soil code 1..14 (not checked: unknown is soft clay)
  double XTOP[MXLAY + 1]; // depth of the top (ft / m)
  double XBOT[MXLAY + 1]; // depth of the bottom (ft / m)
  int NLPT[MXLAY + 1];    // property records: 1 or 2 (top, bottom)
  int NLVAL[MXLAY + 1];   // values per record, at most 10; < 0 records skipped
  double SOILV[MXLAY + 1][MXLPT + 1]
              [MXLVAL + 1]; // [l][1 top, 2 bottom][value]:
                            // 1 unit weight, 2 cohesion or rock strength, 3 friction angle, 4
                            // subgrade modulus k, 5 rock modulus, 6 E50 or krm, 7 J or RQD, 8 unit
                            // side friction, 9 unit tip resistance, 10 not used
};

extern TitleRec TITLE;
extern ConstRec CONST;
extern OptionsRec OPTIONS;
extern PilecapRec PILECAP;
extern ArrangeRec ARRANGE;
extern PilepropRec PILEPROP;
extern XsectRec XSECT;
extern LayersRec LAYERS;
