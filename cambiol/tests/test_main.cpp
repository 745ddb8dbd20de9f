// The program's French texts are its resources in every test, as in the program.
#include <gtest/gtest.h>

#include "cambiol/res/cambiol_res.h"

namespace {

class ProgramResources : public ::testing::Environment {
public:
    void SetUp() override { cambiol::res::InstallProgramResources(); }
};

const auto* const kResources = ::testing::AddGlobalTestEnvironment(new ProgramResources);

}  // namespace
