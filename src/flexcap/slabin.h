// The cap model file of the flexible cap: its title, control and stepping
// records (read for the driver) and the model records (SLABIN) with their echo
// in the cap listing file, the data checks, the location of points in the
// mesh, and the refusal of records that would index outside the model. Called
// by SLABAN.
#pragma once

// Reads the title (72 characters, echoed to the cap listing file), the
// control record (sixteen integers into SLABCTL) and the stepping record
// (DT, TINI, TEND, DTMIN, MAXITER, TOLER) from the cap model file open on
// SLABFILES.MODEL. A record that cannot be read stops with status 47.
void slab_read_heading(int& status);

// Reads, echoes and checks the model records that follow: the echo of the
// control data, CHECK1, the sizing of the work arrays, the elements, nodes,
// restraints, materials, loads, springs and pile points, their location
// (LOCPNT), the Gauss rule and CHECK2. Refused with a diagnosis in the cap
// listing file and status 47: a record that cannot be read; NNODE other than
// 4, 8 or 9; an element position outside 1..NELEM or given twice; a node
// position outside 1..NPOIN; a material number outside 1..NMATS or a
// material without a record; a Young modulus not positive, a Poisson ratio
// outside (-1, 0.5] or a thickness not positive; a node or element outside
// the model in a load or spring record; an edge record whose side is outside
// 1..4 or whose degree of freedom is outside 1..6; a concentrated load,
// concentrated spring or pile point that lies in no element; memory that
// cannot be had. The failed checks of CHECK1 and CHECK2 end it likewise.
void SLABIN(int& status);
