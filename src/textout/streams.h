// The stream table: every file of a run has a fixed stream number, and every
// report routine writes through these calls. Writes build lines; a line that a
// call leaves open is continued by the next call on the same stream.
//
// Opening rule (all streams): a missing file is created, an existing one is
// not emptied at open; the first write of an opening empties it, so a written
// file ends after its last record and an unwritten one keeps its content
// until the end of the run (stream_empty_unwritten).
// Failures are recorded, never thrown: writes to a stream that is not open are
// dropped, and a failed write marks the stream and the run (stream_failed_write).
// Opening never waits (a FIFO with no writer), and reading is bounded: a
// stream reads no more than its file held when it was opened, and a file
// that this run wrote through the same stream no more than the run wrote.
#pragma once
#include <cstdint>
#include <string_view>

// Stream numbers, by the record of "Names.dat" that names the file; below
// them the files of the flexible-cap model, named by the model itself.
enum : int {
  LUNSLM = 1,  // flexible cap: cap model file (written, then read)
  LUNSLL = 2,  // flexible cap: cap listing file
  LUNSLS = 3,  // flexible cap: cap step data file
  LUNSLG = 4,  // flexible cap: cap log file
  LUNSLT = 5,  // flexible cap: iteration trace file
  LUNGSL = 6,  // flexible cap: "gslab.dat"
  LUNSXN = 7,  // flexible cap: numeric form of the model export
  LUNSXK = 8,  // flexible cap: keyword form of the model export
  LUNRUN = 10, // runtime file (flushed after each line)
  LUNFLX = 11, // flexibility points file
  LUNPNT = 12, // point results file
  LUNSCR = 13, // pile results scratch file
  LUNCMP = 14, // compact results file
  LUNINP = 15, // input data file (read only)
  LUNRES = 16, // output results file
  LUNPLT = 17, // plot output file
  LUNSUM = 18, // output summary file
  LUNSTA = 19, // case status file
  LUNTRC = 20, // transfer curve report file
  LUNPRG = 21, // progress file
  LUNSTP = 22, // stop file
  LUNEQS = 23, // equivalent-stiffness file
  LUNKMX = 24, // stiffness matrix file
  LUNWRN = 25, // pile warnings file
  LUNDMP = 26, // solver dump file
  LUNAXP = 27, // axial load profile file
  LUNCRV = 28, // curve file
  LUNTRK = 29, // stiffness trace file
  LUNTSM = 30, // temporary summary file
  LUNECH = 32, // output echo file
  LUNMCR = 33, // moment-curvature report file
  NLUN = 34
};

// Open modes.
enum : int {
  STR_TEXT = 0,   // text, read and write
  STR_READ = 1,   // text, read only; the file must exist
  STR_BINARY = 2, // binary sequential records
};

// The record of "Names.dat" (1-based) that names the file of a stream; 0 for
// a number that is not a stream.
int names_record(int lun);

// The code of an open refused because the name is not a regular file (a
// device, a FIFO, a socket, a folder); outside the errno range.
constexpr int STR_NOTREGULAR = 100000;

// Opens a file on a stream. name is a path (not padded). Returns 0, or an
// errno-style code when the file cannot be opened, is a folder, is already
// open on another stream, or the stream is already open. Never creates a
// file in STR_READ mode.
int stream_open(int lun, std::string_view name, int mode);

// Opens a file that the run names itself (the files of the flexible cap) as
// stream_open does, but refuses a name that is not a regular file or a file
// still to be created with STR_NOTREGULAR, as stream_open_named does.
int stream_open_regular(int lun, std::string_view name, int mode);

// Opens a stream by its "Names.dat" name (trailing blanks cut). A name that
// is not a regular file or a file still to be created is refused with
// STR_NOTREGULAR: a device or a FIFO would never end or would block.
int stream_open_named(int lun, int mode);

// What path names when it exists and is not a regular file ("A FOLDER", "A
// FIFO (NAMED PIPE)", "A CHARACTER DEVICE", ...), for the messages; nullptr
// for a regular file or a name that does not exist yet. Opens nothing.
const char* special_file_kind(std::string_view path);

// Lowers what an open stream may still read to bytes (a file that holds one
// short value, such as the stop file).
void stream_read_limit(int lun, long long bytes);

// The start of a run: forgets what earlier runs wrote (so that no read-back
// takes an earlier run's bytes) and the failed writes.
void stream_start_run();

bool stream_is_open(int lun);
int stream_mode(int lun);

// Appends text to the open line of a stream. Every '\n' in text ends a line.
// The whole call is written under the stream's lock, so lines of one call stay
// whole when several threads write to the stream.
void stream_write(int lun, std::string_view text);

// Ends the open line (writes the line end).
void stream_end_line(int lun);

// Whether a line is open (text written since the last line end).
bool stream_line_open(int lun);

// Writes one binary sequential record: 4-byte little-endian length, the
// bytes, the length again.
void stream_write_record(int lun, const void* data, std::int32_t nbytes);

// Empties the file of an open stream now, as a first write would.
void stream_empty(int lun);

// The end of a run whose "Names.dat" was read: empties the files named by
// the records of the run's outputs and working files (6 to 12, 14 to 17 and
// 19 to 26) that this run did not write, so that none keeps an earlier run's
// content. Only a regular file that exists is emptied (nothing is created),
// and never one that the run reads ("Names.dat", the input data file, the
// stop file, the moment-curvature report, a file open for reading) or wrote
// through any stream: files are told apart by device and inode, so that two
// names of one file are one file. A run that wrote more files than the
// stream layer keeps track of empties none. Works through the records from
// record from on and stops at the first file that cannot be emptied:
// returns its record with the errno-style code in err, or 0 when every
// file is done.
int stream_empty_unwritten(int from, int& err);

// Whether record rec of "Names.dat", when it is an output or working record
// (6 to 12, 14 to 17, 19 to 26), names a file that the run reads or that the
// host reads while the run goes on: "Names.dat", the input data file, the
// progress file, the stop file or the moment-curvature report; other is
// then the record named again (0 for "Names.dat"). Two existing files are
// one when they have the same device and inode, names of files not yet
// made when they are the same path once "." and ".." are resolved.
bool stream_record_names_input(int rec, int& other);

// Pushes buffered text to the file.
void stream_flush(int lun);

// Flushes every open stream.
void stream_flush_all();

// Ends an open line, flushes and closes. Closing a closed stream does nothing.
void stream_close(int lun);

// Reads the next line of a stream (line end and a trailing CR removed).
// Returns 0 and the line, -1 at the end of the file, > 0 on a read error.
// The view stays valid until the next read of the stream.
int stream_read(int lun, std::string_view& line);

// Number of lines read since the stream was opened.
int stream_line_number(int lun);

// The path a stream was opened with ("" when closed).
std::string_view stream_name(int lun);

// The first stream whose write failed since stream_reset_failure, or 0.
int stream_failed_write();
void stream_reset_failure();

// Per-pile capture for the parallel pile loops. Between begin_pile_output(pile)
// and end_pile_output() on a thread, every stream_write and stream_end_line of that thread (any
// stream) is kept as a (stream, text) record in the pile's buffer instead of
// going to the file; flush_pile_output then writes the buffered records of piles
// first .. last in pile order, so the files are the same whatever the thread
// count. Storage is a fixed arena: a loop that writes no text costs nothing
// and nothing is allocated. When the arena is full the pile's buffered records
// and the new text are written straight to the file (nothing is lost; only
// the order between piles may then differ) and PILEOUTOVFL counts it.
// Binary records (stream_write_record) are never captured.
//
// Contract: a pile is captured by one thread at a time; flush_pile_output runs
// after the parallel loop, when no thread captures.

// Starts capturing this thread's writes for pile 1 .. MXPSLT; any other
// number captures nothing (the writes go to the files).
void begin_pile_output(int pile);

// Ends this thread's capture; later writes go to the files.
void end_pile_output();

// Writes the buffered records of piles first .. last (clipped to
// 1 .. MXPSLT), pile by pile in the order they were written, and empties
// those buffers.
void flush_pile_output(int first, int last);

// A text that a parallel pile loop writes once, however many of its piles
// write it (a fatal block about a soil layer that every pile reaching the
// layer meets alike). Inside a capture it is kept like stream_write's text,
// but a flush writes, of the texts so kept for a stream, only the first in
// pile order and drops the others, so that the file holds one whatever the
// thread count; outside a capture it is written as stream_write writes it.
// When the arena is full it goes to the file at once, unless such a text
// has already gone to that stream since the last flush.
void stream_write_once_per_loop(int lun, std::string_view text);

// Number of captured writes that went straight to the file because the
// capture arena was full, since the process started.
long long PILEOUTOVFL();
