#pragma once
// The commands, from read options to exit status. Results go to
// standard output; every failure is one line on standard error, after
// `program` ("vexo-quad status").

#include "tools/vexo-quad/QuadOptions.h"

#include <string>

int RunQuadCommand(const QuadOptions& options, const std::string& program);
