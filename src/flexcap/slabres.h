// Results of a converged load step of the flexible cap: the nodal
// displacements and reactions (SLABDSP), the membrane stresses and plate
// stress resultants at the Gauss points with their extremes, averaged at the
// nodes, and the step block of the cap step data file (SLABSTR). Called by
// SLABAN after every converged step.
#pragma once

// Lists ASDIS and the reactions left in NODVEC by the frontal solver, every
// node by position, in the cap listing file.
void SLABDSP();

// Reads the NELEM records of "fort3" from the file's current position (left
// at the start by the frontal solver), lists the stresses of every Gauss point
// at the state ASDIS with the maxima and minima in the cap listing file,
// averages them at the nodes (NODSTR, NODWT) with inverse-square distance
// weights and appends the step's block to the cap step data file, after its
// header at the first step. A record that cannot be read stops with status 47.
void SLABSTR(int& status);
