// vedrin_model_maker <tables folder> <models folder>: writes the program's models of accounting
// files from their tables. Exit code 0 when every model was written, 1 otherwise.
#include <cstdio>
#include <exception>

#include "vizadu/lifecycle/models/model_maker.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vedrin_model_maker <tables folder> <models folder>\n");
        return 1;
    }
    try {
        for (const auto& name : models::WriteModels(argv[1], argv[2])) std::printf("%s\n", name.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vedrin_model_maker: %s\n", e.what());
        return 1;
    }
    return 0;
}
