// The closing messages of the end-of-run report, by run status: ENDRUN writes
// them at the end of the runtime file, and the host program's help lists them
// as the exit statuses of tarno. Header only, so that the host, which links
// the engine only through ITARNO, reads the same table.
#pragma once
#include "base/status.h"

// The lines of the runtime file that close a completed run, and a run ended
// by a stop request; every other status is an error.
inline constexpr const char* CLOSING_COMPLETED = "    ANALYSIS COMPLETED";
inline constexpr const char* CLOSING_STOPPED = "     *** ANALYSIS STOPPED BY USER ***";
// The heading line of every error status.
inline constexpr const char* CLOSING_ERRHEAD = "    * ERROR IN ANALYSIS *";

// The warning that the end-of-run report writes, just before its closing
// lines, for each file of "Names.dat" that the run did not write and could
// not empty (after "** WARNING **  ", with the file, its record and the
// reason on the lines that follow).
inline constexpr const char* WARN_NOT_EMPTIED = "A FILE THAT THIS RUN DID NOT WRITE CANNOT BE EMPTIED";

namespace endrun_detail {
inline constexpr const char* BEYOND = "    CURRENT DEPTH IS BEYOND THE EXTENT";
inline constexpr const char* BELOW = "    PILE LENGTH EXTENDS BELOW THE BOTTOM";
} // namespace endrun_detail

// An error status and the lines written after the error heading.
struct ClosingMessage {
  int code;
  const char* lines[3];
};

// Every error status the end-of-run report has a message for, by code; any
// other status is reported as an unknown code.
inline constexpr ClosingMessage CLOSING_MESSAGES[] = {
    {3, {endrun_detail::BELOW, "    OF THE DEEPEST LAYER, NODE"}},
    {13, {endrun_detail::BELOW, "    OF THE DEEPEST LAYER, NODE2D"}},
    {21, {"    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"}},
    {22, {endrun_detail::BEYOND, "    OF INPUT CURVE FOR UNIT WEIGHT"}},
    {23, {endrun_detail::BEYOND, "    OF INPUT CURVE FOR COHESION"}},
    {24, {endrun_detail::BEYOND, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
    {25, {endrun_detail::BEYOND, "    OF INPUT CURVE FOR SIDE FRICTION"}},
    {26, {endrun_detail::BEYOND, "    OF INPUT CURVE FOR SIDE RESISTANCE"}},
    {27, {endrun_detail::BEYOND, "    OF INPUT CURVE FOR FRICTION ANGLE"}},
    {28, {"    SILT, THE FRICTION ANGLE IS ZERO"}},
    {29, {"    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"}},
    {30, {"    SAND, THE FRICTION ANGLE IS ZERO"}},
    {32, {"     LS CURVE, E50 VALUE IS ZERO"}},
    {33, {"      LS CURVE, COHESION VALUE IS ZERO"}},
    {34, {"     TORQUE CURVE, E50 VALUE IS ZERO"}},
    {35, {"     TORQUE CURVE, COHESION VALUE IS ZERO"}},
    {IRS_NAMES, {"    FILE Names.dat IS MISSING, UNREADABLE OR SHORT"}},
    {IRS_FILE, {"    A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN"}},
    {IRS_EOF, {"    THE INPUT DATA FILE ENDS EARLY"}},
    {IRS_VALUE, {"    AN INPUT VALUE CANNOT BE READ OR USED"}},
    {IRS_RANGE, {"    AN INPUT COUNT OR REFERENCE IS OUT OF RANGE"}},
    {IRS_BUSY, {"    AN ANALYSIS IS ALREADY IN PROGRESS"}},
    {IRS_SLAB, {"    THE FLEXIBLE PILE-CAP ANALYSIS CANNOT GO ON"}},
};

// The message of an error status; nullptr for a code without one (0, the
// stop, an unknown code).
inline const ClosingMessage* closing_message(int code) {
  for (const ClosingMessage& c : CLOSING_MESSAGES)
    if (c.code == code) return &c;
  return nullptr;
}
