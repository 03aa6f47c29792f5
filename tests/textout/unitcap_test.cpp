// Unit captions and result-column titles, byte for byte, for every unit
// system in two and three dimensions. The expected cells are written by hand
// from the caption table and the cell layouts (L: 4 blanks, length, 4
// blanks; F-L: 2 blanks, force, "-", length, 2 blanks; F: 4 blanks, force, 3
// blanks; F/L: 2 blanks, force, "/", length, 2 blanks; F/L2 and F-L2: 1
// blank, force, "/" or "-", length, "**2").
#include "textout/coltitle.h"
#include "textout/unitcap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string cell(const char* c, int n) {
  return std::string(c, static_cast<size_t>(n));
}

struct System {
  const char* name;
  int code, kips;
  // ULEN3 UFRC4 ULEN2 UFRC3 USTRESS UDEPTH3 UDIM3 UDEPTH2 UDIM2 UOFRC4 UOFRC3
  const char* caps[11];
  // Unit cells: L, F-L, F, F/L, F/L2, F-L2; then COLXH3 and COLXUN.
  const char* units[6];
  const char* xh3;
  const char* xun;
};

const System SYSTEMS[] = {
    {"English",
     1,
     0,
     {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", " LBS", "LBS"},
     {"    IN    ", "  LBS-IN  ", "    LBS   ", "  LBS/IN  ", " LBS/IN**2", " LBS-IN**2"},
     "    FT    ",
     " x(IN)"},
    {"English with kips",
     1,
     1,
     {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", "KIPS", "KIP"},
     {"    IN    ", "  KIP-IN  ", "    KIP   ", "  KIP/IN  ", " KIP/IN**2", " KIP-IN**2"},
     "    FT    ",
     " x(IN)"},
    {"SI (kips ignored)",
     -1,
     1,
     {"  M", "  KN", " M", " KN", " KPA ", "  M", " MM", " M", "MM", "  KN", " KN"},
     {"     M    ", "   KN- M  ", "     KN   ", "   KN/ M  ", "  KN/ M**2", "  KN- M**2"},
     "     M    ",
     " x( M)"},
    {"generic (kips ignored)",
     0,
     1,
     {"  L", "   F", " L", "F/L", "F/L^2", "  L", "  L", "  ", "  ", "   F", "F/L"},
     {"     L    ", "  F/L- L  ", "    F/L   ", "  F/L/ L  ", " F/L/ L**2", " F/L- L**2"},
     "          ",
     " x( L)"},
};

// Column titles: three dimensions, then two (nullptr: untitled in 2-D), and
// the unit kind (index into System::units, -1 none).
struct Col {
  const char *t3, *s3, *t2, *s2;
  int unit;
};
const Col COLS[25] = {
    {"  DISPL.  ", "   x-DIR  ", "  DISPL.  ", "   x-DIR  ", 0},
    {"  DISPL.  ", "   y-DIR  ", "  DISPL.  ", "   y-DIR  ", 0},
    {"  DISPL.  ", "   z-DIR  ", nullptr, nullptr, 0},
    {"  DISPL.  ", "  y-z-DIR ", nullptr, nullptr, 0},
    {"  DISPL.  ", "   X-DIR  ", "  DISPL.  ", "   X-DIR  ", 0},
    {"  DISPL.  ", "   Y-DIR  ", "  DISPL.  ", "   Y-DIR  ", 0},
    {"  DISPL.  ", "   Z-DIR  ", nullptr, nullptr, 0},
    {"  DISPL.  ", "  Y-Z-DIR ", nullptr, nullptr, 0},
    {"  MOMENT  ", "   z-DIR  ", "  BENDING ", "  MOMENT  ", 1},
    {"  MOMENT  ", "   y-DIR  ", nullptr, nullptr, 1},
    {"  MOMENT  ", "  y-z-DIR ", nullptr, nullptr, 1},
    {"   SHEAR  ", "   y-DIR  ", "   SHEAR  ", "   FORCE  ", 2},
    {"   SHEAR  ", "   z-DIR  ", nullptr, nullptr, 2},
    {"   SHEAR  ", "  y-z-DIR ", nullptr, nullptr, 2},
    {"SOIL REACT", "   y-DIR  ", "   SOIL   ", " REACTION ", 3},
    {"SOIL REACT", "   z-DIR  ", nullptr, nullptr, 3},
    {"SOIL REACT", "  y-z-DIR ", nullptr, nullptr, 3},
    {" AXIAL F. ", "   x-DIR  ", "   AXIAL  ", "   FORCE  ", 2},
    {"   TOTAL  ", "  STRESS  ", "   TOTAL  ", "  STRESS  ", 4},
    {"FLEX. RIG.", "   z-DIR  ", " FLEXURAL ", " RIGIDITY ", 5},
    {"FLEX. RIG.", "   y-DIR  ", nullptr, nullptr, 5},
    {"DIST. LOAD", "   y-DIR  ", "DISTRIBUT.", "   LOAD   ", 3},
    {"DIST. LOAD", "   z-DIR  ", nullptr, nullptr, 3},
    {" DEM./CAP.", "  MOMENT  ", " DEM./CAP.", "  MOMENT  ", -1},
    {" DEM./CAP.", "   SHEAR  ", " DEM./CAP.", "   SHEAR  ", -1},
};

const std::string BLANK10(10, ' ');

void checkcaptions(const System& s) {
  const char* got[11] = {UCAPS.ULEN3,   UCAPS.UFRC4,   UCAPS.ULEN2, UCAPS.UFRC3,
                         UCAPS.USTRESS, UCAPS.UDEPTH3, UCAPS.UDIM3, UCAPS.UDEPTH2,
                         UCAPS.UDIM2,   UCAPS.UOFRC4,  UCAPS.UOFRC3};
  const int len[11] = {3, 4, 2, 3, 5, 3, 3, 2, 2, 4, 3};
  const char* names[11] = {"ULEN3", "UFRC4",   "ULEN2", "UFRC3",  "USTRESS", "UDEPTH3",
                           "UDIM3", "UDEPTH2", "UDIM2", "UOFRC4", "UOFRC3"};
  for (int k = 0; k < 11; ++k)
    EXPECT_EQ(cell(got[k], len[k]), s.caps[k]) << s.name << " " << names[k];
  // The fixed symbols, the same in every system.
  EXPECT_EQ(cell(UCAPS.USLASH, 1), "/");
  EXPECT_EQ(cell(UCAPS.UDASH, 1), "-");
  EXPECT_EQ(cell(UCAPS.UPOW, 2), "**");
  EXPECT_EQ(cell(UCAPS.UTWO, 1), "2");
  EXPECT_EQ(cell(UCAPS.UTHREE, 3), "3  ");
  EXPECT_EQ(cell(UCAPS.UFOUR, 1), "4");
  EXPECT_EQ(cell(UCAPS.URAD, 3), "RAD");
  EXPECT_EQ(cell(UCAPS.UDEG, 3), "DEG");
  EXPECT_EQ(cell(UCAPS.UBLANK, 1), " ");
  EXPECT_EQ(cell(UCAPS.USTAR, 1), "*");
}

void checkcolumns(const System& s, int ndim) {
  const std::string where = std::string(s.name) + (ndim == 3 ? " 3-D" : " 2-D") + " column ";
  for (int c = 1; c <= 25; ++c) {
    const Col& col = COLS[c - 1];
    const char* t = ndim == 3 ? col.t3 : col.t2;
    const char* s2 = ndim == 3 ? col.s3 : col.s2;
    const std::string unit = (t == nullptr || col.unit < 0) ? BLANK10 : s.units[col.unit];
    EXPECT_EQ(cell(COLTAB.COLT1[c], 10), t ? t : BLANK10) << where << c;
    EXPECT_EQ(cell(COLTAB.COLT2[c], 10), s2 ? s2 : BLANK10) << where << c;
    EXPECT_EQ(cell(COLTAB.COLT3[c], 10), unit) << where << c;
  }
  EXPECT_EQ(cell(COLTAB.COLXH1, 10), "     x    ");
  EXPECT_EQ(cell(COLTAB.COLXH2, 10), BLANK10);
  EXPECT_EQ(cell(COLTAB.COLXH3, 10), s.xh3) << s.name;
  EXPECT_EQ(cell(COLTAB.COLST10, 10), "**********");
  EXPECT_EQ(cell(COLTAB.COLPILE, 6), " PILE ");
  EXPECT_EQ(cell(COLTAB.COLBL6, 6), "      ");
  EXPECT_EQ(cell(COLTAB.COLXUN, 6), s.xun) << s.name;
  EXPECT_EQ(cell(COLTAB.COLST6, 6), "******");
}

} // namespace

TEST(UnitCaptions, EveryCaptionAndCellOfEverySystem) {
  for (const System& s : SYSTEMS) {
    for (int ndim : {3, 2}) {
      // Garbage first: every field must be written by this run.
      std::memset(&UCAPS, '#', sizeof UCAPS);
      std::memset(&COLTAB, '#', sizeof COLTAB);
      UNITCAP(s.code, s.kips);
      COLTITLE(ndim);
      checkcaptions(s);
      checkcolumns(s, ndim);
    }
  }
}

TEST(UnitCaptions, ASecondCallLeavesNoStaleCell) {
  // 3-D then 2-D: the columns untitled in 2-D lose their 3-D titles and units.
  UNITCAP(1, 0);
  COLTITLE(3);
  COLTITLE(2);
  checkcolumns(SYSTEMS[0], 2);
  // A run in another unit system leaves none of the earlier captions.
  UNITCAP(1, 1);
  UNITCAP(0, 0);
  COLTITLE(3);
  checkcaptions(SYSTEMS[3]);
  checkcolumns(SYSTEMS[3], 3);
}
