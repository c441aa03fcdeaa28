// A Windows program that crashes on its main thread or on a worker thread, so
// the test can prove a crash under the harness fails at once.
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

int* volatile nowhere = nullptr;

void crash() {
    *nowhere = 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool on_worker = argc > 1 && std::strcmp(argv[1], "worker") == 0;
    std::puts("crashing");
    std::fflush(stdout);
    if (on_worker)
        std::thread(crash).join();
    else
        crash();
    std::puts("survived");
    return 0;
}
