// Stiffness-estimation headings (see cstfhdr.h). F is the three-character
// force caption of the reports (it follows the kips option), L the
// two-character length caption.
#include "capstiff/cstfhdr.h"

#include "textout/layout.h"
#include "textout/streams.h"
#include "textout/unitcap.h"

namespace {

// The separators are passed as A1 items between the captions, so compound units are assembled at
// run time and follow the unit options.
const char* const caption_dash = "-";
const char* const caption_slash = "/";

// The units of the loads and the displacements.
void loadunits(int lun, bool two) {
  const auto f = caption_text(UCAPS.UOFRC3), l = caption_text(UCAPS.ULEN2),
             rad = caption_text(UCAPS.URAD);
  if (two) {
    // Each entry fills 15 columns, 6+3+6 for a force and 4+3+1+2+5 for a moment, and the DISP
    // entries below do the same; if a width changes, the blanks beside it must change too or the
    // two lines no longer align.
    write_formatted(lun, "(2X,' LOAD',3X,2(6X,A3,6X),4X,A3,A1,A2,5X)", {f, f, f, caption_dash, l});
    write_formatted(lun, "(2X,' DISP',3X,2(6X,A2,7X),6X,A3,6X)", {l, l, rad});
  } else {
    write_formatted(lun, "(2X,' LOAD',3X,3(6X,A3,6X),3(4X,A3,A1,A2,5X))",
                    {f, f, f, f, caption_dash, l, f, caption_dash, l, f, caption_dash, l});
    write_formatted(lun, "(2X,' DISP',3X,3(6X,A2,7X),3(6X,A3,6X))", {l, l, l, rad, rad, rad});
  }
}

// The units of every entry of the stiffness matrix.
void stiffunits(int lun, bool two) {
  write_formatted(lun, "(/,4X,'UNITS, STIFFNESS')");
  if (!two) {
    unitrows6(lun);
    return;
  }
  const auto f = caption_text(UCAPS.UOFRC3), l = caption_text(UCAPS.ULEN2),
             rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(2X,'  DOF',3(I11,4X))", {1, 2, 3});
  for (int j = 1; j <= 2; ++j)
    write_formatted(lun, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3)",
                    {j, f, caption_slash, l, f, caption_slash, l, f, caption_slash, rad});
  // A moment per unit displacement is force times length over length, so the first two entries
  // reduce to a plain force and only the rotation entry keeps force-length per radian.
  write_formatted(lun, "(2X,I5,3X,6X,A3,12X,A3,8X,A3,A1,A2,A1,A3)",
                  {3, f, f, f, caption_dash, l, caption_slash, rad});
}

} // namespace

// Prints no title, so the caller writes one first, as stiffunits does.
void unitrows6(int lun) {
  const auto f = caption_text(UCAPS.UOFRC3), l = caption_text(UCAPS.ULEN2),
             rad = caption_text(UCAPS.URAD);
  write_formatted(lun, "(2X,'  DOF',6(I11,4X))", {1, 2, 3, 4, 5, 6});
  // Force per length takes 6 characters and 9 blanks, force per radian 7 and 8, so the columns
  // start 15 apart.
  for (int j = 1; j <= 3; ++j)
    write_formatted(lun, "(2X,I5,3X,4X,3(A3,A1,A2,9X),2(A3,A1,A3,8X),A3,A1,A3)",
                    {j, f, caption_slash, l, f, caption_slash, l, f, caption_slash, l, f,
                     caption_slash, rad, f, caption_slash, rad, f, caption_slash, rad});
  // The rotation entries take 10 characters and 5 blanks, which keeps the same 15-column step.
  for (int j = 4; j <= 6; ++j)
    write_formatted(lun, "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,2(A3,A1,A2,A1,A3,5X),A3,A1,A2,A1,A3)",
                    {j, f, f, f, f, caption_dash, l, caption_slash, rad, f, caption_dash, l,
                     caption_slash, rad, f, caption_dash, l, caption_slash, rad});
}

void CSTFHDR(int basis, int ndim) {
  const bool two = ndim == 2;
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  write_formatted(LUNCMP, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  write_formatted(LUNRUN, "(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
  // Pushes the heading out at once instead of leaving it buffered during the solves that follow.
  stream_flush(LUNRUN);
  const char* text =
      basis == 0 ? "- BASED ON TOTAL APPLIED LOAD  " : "- BASED ON TARGET DEFLECTION   ";
  for (int lun : {LUNRES, LUNSUM})
    write_formatted(lun, "(5X,A)", {text});
  // Only the output results file gets this title; the summary starts directly with the LOAD line,
  // and the compact and runtime files get no units.
  write_formatted(LUNRES, "(/,4X,'UNITS, LOAD AND DISP')");
  loadunits(LUNRES, two);
  loadunits(LUNSUM, two);
  stiffunits(LUNRES, two);
  stiffunits(LUNSUM, two);
}
