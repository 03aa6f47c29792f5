// The table of the group reduction factors in use that the result pass of
// either cap solver prints before its TABLE L, when IRFOPT > 0.
#pragma once

// The heading and one row per pile of RFP1, RFY1 to the output results and
// summary files, and the compact form to the compact results file. ndim 3
// says "COMBINED Y AND Z DIRECTIONS" and numbers the compact rows in 10
// columns, ndim 2 in 4. With IRFOPT 3 or 4 the heading names the
// predefined movement, otherwise the direction of the cap's displacement.
void write_reduction_table(int ndim);
