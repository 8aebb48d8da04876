#include "engine/cli/OutputCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

namespace Engine {

int CheckOutput(std::ostream& out, std::ostream& err, std::string_view program, int status) {
    errno = 0;
    out.flush();
    // The standard streams write through stdio; its buffer is where a full disk shows.
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int cause = errno;
    if (out && flushed) {
        return status;
    }
    err << program << ": cannot write the output";
    if (cause != 0) {
        err << ": " << std::strerror(cause);
    }
    err << "\n";
    err.flush();
    return status == 0 ? 1 : status;
}

}  // namespace Engine
