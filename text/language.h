// The language of the program's texts, chosen from the environment as gettext programs choose
// it, and the lookup of a text in that language.
//
// The texts of text/texts.h are the message ids of the gettext domain "kelvoru": the system's
// Japanese texts and the terminal program's English ones. Under the C or POSIX locale (or none)
// every text is shown as it stands there; a locale or a LANGUAGE entry that names Japanese
// gives every text in Japanese, any other locale every text in English. Files never go through
// the lookup: pi.log, pi.dat and kiroku.dat are the same whatever the language.
#pragma once

enum class Language {
  c,         // the texts as written: the C or POSIX locale, or no locale at all
  japanese,  // every text Japanese
  english,   // every text English
};

// The language that these environment values ask for (a null pointer for an unset variable).
// The locale is the first non-empty one of LC_ALL, LC_MESSAGES and LANG; none, "C", "POSIX"
// or "C.<codeset>" give Language::c. Otherwise the entries of LANGUAGE (colon-separated), then
// the locale, are taken in turn: the first whose language part (before '_', '.' or '@') is
// "ja" or "en" decides; when none does, English.
Language language_for(const char* lc_all, const char* lc_messages, const char* lang,
                      const char* language);

// Chooses the language from the process's environment and binds the catalogs. Call once at
// start, before any other thread looks at the environment or the locale (a window program
// after its toolkit has set the locale). The catalog <code>/LC_MESSAGES/kelvoru.mo is looked
// for beside the program (<directory of the executable>/locale: the build tree), then where an
// installation puts it (../share/locale from the program's directory); when there is none,
// every text stays as written. Otherwise sets LANGUAGE to the chosen language's code, the
// LC_MESSAGES locale to one that gettext reads catalogs in, and LC_CTYPE to C.UTF-8 unless it
// is UTF-8 already, so that the C library's messages come in the same language and in UTF-8
// (programs started from here inherit LANGUAGE).
void language_init();

// The language chosen by language_init (Language::c before it).
Language language_current();

// The language's code as gettext names it: "ja", "en", or "" for Language::c.
const char* language_code(Language language);

// A text of text/texts.h in the chosen language (UTF-8); the text itself under Language::c or
// when the catalog has no translation of it. A format keeps its conversions.
const char* local_text(const char* text) __attribute__((format_arg(1)));
