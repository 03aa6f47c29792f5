// The data checks of the flexible cap's model: CHECK1 on the control values
// before any model record is read, CHECK2 on the mesh and the restraints after
// all of them, with their diagnoses and the listing of the records that follow
// (the post-disaster listing). Called by SLABIN.
#pragma once

// Codes 1..12 of the control values (every counter cleared first, each code
// that holds set to 1); each diagnosis (" *** DIAGNOSIS BY CHECK1, ERROR" and
// the code) goes to the cap log file and the cap listing file. Any code: the
// post-disaster listing follows and status 47 is stored.
void CHECK1(int& status);

// Codes 13..24 of the mesh and the restraints (counted), the lines on nodes
// that no element uses, the largest front and MFRONT (60, or the largest
// front plus 1); each non-zero count is diagnosed in the cap listing file.
// Any count: the post-disaster listing follows and status 47 is stored.
// ELNOD is left as it was.
void CHECK2(int& status);

// The heading of the post-disaster listing, then every remaining line of the
// cap model file as 80 characters after 5 blanks.
void post_disaster_listing();
