// LSBUILD: one branch of the load-settlement curve that a pile group's
// property and soil profile generate by the load-transfer (t-z) method. For
// nine prescribed tip movements it integrates the side and tip resistance up
// the pile and returns the head load and head movement of each. The input
// echo calls it for the pull-out branch (1) and then the settlement branch
// (2) of every generated curve and joins the two into the 19-point curve.
//
// It also fills LSMOVE of the pile property for the branch (head and tip
// values, pull-out points negated at 9 down to 1, settlement points at 11 to
// 19; a later curve of the same property overwrites them), and writes the
// t-z curves (branch 1), the q-w curve (branch 2) and the point table to the
// transfer curve report file (stream 20) and the load along the pile of each
// point to the axial load profile file (stream 27), values in internal units.
#pragma once
#include "records/curves.h"

// prop: the pile property; branch 1 pull-out (tip area 1e-4), 2 settlement;
// curve: the generated curve's number, for the report headings; pile: the
// pile of the defining group (its head, ground and batter). n = 9 and
// loads[1..9], disps[1..9] (both positive) on success. A status (22 to 27
// from the soil lookups, 32 or 33 for the tip of a driven pile in clay, 43
// for a diameter or an axial rigidity of 0 or less) ends the call with n = 0.
void LSBUILD(int prop, int branch, int curve, int pile, int& status, int& n,
             double (&loads)[NGENPT + 1], double (&disps)[NGENPT + 1]);
