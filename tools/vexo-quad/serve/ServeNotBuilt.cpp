#include "tools/vexo-quad/serve/Serve.h"

#include <cstdio>

int RunServe(const QuadOptions&, const std::string& program) {
    std::fprintf(stderr,
                 "%s: not built into this vexo-quad (it needs prometheus-cpp and libmosquitto)\n",
                 program.c_str());
    return EXIT_FAILED;
}
