// The reader's entry point. It takes no arguments of its own.
#include "app/lifecycle.h"

int main(int argc, char** argv) {
    return kelvo::RunReader(argc, argv);
}
