// Step 14 of ECHOINP: the moment-curvature sets. Builds MCTAB from the user
// sets of section 16 and the moment-curvature data of the nonlinear cross
// sections (section 17), in the numbering of the cross-section step, writes
// TABLE J to the output echo file and, when the cross sections gave sets,
// copies the moment-curvature report file into the echo.
#pragma once

// The user sets count only when the moment-curvature option NMCSET is on
// (as in the cross-section step's numbering). TABLE J is written when
// NMCSET >= 1; the computed sets follow the user sets whatever NMCSET is,
// one set about z and, in three dimensions, one about y for every item t
// whose cross section t is nonlinear and not of type 10. MCTAB.nsets counts
// them all, user and computed: the piles bend by the sets whenever it is
// above 0.
// A nonlinear section of a type other than 10 that a pile uses and whose
// set about z (or, in three dimensions, about y) holds no curve of two
// points or more bends with its elastic EI: a warning says so after TABLE J
// (or where it would stand) and in the runtime file.
//
// Fails with status 44 and its message, before anything is written or
// stored, when the sets outgrow the table (150), a set or item has more than
// 25 levels or a curve more than 199 points, or section 17 has more items
// than there are cross sections.
void echo_moment_curvature(int& status);
