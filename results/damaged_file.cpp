#include "results/damaged_file.h"

#include <algorithm>
#include <cerrno>

#include "store/file_facts.h"
#include "system/clock.h"
#include "system/machine_facts.h"

namespace {

// The time now in UTC as a file name may carry it: "20261216T140312Z".
std::string compact_utc_now() {
  std::string t = iso8601_utc(clock_wall());
  std::erase_if(t, [](char c) { return c == '-' || c == ':'; });
  return t;
}

}  // namespace

bool keep_damaged(const char* name, std::string& aside) {
  const std::string stem = std::string(name) + ".damaged-" + compact_utc_now();
  for (int n = 1; n < 1000; ++n) {
    aside = n == 1 ? stem : stem + "-" + std::to_string(n);
    if (rename_to_new_name(name, aside.c_str())) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}
