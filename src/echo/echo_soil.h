// Steps 10 and 11 of ECHOINP: the soil profile that every later stage reads
// and its echo, TABLE F.
#pragma once

// Step 10: SOILLAY and SOILCRV from the soil layers of the input (already
// in analysis units). Both records are cleared first, so no point of an
// earlier run survives beyond NCRV. Each layer gives two points, its top and
// its bottom; unit weight, side friction and tip resistance are kept for
// every soil code, the other properties only where the layer's criterion
// uses them (0 otherwise); friction angles in radians; vuggy limestone gets
// E50 = 0.0005. Also stores the words that the node generators rewrite at
// every pile evaluation: LTOP(NLAY+1) = LBOT(NLAY) and the increment length
// INCLEN = PLEN / NINC of every pile property (built by step 6). Fails with
// 44 when the layer count exceeds the capacity.
void build_soil_model(int& status);

// Step 11: TABLE F, "SOIL DATA", to the output echo file: per layer its soil
// sentence and a top/bottom table of the properties its soil code uses,
// with program estimates (ESTK, ESTE50, SIDETIP) marked by notes where the
// input gives 0, and the legend of the notes used. A status from SIDETIP (a
// depth beyond a soil curve) ends the table at once.
void echo_soil_table(int& status);
