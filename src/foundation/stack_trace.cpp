// Kept in a file of its own: only here does the foundation see Boost.Stacktrace.
#include <sstream>

#include <boost/stacktrace.hpp>

#include "foundation/program_exceptions.h"

namespace kelm {

std::string CurrentStackTrace() {
  std::ostringstream out;
  out << boost::stacktrace::stacktrace();
  return out.str();
}

}  // namespace kelm
