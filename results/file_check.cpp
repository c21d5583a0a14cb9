#include "results/file_check.h"

#include <cerrno>

#include "results/commit_mark.h"
#include "results/file_names.h"
#include "results/write_failure.h"
#include "store/file_facts.h"
#include "store/file_io.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// The names a command uses, the user's files first, so that a message names those first.
constexpr const char* records_names[] = {file_name::records, file_name::records_temp,
                                         file_name::commit_mark};
constexpr const char* run_names[] = {
    file_name::records,    file_name::result,      file_name::log,         file_name::scratch[0],
    file_name::scratch[1], file_name::scratch[2],  file_name::scratch[3],  file_name::scratch[4],
    file_name::scratch[5], file_name::number_text, file_name::result_temp, file_name::records_temp,
    file_name::commit_mark};
constexpr const char* user_files[] = {file_name::records, file_name::result, file_name::log};
constexpr const char* temporaries[] = {file_name::records_temp, file_name::result_temp,
                                       file_name::number_text, file_name::commit_mark};
constexpr const char* records_temporaries[] = {file_name::records_temp, file_name::commit_mark};

bool writable(const char* name) { return may_write(name); }

template <size_t N>
bool names_are_files(const char* const (&names)[N], std::string& error) {
  for (const char* name : names) {
    FileFacts st;
    if (!name_facts(name, st) || st.kind == FileKind::regular) continue;
    error = format_text(local_text(text::not_regular_file), name);
    return false;
  }
  return true;
}

// Removes the leftovers names (a killed command's temporaries); false with the warning naming
// the first that cannot be removed (another user's file in a shared folder), which the run
// would otherwise find only when it makes that file, at its end.
template <size_t N>
bool leftovers_removed(const char* const (&names)[N], std::string& error) {
  for (const char* name : names) {
    FileFacts st;
    if (!name_facts(name, st) || io_remove(name)) continue;
    error = write_failure(name, errno);
    return false;
  }
  return true;
}

}  // namespace

bool prepare_directory(DirUse use, std::string& error, std::string& notice) {
  notice.clear();
  FileFacts dir;
  if (!followed_facts(".", dir) || dir.links == 0) {  // no links left: removed
    error = local_text(text::dir_unusable);
    return false;
  }
  if (use == DirUse::records) {
    if (!names_are_files(records_names, error)) return false;
    notice = finish_interrupted_commit();
    return leftovers_removed(records_temporaries, error);
  }
  if (!writable(".")) {
    error = local_text(text::dir_read_only);
    return false;
  }
  if (!names_are_files(run_names, error)) return false;
  for (const char* name : user_files) {
    FileFacts st;
    if (followed_facts(name, st) && !writable(name)) {
      error = format_text(local_text(text::write_protected), name);
      return false;
    }
  }
  notice = finish_interrupted_commit();
  return leftovers_removed(temporaries, error);
}
