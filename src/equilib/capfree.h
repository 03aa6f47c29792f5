// The freedoms of the rigid cap that a singular cap matrix leaves without
// stiffness, their names and the texts of the lines that the
// singular-matrix warning prints under its message (capfree.cpp). Used by
// both cap solvers, whose iterations keep the matrix they invert, by the
// warning (capsol_trace.cpp) and by the host program, which finds the lines
// in the runtime file.
#pragma once
#include <string>

// The freedoms of the cap (1 .. nf: in three dimensions vertical,
// horizontal Y, horizontal Z, rotation about X, Y, Z; in two vertical,
// horizontal, rotation) in which the matrix A gives no stiffness, as a
// mask: bit k - 1 for freedom k. A is m x m by columns from slot 1 (m = nf,
// the cap tangent, or m = 2 nf, the augmented system of a point of
// definition, whose columns nf + 1 .. m hold the given displacements).
//
// The rule, on the movements of the cap that the matrix answers with no
// force: each rotation that some such movement holds is named, and each
// translation that some such movement without any rotation holds. A
// single pinned pile at Y = 3 ft thus names the rotations only: the cap
// turns about axes through the pile's head, which also moves the origin,
// but no movement without force is a translation alone. A line of piles
// along the diagonal of Y and Z names the rotations about Y and Z, of
// which the turn about the line is made. Rows and columns are first scaled
// to a largest term of 1 (units drop out); the columns are then reduced in
// the order of the given displacements, the translations, the rotations,
// and a column depends on those before it when what remains of it is below
// 1E-08 of its size. Entries that are not finite give 0 (nothing is named).
unsigned cap_free_freedoms(const double* A, int m, int nf);

// The matrix that an iteration of a cap solver hands to its inversion, kept
// as it was before it (the inversion works in place): the tangent (m = nf)
// or the augmented system of a point of definition (m = 2 nf), m x m by
// columns from slot 1; m = 0 before one is kept. without_stiffness() is
// cap_free_freedoms of it (0 with none kept).
struct CapMatrix {
  double M[12 * 12 + 1]; // the largest, the 12 x 12 augmented system, by columns from slot 1
  int m = 0;
  void keep(const double* A, int n);
  unsigned without_stiffness(int nf) const { return m > 0 ? cap_free_freedoms(M, m, nf) : 0u; }
};

// The names of the freedoms in mask as the warning prints them, in the
// words of TABLE L (3-D "ROTATION ABOUT Y AND Z", "VERTICAL, HORIZONTAL
// Y"; 2-D "ROTATION", "VERTICAL, HORIZONTAL"); empty for an empty mask.
std::string cap_freedom_names(unsigned mask, int nf);

// True when the mask names rotations only: the piles hold every
// translation of the cap but not its turning, the case of a single pile, or
// of piles in one line, pinned to the cap.
bool cap_turns_freely(unsigned mask, int nf);

// The freedoms (a mask as above) that the piles of PILEDAT leave the cap by
// their layout and head connections alone: cap_free_freedoms of the tangent
// of a rigid cap on the piles (nf = 6, three dimensions, or 3) whose heads
// each hold the lateral movements, the axial one (with axial, and unless
// the pile's axial-force factor is 0), the twist (three dimensions, with
// torsion, and unless the head is pinned in either plane, which carries no
// torque) and the bending rotation of each plane whose connection holds it
// (fixed, or a rotational spring that is not 0), each by a unit spring.
unsigned pile_layout_free_freedoms(int nf, bool axial, bool torsion);

// Why a cap matrix has left the freedoms in mask without stiffness, as far
// as the piles tell: CAUSE_PINNED when their layout and connections alone
// leave those freedoms, rotations only (a single pile, or one line of
// piles, pinned to the cap); else CAUSE_CURVES when piles were past the ends
// of their axial (axial) or torque-rotation (torsion) curves in the
// evaluation of that matrix and their layout without that resistance
// leaves those freedoms; else CAUSE_SOFTENED when an earlier matrix of the
// solve held every freedom (held): the piles stopped resisting as the load
// grew; else CAUSE_NONE.
enum : int { CAUSE_NONE = 0, CAUSE_PINNED, CAUSE_CURVES, CAUSE_SOFTENED };
int singular_cause(unsigned mask, int nf, bool axial, bool torsion, bool held);

// The lines of the singular-matrix warning under its system text (the
// host program finds them in the runtime file): the freedoms without
// stiffness, followed by their names, and the likely cause, one of the
// causes below.
inline constexpr const char* SINGULAR_FREEDOMS = "FREEDOMS WITHOUT STIFFNESS: ";
inline constexpr const char* SINGULAR_CAUSE = "LIKELY CAUSE: ";
inline constexpr const char* SINGULAR_PINNED =
    "LIKELY CAUSE: A SINGLE PILE, OR ONE LINE OF PILES, PINNED TO THE CAP";
inline constexpr const char* SINGULAR_AXIAL_CURVES =
    "LIKELY CAUSE: PILES PAST THE ENDS OF THEIR AXIAL LOAD-DISPLACEMENT CURVES";
inline constexpr const char* SINGULAR_TORSION_CURVES =
    "LIKELY CAUSE: PILES PAST THE ENDS OF THEIR TORQUE-ROTATION CURVES";
inline constexpr const char* SINGULAR_BOTH_CURVES =
    "LIKELY CAUSE: PILES PAST THE ENDS OF THEIR AXIAL AND TORQUE-ROTATION CURVES";
inline constexpr const char* SINGULAR_SOFTENED =
    "LIKELY CAUSE: PILES THAT NO LONGER RESIST AT THIS LOAD: SOIL AT ITS ULTIMATE, YIELDED "
    "SECTIONS OR NEAR BUCKLING";

// The cause line of singular_cause's answer (with axial and torsion as
// given to it), or null for CAUSE_NONE.
const char* singular_cause_line(int cause, bool axial, bool torsion);
