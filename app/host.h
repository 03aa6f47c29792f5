// The host program's services: writing "Names.dat" for an input data file,
// following the progress file while a run goes on, and turning Ctrl-C into a
// stop request in the stop file. The host reads and writes only regular
// files, and reads each of them with a bound, so that a name of "Names.dat"
// that points at a device or a pipe can neither block it nor fill its memory.
#pragma once
#include <string>
#include <vector>
#include <sys/types.h>
#include <ctime>

// The version text of the host, written as record 1 of "Names.dat" and shown
// by --version.
inline constexpr const char* HOSTVERSION = "1.0";

// The 27 records of "Names.dat" that tarno writes for the input data file
// input (a name without a folder): the version, three empty records, input,
// and the 22 other files named after input's stem (its name up to its last
// dot), one extension each.
std::string names_text(const std::string& input);

// True when text is a "Names.dat" that tarno wrote: names_text of the input
// that its record 5 names, byte for byte.
bool written_by_tarno(const std::string& text);

// Writes "Names.dat" in dir naming input (a file in dir) and output files
// named after it. Refuses (returns false, with a reason) when a name would be
// longer than 75 bytes, when "Names.dat" is not a regular file, or when
// it exists, replace is false and tarno did not write it (one that tarno
// wrote, for any input, is rewritten without asking).
bool write_names_file(const std::string& dir, const std::string& input, bool replace,
                      std::string& why);

// The path of name in dir as the host prints it: name alone in the current
// folder or when it is absolute, otherwise dir and name with one slash
// between, and no doubled slash anywhere.
std::string shown_path(const std::string& dir, const std::string& name);

// Holds the folder dir for this run of tarno, so that no other run there
// takes "Names.dat" or the flexible cap's scratch files from it (the folder
// lock, base/folder_lock.h): takes the host byte of its lock file, waiting
// while another tarno holds it, then the run byte, waiting while another
// program's run of the engine holds it; says so on standard error once when
// it waits. Returns the open lock file, which holds the folder until it is
// closed or the program ends. Returns -1, with tarno's refusal in why (the
// lock file, the reason and what to change), when the lock file cannot be
// made or locked: tarno then does not run.
int hold_folder(const std::string& dir, std::string& why);

// Lets the engine take the run byte of the folder held through fd (just
// before ITARNO): tarno keeps the host byte until it has read the reports.
void hand_run_to_engine(int fd);

// Reads record rec (1-based) of "Names.dat" in the current directory,
// trailing blanks cut; empty when it cannot be read or is longer than the
// 256 bytes that the engine takes (the engine then refuses the run).
std::string names_file_record(int rec);

// Empties the stop file when it holds a stop request left by an earlier run.
void clear_stop_request(const std::string& stopfile);

// Starts the monitor thread: it shows every new progress message on standard
// output and writes "1" into the stop file at the first Ctrl-C (SIGINT).
void start_progress_monitor(const std::string& progressfile, const std::string& stopfile,
                            bool show);
// Stops the monitor and restores the default SIGINT handling.
void stop_progress_monitor();

// What identifies the content of a file at one moment: a rewrite changes
// its modification or change time (or its size, or the file itself).
struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
};
FileStamp file_stamp(const std::string& path);
bool same_stamp(const FileStamp& a, const FileStamp& b);

// The meaning of a run status as the closing message of the runtime file
// states it: its lines without their blanks and stars, joined by one blank,
// without the error heading; "UNKNOWN CODE" for a status it has none for.
std::string status_meaning(int status);

// The lines of the runtime file that say why a failed run ended: the last
// message block before the last error heading of the closing message
// ("* ERROR IN ANALYSIS *"). Blocks are separated by blank lines, and a
// "**** FATAL ERROR ****" heading starts a block of its own; so the block
// is the fatal error block, the warning of the soil lookup, criterion or
// curve that stopped the run, the node generation's message or the lines
// that ended the flexible cap's analysis, whichever the engine wrote last.
// The blocks of the warning that the end of the run writes last, for a file
// that it could not empty ("A FILE THAT THIS RUN DID NOT WRITE CANNOT BE
// EMPTIED"), are passed over and follow the reason (at most 40 lines of
// them). Each line is given with one blank before its text, at most the
// block's last 40 lines. Empty when the file holds no error heading (a
// completed or stopped run, a runtime file cut short) or cannot be read.
std::vector<std::string> reason_lines(const std::string& runtime);

// What the console shows of a run that ended with status (not 0): a line
// with the status and its meaning as the runtime file's closing message
// states it, the reason_lines of the runtime file, and a line naming the
// runtime file as shown (its path as the user reaches it). written is false
// when this run did not write the runtime file (then only the status line
// and a line that says so).
std::string failure_report(int status, const std::string& runtime, bool written,
                           const std::string& shown);

// What the console shows of the warnings of a completed run: one line per
// kind of warning (piles failing in bearing, pull-out or torsion, no
// convergence on piles or on the cap, a load not applied, a singular cap
// matrix, a load given up), with the number of load cases and combinations
// it concerns and the file to read (named by "Names.dat", in dir as the
// user reaches it).
// Taken from the case status file stafile and the runtime file runtime;
// empty when they hold no warning. The singular cap matrix counts the
// solves that ended with code 7, and those that ended with 2 or 3 after
// meeting one, and adds the findings the runtime file printed under the
// warnings of those solves (the freedoms without stiffness, the likely
// cause), each different one once. A solve refused for a load increment
// DTINC that is not positive (its runtime warning) counts as a load not
// applied, not as no convergence, whatever its code 3 says.
std::string warnings_report(const std::string& stafile, const std::string& runtime,
                            const std::string& dir);

// Reads at most max bytes of the regular file path into text. Returns false,
// with text empty, when the file is missing, unreadable or not a regular
// file (a device, a pipe, a socket, a directory), without ever waiting on it.
bool read_regular(const std::string& path, std::size_t max, std::string& text);

// Reads the message the progress file holds now into text: the whole file,
// when the engine has finished writing it. The engine replaces the message
// while the host reads (it empties the file and writes the next message), so
// a message is taken only when one read at the start of the file gives it
// whole (at most max bytes, its last line ended) and a second read of the
// same file gives the same bytes; otherwise text is empty and the message is
// read again at the next look. False, with text empty, as read_regular.
bool read_progress_message(const std::string& path, std::size_t max, std::string& text);
