// Material and strain matrices of the flat-shell element of the flexible cap:
// plane-stress membrane and Mindlin plate, each at the current integration
// point of SLABEL. Called by SLABSTF for every Gauss point of every element.
#pragma once

// Membrane elasticity of material m into SLABEL.DM: E/(1 - nu^2) times
// [1, nu, 0; nu, 1, 0; 0, 0, (1 - nu)/2] (stresses; thickness applied later).
void DMEMB(int m);

// Plate elasticity of material m into SLABEL.DP: bending E t^3/(12 (1 - nu^2))
// times the membrane pattern, transverse shear E t/((1 + nu) 2.4) on (4,4)
// and (5,5) (a shear factor of 1/1.2), every other entry 0.
void DPLATE(int m);

// Membrane strain matrix (3 x 2 NNODE; u, v per node) from SLABEL.SHPC.
void BMEMB();
// SLABEL.DBM = DM x BM.
void DBMEMB();

// Plate strain matrix (5 x 3 NNODE; w, r1, r2 per node) from SLABEL.SHPC and
// SHPN: kx = -r1,x; ky = -r2,y; kxy = -(r1,y + r2,x); gxz = w,x - r1;
// gyz = w,y - r2. So r1 acts as dw/dx and r2 as dw/dy.
void BPLATE();
// SLABEL.DBP = DP x BP.
void DBPLATE();
