// The launcher: an interpreter with the built-in modules of the system.
extern "C" int _unused_main_(int argc, char** argv);

int main(int argc, char** argv) { return _unused_main_(argc, argv); }
