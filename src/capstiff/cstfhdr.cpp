// Stiffness-estimation headings (see cstfhdr.h). F is the three-character
// force caption of the reports (it follows the kips option), L the
// two-character length caption.
#include "capstiff/cstfhdr.h"

#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

namespace {

const char* const DASH = "-";
const char* const SLASH = "/";

// The units of the loads and the displacements.
void loadunits(int lun, bool two) {
  const auto f = UCTEXT(UCAPS.UOFRC3), l = UCTEXT(UCAPS.ULEN2), rad = UCTEXT(UCAPS.URAD);
  if (two) {
    FWRITE(lun, "(2X,' LOAD',3X,2(6X,A3,6X),4X,A3,A1,A2,5X)", {f, f, f, DASH, l});
    FWRITE(lun, "(2X,' DISP',3X,2(6X,A2,7X),6X,A3,6X)", {l, l, rad});
  } else {
    FWRITE(lun, "(2X,' LOAD',3X,3(6X,A3,6X),3(4X,A3,A1,A2,5X))",
           {f, f, f, f, DASH, l, f, DASH, l, f, DASH, l});
    FWRITE(lun, "(2X,' DISP',3X,3(6X,A2,7X),3(6X,A3,6X))", {l, l, l, rad, rad, rad});
  }
}

// The units of every entry of the stiffness matrix.
void stiffunits(int lun, bool two) {
  FWRITE(lun, "(/,4X,'UNITS, STIFFNESS')");
  if (!two) {
    unitrows6(lun);
    return;
  }
  const auto f = UCTEXT(UCAPS.UOFRC3), l = UCTEXT(UCAPS.ULEN2), rad = UCTEXT(UCAPS.URAD);
  FWRITE(lun, "(2X,'  DOF',3(I11,4X))", {1, 2, 3});
  for (int j = 1; j <= 2; ++j)
    FWRITE(lun, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3)",
           {j, f, SLASH, l, f, SLASH, l, f, SLASH, rad});
  FWRITE(lun, "(2X,I5,3X,6X,A3,12X,A3,8X,A3,A1,A2,A1,A3)", {3, f, f, f, DASH, l, SLASH, rad});
}

} // namespace

void unitrows6(int lun) {
  const auto f = UCTEXT(UCAPS.UOFRC3), l = UCTEXT(UCAPS.ULEN2), rad = UCTEXT(UCAPS.URAD);
  FWRITE(lun, "(2X,'  DOF',6(I11,4X))", {1, 2, 3, 4, 5, 6});
  for (int j = 1; j <= 3; ++j)
    FWRITE(lun, "(2X,I5,3X,4X,3(A3,A1,A2,9X),2(A3,A1,A3,8X),A3,A1,A3)",
           {j, f, SLASH, l, f, SLASH, l, f, SLASH, l, f, SLASH, rad, f, SLASH, rad, f, SLASH, rad});
  for (int j = 4; j <= 6; ++j)
    FWRITE(lun, "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,2(A3,A1,A2,A1,A3,5X),A3,A1,A2,A1,A3)",
           {j, f, f, f, f, DASH, l, SLASH, rad, f, DASH, l, SLASH, rad, f, DASH, l, SLASH, rad});
}

void CSTFHDR(int basis, int ndim) {
  const bool two = ndim == 2;
  for (int lun : {LUNRES, LUNSUM})
    FWRITE(lun, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  FWRITE(LUNCMP, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  FWRITE(LUNRUN, "(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  STRFLUSH(LUNRUN);
  const char* text =
      basis == 0 ? "- BASED ON TOTAL APPLIED LOAD  " : "- BASED ON TARGET DEFLECTION   ";
  for (int lun : {LUNRES, LUNSUM})
    FWRITE(lun, "(5X,A)", {text});
  FWRITE(LUNRES, "(/,4X,'UNITS, LOAD AND DISP')");
  loadunits(LUNRES, two);
  loadunits(LUNSUM, two);
  stiffunits(LUNRES, two);
  stiffunits(LUNSUM, two);
}
