// A shared library the platform tests load at run time.
extern "C" int plat_test_module_answer(int x) { return x * 2 + 1; }
