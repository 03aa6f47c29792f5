// PYGEN: the lateral soil springs of one pile at its current deflections.
// For every soil layer that holds nodes of the pile it runs the p-y
// criterion of the layer's soil code, which returns per node the secant
// modulus p/y, the signed soil reaction and the soil-movement term. Callers:
// the laterally loaded pile solvers at every iteration, the cap reaction
// routine for the pile cap (slot NPILE+1), and, in report mode (IPYREP of
// RUNCTL set), the end-of-run p-y print and the curve-file writer after
// they have moved node 1 of the pile to the depth they want.
#pragma once

struct PyCache;

// The arrays are the caller's, indexed by node k = 1..NINC+1 (node 1 the
// pile head), so each needs NINC+2 entries from its base:
//   Y    in   lateral deflection (the resultant of the two components in
//             three dimensions); its sign against the soil movement gives
//             the sign of P
//   ES   out  secant soil modulus p/y, multipliers applied
//   SMY, SMZ in  free-field soil movement components (read when NSMV > 0)
//   ESM  out  ES times the resultant soil movement (analysis, NSMV > 0)
//   P    out  soil reaction per unit length, signed, multipliers applied
// Entries of nodes in no layer are left as the caller set them, and a node
// above the ground surface gets ES = 0. prop is PILPROP(pile); rfpile names
// the pile whose group reduction factors RFP1, RFY1 apply in report mode
// (in the analysis the pile's own are used).
//
// Words left per pile (PYWORDS): XGS(pile) = GROUND + XHEAD while the
// criteria run and, after a call that leaves status 0, the X distance from
// node 1 down to the ground surface; PCAP (cap pass with ICAP = 1), EQDTOP
// (settled by the first analysis that reaches a layer after
// clear_equivalent_depths, so under the loading of the running case) and
// PUINT. Report mode prints the curves (CRVUSE 0) or leaves the points
// of the last node in PYSTATE (CRVUSE 1).
//
// Fails with the status of a soil lookup beyond its curve (22, 23, 24;
// every criterion still runs up to its first lookup), with a criterion's
// own stop on bad soil data (21 weak rock without strength, 28 and 29 silt
// without friction angle, 30 sand without friction angle, each with its
// warning block), with 43 for a soil value that no default replaces (an E50
// that is not positive, a negative k), and with 44 for a pile, property or
// increment count outside its range. A status found on entry returns at
// once. Runs concurrently for different piles: everything it
// writes belongs to the pile, except the status word and IAERR, which are
// stored whole.
//
// cache: the node values kept over the passes of one solve (see
// soil/pycache.h), or null to work every node out afresh; the caller keeps
// it only while nothing but the deflections changes between its calls.
void PYGEN(int prop, int& status, int pile, int rfpile, const double* Y, double* ES,
           const double* SMY, const double* SMZ, double* ESM, double* P,
           PyCache* cache = nullptr);

// The register entry of the laterally loaded pile and the cap pile: the same
// call with the pile first; no logic of its own.
void pygen_entry(int pile, int& status, int prop, int rfpile, const double* Y, double* ES,
                 const double* SMY, const double* SMZ, double* ESM, double* P);

// Clears the words that the p-y generation keeps over a run (PCAP, EQDTOP,
// PUINT, XGS and the PYSTATE words), so that every run starts clean. Called
// once per run by the input echo, before any analysis.
void clear_py_state();

// Clears the equivalent depths of every pile and of the cap slot (EQDTOP),
// so that the next analysis settles them under the loading then in force.
// The case loop calls it before every load case and combination it
// analyses: the depths depend on the loading (static or cyclic), and a
// case's results must not depend on the cases before it.
void clear_equivalent_depths();

// The node count of a pile as the p-y generation walks it: NINC + 1 of its
// property, or, for the cap treated as an extra pile (slot NPILE+1), NCPINC
// + 1 of the pile cap. 0 for a pile whose property is out of range.
int pile_node_count(int pile);

// Whether the cap solvers apply passive earth resistance on the pile cap:
// the rigid cap of a three-dimensional run with ICAP 1 or more (by the
// method ICPEQV), the cap of a two-dimensional run with ICAP exactly 1. A
// two-dimensional run with ICAP 2 or more and the flexible cap (ISLAB above
// 0 in three dimensions, also the model export) apply none, although the
// echo reads their cap data and TABLE B names the resistance.
bool passive_on_cap();

// Whether the cap pass of the p-y generation works on the cap's own curve
// (width CAPWZ, PCAP recorded): in the analysis with ICAP = 1, and in a
// three-dimensional run with any ICAP >= 1, since its cap solver applies the
// passive load for every positive ICAP; in report mode (report: IPYREP set),
// where it gives the p-y report's curve at pile-cap level, exactly where the
// cap solvers apply the passive resistance (passive_on_cap).
bool cap_curve_pass(bool report);
