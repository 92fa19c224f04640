#include <cstdio>

int main() {
    std::puts("vlork");
    return 0;
}
