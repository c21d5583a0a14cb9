// The best-time records: fifteen slots, slot k the best elapsed time in whole seconds of a run
// of list index k, or -1 for never computed, kept in "kiroku.dat" as fifteen "%d\n" lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using RecordSlots = std::array<int32_t, 15>;

// Largest valid record: 9,999 hours 59 minutes 59 seconds.
inline constexpr int32_t record_max = 35'999'999;

// Reads the slots from the bytes of a records file, one integer token per slot, and tells
// whether the file is complete. Rules: leading white space (CR LF included) is skipped; a value
// below -1 or above record_max, or a token that is not an integer (all of that token is
// skipped), reads as -1 for its slot only; reading stops after the slot whose token reaches the
// end of the data (or, for a missing token, whose white space does). The file is complete when
// that is slot 14 or reading never reached the end (tokens after the fifteenth are ignored);
// when it is not, every slot is -1.
bool parse_records(const char* data, size_t size, RecordSlots& slots);

// Longest records file that is read: fifteen lines take at most 165 bytes.
inline constexpr int64_t records_bound = 65'536;

// How reading "kiroku.dat" went: all fifteen slots read; no file; a file that is incomplete or
// longer than records_bound (every slot -1); a file that cannot be read (error says so).
enum class RecordsRead { complete, missing, damaged, failed };

// Fills slots from "kiroku.dat" without writing anything: what load_records does short of
// creating or repairing the file, for a reader beside a run that holds the directory.
RecordsRead read_records(RecordSlots& slots, std::string& error);

// Fills slots from "kiroku.dat". A missing file is created with fifteen lines "-1"; an
// incomplete file, or one longer than records_bound bytes (which is not read), is kept as
// "kiroku.dat.damaged-YYYYMMDDTHHMMSSZ" (keep_damaged; notice then says so) and kiroku.dat
// made anew with -1 in every slot. Returns false (with the message in error; slots all -1) when
// the file cannot be read (a name that is not a regular file included: it is opened without
// waiting), or cannot be created or rewritten; a file that cannot be read is then left as it
// was.
bool load_records(RecordSlots& slots, std::string& error, std::string& notice);

// The text of a records file holding slots: one "%d\n" line each, slot 0 first.
std::string records_file_text(const RecordSlots& slots);

// Writes the slots as save_records does to "kiroku.dat.tmp", synced to the disk, for the caller
// to rename over "kiroku.dat" (replace_put). Returns false (message in error, no temporary file
// left) on any failure.
bool prepare_records(const RecordSlots& slots, std::string& error);

// Replaces "kiroku.dat" whole with the slots, slot 0 first, one "%d\n" line each, through a
// temporary file and a rename. Returns false (message in error, the old file as it was) on
// any failure.
bool save_records(const RecordSlots& slots, std::string& error);

// After a successful run of index k that took s seconds: when slot k is -1 or above s, slot k
// becomes s and true is returned; otherwise (an equal or better time stored) slots stay.
bool improve_record(int32_t k, int32_t s, RecordSlots& slots);

// The records view's line for slot k: the size label, then the time or "not computed yet".
std::string record_line(int32_t k, int32_t seconds);
