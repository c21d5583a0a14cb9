// π's decimals from two independent sources, the oracles of the result files: MPFR
// (mpfr_const_pi) and the Debian pi command (CLN's π, printed in decimal).
#pragma once

#include <string>

// The first count decimals of π after the point, truncated ("14159…"), exact for any count a
// test uses (64 guard bits; π has no run of twenty nines or zeros in that range).
std::string mpfr_pi_decimals(long count);

// The first count decimals of π after the point from the pi command ("pi count+1" prints "3."
// and count decimals). Empty when the command cannot be run or prints anything else.
std::string pi_command_decimals(long count);
