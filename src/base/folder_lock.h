// The folder lock: a run of the engine works in its folder through names that
// every run there shares ("Names.dat", the flexible cap's scratch files), so
// two runs in one folder at once would take each other's names. The lock
// file of the folder carries two one-byte locks:
// - the host byte, held by a host from before it writes "Names.dat" until it
//   has read the reports of the run (tarno waits for it);
// - the run byte, held by the engine for the whole run (ITARNO refuses to
//   start while another run holds it).
// The locks are open-file-description locks: each belongs to the open of the
// lock file that took it, so the engine's own open never meets its host's
// host byte in the same process, closing it releases only its own lock, and
// the system releases both when a program ends, however it ends.
// Header only, so that the host, which links the engine only through ITARNO,
// takes the same locks.
#pragma once
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The lock file in the folder of a run; created empty and left in place.
inline constexpr const char* FOLDER_LOCK_FILE = "tarno.lock";
inline constexpr off_t FOLDER_HOST_BYTE = 0;
inline constexpr off_t FOLDER_RUN_BYTE = 1;
// The reason open_folder_lock gives when the lock file is not a regular file.
inline constexpr int FOLDER_LOCK_NOT_REGULAR = -1;

// Opens the lock file at path for reading and writing, creating it empty when
// missing, without following a symbolic link and without waiting on a FIFO.
// Returns the descriptor, or -1 with the reason in err (an errno value, or
// FOLDER_LOCK_NOT_REGULAR).
inline int open_folder_lock(const char* path, int& err) {
  err = 0;
  const int fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    // A folder, or a symbolic link, of that name.
    err = errno == EISDIR || errno == ELOOP ? FOLDER_LOCK_NOT_REGULAR : errno;
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    err = FOLDER_LOCK_NOT_REGULAR;
    return -1;
  }
  return fd;
}

// Takes the lock on byte of the open lock file fd, waiting for it when wait
// is true. Returns 0 when taken (or held already by this open), EAGAIN when
// another open of the file holds it and wait is false, otherwise the errno of
// the failure (a file system without such locks).
inline int take_folder_lock(int fd, off_t byte, bool wait) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return 0;
    if (errno == EINTR) continue;
    return errno == EACCES ? EAGAIN : errno;
  }
}

// Releases the lock on byte of the open lock file fd.
inline void release_folder_lock(int fd, off_t byte) {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = byte;
  fl.l_len = 1;
  ::fcntl(fd, F_OFD_SETLK, &fl);
}
