#include <cstdio>

int main() {
    std::puts("findiff: the headless runner is not built yet");
    return 0;
}
