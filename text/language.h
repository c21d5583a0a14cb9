// The language of the program's texts, chosen from the environment as gettext programs choose
// it, and the lookup of a text in that language.
//
// The languages are those the build has catalogs for (po/<code>.po; the list kelvoru_languages
// of the top CMakeLists.txt). The first is the system's own language, Japanese, which the C
// and POSIX locales (and no locale) get as well as its own locales; any locale of no listed
// language gets English. Every text of a run is shown in that one language. The texts of
// text/texts.h, app/window_texts.h and cli/terminal_texts.h are the message ids of the gettext
// domain "kelvoru"; a text that a language's catalog lacks is shown in English. Files never go
// through the lookup: pi.log, pi.dat and kiroku.dat are the same whatever the language.
#pragma once

// The language that these environment values ask for (a null pointer for an unset variable),
// as its code in the build's list. The locale is the first non-empty one of LC_ALL,
// LC_MESSAGES and LANG; none, "C", "POSIX" or "C.<codeset>" give the first language of the
// list. Otherwise the entries of LANGUAGE (colon-separated), then the locale, are taken in
// turn: the first whose language part (before '_', '.' or '@') is a listed code decides; when
// none does, "en".
const char* language_for(const char* lc_all, const char* lc_messages, const char* lang,
                         const char* language);

// Chooses the language from the process's environment and binds the catalogs. Call once at
// start, before any other thread looks at the environment or the locale (a window program
// after its toolkit has set the locale). The catalog <code>/LC_MESSAGES/kelvoru.mo is looked
// for beside the program (<directory of the executable>/locale: the build tree), then where an
// installation puts it (../share/locale from the program's directory); when there is none,
// every text stays as written. Otherwise sets LANGUAGE to the chosen language's code (followed
// by en, the fallback, for a language other than the first and English), the LC_MESSAGES
// locale to one that gettext reads catalogs in, and LC_CTYPE to C.UTF-8 unless it is UTF-8
// already, so that the C library's messages come in the same language and in UTF-8 (programs
// started from here inherit LANGUAGE).
void language_init();

// The code of the language chosen by language_init: "" before it, or when it found no catalog
// (every text then stays as written).
const char* language_current();

// A text of the text files in the chosen language (UTF-8); the text itself before
// language_init or without a catalog, in English when the language's catalog lacks it. A
// format keeps its conversions.
const char* local_text(const char* text) __attribute__((format_arg(1)));
