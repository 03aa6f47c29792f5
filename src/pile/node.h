// Node generation along one pile before each pile-head evaluation: node
// positions (NDEPTH, NDIST of NODTAB), the increment length INCLEN of the
// pile's property and the first and last node of the pile in every soil
// layer. NODE serves the three-dimensional model (head at CORX), NODE2D the
// two-dimensional one (head at XHEAD); both run inside the parallel loops
// over piles and write only the pile's own entries, plus INCLEN and
// LTOP(NLAY+1), which every call sets to the same value.
//
// A pile whose tip lies below the deepest soil layer (the test is strict;
// a tip exactly at the bottom is accepted), or a pile that needs the layers
// when there are none, gets the fatal message in the output results file
// and the runtime file and status 3 (NODE) or 13 (NODE2D); the layer tables
// of the pile are left incomplete. Piles with user p-y curves are not
// compared with the layers. A status found on entry is kept unless the call
// sets its own.
#pragma once

void NODE(int pile, int& status);
void NODE2D(int pile, int& status);

// The node walk shared with the cap treated as an extra pile: nodes 2..n+1
// of pile p one step h along the axis (hv vertically) after node 1, which
// the caller has placed, and the first and last node of the pile in every
// layer (the caller has cleared the pile's layer table). Sets LTOP(NLAY+1)
// = LBOT(NLAY). False, with the layer tables left incomplete, when a node
// lies below the deepest layer or there are no layers; the caller then
// writes node_too_long.
bool layer_nodes(int p, int n, double h, double hv);

// The fatal message of a member reaching below the deepest layer, with its
// length in internal units, to the output results file and the runtime
// file, and the status code.
void node_too_long(double length, int code, int& status);
