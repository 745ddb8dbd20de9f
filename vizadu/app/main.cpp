// Entry point of the accounting program. The application shell is not built yet: the program says so
// and lists the programs of the suite that this build produced.
#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("vedrin32: the application shell is not built yet; this build holds the libraries and "
              "their tests. Run tools/run-tests.sh to see what works.");
    return 0;
}
