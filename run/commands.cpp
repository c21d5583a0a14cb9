// The records view, the explanation and the memo reset.
#include "run/commands.h"

#include <string>

#include "results/file_check.h"
#include "results/records.h"
#include "run/memory_guard.h"
#include "run/reference_times.h"
#include "system/dir_lock.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

void reset_memo(Toolkit& ui) {
  ui.memo_clear();
  const std::string blanks(44, ' ');
  for (int i = 0; i < 35; ++i) ui.memo_add(blanks);
  ui.memo_clear();
}

namespace {

// Shows the fifteen slots in the memo, after the memo reset.
void list_records(Toolkit& ui, const RecordSlots& slots) {
  reset_memo(ui);
  for (int32_t k = 0; k < 15; ++k) ui.memo_add(record_line(k, slots[k]));
}

// The records view beside a run that holds the directory: it only reads, and leaves creating
// or repairing "kiroku.dat" to that run.
bool records_beside_run(Toolkit& ui, RecordSlots& slots) {
  std::string error;
  if (read_records(slots, error) == RecordsRead::failed) {
    ui.message_box(error, local_text(text::program_title), BoxIcon::warning);
    return false;
  }
  list_records(ui, slots);
  return true;
}

// What the records view with the lock held fills in: the slots, and whether they were listed.
struct RecordsCall {
  RecordSlots& slots;
  bool listed = false;
};

// The records view with the directory lock held; context is a RecordsCall.
void records_locked(Toolkit& ui, void* context) {
  RecordsCall& call = *static_cast<RecordsCall*>(context);
  std::string error, notice;
  const bool prepared = prepare_directory(DirUse::records, error, notice);
  if (!notice.empty()) ui.warning_line(notice);
  if (!prepared) {
    ui.message_box(error, local_text(text::program_title), BoxIcon::warning);
    return;
  }
  const bool loaded = load_records(call.slots, error, notice);
  if (!notice.empty()) ui.warning_line(notice);
  if (!loaded) {
    ui.message_box(error, local_text(text::program_title), BoxIcon::warning);
    return;
  }
  list_records(ui, call.slots);
  call.listed = true;
}

}  // namespace

void records_command(Toolkit& ui) {
  RecordSlots shown;
  records_command_slots(ui, shown);
}

bool records_command_slots(Toolkit& ui, RecordSlots& shown) {
  shown.fill(-1);
  // Loading may create or rewrite "kiroku.dat": it needs the directory to itself. While a run
  // holds it, the list is only read.
  DirLock lock;
  if (!lock.held() && lock.failure() == DirLock::Failure::busy) return records_beside_run(ui, shown);
  if (!lock.held()) {
    ui.message_box(dir_lock_warning(lock.failure()), local_text(text::program_title), BoxIcon::warning);
    return false;
  }
  RecordsCall call{shown};
  within_memory(ui, records_locked, &call);
  return call.listed;
}

const char* dir_lock_warning(DirLock::Failure failure) {
  if (failure == DirLock::Failure::busy) return local_text(text::dir_busy);
  return local_text(text::dir_unusable);
}

void explain_command(Toolkit& ui) {
  reset_memo(ui);
  // Lines 12 to 27 name the machine and the time of each size. The system's lines give them as
  // they stand; a translation may take them from the reference times, the machine as its one
  // argument and each size's time as its (format_text ignores what a text does not ask for).
  for (int i = 0; i < 30; ++i) {
    const char* line = local_text(text::explanation[i]);
    if (i == 11) {
      ui.memo_add(format_text(line, local_text(text::reference_machine)));
    } else if (i >= 12 && i <= 26) {
      ui.memo_add(format_text(line, reference_time_long(i - 12).c_str()));
    } else {
      ui.memo_add(line);
    }
  }
}
