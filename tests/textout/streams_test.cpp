// The stream table: the opening rule (a written file ends after its last
// record, an unwritten one keeps its content), binary records, failures.
#include "control/test_support.h"
#include "textout/streams.h"

#include <gtest/gtest.h>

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
