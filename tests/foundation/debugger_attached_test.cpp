#include "foundation/debugger_attached.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

TEST(DebuggerAttachedTest, TheTracerLineDecides) {
  struct Case {
    std::string_view status;
    bool traced;
  };
  for (const Case& c : {
           Case{"Name:\tkelm\nState:\tR (running)\nTracerPid:\t0\nUid:\t1000\n", false},
           Case{"Name:\tkelm\nTracerPid:\t4711\nUid:\t1000\n", true},
           Case{"TracerPid:\t10", true},
           Case{"Name:\tkelm\nUid:\t1000\n", false},
           Case{"", false},
           Case{"XTracerPid:\t12\n", false},
       })
    EXPECT_EQ(StatusShowsTracer(c.status), c.traced) << c.status;
}

}  // namespace
}  // namespace kelm
