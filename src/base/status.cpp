// The status word read and stored as one atomic word, so that the solvers
// of the parallel pile loops may test and set it at once.
#include "base/status.h"

#include <atomic>

int load_status(int& status) {
  return std::atomic_ref<int>(status).load(std::memory_order_relaxed);
}

void store_status(int& status, int code) {
  std::atomic_ref<int>(status).store(code, std::memory_order_relaxed);
}
