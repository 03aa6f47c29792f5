// The read-back of the equivalent-stiffness file that the last solve's
// equivalent-stiffness pass wrote (report/eqstwr.h): per pile the head axial
// force, the axial and torsional secant stiffnesses and the lateral spring of
// every node times its tributary length, into EQSTOR. The case loop calls
// EQSTRD after each estimation point whose solve ran the pass, right before
// CAPTSTF.
#pragma once

// Opens the equivalent-stiffness file by its "Names.dat" name, reads it from
// its first record and closes it. Per pile i = 1..NPILE it stores ESRP,
// ESRAX, ESRTR (3-D only) and ESRSPR(i, j), j = 0..NINC: the larger of the
// node's two springs in 3-D, times h/2 at the head and the tip and h
// between, h being the spacing the file carries for the pile. A file that
// cannot be opened gives status 41, a record that is missing or holds a
// field that is not a finite number status 43, each with its message.
void EQSTRD(int& status);
