/*
 * Computes π at size k without touching any directory name. It runs the ordinary AGM iteration on
 * unnamed scratch files while the process is inside a detached folder. Silent drops every report,
 * so the RunProgress that the iteration needs writes nowhere.
 */
#include "run/reference_digits.h"

#include <cstring>

#include "bignum/decimal_text.h"
#include "fastmul/rounding_margin.h"
#include "results/file_names.h"
#include "results/result_files.h"
#include "run/agm.h"
#include "run/memory_need.h"
#include "run/run_buffers.h"
#include "store/detached_folder.h"
#include "store/scratch_store.h"
#include "system/memory_status.h"

namespace {

// A run that reports to no one.
class Silent : public Toolkit {
 public:
  void memo_clear() override {}
  void memo_add(const std::string&) override {}
  void message_box(const std::string&, const std::string&, BoxIcon) override {}
};

}  // namespace

bool reference_digits(int32_t k, std::string& text) {
  RunSizes sizes;
  if (k > reference_largest_k || !run_sizes(k, sizes)) return false;
  // The extra 24 bytes per transform word cover the scratch files, which live in memory here.
  if (!memory_fits(memory_estimate(sizes.count) + 24 * uint64_t(sizes.n),
                   read_memory_status().available))
    return false;
  RunBuffers buffers;
  if (!buffers.allocate(sizes.count)) return false;
  DetachedFolder removed;
  if (!removed.entered()) return false;
  scratch_clear_failure();
  for (const char* name : file_name::scratch) {
    const int fd = unnamed_scratch_file(name);
    if (fd < 0 || !scratch_hold(name, fd)) {
      scratch_close_files();
      return false;
    }
  }
  Silent ui;
  RunProgress progress(ui, sizes);
  progress.setup_done();
  rounding_margin_reset();
  if (run_agm(sizes, *buffers.num_a, *buffers.num_b, *buffers.num_c, buffers.work, progress) !=
          AgmOutcome::converged ||
      !(rounding_margin() < 0.5)) {
    scratch_close_files();
    return false;
  }
  set_final_words(sizes.count, sizes.k, *buffers.num_a);
  // The work buffer is reused for the text, and the text is cut before any "e" so that only the
  // decimals are kept.
  char* number_text = reinterpret_cast<char*>(buffers.work);
  big_format(sizes.n + 1, 4, *buffers.num_a, number_text);
  text.assign(number_text, std::strcspn(number_text, "e"));
  return true;
}
