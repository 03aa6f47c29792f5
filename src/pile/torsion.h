// Torsional pile-head response of the three-dimensional model: the torque
// of one pile for the twist of its head, from the pile's torque-rotation
// curve (TRCURV, user curve TRCRV > 0 or generated curve -TRCRV). Beyond an
// end of the curve the end torque is held (OPTIONS.IEXTLS = 1) or the torque
// is 0; while the warning pass runs (ASTATE.IWARN = 1) the pile is counted in
// NFTOR (atomic increment) and one three-line record goes to the pile
// warnings file in one write. TRSLOPE gives the initial slope of the curve
// for the torsional equivalent stiffness.
//
// The input echo guarantees that every pile names a curve of at least two
// points; a pile without one gets torque 0.
#pragma once

// Torque for the head displacement u[1..6] in pile axes, of which only the
// twist u[4] (radians) is read; a zero twist is looked up like any other.
void TORSION(int pile, double& torque, const double* u);

// The slope of the curve segment that ends at the first point (from the
// second on) whose rotation is >= 0, or of the last segment when every
// rotation is negative; a segment of zero width is passed over for the
// nearest one of non-zero width. sel is 1 in every call.
void TRSLOPE(int pile, int sel, double& slope);
