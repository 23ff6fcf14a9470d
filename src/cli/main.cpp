#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("hb7210ctl 7.0.1");
        return 0;
    }
    std::fputs("usage: hb7210ctl --version\n", stderr);
    return 2;
}
