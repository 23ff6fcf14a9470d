#include <cstdio>

int main() {
    std::puts("hb7210-sim: not built yet");
    return 0;
}
