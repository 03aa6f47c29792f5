// The check of the load input against the counts it refers to: cases named
// by combinations, distributed-load sets and pile walks. Called by the run
// driver after the input is read.
#pragma once

// Checks the load input against the counts it refers to, after the input is
// read and converted and before the echo: LCKIND 0 or 1 and axis codes 0 or
// 1 (else status 43), combination cases in 1..NLC, line sets in 0..NDLS and
// line walks within 1..NPILE (else status 44), each with its fatal message.
void check_load_input(int& status);
