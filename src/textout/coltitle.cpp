// COLTITLE: the titles and unit cells of the 25 along-pile result columns
// (displacements, moments, shears, soil reactions, axial force, stress,
// flexural rigidity, distributed load, demand/capacity ratios) in the 3-D or
// 2-D wording, built from the unit captions.
#include "textout/coltitle.h"

#include "textout/unitcap.h"

#include <cstring>
#include <string>

// Holds zero bytes, not blanks, until COLTITLE has run.
ColtabRec COLTAB{};

namespace {

// Unit kinds of the columns.
enum Unit { NONE, L, FL, F, FPL, FPL2, FL2 };

// The titles are ten-character literals, the width of a COLTAB cell. s2 is read only when t2 is
// not null, so the two are null together.
struct Column {
  const char* t3; // title, three dimensions
  const char* s3; // second line, three dimensions
  const char* t2; // title, two dimensions (nullptr: untitled in 2-D)
  const char* s2;
  Unit unit;
};

// Position is meaning: entry c - 1 describes result column c, so inserting or reordering rows
// shifts titles against the data printed under them. In two dimensions 13 of the 25 columns keep a
// title.
constexpr Column COLUMNS[NCOLS] = {
    {"  DISPL.  ", "   x-DIR  ", "  DISPL.  ", "   x-DIR  ", L},
    {"  DISPL.  ", "   y-DIR  ", "  DISPL.  ", "   y-DIR  ", L},
    {"  DISPL.  ", "   z-DIR  ", nullptr, nullptr, L},
    {"  DISPL.  ", "  y-z-DIR ", nullptr, nullptr, L},
    {"  DISPL.  ", "   X-DIR  ", "  DISPL.  ", "   X-DIR  ", L},
    {"  DISPL.  ", "   Y-DIR  ", "  DISPL.  ", "   Y-DIR  ", L},
    {"  DISPL.  ", "   Z-DIR  ", nullptr, nullptr, L},
    {"  DISPL.  ", "  Y-Z-DIR ", nullptr, nullptr, L},
    {"  MOMENT  ", "   z-DIR  ", "  BENDING ", "  MOMENT  ", FL},
    {"  MOMENT  ", "   y-DIR  ", nullptr, nullptr, FL},
    {"  MOMENT  ", "  y-z-DIR ", nullptr, nullptr, FL},
    {"   SHEAR  ", "   y-DIR  ", "   SHEAR  ", "   FORCE  ", F},
    {"   SHEAR  ", "   z-DIR  ", nullptr, nullptr, F},
    {"   SHEAR  ", "  y-z-DIR ", nullptr, nullptr, F},
    {"SOIL REACT", "   y-DIR  ", "   SOIL   ", " REACTION ", FPL},
    {"SOIL REACT", "   z-DIR  ", nullptr, nullptr, FPL},
    {"SOIL REACT", "  y-z-DIR ", nullptr, nullptr, FPL},
    {" AXIAL F. ", "   x-DIR  ", "   AXIAL  ", "   FORCE  ", F},
    {"   TOTAL  ", "  STRESS  ", "   TOTAL  ", "  STRESS  ", FPL2},
    {"FLEX. RIG.", "   z-DIR  ", " FLEXURAL ", " RIGIDITY ", FL2},
    {"FLEX. RIG.", "   y-DIR  ", nullptr, nullptr, FL2},
    {"DIST. LOAD", "   y-DIR  ", "DISTRIBUT.", "   LOAD   ", FPL},
    {"DIST. LOAD", "   z-DIR  ", nullptr, nullptr, FPL},
    {" DEM./CAP.", "  MOMENT  ", " DEM./CAP.", "  MOMENT  ", NONE},
    {" DEM./CAP.", "   SHEAR  ", " DEM./CAP.", "   SHEAR  ", NONE},
};

// Cells carry no terminating null, so readers must use the array size. N comes from the array
// itself; shorter text is padded with blanks, longer text is cut at N, and an empty text blanks
// the cell.
template <std::size_t N> void set(char (&cell)[N], std::string_view text) {
  std::memset(cell, ' ', N);
  std::memcpy(cell, text.data(), text.size() < N ? text.size() : N);
}

// Reads UCAPS at the time of the call, so the captions must be set beforehand. The padding is
// fixed: a two-character length caption fills a ten-character cell exactly as 4 + 2 + 4, while a
// longer one loses its tail in set.
std::string unitcell(Unit u) {
  const std::string len(caption_text(UCAPS.ULEN2));
  const std::string frc(caption_text(UCAPS.UOFRC3));
  const std::string slash(caption_text(UCAPS.USLASH));
  const std::string dash(caption_text(UCAPS.UDASH));
  const std::string sq =
      std::string(caption_text(UCAPS.UPOW)) + std::string(caption_text(UCAPS.UTWO));
  switch (u) {
  case L: return "    " + len + "    ";
  case FL: return "  " + frc + dash + len + "  ";
  case F: return "    " + frc + "   ";
  case FPL: return "  " + frc + slash + len + "  ";
  case FPL2: return " " + frc + slash + len + sq;
  case FL2: return " " + frc + dash + len + sq;
  // Gives the empty text, which set turns into a blank unit cell for the ratio columns.
  case NONE: break;
  }
  return "";
}

} // namespace

void COLTITLE(int ndim) {
  // Runs from 0 because the arrays have an unused element 0, which stays blank. Clearing first
  // matters for a repeated call: the title loop skips columns in two dimensions, and they would
  // keep their three-dimensional titles.
  for (int c = 0; c <= NCOLS; ++c) {
    set(COLTAB.COLT1[c], "");
    set(COLTAB.COLT2[c], "");
    set(COLTAB.COLT3[c], "");
  }
  set(COLTAB.COLXH1, "     x    ");
  set(COLTAB.COLXH2, "");
  set(COLTAB.COLXH3, "    " + std::string(caption_text(UCAPS.UDEPTH2)) + "    ");
  set(COLTAB.COLST10, "**********");
  set(COLTAB.COLPILE, " PILE ");
  set(COLTAB.COLBL6, "");
  set(COLTAB.COLXUN, " x(" + std::string(caption_text(UCAPS.ULEN2)) + ")");
  set(COLTAB.COLST6, "******");

  const bool three = ndim == 3;
  for (int c = 1; c <= NCOLS; ++c) {
    const Column& col = COLUMNS[c - 1];
    const char* t = three ? col.t3 : col.t2;
    // The skip also leaves out the unit cell, although the table gives these columns a unit.
    if (t == nullptr) continue; // untitled in two dimensions: all blank
    set(COLTAB.COLT1[c], t);
    set(COLTAB.COLT2[c], three ? col.s3 : col.s2);
    set(COLTAB.COLT3[c], unitcell(col.unit));
  }
}
