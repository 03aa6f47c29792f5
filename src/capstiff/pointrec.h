// Reading back one record of the flexibility points file or the point
// results file (written by the cap solvers and PNTDOF as 5X, I5, 2X, then up
// to seven 1P G18.8 fields): shared by CAPFLX and PNTTAB.
#pragma once

// Reads the next line of the open stream lun as an integer n followed by m
// reals v[1..m] separated by blanks or commas. Returns false, and leaves n
// and v as they were, at the end of the file or when the line does not hold
// those values (both readers then take the solve as failed).
bool readpointrec(int lun, int& n, double* v, int m);
