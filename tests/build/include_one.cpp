// A source file of a layer that includes one header, named by HEADER (tests/build).
#include HEADER
