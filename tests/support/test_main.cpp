// Every test binary starts here. A test that opens a window starts SDL, which by itself takes SIGINT and SIGTERM
// for the game's quit request: no test acts on that, so a run stopped by a time limit or by hand would go on with
// its next test and could end reporting success. Tests leave both signals their usual meaning.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
