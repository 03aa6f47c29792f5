// The two tables of a flexibility point, printed by the case loop after the
// point's last load level from the point results file: the load-displacement
// table (applied load and cap displacements per level, with a compact line
// per level) and the flexibility table (cap displacement per unit load).
//
// The point results file holds the records of one flexibility point: per
// level i a pair, record A (i, the applied load p, U(1..ndof)) and record B
// (i, U(1..ndof) / p); a failed solve writes -i and zeros in both.
#pragma once

// Acts only when mode (IPMODE) is 2. j is the point's degree of freedom,
// nlev the number of levels, ndim 2 or 3, ndof 3 or 6; flag is the case
// loop's open flag of the point results file, kept in step with the closes
// and opens here (0 on return). A record that is missing or cannot be read
// counts as a failed solve of its level. Status 41 when the file cannot be
// opened for reading.
void PNTTAB(int mode, int j, int nlev, int ndim, int ndof, int& flag, int& status);
