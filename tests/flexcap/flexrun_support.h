// Test support of the flexible cap in whole runs: the pile-head tables of
// the flexible and the rigid cap read from the reports, the input of
// examples/flexcap3d edited, its rigid-cap twin, and the comparison of a
// very stiff slab with the rigid cap.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

// Runs text as "cap.inp" through the host program in the current directory,
// in a process of its own; returns the run status.
int hostrun(const std::string& text);

// Runs text through the host program in a directory and a process of their
// own, expecting status 0 (the runtime file shown otherwise); returns the
// report "cap" + ext ("out" the results, "cmp" the compact results).
std::string hostreport(const std::string& text, const std::string& ext, const std::string& what);

// Per pile the six head displacements and the six head forces, global axes.
using Heads = std::vector<std::array<double, 12>>;

// The pile-head tables of the flexible cap in a results file, one per case.
std::vector<Heads> flexheads(const std::string& out, int npile);

// The pile tops of the rigid cap, one per solve, from the compact results
// file: displacements and the reactions of the cap on the pile, global axes.
std::vector<Heads> rigidheads(const std::string& cmp, int npile);

// The input of examples/flexcap3d with each (from, to) made once: six
// vertical pipe piles at Y = -6, 0, 6 ft and Z = -2.5, 2.5 ft under a
// 16 x 10 ft slab of 4 x 2 elements; load case 1 is 1200 kips down and
// 60 kips along Y, load case 2 the same vertical load with 40 kips along Z,
// 3000 kip-in about Y and 1500 kip-in about X; both step from DTINC 0.5
// down to DTMIN 0.01.
std::string flexcap3d(const std::vector<std::pair<std::string, std::string>>& edits);

// Every occurrence of from in text replaced by to (at least one expected).
std::string replaced(std::string text, const std::string& from, const std::string& to);

// The input with control option k (1..21 of section 1's record) set to v
// for each (k, v); the record's words after the 21st are kept.
std::string withoptions(const std::string& text, const std::vector<std::pair<int, int>>& options);

// An input of flexcap3d's or pointdef3d's kind with every pile's torsion
// negligible: a user torque-rotation curve of 1 lb-in per radian instead of
// the generated one (the slab's in-plane rotation is not coupled to its
// membrane, so a pile's torsion would act on a freedom the rigid cap does
// not have).
std::string negligibletorsion(const std::string& text);

// The same edited for the comparison with the rigid cap: also the slab of E
// 3.6E+06 psi on the record that names SLBX0 a million times as stiff
// (3.6E+12 psi).
std::string stiffslab(const std::string& text);

// The same input on the rigid cap: ISLAB 0 and no slab record.
std::string rigidtwin(const std::string& text);

// The largest difference between two sets of pile heads, each value of
// other measured against the largest magnitude of its kind over the piles of
// ref: the translations, the rotations about Y and Z, the forces, the
// moments about Y and Z (torsion aside). other's forces and moments are
// multiplied by forcesign first: -1 for the flexible cap against the rigid
// one, whose compact file prints the reactions of the cap on the piles where
// the flexible cap prints the forces of the piles on the cap.
double headdifference(const Heads& ref, const Heads& other, double forcesign);
