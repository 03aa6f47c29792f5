// ECHOINP, the pre-analysis stage: the echo of the whole input to the output
// echo file (stream 32) as titled tables, and, interleaved with it, the
// derived model that the analysis reads (PILEDAT, PROPTAB, PSECT, the soil
// profile and the working curve tables). The run driver calls it once, after
// UNITCONV and before the case loop.
//
// ECHOINP runs its steps in a fixed order, each once, with a status test
// after each. Every step is its own routine, declared below; a step reads
// the input records (already in analysis units) and the records of the steps
// before it.
#pragma once

#include <string>

// The whole stage. status is 0 on entry; a step that meets bad input stores
// 43 or 44 (with a "**** FATAL ERROR ****" block in the runtime file), and
// ECHOINP returns at once.
void ECHOINP(int& status);

// Step 1: the opening lines, the "INPUT INFORMATION" banner and title line 1;
// sets the title's marker word to "END ".
void echo_heading(int& status);
// Step 2: the options block (analysis type, batter depth, generated and
// extended axial curves, unit system).
void echo_options(int& status);
// Step 3: TABLE B, the pile cap (when the cap is present), then the cap-width
// adjustment of PILECAP.CAPWZ that every later reader sees.
void echo_pile_cap(int& status);
// Step 5: TABLE D, the arrangement of pile groups, and PILEDAT for piles
// 1..NPILE and the cap slot NPILE+1 (with CPXTOP, CPTHK, CPWIDTH); angles in
// radians from here on. Fails with 44 when a pile names a pile property
// outside 1..NPROP or, with IRFDEP 1, a set of reduction factors along depth
// outside 0..NRFSET, and with 43 for a two-dimensional row without piles.
void echo_arrangement(int& status);
// The row of the arrangement that a fatal block names: "SECTION 6,
// ARRANGEMENT OF PILE GROUPS: " and a pile group i in two dimensions, a pile i
// in three.
std::string arrangement_row_name(int i);
// Step 6: PROPTAB and the section limits of PSECT, then TABLE E. Fails with
// 44 for a property without sections or a section naming a cross section
// outside 1..NXS.
void echo_pile_properties(int& status);
// Step 7: the moment-curvature set numbers of the nonlinear cross sections
// (NLI6 columns 3 and 4) and, per pile section, its set numbers and moduli in
// PSECT. Fails with 44 when the sets outgrow the moment-curvature table or a
// pile section names a set that does not exist.
void number_moment_curvature_sets(int& status);
// Step 8: "* PILE CROSS SECTIONS *", one block per cross section.
void echo_cross_sections(int& status);
// Step 9: "* PILE CROSS SECTIONS PROPERTIES *" (elastic and nonlinear tables,
// write_section_tables), then the section values of PSECT and its end markers.
void echo_section_properties(int& status);
void write_section_tables();

// Sets in the moment-curvature table (user sets and numbered ones).
constexpr int MXMCT = 150;
