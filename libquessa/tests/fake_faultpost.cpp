// Stand-in crash reporter for the tests: writes its arguments, one a line, to the file named by
// QUESSA_FAULTPOST_RECORD, then ends with code 0.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* record = std::getenv("QUESSA_FAULTPOST_RECORD");
    if (!record)
        return 2;
    FILE* out = std::fopen(record, "w");
    if (!out)
        return 3;
    for (int i = 0; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    return 0;
}
