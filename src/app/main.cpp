// Starts the game on the desktop.
#include "app/desktop.h"

int main(int argc, char** argv) { return app::RunDesktop(argc, argv); }
