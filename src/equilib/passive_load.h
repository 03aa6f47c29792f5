// Passive resistance on an embedded pile cap as an equivalent load: the soil
// in front of the moving cap pushes back on its side face. The pressure is
// the soil reaction p of the cap's own p-y curve (width CAPWZ) that the p-y
// generation records at every pile head (PCAP), averaged over the piles and
// spread over the embedded height of the cap as a trapezoid; its resultant
// is one horizontal force against the movement and its moment about the
// cap origin. CAPSOL adds it to its cap force vector with PRFVEC and its
// tangent with PRSTIFF when ICAP > 0 and ICPEQV = 0; CAPSOL2D computes it in
// place (passive_2d) when ICAP = 1.
//
// Vectors are double[7] (three dimensions) or double[4] (two), matrices by
// columns, from slot 1 (equilib/numeric.h). X is vertical, positive
// downward.
#pragma once

// The passive load core for the piles' latest evaluation. PRGMEAN (PYSTATE)
// = the mean over piles 1..NPILE of GROUND + XHEAD, the X of the ground
// surface; PRSMEAN = the mean of PCAP. When PRGMEAN lies above -1e-6 (as a
// float) the cap is not embedded and F = M = A = 0. Otherwise h = |PRGMEAN|,
// the embedded height e = min(h, CAPTX), the pressure at the cap bottom
// pbot = PRSMEAN and at its top ptop = PRSMEAN (h - CAPTX) / h when h >
// CAPTX, else 0. Without piles both means are 0 and so is the load.
struct CapPassive {
  double F;  // 0.5 (ptop + pbot) e, the force of the pressure
  double M;  // e [ptop (e/2 - XB) + 0.5 (pbot - ptop) (e/3 - XB)], its moment about the origin
  double A;  // ptop e^2/2 + (pbot - ptop) e^2/6, its moment about the cap bottom
  double XB; // X of the cap bottom: the head X of pile NPILE (0 without piles)
};
CapPassive passive_load();

// The X at which the resultant acts, XB - A / |F| (= -M / F), or XB when F
// is 0.
double passive_position(const CapPassive& c);

// Fp (6) = the passive load at the cap displacement U: YCAP = sqrt(U2^2 +
// U3^2), then FVEC(U) (its forces are discarded; it refreshes PCAP at that
// YCAP), then the core. Below 1e-14 (as a float) Fp = 0; otherwise the force is split
// between Y and Z in proportion to |U2| : |U3|, each part against its own
// movement (a displacement of exactly 0 counts as positive), with the
// moments about Y and Z that go with it; Fp1 = Fp4 = 0. A status word set
// by FVEC returns at once with Fp = 0.
void PRFVEC(double* Fp, const double* U, int& status);

// Kp (6 x 6) = the tangent of PRFVEC by central differences: for each of
// the twelve displacements U + h e_j (j = 1..6), then U - h e_j, one FVEC
// (discarded) and one PRFVEC, 24 cap force evaluations in all; column j =
// 0.5 (Fp(+j) - Fp(-j)) / h_j. The steps follow the pile-head tangent's
// rule with the previous increment dU, the iteration and the curve mode.
// U is left as it came in.
void PRSTIFF(double* Kp, const double* U, const double* dU, int iter, int mode, int& status);

// The position that the three-dimensional report gives the passive load
// Fp: Fp6 / Fp2 when Fp2 is not 0, else -Fp5 / Fp3 when Fp3 is not 0, else
// xb.
double passive_position3(const double* Fp, double xb);

// The two-dimensional form for one iteration of CAPSOL2D (ICAP = 1), right
// after its base evaluation of the piles at U, which the solver runs with
// YCAP = |U2| so that PCAP is recorded at the cap's movement. From the
// values that evaluation recorded: YCAP = |U2|; with s = +1 for U2 >= 0, else -1, the
// passive force s F is added to F2 and its moment s M taken from F3 (F is
// the resisting force of the piles). Kp (3 x 3): six more FVEC2D
// evaluations at U1 - ht, U2 - ht, U3 - hr, U1 + ht, U2 + ht, U3 + hr
// (forces discarded), and after each the vector (0, -s' F, s' M) with s'
// the sign of the perturbed U2 and the means unchanged; column j = 0.5
// (V(+j) - V(-j)) / h_j, which the solver subtracts from its tangent. It is
// zero unless U2 changes sign within one step. Fh and pos: the passive
// force s F and the position of its resultant for the report. U is left
// as it came in; a status word set by an evaluation returns at once.
void passive_2d(double* F, double* Kp, double* U, double ht, double hr, double& Fh, double& pos,
                int& status);
