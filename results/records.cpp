/*
 * Reads, writes and repairs the fifteen-slot records file. load_records goes through read_records,
 * which refuses files over records_bound, reads the rest whole and hands it to parse_records. A
 * missing file is then written with every slot -1 by save_records, which is prepare_records
 * followed by replace_put. A damaged file gets a complete temporary file first and is only then
 * set aside. improve_record and record_line work on slots in memory only.
 */
#include "results/records.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "results/damaged_file.h"
#include "results/file_names.h"
#include "results/replace_file.h"
#include "results/write_failure.h"
#include "store/file_facts.h"
#include "store/file_io.h"
#include "text/elapsed.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of one token (an optional sign and decimal digits, nothing else), or -1 when the
// token is not such an integer or its value lies outside -1 … record_max.
int32_t token_value(const char* token, size_t length) {
  size_t i = 0;
  bool negative = false;
  // A lone "+" or "-" leaves i at length and so reads as -1.
  if (i < length && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == length) return -1;
  int64_t value = 0;
  for (; i < length; ++i) {
    if (!is_digit(token[i])) return -1;
    // Once value passes record_max no digit is added, so it stays at most 359,999,999:
    // "99999999999" stops there and then reads as -1.
    if (value <= record_max) value = value * 10 + (token[i] - '0');  // saturates above the range
  }
  if (negative) value = -value;
  // "-1" and "-0" pass through as -1 and 0; "-2" lies outside the range and also reads as -1.
  return value < -1 || value > record_max ? -1 : static_cast<int32_t>(value);
}

}  // namespace

bool parse_records(const char* data, size_t size, RecordSlots& slots) {
  slots.fill(-1);
  size_t at = 0;
  // Exactly fifteen tokens are taken; anything after the fifteenth is never looked at.
  for (int32_t i = 0; i < 15; ++i) {
    while (at < size && is_space(data[at])) ++at;
    const size_t start = at;
    while (at < size && !is_space(data[at])) ++at;
    // White space running to the end leaves an empty token here, which reads as -1.
    slots[i] = token_value(data + start, at - start);
    // A token, or white space, that runs to the end of the data ends the reading here.
    if (at == size) {
      // Fourteen lines each ending in a newline reach the end only in slot 14's white space, so
      // they still count as complete, slot 14 reading -1.
      if (i == 14) return true;
      slots.fill(-1);
      return false;
    }
  }
  return true;
}

std::string records_file_text(const RecordSlots& slots) {
  std::string text;
  for (int32_t v : slots) text += format_text("%d\n", v);
  return text;
}

bool prepare_records(const RecordSlots& slots, std::string& error) {
  const std::string text = records_file_text(slots);
  FILE* f = replace_begin(file_name::records_temp);
  // A null f also goes to replace_abandon, which keeps errno so write_failure reports the failing
  // call.
  if (f == nullptr || !io_write(f, text.data(), text.size())) {
    replace_abandon(f, file_name::records_temp);
    error = write_failure(file_name::records, errno);
    return false;
  }
  // On failure replace_ready has already removed the temporary file.
  if (!replace_ready(f, file_name::records_temp, file_name::records)) {
    error = write_failure(file_name::records, errno);
    return false;
  }
  return true;
}

bool save_records(const RecordSlots& slots, std::string& error) {
  if (!prepare_records(slots, error)) return false;
  if (replace_put(file_name::records_temp, file_name::records)) return true;
  error = write_failure(file_name::records, errno);
  return false;
}

RecordsRead read_records(RecordSlots& slots, std::string& error) {
  slots.fill(-1);
  FILE* f = io_open(file_name::records, IoMode::read);
  if (f == nullptr) {
    if (errno == ENOENT) return RecordsRead::missing;
    error = format_text(local_text(text::read_failed), file_name::records);
    return RecordsRead::failed;
  }
  FileFacts st;
  std::vector<char> data;
  bool read = stream_facts(f, st);
  // A file longer than records_bound is not read, only closed, and then counts as damaged.
  const bool too_long = read && st.size > records_bound;
  if (read && !too_long) {
    data.resize(static_cast<size_t>(st.size));
    read = io_read(f, data.data(), data.size());
  }
  // io_close comes first so the stream is closed even when the read failed.
  read = io_close(f) && read;
  if (!read) {
    slots.fill(-1);
    error = format_text(local_text(text::read_failed), file_name::records);
    return RecordsRead::failed;
  }
  if (!too_long && parse_records(data.data(), data.size(), slots)) return RecordsRead::complete;
  slots.fill(-1);
  return RecordsRead::damaged;
}

bool load_records(RecordSlots& slots, std::string& error, std::string& notice) {
  notice.clear();
  switch (read_records(slots, error)) {
    case RecordsRead::complete:
      return true;
    case RecordsRead::failed:
      return false;
    case RecordsRead::missing:
      // read_records left every slot -1, so the new file holds fifteen "-1" lines.
      return save_records(slots, error);
    case RecordsRead::damaged:
      break;
  }
  // The new file complete first, then the damaged one kept aside and the new one put in its
  // place: a failure before the rename leaves the damaged file at its name.
  if (!prepare_records(slots, error)) return false;
  std::string aside;
  // notice is set only when keep_damaged succeeds; the rename is tried either way.
  if (keep_damaged(file_name::records, aside))
    notice = format_text(local_text(text::records_kept_aside), aside.c_str());
  if (replace_put(file_name::records_temp, file_name::records)) return true;
  error = write_failure(file_name::records, errno);
  return false;
}

bool improve_record(int32_t k, int32_t s, RecordSlots& slots) {
  // An equal time keeps the slot: with 120 stored, s = 120 returns false and s = 119 returns true.
  if (slots[k] != -1 && slots[k] <= s) return false;
  slots[k] = s;
  return true;
}

std::string record_line(int32_t k, int32_t seconds) {
  if (seconds == -1) return format_text(local_text(text::record_none), local_text(text::size_labels[k]));
  const ElapsedText t = format_elapsed(seconds);
  return format_text(local_text(text::record_time), local_text(text::size_labels[k]), t.hours, t.minutes, t.seconds);
}
