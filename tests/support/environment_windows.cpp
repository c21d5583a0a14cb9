#include <stdlib.h>
#include <time.h>

#include "support/environment.h"

void set_environment(const char* name, const char* value) { _putenv_s(name, value); }

void use_utc_dates() {
  _putenv_s("TZ", "UTC0");  // the C runtime's form: a zone's name and its hours west of UTC
  _tzset();
}
