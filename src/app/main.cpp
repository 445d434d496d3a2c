// Starts the game.
#include <cstdio>

int main() {
  std::puts("Zirar Ezera");
  return 0;
}
