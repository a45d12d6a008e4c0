// Closes stb_warnings_off.h. No include guard: it is meant to be included after each use.
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
