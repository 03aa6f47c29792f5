// Fixed capacities of the process-wide records. Every count read from the
// input is checked against these where it enters, before any array is indexed.
#pragma once

constexpr int MXPILE = 2500; // piles; slot MXPILE+1 holds the pile cap
constexpr int MXPSLT = MXPILE + 1;
constexpr int MXNODE = 107; // node slots along a pile
constexpr int MXINC = 100;  // increments along a pile
constexpr int MXLC = 100;   // load cases
constexpr int MXCB = 100;   // load combinations
constexpr int MXPROP = 50;  // pile properties
constexpr int MXXSEC = 100; // cross sections
constexpr int MXLAY = 20;   // soil layers
constexpr int NCOLS = 25;   // along-pile result columns
constexpr int NNAMES = 27;  // records of "Names.dat"
constexpr int LNAME = 256;  // length of a file name field
constexpr int LTITLE = 80;  // length of a title or case name

// Input data file: loads.
constexpr int MXCL = 100;   // concentrated loads per load case
constexpr int MXDL = 100;   // distributed-load lines per load case
constexpr int MXFS = 25;    // foundation-stiffness values per load case
constexpr int MXLCB = 100;  // (load case, factor) pairs per combination
constexpr int MXDLS = 2500; // sets of distributed load
constexpr int MXDLP = 100;  // points per set of distributed load
// Input data file: the load steps and iterations of a solve, so that every
// run ends and its files stay bounded. Every load step and every iteration
// writes its trace: the rigid cap about 4 KB a step and 1 KB an iteration,
// the flexible cap its whole slab (about 20 KB a step at 4 x 2 elements,
// 15 MB at 58 x 58, and up to 2.5 MB an iteration). A rigid-cap solve takes
// at most MXSTEP load steps: the first increment DTINC is at least
// 1 / MXSTEP, and a failed step is never halved below it, whatever DTMIN
// says; the flexible-cap analysis at most MXSTEPF, in the same way. A load
// step takes at most MXITER cap iterations (MAXITF), MXITERF with the
// flexible cap, and a laterally loaded pile at most MXITER passes (MAXITP).
constexpr int MXSTEP = 10000;
constexpr int MXSTEPF = 100;
constexpr double DTLEAST = 1.0 / MXSTEP;   // 1E-04
constexpr double DTLEASTF = 1.0 / MXSTEPF; // 0.01
constexpr int MXITER = 1000;
constexpr int MXITERF = 100;
// Input data file: the elements of a flexible pile cap's mesh (SLBNX x SLBNY)
// that the model export writes.
constexpr int MXSLABEL = 10000;
// The mesh that the flexible-cap analysis takes: the frontal solver's front
// runs across the cap's length, SLBNX elements, so a solve costs about
// SLBNX^2 x SLBNX x SLBNY; at most MXSLABNX along the length and MXSLABAN in
// all keep every mesh within the cost of the square MXSLABNX x MXSLABNX, the
// largest whose analysis of examples/flexcap3d finishes within two minutes
// on one core (bench/bench_flexmesh.cpp).
constexpr int MXSLABNX = 58;
constexpr int MXSLABAN = MXSLABNX * MXSLABNX;
// Input data file: piles, sections, soil.
constexpr int MXPSEC = 19; // sections along a pile property
constexpr int MXXPRP = 37; // property columns of a cross section
constexpr int MXXMAT = 35; // material values of a nonlinear section
constexpr int MXBAR = 100; // bars, strands or list values of a section
constexpr int MXLPT = 2;   // property records of a soil layer
constexpr int MXLVAL = 10; // values of a soil-layer property record
// Input data file: optional sections.
constexpr int MXPYR = 50;   // p-y curve print requests
constexpr int MXPYY = 25;   // deflections of a print request
constexpr int MXPYS = 50;   // sets of user p-y curves
constexpr int MXPYC = 20;   // curves of a user p-y set
constexpr int MXPYP = 49;   // points of a user p-y curve
constexpr int MXGEN = 2500; // pile rows defining generated curves
constexpr int MXUCRV = 50;  // user load-settlement or torque-rotation curves
constexpr int MXUPT = 50;   // points of such a curve
constexpr int MXMCS = 150;  // user moment-curvature sets
constexpr int MXMCX = 100;  // moment-curvature items of the cross sections
constexpr int MXMCC = 25;   // curves (axial-load levels) of a set or item
constexpr int MXMCP = 199;  // points of a moment-curvature curve
constexpr int MXRFS = 100;  // sets of reduction factors along depth
constexpr int MXRFP = 50;   // points of such a set
constexpr int MXSMV = 25;   // soil-movement points
constexpr int MXCRVY = 25;  // deflections of a curve-file list
