// PYSPRING: the lateral soil springs of a pile that the arrangement attaches
// to a set of user p-y curves (PYCRV > 0 while IPYUSR = 1). It evaluates the
// set's curves above and below each node at the node's deflection and
// interpolates the secant modulus linearly in depth. The laterally loaded
// pile solvers and the cap reaction routine call it in place of PYGEN.
#pragma once

// Arrays indexed by node slot j = 4..NINC+4 (node k of the pile in slot
// k+3), as the laterally loaded pile solvers keep them: Y (in, resultant
// deflection), ES (out, secant modulus), SMY, SMZ (in, soil movement), ESM
// (out, ES times the resultant movement, analysis only), P (out, signed
// reaction). XGS(pile) = GROUND + XHEAD on entry (not rewritten at the end);
// PCAP(pile) in the cap pass (ICAP = 1, deflection YCAP). A slot above X = 0
// gets ES = 0. A pile reaching below the deepest curve of its set writes
// "P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE" to the output results
// and runtime files and sets IAERR = 5 (the status word is not touched);
// the slots already treated keep their values. A pile without a valid set
// (the pile cap, set 0) is left alone. Safe on several threads at once.
void PYSPRING(int pile, const double* Y, double* ES, const double* SMY, const double* SMZ,
              double* ESM, double* P);

// The soil resistance of curve c of set s at deflection y >= 0: the line
// between the first point from 2 on whose deflection reaches y and the
// point before it (so below the first point the first segment is extended),
// that point's own reaction at an equal deflection, the last reaction
// beyond the last point. Two points at one deflection give the first one's
// reaction; a curve without points gives 0. Shared with PYINTERP.
double user_curve_reaction(int s, int c, double y);

// The coverage failure of PYSPRING and PYINTERP: the message with the pile
// number to the output results file and the runtime file, IAERR = 5.
void warn_py_coverage(int pile);

// A value of the user curves at a node, on the straight line in depth
// through the deeper curve's value deep and the shallower one's shallow, f
// being (deeper depth - node depth) / (deeper depth - shallower depth).
// Above the shallowest curve (f > 1) the line is extended, but a spring, a
// resistance or a cap reaction never turns negative there: soil that the
// line would make pull the pile along gives none. Shared with PYINTERP.
double user_curve_depth_line(double deep, double shallow, double f);
