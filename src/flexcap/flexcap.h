// The flexible pile cap in the run: the entry that the three-dimensional cap
// solver hands every load case and combination to when ISLAB > 0, the file
// list "gslab.dat", and the names of the files the two modes write beside the
// input data file. Called by CAPSOL.
//
// Files (the input data file's name, "Names.dat" record 5, followed by a
// fixed suffix; the input data file and the run's open reports are never
// written):
//  - ISLAB 2, the model export: SLABNUM (numeric form) and SLABKEY (keyword
//    form);
//  - any other ISLAB > 0, the analysis: SLABMODEL, the cap model file of the
//    case, read back by the analysis; "gslab.dat", "slabtrace.txt", "fort2",
//    "fort3" and "fort4" in the current directory. The analysis appends its
//    cap listing to the run's echo file, its step data and the pile-head
//    table to the results file, its log to the summary file.
#pragma once
#include <string>
#include <string_view>

inline constexpr const char* SLABMODEL = ".slab";
inline constexpr const char* SLABNUM = ".slabnum";
inline constexpr const char* SLABKEY = ".slabkey";

// The name of the input data file (trailing blanks cut) followed by suffix.
std::string flexcap_file_name(const char* suffix);

// The case's cap load P (6 values from slot 1: forces along X, Y, Z, moments
// about X, Y, Z at the cap origin, not scaled by a load factor). ISLAB 2:
// the export (SLABEXP). Otherwise: the plot output file gets the records
// IFSTIF and (NPILE, 1, IUNITS), the results and summary files the
// "COMPUTATION RESULTS" and TABLE I headings; a pile whose head lies outside
// the cap's mesh stops with status 47 and a message naming the pile; then
// the cap model file of the case, "gslab.dat" and the analysis (SLABAN),
// whose status is returned. A file that cannot be written gives status 41.
void FLEXCAP(const double* P, int& status);

// Writes "gslab.dat" in the current directory: the names of "Names.dat"
// records 9, 5, 6, 7 and 8 as the run read them (line 2 holds model instead
// when it is not empty), each padded with blanks to 75 characters, a longer
// name written whole. name5 and name9 receive records 5 and 9 (trailing
// blanks cut). Status 41 when the file cannot be written.
void GSLABWR(std::string& name5, std::string& name9, std::string_view model, int& status);
