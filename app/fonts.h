// The window's two Japanese fonts, sized in pixels of a 96 dpi design like every other
// measure of the window.
//
// The memo and the digit list need a fixed-pitch font in which a two-byte (full-width)
// character is exactly twice as wide as a one-byte one: the records view and the
// explanation line their columns up by byte counts. IPA Mincho is such a font; IPA P Mincho
// is its proportional sibling, used for the label and the buttons.
#pragma once

#include <QFont>

// The fixed-pitch Mincho at an em height of pixel_size pixels. Falls back to other fonts
// with half-width Latin and full-width kana and kanji, then to any monospace font.
QFont fixed_pitch_font(int pixel_size);

// The proportional Mincho at an em height of pixel_size pixels, falling back to other
// Japanese serif fonts, then to any serif font.
QFont proportional_font(int pixel_size);
