// The commit's mark at the next command: it finishes exactly the record it vouches for, and a
// mark or temporary that someone else planted, or that does not match, is removed with one
// notice while kiroku.dat stays as it was.
#include "results/commit_mark.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "results/file_check.h"
#include "results/records.h"
#include "results/sha256.h"
#include "support/temp_dir.h"

namespace {

std::string digest_of(const std::string& text) {
  Sha256 hash;
  hash.update(text.data(), text.size());
  return hash.hex();
}

}  // namespace

TEST(CommitMark, FinishesOnlyTheRecordItVouchesFor) {
  RecordSlots old_slots, improved;
  old_slots.fill(-1);
  old_slots[1] = 99;
  improved = old_slots;
  improved[1] = 42;
  const std::string old_text = records_file_text(old_slots), new_text = records_file_text(improved);
  const std::string good_mark = "1 42 " + digest_of(new_text) + "\n";
  RecordSlots other = improved;
  other[3] = 7;  // a second slot changed
  const std::string zeros = records_file_text(RecordSlots{});
  const std::string refused =
      "中断された記録の更新（kiroku.dat.commit、kiroku.dat.tmp）が正しくないため削除しました。"
      "kiroku.datは元のままです。";
  struct Row {
    const char* what;
    std::string mark, temp;
    bool finished;
    const char* planted = "";  // "pi.dat.tmp" left, "link" a second link to the temporary,
                               // "owner" both files another user's
  } rows[] = {
      {"the commit's own pair", good_mark, new_text, true},
      {"an empty mark and garbage", "", "garbage\n", false},
      {"an empty mark and fifteen zeros", "", zeros, false},
      {"a mark for fifteen zeros", "1 0 " + digest_of(zeros) + "\n", zeros, false},
      {"a record that changes another size", "1 42 " + digest_of(records_file_text(other)) + "\n",
       records_file_text(other), false},
      {"a mark whose time is not the record's", "1 41 " + digest_of(new_text) + "\n", new_text, false},
      {"a temporary changed after its mark", good_mark, new_text + "\n", false},
      {"a mark with more after its line", good_mark + "x", new_text, false},
      {"pi.dat.tmp not yet renamed", good_mark, new_text, false, "pi.dat.tmp"},
#ifndef _WIN32  // hard links and owners as POSIX has them
      {"a temporary with a second link", good_mark, new_text, false, "link"},
      {"another user's pair", good_mark, new_text, false, "owner"},
#endif
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
#ifndef _WIN32
    if (std::string(r.planted) == "owner" && geteuid() != 0) continue;  // needs root to chown
#endif
    TempDir dir;
    write_file("kiroku.dat", old_text);
    write_file("kiroku.dat.commit", r.mark);
    write_file("kiroku.dat.tmp", r.temp);
    const std::string planted = r.planted;
    if (planted == "pi.dat.tmp") write_file("pi.dat.tmp", "3.\n");
#ifndef _WIN32
    if (planted == "link") {
      ASSERT_EQ(link("kiroku.dat.tmp", "elsewhere"), 0);
    }
    if (planted == "owner") {
      ASSERT_EQ(chown("kiroku.dat.commit", 65534, 65534), 0);
      ASSERT_EQ(chown("kiroku.dat.tmp", 65534, 65534), 0);
    }
#endif
    std::string error, notice;
    ASSERT_TRUE(prepare_directory(DirUse::records, error, notice)) << error;
    EXPECT_EQ(notice, r.finished ? "" : refused);
    EXPECT_EQ(read_file("kiroku.dat"), r.finished ? new_text : old_text);
#ifndef _WIN32
    struct stat st;
    ASSERT_EQ(stat("kiroku.dat", &st), 0);
    EXPECT_EQ(st.st_uid, geteuid());
#endif
    EXPECT_FALSE(file_exists("kiroku.dat.commit"));
    EXPECT_FALSE(file_exists("kiroku.dat.tmp"));
  }
}
