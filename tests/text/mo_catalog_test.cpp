// The .mo reader of the Windows build: translations found in either byte order (plural forms by
// their first form), and every malformed image refused whole, whatever lies past its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "text/mo_catalog.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Byte offsets of the header's words and of the two tables in an image made by mo_image.
constexpr size_t count_word = 8, originals_word = 12, translations_word = 16;
constexpr size_t originals_table = 28;

void put_word(std::string& image, size_t at, uint32_t word, bool big_endian) {
  for (int i = 0; i < 4; ++i)
    image[at + i] = static_cast<char>(word >> (big_endian ? 24 - 8 * i : 8 * i));
}

// A .mo image as msgfmt lays it out: the header, the two tables, then the strings, each with
// its NUL; entries must be sorted by original.
std::string mo_image(const Entries& entries, bool big_endian = false) {
  const size_t n = entries.size();
  const size_t translations_table = originals_table + 8 * n;
  std::string image(translations_table + 8 * n, '\0');
  const uint32_t header[] = {0x950412de, 0, static_cast<uint32_t>(n), originals_table,
                             static_cast<uint32_t>(translations_table), 0, 0};
  for (size_t i = 0; i < 7; ++i) put_word(image, 4 * i, header[i], big_endian);
  for (int side = 0; side < 2; ++side) {
    for (size_t i = 0; i < n; ++i) {
      const std::string& text = side == 0 ? entries[i].first : entries[i].second;
      const size_t entry = (side == 0 ? originals_table : translations_table) + 8 * i;
      put_word(image, entry, static_cast<uint32_t>(text.size()), big_endian);
      put_word(image, entry + 4, static_cast<uint32_t>(image.size()), big_endian);
      image += text;
      image += '\0';
    }
  }
  return image;
}

const Entries entries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {std::string("one file\0%d files", 17), std::string("un fichier\0%d fichiers", 22)},
    {"untranslated", ""},
    {"円周率", "kelvoru"},
    {"計算開始日時：%s", "Started: %s"},
};

}  // namespace

TEST(MoCatalog, FindsTranslationsInEitherByteOrder) {
  for (bool big_endian : {false, true}) {
    MoCatalog catalog;
    ASSERT_TRUE(catalog.load(mo_image(entries, big_endian))) << big_endian;
    EXPECT_STREQ(catalog.find("円周率"), "kelvoru");
    EXPECT_STREQ(catalog.find("計算開始日時：%s"), "Started: %s");
    EXPECT_STREQ(catalog.find("one file"), "un fichier");  // the singular, the first form
    EXPECT_EQ(catalog.find("untranslated"), nullptr);      // an empty translation is none
    EXPECT_EQ(catalog.find("円周"), nullptr);
    EXPECT_EQ(catalog.find("円周率 "), nullptr);
    EXPECT_EQ(catalog.size(), 4u);
  }
}

TEST(MoCatalog, RefusesMalformedImagesWhole) {
  const std::string good = mo_image(entries);
  const size_t strings = originals_table + 16 * entries.size();  // where the first string starts
  struct Row {
    const char* what;
    std::string image;
  };
  std::vector<Row> rows;
  auto with_word = [&](const char* what, size_t at, uint32_t word) {
    std::string image = good;
    put_word(image, at, word, false);
    rows.push_back({what, image});
  };
  rows.push_back({"empty", ""});
  rows.push_back({"header cut short", good.substr(0, 27)});
  rows.push_back({"cut in the strings", good.substr(0, good.size() - 3)});
  with_word("not the magic number", 0, 0x950412df);
  with_word("a later major revision", 4, 0x00020000);
  with_word("more strings than the tables hold", count_word, 1000);
  with_word("a count that wraps the table's end", count_word, 0x20000000);
  with_word("originals' table past the end", originals_word, static_cast<uint32_t>(good.size()));
  with_word("translations' table near 2^32", translations_word, 0xfffffffc);
  with_word("a string's offset past the end", originals_table + 4,
            static_cast<uint32_t>(good.size()));
  with_word("a string's offset near 2^32", originals_table + 4, 0xffffffff);
  with_word("a length past the end", originals_table + 8, static_cast<uint32_t>(good.size()));
  with_word("a length that wraps with its offset", originals_table + 8, 0xffffffff);
  std::string no_nul = good;
  no_nul[strings] = 'x';  // the header entry's original "" loses its NUL
  rows.push_back({"a string without its NUL", no_nul});
  std::string huge = good;
  huge.resize(MoCatalog::max_image_bytes + 1);
  rows.push_back({"larger than any catalog", huge});

  for (const Row& row : rows) {
    MoCatalog catalog;
    ASSERT_TRUE(catalog.load(good));
    EXPECT_FALSE(catalog.load(row.image)) << row.what;
    EXPECT_EQ(catalog.size(), 0u) << row.what;  // the catalog loaded before is gone too
    EXPECT_EQ(catalog.find("円周率"), nullptr) << row.what;
  }
}

TEST(MoCatalog, TakesAnEmptyCatalog) {
  MoCatalog catalog;
  EXPECT_TRUE(catalog.load(mo_image({})));
  EXPECT_EQ(catalog.find("円周率"), nullptr);
}

// The build's own catalogs, as msgfmt compiled them from po/: each language's texts found.
TEST(MoCatalog, ReadsTheCatalogsMsgfmtMade) {
  const char* build = std::getenv("KELVORU_BUILD_DIR");
  if (build == nullptr) GTEST_SKIP() << "KELVORU_BUILD_DIR names no build tree";
  const struct Row {
    const char *language, *original, *translation;
  } rows[] = {
      {"en", "円周率", "kelvoru"},
      {"en", "桁数を設定してください。", "Please choose the number of digits."},
      {"ja", "interrupted; no file was changed", "中断しました。ファイルは何も変わっていません"},
  };
  for (const Row& row : rows) {
    const std::string file = std::string(build) + "/locale/" + row.language + "/LC_MESSAGES/kelvoru.mo";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    MoCatalog catalog;
    ASSERT_TRUE(catalog.load({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}))
        << file;
    EXPECT_STREQ(catalog.find(row.original), row.translation) << file;
  }
}
