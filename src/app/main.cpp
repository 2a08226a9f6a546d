#include <cstdio>

// The desktop program. Until its main window exists it only says which
// version it is.
int main() {
  std::printf("KELM %s\n", KELM_VERSION);
  return 0;
}
