// A shared library beside the tests that is not a resource library: it lacks the tables entry.
extern "C" int rc_not_a_resource_library() { return 1; }
