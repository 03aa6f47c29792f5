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

// The pair of curves of a user set around a node: the deeper curve, the
// shallower one (the same curve at a curve's depth, and at the first curve
// or above it the first two) and f = (deeper depth - X) / (deeper depth -
// shallower depth), 0 for a single curve, above 1 above the shallowest.
struct UserCurvePair {
  int deep, shallow;
  double f;
};

// The pair of set s around X = x. c is the search cursor, min(2, curve
// count) before the first node; it only moves forward, so the nodes are
// taken from the top down. False when x lies below the set's last curve.
// Shared by PYSPRING, PYINTERP and the curve-file points.
bool user_curve_pair(int s, double x, int& c, UserCurvePair& pr);

// The factors of a user curve at a node: the pile's group factors RFP1,
// RFY1 and, when TABLE J1 applies (mult), its p- and y-factors pm, ym there.
struct UserCurveFactors {
  double rfp, rfy;
  double pm = 1.0, ym = 1.0;
  bool mult = false;
};

// The secant modulus of the analysis from the reactions pdeep, pshallow of
// the pair's curves at deflection y > 0: each RFP p / (y RFY), times pm / ym
// with TABLE J1 (0 when RFY or ym is not positive), on the depth line.
double user_curve_modulus(const UserCurvePair& pr, double pdeep, double pshallow, double y,
                          const UserCurveFactors& u);

// Curve-file mode (report mode with CRVUSE 1) of a node at X = x that takes
// its spring from set s, depth being what decides whether the analysis
// gives it one: the depth below the pile's ground surface in a code-5
// layer, X itself on a pile's own set. CRVCODE = 5, CRVDEP = depth. With
// depth >= 0 and x not below the set's last curve, CRVGEN = 1 and PYPTY,
// PYPTP points 1..m hold the spring the analysis uses: at each deflection y
// the reaction ES y, ES being user_curve_modulus at max(y, EPS14). The
// deflections are the curve-file list (PYRNPT of them, at most 25) or,
// without one, 17 from the set itself: 0 and the distinct positive
// deflections of all its points in increasing order; fewer than 16 are
// continued beyond the largest, ymax, in equal steps up to 2 ymax, where the
// curves are flat as in the analysis; more than 16 are thinned to 16 evenly
// by rank, the smallest and the largest kept. Otherwise CRVGEN = 0 and no point is stored:
// with a negative depth the analysis gives no spring there; with a depth of
// 0 or more x lies below the set's last curve, where it fails the pile.
void store_user_curve(int s, double x, double depth, const UserCurveFactors& u);

// Whether the laterally loaded pile solvers take the springs of pile from
// PYSPRING, its own set of user curves, rather than from PYGEN: PYCRV(pile)
// above 0 with IPYUSR = 1.
bool pile_on_own_set(int pile);

// Curve-file mode of a pile on its own set: the node at X = x (the head's X
// plus the distance along the pile) as PYSPRING gives it, through
// store_user_curve with the depth X itself (springs from X = 0 down,
// whatever the pile's ground surface), the pile's group factors and the
// TABLE J1 factors at the distance below the head. A pile without a valid
// set or property leaves PYSTATE alone.
void store_own_set_curve(int pile, double x);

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
