// The folder lock: two one-byte locks on the lock file of a folder, each
// held by one open of the file at a time.
#include "base/folder_lock.h"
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
