// Test helper for the kill test: sets a few keys to a growing counter and
// flushes, printing the counter after each successful flush, until killed or
// until the given number of rounds is done.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/UserDefault.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: user_default_writer FILE [ROUNDS]\n");
        return 2;
    }
    long rounds = argc > 2 ? std::atol(argv[2]) : -1;
    auto& storage = engine::UserDefault::shared();
    storage.open(argv[1]);
    int counter = storage.getInteger("counter");
    for (long round = 0; rounds < 0 || round < rounds; ++round) {
        ++counter;
        storage.setInteger("counter", counter);
        storage.setString("text", "value <" + std::to_string(counter) + "> & more");
        storage.setBool("even", counter % 2 == 0);
        // A growing key set makes the file change size between flushes.
        storage.setInteger("key" + std::to_string(counter % 50), counter);
        if (!storage.flush()) return 1;
        std::printf("%d\n", counter);
        std::fflush(stdout);
    }
    return 0;
}
