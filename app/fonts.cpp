/*
 * Builds the window's two fonts from ordered family lists, with a style hint and a pixel size;
 * font_from does the shared setup, and only the fixed-pitch font also turns off kerning.
 */
#include "app/fonts.h"

#include <QStringList>

namespace {

QFont font_from(const QStringList& families, QFont::StyleHint hint, int pixel_size) {
  QFont font;
  // The families are tried in list order; the style hint picks the generic fallback when none is
  // installed.
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPixelSize(pixel_size);
  return font;
}

}  // namespace

QFont fixed_pitch_font(int pixel_size) {
  QFont font = font_from({"IPAMincho", "MS Mincho", "TakaoMincho", "IPAGothic", "TakaoGothic",
                          "Noto Sans Mono CJK JP"},
                         QFont::TypeWriter, pixel_size);
  font.setFixedPitch(true);
  // Kerning would move a character off its column.
  font.setKerning(false);
  return font;
}

QFont proportional_font(int pixel_size) {
  return font_from({"IPAPMincho", "MS PMincho", "TakaoPMincho", "Noto Serif CJK JP",
                    "IPAexMincho", "IPAPGothic"},
                   QFont::Serif, pixel_size);
}
