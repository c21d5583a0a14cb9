#include "run/memory_guard.h"

#include <new>

#include "run/scratch_files.h"
#include "text/language.h"
#include "text/texts.h"

void within_memory(Toolkit& ui, void (*body)(Toolkit& ui, void* context), void* context) {
  try {
    body(ui, context);
    return;
  } catch (const std::bad_alloc&) {
    remove_run_leftovers();
  }
  // Out of the handler: what body held is freed by now, so the message has room.
  ui.message_box(local_text(text::no_memory), local_text(text::program_title), BoxIcon::warning);
}
