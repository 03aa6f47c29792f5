// The solves that the envelopes hold, counted in ENVCTL: the case loop
// starts the count with the envelopes of the load cases and again with those
// of the combinations, the cap solvers count the result pass of every plain
// solve once its piles have stored their results, and the result stores
// (pilestore.h) and the envelope writers read the count.
#pragma once

// The envelopes start afresh for a section (1 the load cases, 2 the
// combinations): the next result pass initialises them (NENV 1), also those
// of the axial columns below the heads.
void start_envelope_count(int section);

// A result pass of a plain solve has stored its results: NENV + 1, the
// passes with the axial load varying along the piles + 1 when the running
// case or combination has IAXVAR 1, and a solve that reached only the
// fraction conv of its load (below 1) is listed with the number ILC of its
// case or combination.
void count_envelope_solve(double conv);

// Load case or combination number, just analysed, left no result in the
// envelopes (its solve printed no TABLE L): listed.
void count_envelope_unsolved(int number);

// The number of solves that the envelopes of a section (1 the load cases,
// 2 the combinations) hold: the result passes counted since they started,
// none when the envelopes of that section never started.
int envelope_solves(int section);
