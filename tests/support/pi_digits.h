// π's decimals from MPFR (mpfr_const_pi), the oracle of the result files.
#pragma once

#include <string>

// The first count decimals of π after the point, truncated ("14159…"), exact for any count a
// test uses (64 guard bits; π has no run of twenty nines or zeros in that range).
std::string mpfr_pi_decimals(long count);
