// A Windows program that writes to both streams and exits with a chosen code,
// so the test can prove the Wine harness passes all three through.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    std::fputs(argc > 1 ? argv[1] : "none", stdout);
    std::fputs("\n", stdout);
    std::fputs("to stderr\n", stderr);
    return argc > 2 ? std::atoi(argv[2]) : 0;
}
