// The pile-cap stiffness estimation by flexibility points (foundation-
// stiffness mode 1 to 10): PNTDOF heads the point of one cap degree of
// freedom and skips it when the case applies no force there; CAPFLX reads
// the flexibility points file back at the start of the case's last point
// and prints, for every load level, the cap stiffness matrix K = D^-1 from
// the flexibility matrix D whose column j the solves of point j wrote.
//
// The flexibility points file holds, for j = 1..ndof in turn, one record
// per load level i (record (j - 1) NLEV + i): the cap displacements per unit
// of the load applied in j, or a unit record (1.0 at j, 0.0 elsewhere) for a
// skipped degree of freedom or a failed solve. Records are placed by their
// position alone; an own-DOF value of exactly 1.0 marks the degree of
// freedom as not estimated at that level.
#pragma once

// Heads flexibility point j (degree of freedom 1..ndof; ndim 2 or 3) in the
// output results, output summary and compact results files. When |P(j)| is
// below 1e-12 (as a float) the point is skipped: its message lines, one pair
// of case status records per level (status 5), one unit record per level in
// the flexibility points file and one compact line per level; skip = 1.
// Otherwise skip = 0 and the point's solves write its records.
void PNTDOF(int j, int ndim, int nlev, int ndof, const double* P, int& skip);

// With ifsop3 = 1: closes the flexibility points file and prints the cap
// stiffness of every level (ifsop4 = 1 the uncoupled diagonal form, else
// the full matrix) to the output results, output summary and compact
// results files, with the not-estimated components named. ndof 3 runs
// FLXSTF2D, any other FLXSTF; lda is the leading dimension of the work
// matrix (6); fsval(1..nlev) the level factors. Any other ifsop3 does
// nothing. A record that is missing or cannot be read counts as a failed
// solve; a singular flexibility matrix is printed as the inversion leaves it,
// with a warning in the runtime file. Status 41 when the file cannot be
// opened for reading.
void CAPFLX(int ifsop3, int ifsop4, int nlev, int ndof, int lda, const double* fsval, int& status);
void FLXSTF(int ifsop3, int ifsop4, int nlev, int ndof, int lda, const double* fsval, int& status);
void FLXSTF2D(int ifsop3, int ifsop4, int nlev, int ndof, int lda, const double* fsval,
              int& status);
