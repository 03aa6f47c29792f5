// The folder lock: two one-byte locks on the lock file of a folder, each
// held by one open of the file at a time; a run holds the run byte, refuses
// to start while another run holds it, and never meets the host byte that
// its own host holds in the same process.
#include "base/folder_lock.h"
#include "base/platform.h"
#include "base/status.h"
#include "control/itarno_api.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// An open of the lock file of the current directory, as another run or a
// host would hold it; closed (its locks released) at the end of the scope.
struct LockOpen {
  int fd = -1;
  LockOpen() {
    int err = 0;
    fd = open_folder_lock(FOLDER_LOCK_FILE, err);
    EXPECT_GE(fd, 0) << err;
  }
  ~LockOpen() {
    if (fd >= 0) ::close(fd);
  }
};

// What another open of the lock file finds of each byte: true when it can
// take it (it then releases it at once).
bool free_byte(off_t byte) {
  LockOpen other;
  const int err = take_folder_lock(other.fd, byte, false);
  EXPECT_TRUE(err == 0 || err == EAGAIN) << err;
  return err == 0;
}

const std::string OTHER = "WHAT THE OTHER RUN WROTE\n";

} // namespace

TEST(FolderLock, ASecondOpenWaitsForOrIsRefusedEachByteThatTheFirstHolds) {
  TempDir tmp;
  LockOpen first;
  ASSERT_EQ(take_folder_lock(first.fd, FOLDER_HOST_BYTE, false), 0);
  EXPECT_FALSE(free_byte(FOLDER_HOST_BYTE)) << "the host byte is held by the first open";
  EXPECT_TRUE(free_byte(FOLDER_RUN_BYTE)) << "the bytes are locked one by one";
  // Taken again by its holder: no wait on itself.
  EXPECT_EQ(take_folder_lock(first.fd, FOLDER_HOST_BYTE, true), 0);
  // A second open that waits gets the byte when the first lets it go.
  std::atomic<bool> taken{false};
  LockOpen second;
  std::thread waiter([&] {
    EXPECT_EQ(take_folder_lock(second.fd, FOLDER_HOST_BYTE, true), 0);
    taken.store(true);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(taken.load()) << "the second open did not wait";
  release_folder_lock(first.fd, FOLDER_HOST_BYTE);
  waiter.join();
  EXPECT_TRUE(taken.load());
  EXPECT_EQ(take_folder_lock(first.fd, FOLDER_HOST_BYTE, false), EAGAIN);
  release_folder_lock(second.fd, FOLDER_HOST_BYTE);
  EXPECT_TRUE(free_byte(FOLDER_HOST_BYTE));
  // A lock file that is not a regular file is not used: a folder, a FIFO
  // (opened without waiting for a writer), a symbolic link.
  ASSERT_EQ(::mkdir("dir.lock", 0755), 0);
  ASSERT_EQ(::mkfifo("fifo.lock", 0644), 0);
  writetext("file", "");
  ASSERT_EQ(::symlink("file", "link.lock"), 0);
  for (const char* name : {"dir.lock", "fifo.lock", "link.lock"}) {
    int err = 0;
    EXPECT_EQ(open_folder_lock(name, err), -1) << name;
    EXPECT_EQ(err, FOLDER_LOCK_NOT_REGULAR) << name;
  }
}

// Another run holds the folder (here another open of its lock file in this
// process, as another program's run would): the run is refused with 45 and a
// fatal block on standard error, and opens, writes or empties no file of
// "Names.dat", since they are the other run's. Once the other run has ended,
// the same call runs.
TEST(FolderLock, ARunIsRefusedWithFortyFiveWhileAnotherRunHoldsTheFolder) {
  TempDir tmp;
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  for (int rec : {6, 7, 10, 11, 13, 18, 26})
    writetext("f" + std::to_string(rec) + ".txt", OTHER);
  {
    LockOpen other;
    ASSERT_EQ(take_folder_lock(other.fd, FOLDER_RUN_BYTE, false), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ITARNO(12), IRS_BUSY);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(" **** FATAL ERROR ****\n ANOTHER ANALYSIS IS IN PROGRESS IN THIS FOLDER\n"),
              std::string::npos)
        << err;
    for (int rec : {6, 7, 10, 11, 13, 18, 26})
      EXPECT_EQ(readtext("f" + std::to_string(rec) + ".txt"), OTHER) << "record " << rec;
    for (int rec : {8, 9, 12})
      EXPECT_FALSE(exists("f" + std::to_string(rec) + ".txt")) << "record " << rec;
  }
  EXPECT_EQ(ITARNO(12), 0);
  EXPECT_NE(readtext("f10.txt").find("ANALYSIS COMPLETED"), std::string::npos);
}

namespace {
// What another open of the lock file finds of each byte in the middle of a
// run (taken with the date stamp of its reports).
bool runfree = true, hostfree = true;
void probingclock(DateTime& dt) {
  runfree = free_byte(FOLDER_RUN_BYTE);
  hostfree = free_byte(FOLDER_HOST_BYTE);
  dt = {2026, 1, 5, 9, 7, 3};
}
} // namespace

// A run holds the run byte while it goes on. The host byte that its host
// holds in the same process (tarno, from before it writes "Names.dat" until
// it has read the reports) does not stop it, and is still held when the run
// has ended: a lock of the process, released when the run closes its lock
// file, would let another tarno rewrite "Names.dat" while the host reads.
TEST(FolderLock, ARunHoldsTheRunByteAndLeavesItsHostTheHostByte) {
  TempDir tmp;
  writenames(defaultnames());
  writetext("in.dat", minimalinput());
  LockOpen host;
  ASSERT_EQ(take_folder_lock(host.fd, FOLDER_HOST_BYTE, false), 0);
  set_clock(probingclock);
  EXPECT_EQ(ITARNO(12), 0);
  set_clock(nullptr);
  EXPECT_NE(readtext("f10.txt").find("ANALYSIS COMPLETED"), std::string::npos);
  EXPECT_FALSE(runfree) << "the run holds its byte";
  EXPECT_FALSE(hostfree) << "the host holds its byte during the run";
  EXPECT_FALSE(free_byte(FOLDER_HOST_BYTE)) << "and after it";
  EXPECT_TRUE(free_byte(FOLDER_RUN_BYTE)) << "the run released its byte";
}
