/*
 * Sets environment variables with setenv, overwriting; tzset rereads TZ.
 */
#include <stdlib.h>
#include <time.h>

#include "support/environment.h"

void set_environment(const char* name, const char* value) { setenv(name, value, 1); }

void use_utc_dates() {
  setenv("TZ", "UTC", 1);
  tzset();
}
