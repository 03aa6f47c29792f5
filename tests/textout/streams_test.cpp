// The stream table: the opening rule (a written file ends after its last
// record, an unwritten one keeps its content), binary records, failures.
#include "control/test_support.h"
#include "textout/fatal.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <vector>

TEST(Streams, FirstWriteEmptiesTheFileAnUnwrittenOneIsKept) {
  TempDir tmp;
  writetext("a.txt", "one\ntwo\nthree\n");
  writetext("b.txt", "one\ntwo\nthree\n");
  ASSERT_EQ(stream_open(LUNDMP, "a.txt", STR_TEXT), 0);
  ASSERT_EQ(stream_open(LUNAXP, "b.txt", STR_TEXT), 0);
  stream_write(LUNDMP, "new");
  stream_end_line(LUNDMP);
  stream_close(LUNDMP);
  stream_close(LUNAXP);
  EXPECT_EQ(readtext("a.txt"), "new\n");
  EXPECT_EQ(readtext("b.txt"), "one\ntwo\nthree\n");
}

TEST(Streams, OpenLineIsContinuedAndEndedByClose) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNDMP, "a.txt", STR_TEXT), 0);
  stream_write(LUNDMP, "ab");
  stream_write(LUNDMP, "cd\nef");
  EXPECT_TRUE(stream_line_open(LUNDMP));
  stream_close(LUNDMP);
  EXPECT_EQ(readtext("a.txt"), "abcd\nef\n");
}

TEST(Streams, BinaryRecordIsLengthDataLength) {
  TempDir tmp;
  ASSERT_EQ(stream_open(LUNCRV, "c.bin", STR_BINARY), 0);
  const unsigned char data[5] = {1, 2, 3, 4, 5};
  stream_write_record(LUNCRV, data, 5);
  stream_write_record(LUNCRV, data, 0);
  stream_close(LUNCRV);
  const std::string want("\x05\x00\x00\x00\x01\x02\x03\x04\x05\x05\x00\x00\x00"
                         "\x00\x00\x00\x00\x00\x00\x00\x00",
                         21);
  EXPECT_EQ(readtext("c.bin"), want);
}

TEST(Streams, FailuresAreReportedNotThrown) {
  TempDir tmp;
  stream_reset_failure();
  // A write to a stream that is not open is dropped and creates nothing.
  stream_write(LUNPNT, "lost\n");
  EXPECT_EQ(stream_failed_write(), 0);
  // Read-only mode never creates a file.
  EXPECT_NE(stream_open(LUNINP, "missing.dat", STR_READ), 0);
  EXPECT_FALSE(exists("missing.dat"));
  // One file on two streams is refused.
  ASSERT_EQ(stream_open(LUNDMP, "a.txt", STR_TEXT), 0);
  EXPECT_NE(stream_open(LUNAXP, "./a.txt", STR_TEXT), 0);
  stream_close(LUNDMP);
  // A full device fails at the write and marks the stream.
  ASSERT_EQ(stream_open(LUNDMP, "/dev/full", STR_TEXT), 0);
  stream_write(LUNDMP, "x\n");
  stream_close(LUNDMP);
  EXPECT_EQ(stream_failed_write(), LUNDMP);
  stream_reset_failure();
}

TEST(Streams, ReadStripsLineEndsAndCountsLines) {
  TempDir tmp;
  writetext("r.txt", "first\r\n\nlast");
  ASSERT_EQ(stream_open(LUNINP, "r.txt", STR_READ), 0);
  std::string_view l;
  ASSERT_EQ(stream_read(LUNINP, l), 0);
  EXPECT_EQ(l, "first");
  ASSERT_EQ(stream_read(LUNINP, l), 0);
  EXPECT_EQ(l, "");
  ASSERT_EQ(stream_read(LUNINP, l), 0);
  EXPECT_EQ(l, "last");
  EXPECT_EQ(stream_read(LUNINP, l), -1);
  EXPECT_EQ(stream_line_number(LUNINP), 3);
  stream_close(LUNINP);
}

namespace {
// Every line left to read on a stream, which is then closed.
std::vector<std::string> readall(int lun) {
  std::vector<std::string> out;
  std::string_view l;
  while (stream_read(lun, l) == 0)
    out.emplace_back(l);
  stream_close(lun);
  return out;
}
} // namespace

TEST(Streams, AReadBackTakesOnlyWhatTheRunWrote) {
  // The temporary summary is written, closed and read back at the end of
  // the run, and so is the flexible cap's "gslab.dat": whatever else lands
  // in the file meanwhile is not copied.
  TempDir tmp;
  stream_start_run();
  for (const auto& [lun, name] : {std::pair{LUNTSM, "t.txt"}, std::pair{LUNGSL, "gslab.dat"}}) {
    ASSERT_EQ(stream_open(lun, name, STR_TEXT), 0);
    stream_write(lun, "A\nB\n");
    stream_close(lun);
    writetext(name, readtext(name) + "WRITTEN BY SOMETHING ELSE\n");
    ASSERT_EQ(stream_open(lun, name, STR_READ), 0);
    EXPECT_EQ(readall(lun), (std::vector<std::string>{"A", "B"})) << name;
  }
  // A file given to the run is read as far as it reached when opened.
  writetext("in.txt", "one\n");
  ASSERT_EQ(stream_open(LUNINP, "in.txt", STR_READ), 0);
  writetext("in.txt", "one\ntwo\n");
  EXPECT_EQ(readall(LUNINP), std::vector<std::string>{"one"});
  // A limit set after the open: only the first bytes of the file.
  writetext("stop.txt", std::string(300, ' ') + "1\n");
  ASSERT_EQ(stream_open(LUNSTP, "stop.txt", STR_TEXT), 0);
  stream_read_limit(LUNSTP, 256);
  EXPECT_EQ(readall(LUNSTP), std::vector<std::string>{std::string(256, ' ')});
}

TEST(Streams, SpecialFilesAreNamedAndNeverWaitedFor) {
  TempDir tmp;
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  writetext("plain.txt", "x\n");
  struct Case {
    const char* path;
    const char* kind; // nullptr: a regular file or nothing yet
  } cases[] = {{"/dev/zero", "A CHARACTER DEVICE"},
               {"pipe", "A FIFO (NAMED PIPE)"},
               {".", "A FOLDER"},
               {"plain.txt", nullptr},
               {"missing.txt", nullptr},
               {"", nullptr}};
  for (const Case& c : cases) {
    const char* kind = special_file_kind(c.path);
    if (c.kind == nullptr)
      EXPECT_EQ(kind, nullptr) << c.path;
    else
      EXPECT_STREQ(kind, c.kind) << c.path;
  }
  // A FIFO with no writer: the open returns at once and the read ends.
  ASSERT_EQ(stream_open(LUNINP, "pipe", STR_READ), 0);
  EXPECT_TRUE(readall(LUNINP).empty());
}

TEST(Streams, FilesTheRunNamesItselfAreRegularFiles) {
  // The flexible cap's own files ("gslab.dat", the cap model, its trace) are
  // named by the run, not by "Names.dat": a FIFO, a device or a folder by
  // that name is refused as the named files are.
  TempDir tmp;
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  struct Case {
    const char* path;
    int err;
    const char* reason;
  } cases[] = {{"pipe", STR_NOTREGULAR, "NOT A REGULAR FILE, IT IS A FIFO (NAMED PIPE)"},
               {"/dev/zero", STR_NOTREGULAR, "NOT A REGULAR FILE, IT IS A CHARACTER DEVICE"},
               {".", EISDIR, "Is a directory"}};
  for (const Case& c : cases) {
    const int err = stream_open_regular(LUNGSL, c.path, STR_TEXT);
    EXPECT_EQ(err, c.err) << c.path;
    EXPECT_FALSE(stream_is_open(LUNGSL)) << c.path;
    EXPECT_EQ(open_failure_reason(err, c.path), c.reason);
  }
  ASSERT_EQ(stream_open_regular(LUNGSL, "gslab.dat", STR_TEXT), 0);
  stream_close(LUNGSL);
}
