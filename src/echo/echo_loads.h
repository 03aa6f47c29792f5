// Step 4 of the input echo: TABLE C, the load cases, combinations and
// distributed-load sets with the control parameters each will run with.
#pragma once

// Writes TABLE C to the output echo file: every load case (heading,
// concentrated loads and their equivalent load at the origin, the point of
// definition, distributed-load lines, foundation-stiffness data, loading
// and control parameters), the load-case envelopes, every combination, the
// combination envelopes and the sets of distributed load. While it prints a
// case or combination it copies that one's control values into RUNCTL (as
// the case loop does), sets NFSC and NTHUSE = 1; a case that asks for a
// foundation-stiffness procedure without values gets the ten default levels
// in its input. Prints every value as stored; never sets the status word.
void echo_load_tables(int& status);
