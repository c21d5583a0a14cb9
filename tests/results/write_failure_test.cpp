// The reason told after a file that could not be written: the program's own sentence for every
// error it names, the C library's text for any other.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "results/write_failure.h"

TEST(WriteFailure, EveryNamedReasonAndOneUnnamed) {
  const std::string no_space = "ディスクに空きがありません。";
  const std::string link = "別のファイルへのリンクです。";
  const std::string not_regular = "通常のファイルではありません。";
  const std::string permission = "アクセスが許可されていません。";
  struct Row {
    int err;
    std::string reason;
  } rows[] = {
      {0, ""},
      {ENOSPC, no_space},
#ifdef EDQUOT  // Windows has no quota errno
      {EDQUOT, no_space},  // over the user's quota: to the user, a disk that is full
#endif
      {EROFS, "読み取り専用のファイルシステムです。"},
      {EACCES, permission},
      {EPERM, permission},
      {EFBIG, "ファイルが大きすぎます。"},
      {ELOOP, link},    // a symbolic link at the name
      {EMLINK, link},   // a second hard link
      {EINVAL, not_regular},
      {ENXIO, not_regular},
      {EIO, "（" + std::string(std::strerror(EIO)) + "）"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(failure_reason(r.err), r.reason) << std::strerror(r.err);
    EXPECT_EQ(write_failure("pi.dat", r.err), "pi.datに書き込めませんでした。" + r.reason)
        << std::strerror(r.err);
  }
}
